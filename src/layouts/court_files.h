#pragma once

#include "courtfile/generator_context.h"

#include <QList>
#include <QString>

namespace tcern {

// One court file the run can write: the main window's box that selects it,
// its name on the command line, and its generator. The list is the one
// place that wires a box to its generator; a file whose generator is not
// there yet has none, and its box stays disabled.
struct CourtFileEntry {
    QString box;     // object name of the check box
    QString cliName; // REC, DES, ANEXO29 ...
    bool annual;     // on the "Anual" tab, sixth bimester only
    Generator generate;
};

// In the order the run writes them.
const QList<CourtFileEntry> &courtFiles();

const CourtFileEntry *courtFileByBox(const QString &box);
const CourtFileEntry *courtFileByCliName(const QString &name); // letter case ignored

} // namespace tcern
