/*
 * Tests the fb wrapper around the Firebird client: Database creates or attaches files and runs
 * statements, Statement binds parameters by index, Cursor reads rows by index or by column name in
 * any letter case, Transaction controls what other readers see, and Decimal holds scaled integers
 * exactly. Failures arrive as DatabaseError carrying the engine text and codes, or as
 * DriverMissing when no engine can open a local path, which is checked in a child process with a
 * restricted client configuration. Most tests use a fresh database the fixture creates in a
 * temporary folder.
 */
#include "firebird/firebird.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <limits>

using namespace tcern;
using namespace tcern::fb;
using tcern::test::TempDir;

namespace {

class FirebirdTest : public ::testing::Test {
protected:
    // Declared before db, so the folder exists when the database is created and is destroyed only
    // after it.
    TempDir dir;
    Database db = Database::create(dir.file("test.fdb"));
};

TEST_F(FirebirdTest, BoundValuesComeBackExactlyByName)
{
    db.executeImmediate("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40),"
                        " COD CHAR(5), VALOR NUMERIC(18,2), TAXA NUMERIC(9,4), DT DATE,"
                        " TS TIMESTAMP, OBS BLOB SUB_TYPE TEXT)");

    struct Row {
        int id;
        QString nome;
        QString cod;
        // Value and scale, so {1234567890123456, 2} is 12345678901234.56, as read back below.
        Decimal valor;
        Decimal taxa;
        QDate dt;
        QDateTime ts;
        QString obs;
    };
    // The first row stresses multi-byte text and the full width of NUMERIC(18,2), the second empty
    // text, negatives and an early date, the third nulls.
    const QList<Row> rows = {
        {1,
         "Operação São João – ÇÃÕ €",
         "AB",
         {1234567890123456, 2},
         {12345, 4},
         QDate(2012, 2, 29),
         QDateTime(QDate(2012, 12, 31), QTime(23, 59, 58, 123)),
         "observação"},
        {2, "", "X", {-5, 2}, {-1, 4}, QDate(1858, 11, 17), QDateTime(QDate(2000, 1, 1), QTime(0, 0)), "a"},
        {3, {}, {}, {}, {}, {}, {}, {}}, // nulls
    };

    Statement insert = db.prepare("INSERT INTO T VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    ASSERT_EQ(insert.parameterCount(), 8);
    Transaction tx = db.startTransaction();
    for (const Row &r : rows) {
        insert.setInt64(0, r.id);
        // Row 3 binds NULL to every column except the key.
        if (r.id == 3) {
            for (int i = 1; i < 8; ++i)
                insert.setNull(i);
        } else {
            insert.setText(1, r.nome);
            insert.setText(2, r.cod);
            insert.setDecimal(3, r.valor);
            insert.setDecimal(4, r.taxa);
            insert.setDate(5, r.dt);
            insert.setDateTime(6, r.ts);
            insert.setText(7, r.obs);
        }
        // All three rows go into one transaction, committed once after the loop.
        insert.execute(tx);
    }
    tx.commit();

    // Names are selected in mixed case and with an alias; the lookups below use other cases, so
    // the name lookup ignores case.
    Cursor c = db.query("SELECT t.id, t.nome AS Nome, t.cod, t.valor, t.taxa, t.dt, t.ts, t.obs"
                        " FROM T t ORDER BY t.id");
    for (const Row &r : rows) {
        SCOPED_TRACE(r.id);
        ASSERT_TRUE(c.next());
        EXPECT_EQ(c.asInt("id"), r.id);
        EXPECT_EQ(c.asString("NOME"), r.nome);
        EXPECT_EQ(c.asTrimmed("cod"), r.cod);
        // A null NUMERIC reads as a default Decimal.
        EXPECT_EQ(c.asDecimal("VALOR"), (r.id == 3 ? Decimal{} : r.valor));
        EXPECT_EQ(c.asDecimal("Taxa"), (r.id == 3 ? Decimal{} : r.taxa));
        EXPECT_EQ(c.asDate("DT"), r.dt);
        EXPECT_EQ(c.asDateTime("TS"), r.ts);
        EXPECT_EQ(c.asString("OBS"), r.obs);
        EXPECT_EQ(c.isNull("VALOR"), r.id == 3);
    }
    EXPECT_FALSE(c.next());
    // Reading past the end keeps returning false instead of throwing.
    EXPECT_FALSE(c.next());

    // CHAR comes blank-padded as the engine keeps it; cents are exact.
    Cursor one = db.query("SELECT COD, VALOR, TAXA FROM T WHERE ID = 1");
    ASSERT_TRUE(one.next());
    // "AB" in a CHAR(5) comes back with three blanks; asTrimmed above removes them.
    EXPECT_EQ(one.asString(0), "AB   ");
    EXPECT_EQ(one.asCents(1), 1234567890123456);
    EXPECT_EQ(one.asString(1), "12345678901234.56");
    EXPECT_EQ(one.asString(2), "1.2345");
    // 1.2345 has more than two decimal places, so exact cents are refused while asCentsRounded
    // gives 123.
    EXPECT_THROW(one.asCents(2), DatabaseError);
    EXPECT_EQ(one.asCentsRounded(2), 123);
    // An unknown column name throws instead of reading as empty.
    EXPECT_THROW(one.asString("NO_SUCH"), DatabaseError);
}

TEST_F(FirebirdTest, NullsReadAsEmptyOrZero)
{
    // Each null must read as an empty string, zero or an invalid date rather than throw.
    Cursor c = db.query("SELECT CAST(NULL AS VARCHAR(5)) A, CAST(NULL AS NUMERIC(15,2)) B,"
                        " CAST(NULL AS DATE) C FROM RDB$DATABASE");
    ASSERT_TRUE(c.next());
    EXPECT_TRUE(c.isNull(0));
    EXPECT_EQ(c.asString("A"), "");
    EXPECT_EQ(c.asCents("B"), 0);
    EXPECT_EQ(c.asInt64("B"), 0);
    EXPECT_FALSE(c.asDate("C").isValid());
}

TEST_F(FirebirdTest, TextSurvivesEveryColumnCharacterSet)
{
    db.executeImmediate("CREATE TABLE CS (W VARCHAR(20) CHARACTER SET WIN1252,"
                        " N VARCHAR(20) CHARACTER SET NONE, O VARCHAR(20) CHARACTER SET OCTETS,"
                        " U VARCHAR(20) CHARACTER SET UTF8, L VARCHAR(20) CHARACTER SET ISO8859_1)");
    // The same text is bound to five character sets, including NONE and OCTETS, and must come back
    // unchanged from each.
    const QString text = "Ação ç é ü";
    Statement insert = db.prepare("INSERT INTO CS VALUES (?, ?, ?, ?, ?)");
    for (int i = 0; i < 5; ++i)
        insert.setText(i, text);
    insert.execute();

    Cursor c = db.query("SELECT W, N, O, U, L FROM CS");
    ASSERT_TRUE(c.next());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(c.asString(i), text) << c.columnName(i).toStdString();
}

TEST_F(FirebirdTest, StatementsPreparedOnceRunManyTimes)
{
    db.executeImmediate("CREATE TABLE M (ID INTEGER, VALOR NUMERIC(15,2))");
    Statement insert = db.prepare("INSERT INTO M (ID, VALOR) VALUES (?, ?)");
    Statement sum = db.prepare("SELECT COUNT(*) N, SUM(VALOR) S FROM M WHERE ID <= ?");

    Transaction tx = db.startTransaction();
    for (int i = 1; i <= 200; ++i) {
        insert.setInt64(0, i);
        // Odd ids store -i cents, even ones i*100+1, so ids 1 and 2 give -1 and 201.
        insert.setCents(1, i % 2 ? -i : i * 100 + 1); // odd ones negative cents
        insert.execute(tx);
    }
    // An uncommitted insert is visible to its own transaction only.
    {
        Transaction other = db.startTransaction();
        sum.setInt64(0, 200);
        Cursor c = sum.openCursor(other);
        ASSERT_TRUE(c.next());
        EXPECT_EQ(c.asInt64("N"), 0);
    }
    tx.commit();

    // For limit 10 the odd ids sum to -25 and the even ones to 3005, so the expected total is 2980
    // cents.
    for (int limit : {1, 2, 10, 200}) {
        qint64 expected = 0;
        for (int i = 1; i <= limit; ++i)
            expected += i % 2 ? -i : i * 100 + 1;
        sum.setInt64(0, limit);
        // The same prepared statement reopens with a new parameter and no explicit transaction.
        Cursor c = sum.openCursor();
        ASSERT_TRUE(c.next());
        EXPECT_EQ(c.asInt64("N"), limit);
        EXPECT_EQ(c.asCents("S"), expected) << limit;
    }
}

TEST_F(FirebirdTest, ReopeningAStatementClosesItsEarlierCursorLoudly)
{
    Statement s = db.prepare("SELECT RDB$RELATION_ID FROM RDB$DATABASE");
    Cursor first = s.openCursor();
    Cursor second = s.openCursor();
    // The second open invalidates the first cursor, so reading it throws rather than returning
    // rows of the new one.
    EXPECT_THROW(first.next(), DatabaseError);
    EXPECT_TRUE(second.next());
}

TEST_F(FirebirdTest, TransactionsCommitRollBackAndRollBackWhenAbandoned)
{
    db.executeImmediate("CREATE TABLE R (ID INTEGER)");
    auto count = [&] {
        Transaction t = db.startTransaction();
        Cursor c = db.query("SELECT COUNT(*) FROM R", t);
        c.next();
        return c.asInt64(0);
    };
    {
        Transaction t = db.startTransaction();
        db.executeImmediate("INSERT INTO R VALUES (1)", t);
        t.rollback();
        EXPECT_FALSE(t.isActive());
    }
    EXPECT_EQ(count(), 0);
    {
        Transaction t = db.startTransaction();
        db.executeImmediate("INSERT INTO R VALUES (1)", t);
        EXPECT_TRUE(t.isActive());
    } // neither committed nor rolled back
    // A transaction destroyed while active is rolled back, so its insert is gone.
    EXPECT_EQ(count(), 0);
    {
        Transaction t = db.startTransaction();
        db.executeImmediate("INSERT INTO R VALUES (1)", t);
        // commitRetaining keeps the transaction active for the second insert.
        t.commitRetaining();
        EXPECT_TRUE(t.isActive());
        db.executeImmediate("INSERT INTO R VALUES (2)", t);
        t.commit();
        // Committing a finished transaction again throws.
        EXPECT_THROW(t.commit(), DatabaseError);
    }
    EXPECT_EQ(count(), 2);
    // Read committed: a reader that started before the commit sees it.
    Transaction reader = db.startTransaction();
    // Run without a transaction argument and still visible to reader, so it is committed on its
    // own.
    db.executeImmediate("INSERT INTO R VALUES (3)");
    Cursor c = db.query("SELECT COUNT(*) FROM R", reader);
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.asInt64(0), 3);
}

TEST_F(FirebirdTest, ErrorsCarryTheEngineText)
{
    db.executeImmediate("CREATE TABLE PAI (ID INTEGER NOT NULL, CONSTRAINT PK_PAI PRIMARY KEY (ID))");
    db.executeImmediate("CREATE TABLE FILHO (ID INTEGER NOT NULL, PAI INTEGER NOT NULL,"
                        " CONSTRAINT FK_FILHO_1 FOREIGN KEY (PAI) REFERENCES PAI (ID))");
    db.executeImmediate("INSERT INTO PAI VALUES (1)");

    struct Case {
        const char *sql;
        const char *text;
        int sqlCode;
    };
    // Each case pairs the engine text with its SQLCODE; the GDS code only has to be non-zero.
    const Case cases[] = {
        {"INSERT INTO FILHO VALUES (1, 99)",
         "violation of FOREIGN KEY constraint \"FK_FILHO_1\" on table \"FILHO\"", -530},
        {"INSERT INTO PAI VALUES (1)",
         "violation of PRIMARY or UNIQUE KEY constraint \"PK_PAI\" on table \"PAI\"", -803},
        {"INSERT INTO FILHO (ID) VALUES (1)", "validation error for column \"FILHO\".\"PAI\"", -625},
        {"SELECT NADA FROM PAI", "Column unknown", -206},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            db.executeImmediate(c.sql);
            ADD_FAILURE() << "no error";
        } catch (const DriverMissing &) {
            ADD_FAILURE() << "driver error";
        } catch (const DatabaseError &e) {
            EXPECT_TRUE(e.message().contains(c.text)) << e.message().toStdString();
            EXPECT_EQ(e.sqlCode(), c.sqlCode);
            EXPECT_NE(e.gdsCode(), 0);
        }
    }
    // A prepared statement reports the same way, at prepare or at execute.
    EXPECT_THROW(db.prepare("SELECT NADA FROM PAI"), DatabaseError);
    Statement s = db.prepare("INSERT INTO PAI VALUES (?)");
    s.setInt64(0, 1);
    EXPECT_THROW(s.execute(), DatabaseError);
    s.setInt64(0, 2);
    // A failed execute does not leave the statement unusable for the next parameters.
    EXPECT_NO_THROW(s.execute()); // the failure left nothing behind
}

