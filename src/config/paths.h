#pragma once

#include <QString>

namespace tcern {

// "vesk.ini" in the folder of the running executable: the suite keeps one
// configuration file beside its executables.
QString defaultIniPath();

// Answers the suite's path codes from the configuration file. The file is
// read again on every call, so each answer reflects the file as it is now.
// The texts come back as the suite writes them (backslashes included);
// pass them through localPath before they touch the file system.
class PathResolver {
public:
    explicit PathResolver(QString iniPath = defaultIniPath());

    // Code compared without regard to letter case ("D", "TD", "B", "BA",
    // ...). Throws tcern::Error when a folder it must create cannot be
    // created, or when the year is not a whole number and the code needs an
    // earlier year.
    QString Retorna_Caminho(const QString &code) const;

    // The current and the previous year's database, as the Firebird client
    // takes them (server:path in a server installation).
    QString currentDatabaseFile() const;
    QString previousDatabaseFile() const;

    QString iniPath() const { return iniPath_; }

private:
    QString iniPath_;
};

} // namespace tcern
