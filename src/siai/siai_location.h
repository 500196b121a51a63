#pragma once

#include <QString>

namespace tcern {

// The SIAI database of one municipality and year is recorded in the
// configuration file, section "SIAI" + year + " " + CNPJ, key "Caminho".
QString siaiSection(const QString &mexer, const QString &cgc);
QString siaiDatabasePath(const QString &iniPath, const QString &mexer, const QString &cgc);

} // namespace tcern