TEST_F(FirebirdTest, TextThatIsNotANumberIsRefusedNotStoredAsZero)
{
    db.executeImmediate("CREATE TABLE N (V NUMERIC(15,2))");
    Statement s = db.prepare("INSERT INTO N VALUES (?)");
    // A comma as decimal separator is refused instead of stored; the point form below gives 150
    // cents.
    s.setText(0, "1,5");
    EXPECT_THROW(s.execute(), DatabaseError);
    s.setText(0, "1.5");
    s.execute();
    Cursor c = db.query("SELECT V FROM N");
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.asCents(0), 150);
    EXPECT_FALSE(c.next());
}

TEST_F(FirebirdTest, RepeatedColumnNamesAreNumbered)
{
    Cursor c = db.query("SELECT 1 AS X, 2 AS x, 3 AS Y FROM RDB$DATABASE");
    ASSERT_TRUE(c.next());
    // The second X is renamed X_1, while "x" still finds the first.
    EXPECT_EQ(c.columnName(1), "X_1");
    EXPECT_EQ(c.asInt("x"), 1);
    EXPECT_EQ(c.asInt("X_1"), 2);
    EXPECT_EQ(c.asInt("y"), 3);
}

TEST_F(FirebirdTest, ClosingTheDatabaseLeavesDependentsHarmless)
{
    db.executeImmediate("CREATE TABLE C (ID INTEGER)");
    db.executeImmediate("INSERT INTO C VALUES (1)");
    Transaction tx = db.startTransaction();
    Statement s = db.prepare("SELECT ID FROM C");
    Cursor c = s.openCursor(tx);
    // After close the transaction is inactive, and cursor, statement and database calls throw
    // DatabaseError; a second close does nothing.
    db.close();
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(tx.isActive());
    EXPECT_THROW(c.next(), DatabaseError);
    EXPECT_THROW(s.execute(), DatabaseError);
    EXPECT_THROW(db.executeImmediate("SELECT 1 FROM RDB$DATABASE"), DatabaseError);
    db.close(); // twice is fine
}

