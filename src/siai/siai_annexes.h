#pragma once

#include <QList>
#include <QString>

namespace tcern {

class Workbench;

// One SIAI annex import: the main window's box that selects it, its
// two-digit number, and the import itself. An annex whose import is not
// there yet has none, and its box stays disabled.
struct SiaiAnnexEntry {
    QString box;    // Imp3, Imp5 ...
    QString number; // "03", "05" ...
    void (*importar)(Workbench &);
};

// In the order the run imports them.
const QList<SiaiAnnexEntry> &siaiAnnexes();

const SiaiAnnexEntry *siaiAnnexByBox(const QString &box);
const SiaiAnnexEntry *siaiAnnexByNumber(const QString &number); // "3" or "03"

// Runs the imports of the ticked boxes in their order. Annex 16 is passed
// over outside the third and sixth bimesters.
void ImportarAnexosSiai(Workbench &workbench, const QStringList &boxes);

} // namespace tcern
