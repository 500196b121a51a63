#pragma once

#include "support/temp_dir.h"

#include <QString>

namespace tcern::test {

// A local installation of the suite for one test: the town fixture's
// databases of 2012 and 2011 copied into a fresh folder (Firebird 3 opens a
// database file for one process only, so tests never share the master
// copy), the TABDEF folder for the court's code tables, and a vesk.ini whose
// section VESK names the year and the base data folder.
//
//   tcern::test::FixtureInstall install;
//   tcern::PathResolver paths(install.iniPath());
//   auto db = tcern::fb::Database::attach(install.databasePath(2012));
class FixtureInstall {
public:
    FixtureInstall();

    // The base data folder, '/'-separated, without a trailing separator.
    QString folder() const { return dir_.path(); }
    QString iniPath() const;
    int year() const;
    // <folder>/ARQ<year>/VESK<year>.FDB, for the fixture year and the one
    // before it.
    QString databasePath(int year) const;
    // <folder>/ARQ<year>: where the sibling modules leave their XML files.
    QString dataFolder() const;
    // <folder>/TABDEF: the court's code tables (ours, see court_tables.h).
    QString tableFolder() const;

private:
    TempDir dir_;
};

} // namespace tcern::test
