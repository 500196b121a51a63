#pragma once

// Shared pieces of the fixture builder: the build context, a prepared
// INSERT helper and the table-group functions. Internal to db/.

#include "db/fixture_builder.h"
#include "firebird/firebird.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <map>
#include <variant>
#include <vector>

namespace tcern::db::fixture {

// An amount in cents, bound as NUMERIC(18,2).
struct Money {
    qint64 cents;
};

// One value of an inserted row. A default or nullptr value is SQL null.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) { }
    Value(int v) : v_(qint64(v)) { }
    Value(qint64 v) : v_(v) { }
    Value(const char *v) : v_(QString::fromUtf8(v)) { }
    Value(const QString &v) : v_(v) { }
    Value(const QDate &v) : v_(v) { }
    Value(Money v) : v_(v) { }

    void bind(fb::Statement &statement, int index) const;

private:
    std::variant<std::monostate, qint64, QString, QDate, Money> v_;
};

struct Build;

// INSERT INTO table (columns) VALUES (?, ...), prepared once and run in the
// build's current transaction.
class Rows {
public:
    Rows(Build &build, const QString &table, const QStringList &columns);
    void add(std::initializer_list<Value> values);
    void add(const std::vector<Value> &values);
    qint64 count() const { return count_; }

private:
    Build &build_;
    QString table_;
    int columns_;
    fb::Statement statement_;
    qint64 count_ = 0;
};

// One database being filled.
struct Build {
    fb::Database &database;
    fb::Transaction transaction;
    int year;         // financial year of this database
    bool currentYear; // the year in use (false: the previous year's file)
    Scale scale;

    // Next free key per sequence name ("PKEMP", "ORDPG", ...), from 1.
    std::map<QString, qint64> sequences;
    qint64 next(const QString &sequence) { return ++sequences[sequence]; }

    // Rows written since the last commit; bulk groups commit every so often.
    qint64 pending = 0;
    void rowWritten();
    void commit();

    QDate date(int month, int day) const { return QDate(year, month, day); }
    // The previous year's amounts are nine tenths of the current year's.
    qint64 amount(qint64 cents) const { return currentYear ? cents : cents * 9 / 10; }
};

// Documents with valid check digits, from a seed number, written with the
// usual punctuation (12.345.678/0001-95, 123.456.789-09).
QString cnpj(qint64 base8, int branch = 1);
QString cpf(qint64 base9);
QString digitsOnly(const QString &text);

// Table groups of the town municipality, in the order they are written.
void addClient(Build &build);
void addEntitiesAndFunds(Build &build);
void addRevenue(Build &build);
void addBudgetStructure(Build &build);
void addOfficers(Build &build);
void addExpenseLines(Build &build);
void addSuppliersAndBanks(Build &build);
void addCommitments(Build &build);
void addCarriedOver(Build &build);
void addTendersAndContracts(Build &build);
void addAgreements(Build &build);
void addPublicWorks(Build &build);

// Revenue lines and forecast changes that reach every SIAI Annex 03 code
// (fixture_siai.cpp).
void addSiaiRevenue(Build &build);

// Commitments, payments and reversals for the commitments file, on an
// expense line of their own (fixture_emp.cpp).
void addCommitmentsFileCases(Build &build);

// Expense-file cases on top of the town (fixture_des.cpp).
void addExpenseFileCases(Build &build);

// Revenue lines for the cases of the revenue court file (fixture_rec.cpp).
void addRevenueFileCases(Build &build);

// The bulk rows of the capital scale, on top of the town.
void addCapitalVolume(Build &build);

} // namespace tcern::db::fixture
