#pragma once

#include <QString>

#include <optional>

namespace tcern {

// The error log that a double click on a result line opens.
struct LogTarget {
    QString path;      // as the writer named it: folder + "log_erro_" + file + ".dat"
    bool maximised;    // DES and REC logs open in a normal window
};

// Only the six bimonthly files named after the run's bimester and year have
// a log viewer: DES/REC/DPF bbaaS.TXT and EMP/SUP/LIC bbaa.TXT. Other files
// give nothing. `folder` is the output folder text, ending with a separator.
std::optional<LogTarget> logForResultFile(const QString &fileName, const QString &bim,
                                          const QString &ano, const QString &folder);

} // namespace tcern
