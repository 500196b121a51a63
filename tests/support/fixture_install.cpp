/*
 * Builds a private installation for one test. The constructor copies the master fixture databases
 * for the fixture year and the year before into the temporary folder, writes the court code tables
 * into TABDEF, and then writes vesk.ini naming the year and the base folder. Every path accessor
 * is derived from folder() and db::kFixtureYear, so each one points at what the constructor wrote.
 */
#include "support/fixture_install.h"

#include "db/court_tables.h"
#include "db/fixture_builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

#ifndef TCERN_FIXTURE_DIR
#error "TCERN_FIXTURE_DIR names the folder the build puts the town fixture in"
#endif

namespace tcern::test {

namespace {

void copyFile(const QString &from, const QString &to)
{
    // A missing master throws before any folder is made, and the message names the build target
    // that produces it.
    if (!QFileInfo::exists(from))
        throw std::runtime_error("the fixture database " + from.toStdString()
                                 + " is missing: build the target tcern_fixture_town");
    // QFile::copy creates no parent folders and will not overwrite an existing target, so the
    // ARQ<year> folder is made here first.
    QDir().mkpath(QFileInfo(to).path());
    if (!QFile::copy(from, to))
        throw std::runtime_error("cannot copy " + from.toStdString() + " to " + to.toStdString());
    // The copy must be writable whatever the master's permissions.
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

} // namespace

FixtureInstall::FixtureInstall()
{
    const QString master = QStringLiteral(TCERN_FIXTURE_DIR);
    // With year 2012 this copies both ARQ2012/VESK2012.FDB and ARQ2011/VESK2011.FDB from the
    // master folder.
    for (int y : {year(), year() - 1})
        copyFile(db::accountingDatabasePath(master, y), databasePath(y));
    db::writeCourtCodeTables(tableFolder());
    // The lines end in CR LF and the base folder gets a trailing '/'. encodeName gives the path in
    // the local 8-bit encoding.
    const QByteArray ini = "[VESK]\r\nAno=" + QByteArray::number(year())
                           + "\r\nCaminho_Base_Dados=" + QFile::encodeName(folder()) + "/\r\n";
    dir_.write(QStringLiteral("vesk.ini"), ini);
}

QString FixtureInstall::iniPath() const
{
    return dir_.file(QStringLiteral("vesk.ini"));
}

int FixtureInstall::year() const
{
    return db::kFixtureYear;
}

QString FixtureInstall::databasePath(int year) const
{
    return db::accountingDatabasePath(folder(), year);
}

QString FixtureInstall::dataFolder() const
{
    return folder() + QStringLiteral("/ARQ") + QString::number(year());
}

QString FixtureInstall::tableFolder() const
{
    return folder() + QStringLiteral("/TABDEF");
}

} // namespace tcern::test
