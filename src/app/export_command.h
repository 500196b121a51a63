#pragma once

#include <QStringList>

#include <cstdio>

namespace tcern {

// Exit statuses of `tcern export`.
enum ExportStatus {
    kExportOk = 0,         // every file written without logged errors
    kExportWithErrors = 1, // files written, errors logged (log paths printed)
    kExportStopped = 2,    // bad usage, or a check stopped the run; nothing written
    kExportFailed = 3,     // a database, file or import error ended the run
};

// `tcern export ...`: the generation run without a window. `arguments` are
// those after "export". The result list goes to `out`, messages to `err`.
int runExportCommand(const QStringList &arguments, const QString &defaultConfig, FILE *out, FILE *err);

// The help text of `tcern export --help`.
QString exportUsage();

} // namespace tcern
