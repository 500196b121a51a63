/*
 * Holds the static table of court files. Each entry names the check box that selects it, a second
 * name used by lookups, its file name pattern, how its log opens, and, for the annual annexes, a
 * source check and its order. Lookups by box or by name scan the table in order and return a
 * pointer into it. The table is a function-local static, so the pointer stays valid for the
 * program's life. logForResultFile maps a generated file name back to its log path.
 */
#include "layouts/court_files.h"

#include "courtfile/run_state.h"
#include "layouts/desbbaas.h"
#include "layouts/dpfbbaas.h"
#include "layouts/empbbaa.h"
#include "layouts/ldo_annexes.h"
#include "layouts/recbbaas.h"

namespace tcern {

namespace {

CourtFileName bimonthly(const char *prefix, const char *suffix = "")
{
    // A pattern with the flag true, the given prefix and an optional suffix. fixed() gives the
    // flag false and no suffix.
    return {QLatin1String(prefix), true, QLatin1String(suffix)};
}

CourtFileName fixed(const char *name)
{
    return {QLatin1String(name), false, QString()};
}

} // namespace

const QList<CourtFileEntry> &courtFiles()
{
    // The annual annexes' sources are checked from 29 up, before any file
    // is written; the files themselves are written from 37 down.
    static const QList<CourtFileEntry> files = {
        {"CkAnx37", "ANEXO37", true, kANEXO37, LogViewer::None, ANEXO37_Fonte, 8, ANEXO37},
        {"CkAnx36", "ANEXO36", true, kANEXO36, LogViewer::None, ANEXO36_Fonte, 7, ANEXO36},
        {"CkAnx35", "ANEXO35", true, kANEXO35, LogViewer::None, ANEXO35_Fonte, 6, ANEXO35},
        {"CkAnx33", "ANEXO33", true, kANEXO33, LogViewer::None, ANEXO33_Fonte, 5, ANEXO33},
        {"CkAnx32", "ANEXO32", true, kANEXO32, LogViewer::None, ANEXO32_Fonte, 4, ANEXO32},
        {"CkAnx31", "ANEXO31", true, kANEXO31, LogViewer::None, ANEXO31_Fonte, 3, ANEXO31},
        {"CkAnx30", "ANEXO30", true, kANEXO30, LogViewer::None, ANEXO30_Fonte, 2, ANEXO30},
        {"CkAnx29", "ANEXO29", true, kANEXO29, LogViewer::None, ANEXO29_Fonte, 1, ANEXO29},
        {"RBAnx42", "ANEXO42", false, bimonthly("A42"), LogViewer::None, nullptr, 0, nullptr},
        {"RBAnx21", "ANEXO21", false, bimonthly("A21"), LogViewer::None, nullptr, 0, nullptr},
        {"rbdesbbaas", "DES", false, kDESBBAAS, LogViewer::Normal, nullptr, 0, TXTDESBBAAS},
        {"rbrecbbaas", "REC", false, kRECBBAAS, LogViewer::Normal, nullptr, 0, TXTRECBBAAS},
        {"rbdpfbbaas", "DPF", false, kDPFBBAAS, LogViewer::Maximised, nullptr, 0, TXTDPFBBAAS},
        {"rblicbbaa", "LIC", false, bimonthly("LIC"), LogViewer::Maximised, nullptr, 0, nullptr},
        {"rbempbbaa", "EMP", false, kEMPBBAA, LogViewer::Maximised, nullptr, 0, TXTEMPBBAA},
        {"rbsupbbaa", "SUP", false, bimonthly("SUP"), LogViewer::Maximised, nullptr, 0, nullptr},
        {"RbObra", "OBRAS", false, fixed("OBRAS"), LogViewer::None, nullptr, 0, nullptr},
    };
    // The table is built once on the first call; C++ makes that initialisation thread-safe.
    return files;
}

const CourtFileEntry *courtFileByBox(const QString &box)
{
    // Box names must match exactly, letter case included. The first match wins, and nullptr means
    // no entry.
    for (const auto &f : courtFiles())
        if (f.box == box)
            return &f;
    return nullptr;
}

const CourtFileEntry *courtFileByCliName(const QString &name)
{
    // Letter case is ignored here, and the first match in table order is returned.
    for (const auto &f : courtFiles())
        if (f.cliName.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

std::optional<LogTarget> logForResultFile(const QString &fileName, const RunState &state,
                                          const QString &folder)
{
    // Entries with LogViewer::None are skipped, so the annual annexes, A42, A21 and OBRAS never
    // yield a log. Only DPF, LIC, EMP and SUP open maximised.
    for (const CourtFileEntry &f : courtFiles()) {
        // The writer names the log after the file as the entry names it;
        // the comparison keeps letter case so the log found is that one.
        if (f.viewer == LogViewer::None || f.name.file(state) != fileName)
            continue;
        // The folder and the log name are joined with no separator added, so the folder text must
        // end with its own separator.
        return LogTarget{folder + f.name.log(state), f.viewer == LogViewer::Maximised};
    }
    return std::nullopt;
}

} // namespace tcern
