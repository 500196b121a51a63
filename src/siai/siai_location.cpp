/*
 * Builds the configuration section name from a year and a CNPJ, then reads that section's
 * "Caminho" key from the given configuration file as the SIAI database path.
 */
#include "siai/siai_location.h"

#include "config/ini_file.h"

namespace tcern {

QString siaiSection(const QString &mexer, const QString &cgc)
{
    return QStringLiteral("SIAI") + mexer + QLatin1Char(' ') + cgc;
}

QString siaiDatabasePath(const QString &iniPath, const QString &mexer, const QString &cgc)
{
    return IniFile(iniPath).readString(siaiSection(mexer, cgc), QStringLiteral("Caminho"));
}

} // namespace tcern
