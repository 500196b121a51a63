/*
 * Builds a court file's base name, its ".TXT" name and its error-log name, using the run's
 * bimester and year when the name is periodic.
 */
#include "courtfile/court_file_name.h"

#include "courtfile/run_state.h"

namespace tcern {

QString CourtFileName::base(const RunState &state) const
{
    // "DES" with bim "06", ano "2012" and suffix "S" gives "DES0612S". A name that is not periodic
    // ignores the state.
    return periodic ? prefix + state.bim + state.ano.right(2) + suffix : prefix + suffix;
}

QString CourtFileName::file(const RunState &state) const
{
    return base(state) + QStringLiteral(".TXT");
}

QString CourtFileName::log(const RunState &state) const
{
    return logNameOf(file(state));
}

QString logNameOf(const QString &fileName)
{
    QString base = fileName;
    // The check ignores letter case, so "des0612s.txt" also loses its extension.
    if (base.endsWith(QStringLiteral(".TXT"), Qt::CaseInsensitive))
        base.chop(4);
    return QStringLiteral("log_erro_") + base + QStringLiteral(".dat");
}

} // namespace tcern
