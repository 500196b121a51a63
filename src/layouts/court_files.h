#pragma once

#include "courtfile/court_file_name.h"
#include "courtfile/generator_context.h"

#include <QList>
#include <QString>

#include <optional>

namespace tcern {

// How a double click on a file's line of the result list shows its error
// log: not at all, in a normal window, or maximised.
enum class LogViewer { None, Normal, Maximised };

// One court file the run can write, with everything about it: the main
// window's box that selects it, its name on the command line, whether it is
// annual (the "Anual" tab, sixth bimester only), its file and log names,
// how its log is shown, the check of its source files before the run, and
// its generator. A file whose generator is not there yet has none, and its
// box stays disabled.
struct CourtFileEntry {
    QString box;     // object name of the check box
    QString cliName; // REC, DES, ANEXO29 ...
    bool annual;
    CourtFileName name;
    LogViewer viewer;
    SourceCheck checkSources; // nullptr: nothing to check
    int checkRank;            // the run checks sources in this order
    Generator generate;

    bool available() const { return bool(generate); }
};

// In the order the run writes them.
const QList<CourtFileEntry> &courtFiles();

const CourtFileEntry *courtFileByBox(const QString &box);
const CourtFileEntry *courtFileByCliName(const QString &name); // letter case ignored

// The error log a double click on a result line opens: the file of the run's
// bimester and year whose entry has a viewer. `folder` is the output folder
// text, ending with a separator.
struct LogTarget {
    QString path; // folder + "log_erro_" + file + ".dat"
    bool maximised;
};
std::optional<LogTarget> logForResultFile(const QString &fileName, const RunState &state,
                                          const QString &folder);

} // namespace tcern
