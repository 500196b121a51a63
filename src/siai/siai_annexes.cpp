/*
 * Holds the fixed table of SIAI annex imports and runs the chosen ones. The table is built once,
 * in import order. Lookups and the run both walk it. An entry imports only when it has an import
 * function and runs in the run's bimester.
 */
#include "siai/siai_annexes.h"

#include "courtfile/run_state.h"
#include "siai/anexo03.h"
#include "siai/siai_sources_check.h"

namespace tcern {

const QList<SiaiAnnexEntry> &siaiAnnexes()
{
    // Only annex 03 has an import here, and only Imp16 is semestral.
    static const QList<SiaiAnnexEntry> annexes = {
        {"Imp3", "03", nullptr, 0, false, ImportarAnexo03}, {"Imp5", "05", fonteAnexo05, 1, false, nullptr},
        {"Imp6", "06", fonteAnexo06, 2, false, nullptr},    {"Imp7", "07", fonteAnexo07, 6, false, nullptr},
        {"Imp15", "15", nullptr, 0, false, nullptr},        {"Imp12", "12", fonteAnexo12, 4, false, nullptr},
        {"Imp16", "16", fonteAnexo16, 5, true, nullptr},    {"Imp11", "11", fonteAnexo11, 3, false, nullptr},
        {"Imp26", "26", nullptr, 0, false, nullptr},
    };
    return annexes;
}

const SiaiAnnexEntry *siaiAnnexByNumber(const QString &number)
{
    bool ok = false;
    // Comparing as integers lets "3" and "03" find the same entry.
    const int n = number.toInt(&ok);
    if (!ok)
        return nullptr;
    for (const auto &a : siaiAnnexes())
        if (a.number.toInt() == n)
            return &a;
    return nullptr;
}

void ImportarAnexosSiai(SiaiContext &ctx, const QList<const SiaiAnnexEntry *> &chosen)
{
    for (const auto &annex : siaiAnnexes()) {
        // The table's order, not the order of `chosen`, decides which annex imports first.
        if (!chosen.contains(&annex) || !annex.available() || !annex.runsIn(ctx.state.bimIndex))
            continue;
        annex.importar(ctx);
    }
}

} // namespace tcern
