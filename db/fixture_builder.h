#pragma once

// The accounting databases for development, tests, benchmarks and the demo,
// made from nothing: the suite's schema (db/schema.sql, embedded) and a
// municipality whose rows come from fixed arithmetic, so every build gives
// the same rows and tests can work their expected amounts out by hand.
//
// The "town" municipality (Vila Nova/RN) is small but complete: the client
// row, three entities (city hall, chamber, pension autarchy), funds with and
// without TCE/RN codes, revenue lines with an entry in every month, revenue
// deductions of the 97 kind, budget units, programmes, expense lines,
// suppliers, commitments with annulments, liquidations, invoices, payment
// orders with apportionment, a reversed payment, advances, commitments
// carried over from the previous year, tenders, contracts, agreements and
// public works. The "capital" scale adds thousands of lines and hundreds of
// thousands of entries for benchmarks.
//
// The rows are listed in fixture_town.cpp, one function per table group;
// that file also states the arithmetic the amounts follow.

#include <QString>
#include <QStringList>

namespace tcern::fb {
class Database;
}

namespace tcern::db {

enum class Scale {
    Town,    // a few dozen lines, every case once: tests and the demo
    Capital, // ~5,000 expense and ~1,500 revenue lines, 200,000 revenue
             // entries, 50,000 commitments, 120,000 payment allocations
};

// The year whose database is the "current" one of a town fixture built by
// the test support; the previous year's database is built beside it.
constexpr int kFixtureYear = 2012;

// db/schema.sql as embedded in the program.
QString schemaScript();

// Splits an isql script into statements: comments dropped, SET TERM
// honoured, the terminator removed, string literals kept intact.
QStringList scriptStatements(const QString &script);

// Runs the schema script on an empty database, one statement at a time.
void createSchema(fb::Database &database);

// Recomputes the selectivity of every index after a bulk load.
void refreshIndexStatistics(fb::Database &database);

// <folder>/ARQ<year>/VESK<year>.FDB, '/'-separated.
QString accountingDatabasePath(const QString &folder, int year);

// Creates one database file from nothing with the schema and the rows of
// the given financial year. currentYear tells whether it is the year in use
// (the previous year's database carries the same municipality with the
// amounts of that year and no public-works register). Throws tcern::Error
// when the file already exists, fb::DatabaseError on a database failure.
void buildAccountingDatabase(const QString &file, int year, bool currentYear, Scale scale = Scale::Town);

// Creates <folder>/ARQ<year>/VESK<year>.FDB and the previous year's
// <folder>/ARQ<year-1>/VESK<year-1>.FDB, making the folders as needed.
void buildAccountingDatabases(const QString &folder, int year, Scale scale = Scale::Town);

} // namespace tcern::db
