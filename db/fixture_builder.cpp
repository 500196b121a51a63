/*
 * Builds the accounting databases from nothing and supplies the helpers that the fixture's table
 * groups write with. The schema script, read from an embedded resource, is split by
 * scriptStatements and run one statement at a time. buildAccountingDatabase then passes one Build,
 * holding the database and a running transaction, through the table-group functions in a fixed
 * order, commits what is left and refreshes the index statistics. Rows prepares one parameterised
 * INSERT per table and binds a Value to each column. Build counts every row written and commits
 * every kRowsPerCommit rows.
 */
#include "db/fixture_builder.h"

#include "base/error.h"
#include "db/fixture_parts.h"
#include "firebird/firebird.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace tcern::db {

namespace {

// Large groups commit every so many rows so that one transaction does not
// grow without bound.
constexpr qint64 kRowsPerCommit = 20000;

} // namespace

QString schemaScript()
{
    QFile file(QStringLiteral(":/db/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("O esquema do banco de dados não está embutido no programa."));
    return QString::fromUtf8(file.readAll());
}

QStringList scriptStatements(const QString &script)
{
    // Matched against a whole trimmed statement. With ";" in force, "SET TERM ^ ;" ends at its ";"
    // as "SET TERM ^", which makes "^" the terminator; a later "SET TERM ; ^" ends at the "^" and
    // turns it back.
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    const qsizetype n = script.size();
    qsizetype i = 0;

    // Closes the statement gathered so far. Empty text, as from two terminators in a row, is
    // dropped, and a SET TERM line changes the terminator instead of being returned.
    auto finish = [&]() {
        const QString text = current.trimmed();
        current.clear();
        if (text.isEmpty())
            return;
        const QRegularExpressionMatch m = setTerm.match(text);
        if (m.hasMatch())
            terminator = m.captured(1);
        else
            statements << text;
    };

    while (i < n) {
        const QChar c = script.at(i);
        // A block comment becomes one space so the words on either side stay apart; an unclosed
        // one swallows the rest of the script.
        if (c == u'/' && i + 1 < n && script.at(i + 1) == u'*') {
            const qsizetype end = script.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            current += u' ';
            continue;
        }
        if (c == u'-' && i + 1 < n && script.at(i + 1) == u'-') {
            const qsizetype end = script.indexOf(u'\n', i);
            i = end < 0 ? n : end;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            // A quote inside is written twice, so scanning to the next quote
            // and going on reads it as two adjacent literals: same text.
            const qsizetype end = script.indexOf(c, i + 1);
            // An unclosed quote takes the rest of the script into the literal. Quotes are tested
            // before the terminator, so a terminator inside a string never splits the statement.
            const qsizetype stop = end < 0 ? n : end + 1;
            current += script.mid(i, stop - i);
            i = stop;
            continue;
        }
        if (script.mid(i, terminator.size()) == terminator) {
            finish();
            i += terminator.size();
            continue;
        }
        current += c;
        ++i;
    }
    finish();
    return statements;
}

void createSchema(fb::Database &database)
{
    for (const QString &statement : scriptStatements(schemaScript()))
        database.executeImmediate(statement);
}

// For example, folder "/data" and year 2012 give "/data/ARQ2012/VESK2012.FDB".
QString accountingDatabasePath(const QString &folder, int year)
{
    const QString y = QString::number(year);
    return QDir(folder).filePath(QStringLiteral("ARQ") + y + QStringLiteral("/VESK") + y
                                 + QStringLiteral(".FDB"));
}

void refreshIndexStatistics(fb::Database &database)
{
    // Indexes created on empty tables keep a selectivity of zero, which sends
    // the optimizer to full scans (a join of DESPES and DESSUB read every
    // liquidation for each line).
    database.executeImmediate(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE N VARCHAR(63); BEGIN "
        "FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
        "INTO :N DO EXECUTE STATEMENT 'SET STATISTICS INDEX \"' || N || '\"'; END"));
}

void buildAccountingDatabase(const QString &file, int year, bool currentYear, Scale scale)
{
    // An existing file is refused before anything is created, so a rebuild has to remove the old
    // file first.
    if (QFileInfo::exists(file))
        throw Error(QStringLiteral("O arquivo ") + file + QStringLiteral(" já existe."));
    QDir().mkpath(QFileInfo(file).absolutePath());

    fb::Database database = fb::Database::create(file);
    createSchema(database);

    // Every table group below writes through this one Build and its transaction, in this order;
    // public works are added only for the current year and the bulk volume only at capital scale.
    fixture::Build build{database, database.startTransaction(), year, currentYear, scale, {}, 0};
    fixture::addClient(build);
    fixture::addEntitiesAndFunds(build);
    fixture::addBudgetStructure(build);
    fixture::addOfficers(build);
    fixture::addRevenue(build);
    fixture::addSuppliersAndBanks(build);
    fixture::addExpenseLines(build);
    fixture::addCommitments(build);
    fixture::addCarriedOver(build);
    fixture::addTendersAndContracts(build);
    fixture::addAgreements(build);
    if (currentYear)
        fixture::addPublicWorks(build);
    fixture::addExpenseFileCases(build);
    fixture::addSiaiRevenue(build);
    fixture::addCommitmentsFileCases(build);
    fixture::addRevenueFileCases(build);
    if (scale == Scale::Capital)
        fixture::addCapitalVolume(build);
    build.transaction.commit();
    refreshIndexStatistics(database);
    database.close();
}

void buildAccountingDatabases(const QString &folder, int year, Scale scale)
{
    // The current year is built first, then the previous one with currentYear false; for 2012 that
    // gives ARQ2012/VESK2012.FDB and ARQ2011/VESK2011.FDB.
    buildAccountingDatabase(accountingDatabasePath(folder, year), year, true, scale);
    buildAccountingDatabase(accountingDatabasePath(folder, year - 1), year - 1, false, scale);
}

namespace fixture {

// Binds according to the alternative the variant holds: empty becomes SQL NULL, integers, text and
// dates bind as such, and anything else is taken to be Money and bound by its cents.
void Value::bind(fb::Statement &statement, int index) const
{
    if (std::holds_alternative<std::monostate>(v_))
        statement.setNull(index);
    else if (const auto *i = std::get_if<qint64>(&v_))
        statement.setInt64(index, *i);
    else if (const auto *s = std::get_if<QString>(&v_))
        statement.setText(index, *s);
    else if (const auto *d = std::get_if<QDate>(&v_))
        statement.setDate(index, *d);
    else
        statement.setCents(index, std::get<Money>(v_).cents);
}

Rows::Rows(Build &build, const QString &table, const QStringList &columns)
    : build_(build), table_(table), columns_(int(columns.size()))
{
    QStringList marks;
    for (int i = 0; i < columns_; ++i)
        marks << QStringLiteral("?");
    // For table T with columns A and B the statement is "INSERT INTO T (A, B) VALUES (?, ?)",
    // prepared once and reused by every add.
    statement_ = build.database.prepare(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (")
                                        + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                                        + marks.join(QStringLiteral(", ")) + QStringLiteral(")"));
}

void Rows::add(std::initializer_list<Value> values)
{
    add(std::vector<Value>(values));
}

void Rows::add(const std::vector<Value> &values)
{
    if (int(values.size()) != columns_)
        throw Error(QStringLiteral("Linha de %1 com %2 valores para %3 colunas.")
                        .arg(table_)
                        .arg(values.size())
                        .arg(columns_));
    for (int i = 0; i < columns_; ++i)
        values[size_t(i)].bind(statement_, i);
    // build_.transaction is read on each call, so a row written after Build::commit goes into the
    // new transaction.
    statement_.execute(build_.transaction);
    ++count_;
    build_.rowWritten();
}

void Build::rowWritten()
{
    // With 20,000 rows per commit, the 20,000th row commits and the count starts again at zero;
    // rows past the last multiple wait for the commit at the end of the build.
    if (++pending >= kRowsPerCommit)
        commit();
}

void Build::commit()
{
    transaction.commit();
    transaction = database.startTransaction();
    pending = 0;
}

namespace {

int mod11Digit(const QString &digits, const QList<int> &weights)
{
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += digits.at(i).digitValue() * weights.at(i);
    const int rest = sum % 11;
    // Remainders 0 and 1 give the digit 0, and any other remainder gives 11 minus the remainder.
    return rest < 2 ? 0 : 11 - rest;
}

} // namespace

QString cnpj(qint64 base8, int branch)
{
    QString d = QStringLiteral("%1%2")
                    .arg(base8 % 100000000, 8, 10, QLatin1Char('0'))
                    .arg(branch, 4, 10, QLatin1Char('0'));
    d += QString::number(mod11Digit(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    d += QString::number(mod11Digit(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
}

QString cpf(qint64 base9)
{
    QString d = QStringLiteral("%1").arg(base9 % 1000000000, 9, 10, QLatin1Char('0'));
    // For base9 1: "000000001" with weights 10 down to 2 sums to 2, remainder 2, digit 9;
    // "0000000019" then sums to 21, remainder 10, digit 1, which formats as "000.000.001-91".
    d += QString::number(mod11Digit(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    d += QString::number(mod11Digit(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
}

// Keeps only the digit characters, so "000.000.001-91" becomes "00000000191".
QString digitsOnly(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (c.isDigit())
            out += c;
    return out;
}

} // namespace fixture

} // namespace tcern::db
