#pragma once

#include "courtfile/generator_context.h"
#include "siai/siai_context.h"

#include <QList>
#include <QString>

namespace tcern {

// One SIAI annex import, with everything about it: the main window's box
// that selects it, its two-digit number, the check of the fiscal-report
// file it reads, whether it runs in a bimester, and the import itself. An
// annex whose import is not there yet has none, and its box stays
// disabled.
struct SiaiAnnexEntry {
    QString box;              // Imp3, Imp5 ...
    QString number;           // "03", "05" ...
    SourceCheck checkSources; // nullptr: nothing to check
    int checkRank;            // the run checks sources in this order
    bool semestral;           // only in the third and sixth bimesters
    void (*importar)(SiaiContext &);

    bool available() const { return importar != nullptr; }
    bool runsIn(int bimIndex) const { return !semestral || bimIndex == 2 || bimIndex == 5; }
};

// In the order the run imports them.
const QList<SiaiAnnexEntry> &siaiAnnexes();

const SiaiAnnexEntry *siaiAnnexByNumber(const QString &number); // "3" or "03"

// Runs the imports of the chosen annexes in the table's order, each in the
// bimesters it runs in.
void ImportarAnexosSiai(SiaiContext &ctx, const QList<const SiaiAnnexEntry *> &chosen);

} // namespace tcern