TEST_F(FirebirdTest, MissingAndForeignFilesAreDatabaseErrorsNotDriverErrors)
{
    // A missing file and a file without a valid header must both throw DatabaseError naming the
    // path.
    const QString notADatabase = dir.write("junk.fdb", QByteArray(4096, 'x'));
    for (const QString &path : {dir.file("missing.fdb"), notADatabase}) {
        SCOPED_TRACE(path.toStdString());
        try {
            Database::attach(path);
            ADD_FAILURE() << "attached";
        } catch (const DriverMissing &e) {
            ADD_FAILURE() << e.message().toStdString();
        } catch (const DatabaseError &e) {
            EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        }
    }
}

// Runs twice: as the test, which starts this binary again for this test
// alone with a client configuration that offers only the network provider
// (the client reads it once, at first use), and as that child, where a local
// path then finds no engine to open it.
TEST(FirebirdDriver, ALocalDatabaseWithoutTheEngineIsAMissingDriver)
{
    // Non-empty only in the child started below, which receives the database path through this
    // variable.
    const QString childPath = qEnvironmentVariable("TCERN_FB_DRIVER_CHILD");
    if (!childPath.isEmpty()) {
        EXPECT_THROW(Database::attach(childPath), DriverMissing);
        return;
    }
    TempDir dir;
    // Created and closed here so the file exists when the child tries to attach it.
    Database::create(dir.file("test.fdb")).close();
    dir.write("fbroot/firebird.conf", "Providers = Remote\n");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FIREBIRD", dir.file("fbroot"));
    env.insert("TCERN_FB_DRIVER_CHILD", dir.file("test.fdb"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=FirebirdDriver.ALocalDatabaseWithoutTheEngineIsAMissingDriver"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    // Checks the PASSED line too, since a filter matching no test also exits with code 0.
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
}

TEST(FirebirdCredentials, ComeFromFirebirdsOwnVariables)
{
    const QByteArray oldUser = qgetenv("ISC_USER");
    const QByteArray oldPassword = qgetenv("ISC_PASSWORD");
    qunsetenv("ISC_USER");
    qunsetenv("ISC_PASSWORD");
    // With both variables unset, the built-in defaults are used; once set, their values win.
    EXPECT_EQ(defaultCredentials().user, "SYSDBA");
    EXPECT_EQ(defaultCredentials().password, "masterkey");
    qputenv("ISC_USER", "CONTAB");
    qputenv("ISC_PASSWORD", "s3nha");
    EXPECT_EQ(defaultCredentials().user, "CONTAB");
    EXPECT_EQ(defaultCredentials().password, "s3nha");
    qputenv("ISC_USER", oldUser);
    qputenv("ISC_PASSWORD", oldPassword);
    // An empty earlier value is restored as absent rather than as an empty variable.
    if (oldUser.isEmpty())
        qunsetenv("ISC_USER");
    if (oldPassword.isEmpty())
        qunsetenv("ISC_PASSWORD");
}

TEST(Decimal, ConvertsExactlyAndRoundsOnlyWhenAsked)
{
    struct Case {
        Decimal d;
        const char *text;
        qint64 rounded;
    };
    const Case cases[] = {
        {{1234567890123456, 2}, "12345678901234.56", 1234567890123456},
        {{-5, 2}, "-0.05", -5},
        {{7, 0}, "7", 700},
        {{-15, 1}, "-1.5", -150},
        {{12345, 4}, "1.2345", 123},
        {{12350, 4}, "1.2350", 124}, // half away from zero
        {{-12350, 4}, "-1.2350", -124},
        {{-12349, 4}, "-1.2349", -123},
        {{5, 3}, "0.005", 1},
        {{std::numeric_limits<qint64>::min(), 2},
         "-92233720368547758.08",
         std::numeric_limits<qint64>::min()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.d.toString(), c.text);
        EXPECT_EQ(Decimal::parse(c.text), c.d);
        EXPECT_EQ(c.d.toCentsRounded(), c.rounded);
    }
    EXPECT_EQ((Decimal{12300, 4}.toCents()), 123);
    // 1.2300 converts exactly to 123 cents, but 1.2345 would lose digits and throws.
    EXPECT_THROW((Decimal{12345, 4}.toCents()), DatabaseError);
    // The largest qint64 at scale 0 overflows when multiplied by 100, so it throws.
    EXPECT_THROW((Decimal{std::numeric_limits<qint64>::max(), 0}.toCents()), DatabaseError);
    // Parsing rejects empty text, a bare sign, a comma, two points, an exponent and a value beyond
    // 64 bits.
    for (const char *bad : {"", "-", "1,5", "1.2.3", "1e5", "99999999999999999999"})
        EXPECT_THROW(Decimal::parse(bad), DatabaseError) << bad;
}

} // namespace
