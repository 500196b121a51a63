/*
 * Checks the Firebird databases the tests run on and the statements sent to them. The builder
 * creates the current and previous year's files, scriptStatements splits SQL scripts, and
 * FixtureInstall gives each test its own copy with a configuration file the path resolver can
 * read. The TownDatabase tests trace stored procedures, a view, key generation and constraint
 * names through known amounts. ModuleQueries then runs each statement of the export module, with
 * keys of the town's rows filled in, and expects it to prepare and to find rows or none as listed.
 */
#include "config/local_path.h"
#include "config/paths.h"
#include "db/fixture_builder.h"
#include "firebird/firebird.h"
#include "support/fixture_install.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

using tcern::fb::Database;
using tcern::test::FixtureInstall;

namespace {

// Reads the first column of the first row as whole cents; when no row comes back, the failure
// names the statement.
qint64 centsOf(Database &db, const QString &sql)
{
    auto cursor = db.query(sql);
    EXPECT_TRUE(cursor.next()) << sql.toStdString();
    return cursor.asCents(0);
}

// Like centsOf but for an integer result such as a key or a maximum.
qint64 intOf(Database &db, const QString &sql)
{
    auto cursor = db.query(sql);
    EXPECT_TRUE(cursor.next()) << sql.toStdString();
    return cursor.asInt64(0);
}

// Counts rows by stepping the cursor to the end; a database error passes to the caller, and
// RunOnTheTown catches it to name the failing statement.
qint64 countOf(Database &db, const QString &sql)
{
    auto cursor = db.query(sql);
    qint64 n = 0;
    while (cursor.next())
        ++n;
    return n;
}

// Row count and amount totals of the tables the fixture fills: equal
// fingerprints mean equal builds for every purpose of the tests.
QStringList fingerprint(const QString &file)
{
    Database db = Database::attach(file);
    // The third column mixes days, keys and links, so a build that moves an entry to another day
    // or record changes it even when counts and totals agree.
    const QStringList queries = {
        "SELECT COUNT(*), SUM(TOTOR), SUM(FICHA) FROM RECDIS",
        "SELECT COUNT(*), SUM(VAREC), SUM(EXTRACT(DAY FROM DTLAN) + FICHA) FROM RECEIT",
        "SELECT COUNT(*), SUM(VALOR), 0 FROM RECALP",
        "SELECT COUNT(*), SUM(DOTAC), SUM(FICHA) FROM DESDIS",
        "SELECT COUNT(*), SUM(VADEM), SUM(PKEMP * FICHA + CODIF) FROM DESPES",
        "SELECT COUNT(*), SUM(VADEM), SUM(PKEMP) FROM DESSUB",
        "SELECT COUNT(*), SUM(VALOR), SUM(ORDPG + PKEMP) FROM RATEIO_PAGAMENTO",
        "SELECT COUNT(*), SUM(VALOR), SUM(ORDPGSEQ) FROM ORDPAG",
        "SELECT COUNT(*), SUM(VALOR), 0 FROM ORDCAI",
        "SELECT COUNT(*), SUM(VALOR), 0 FROM NOTA",
        "SELECT COUNT(*), SUM(VALCON), 0 FROM CONTRATOS",
        "SELECT COUNT(*), SUM(VLRORCAMENTO), SUM(CODIGO) FROM TCERN_OBRA",
        "SELECT COUNT(*), SUM(NPROCESSADO), 0 FROM FRESPA",
    };
    QStringList out;
    for (const QString &q : queries) {
        auto c = db.query(q);
        c.next();
        // Each line keeps its statement, so a mismatch shows which table differs.
        out << q + " -> " + c.asString(0) + " " + c.asString(1) + " " + c.asString(2);
    }
    return out;
}

} // namespace

TEST(ScriptStatements, SplitsOnTheTerminatorInForce)
{
    // Semicolons inside the block comment, the line comment, a quoted default and a string with a
    // doubled quote must not split.
    const QString script = "/* header; with a semicolon */\n"
                           "CREATE TABLE T (A VARCHAR(5) DEFAULT 'x;y'); -- trailing; comment\n"
                           "INSERT INTO T VALUES ('it''s; fine');\n"
                           "SET TERM ^ ;\n"
                           "CREATE PROCEDURE P AS BEGIN EXIT; END^\n"
                           "SET TERM ; ^\n"
                           "COMMIT;";
    // SET TERM switches the terminator and is not returned itself; inside the procedure EXIT;
    // stays because the terminator is ^ by then. Comments and terminators are dropped, leaving
    // four statements.
    const QStringList statements = tcern::db::scriptStatements(script);
    ASSERT_EQ(statements.size(), 4) << statements.join(" | ").toStdString();
    EXPECT_EQ(statements[0], "CREATE TABLE T (A VARCHAR(5) DEFAULT 'x;y')");
    EXPECT_EQ(statements[1], "INSERT INTO T VALUES ('it''s; fine')");
    EXPECT_EQ(statements[2], "CREATE PROCEDURE P AS BEGIN EXIT; END");
    EXPECT_EQ(statements[3], "COMMIT");
}

TEST(FixtureBuilder, BuildsBothYearsFromNothingAndRefusesToOverwrite)
{
    tcern::test::TempDir dir;
    // Builds 2012 and the year before into ARQ<year>/VESK<year>.FDB under the folder.
    tcern::db::buildAccountingDatabases(dir.path(), 2012);

    // For ficha 1 the forecast is 120,000.00 in 2012 and nine tenths of it, 108,000.00, in 2011.
    for (int year : {2012, 2011}) {
        const QString file = dir.path() + QString("/ARQ%1/VESK%1.FDB").arg(year);
        ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        Database db = Database::attach(file);
        auto client = db.query("SELECT MEXER, CGC, CLNT1, EMPRESA, EST, BLOQBANCO FROM CADCLI");
        ASSERT_TRUE(client.next());
        // MEXER holds each file's own year; the remaining client fields are the same in both
        // years.
        EXPECT_EQ(client.asInt("MEXER"), year);
        EXPECT_EQ(client.asString("CGC"), "08.123.456/0001-50");
        EXPECT_EQ(client.asString("CLNT1"), "PREFEITURA MUNICIPAL DE VILA NOVA");
        EXPECT_EQ(client.asInt("EMPRESA"), 1);
        EXPECT_EQ(client.asString("EST"), "RN");
        EXPECT_EQ(client.asString("BLOQBANCO"), "N");
        EXPECT_FALSE(client.next()) << "CADCLI holds one row";
        // Both years' databases are expected to use the WIN1252 character set.
        auto charset = db.query("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE");
        ASSERT_TRUE(charset.next());
        EXPECT_EQ(charset.asString(0), "WIN1252");
        // The previous year carries nine tenths of the current year's amounts.
        EXPECT_EQ(centsOf(db, "SELECT TOTOR FROM RECDIS WHERE FICHA = 1"),
                  year == 2012 ? 12000000 : 10800000);
    }

    // A second build into the same folder throws instead of replacing the files.
    EXPECT_THROW(tcern::db::buildAccountingDatabases(dir.path(), 2012), tcern::Error);
}

TEST(FixtureBuilder, TwoBuildsAreEqual)
{
    // The installed copy was built by another process at build time.
    FixtureInstall install;
    // A fresh build in this process, compared table by table with the installed copy.
    tcern::test::TempDir dir;
    tcern::db::buildAccountingDatabases(dir.path(), 2012);
    for (int year : {2012, 2011})
        EXPECT_EQ(fingerprint(tcern::db::accountingDatabasePath(dir.path(), year)),
                  fingerprint(install.databasePath(year)));
}

TEST(FixtureInstall, GivesEachTestItsOwnInstallation)
{
    FixtureInstall a;
    FixtureInstall b;
    // Two installs in one test must get distinct folders.
    ASSERT_NE(a.folder(), b.folder());

    // The resolver finds the copied databases through the configuration file.
    const tcern::PathResolver paths(a.iniPath());
    // canonicalFilePath on both sides makes the paths comparable even when the stored path is
    // spelled differently.
    EXPECT_EQ(QFileInfo(tcern::localPath(paths.currentDatabaseFile())).canonicalFilePath(),
              QFileInfo(a.databasePath(2012)).canonicalFilePath());
    EXPECT_EQ(QFileInfo(tcern::localPath(paths.previousDatabaseFile())).canonicalFilePath(),
              QFileInfo(a.databasePath(2011)).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(a.tableFolder()).isDir());
    EXPECT_TRUE(QFileInfo(a.dataFolder()).isDir());

    // A change in one copy is not seen in the other.
    {
        // Attached in an inner block, so this handle is destroyed before the other copy is read.
        Database db = Database::attach(a.databasePath(2012));
        db.executeImmediate("UPDATE TABEMPRESA SET COD_TCE = '9999' WHERE EMPRESA = 1");
    }
    Database other = Database::attach(b.databasePath(2012));
    auto c = other.query("SELECT COD_TCE FROM TABEMPRESA WHERE EMPRESA = 1");
    ASSERT_TRUE(c.next());
    // Still the installed value, so the update in copy a did not reach copy b.
    EXPECT_EQ(c.asString(0), "1001");
}

class TownDatabase : public ::testing::Test {
protected:
    // Declared after install so the copy exists when this initializer attaches to it.
    FixtureInstall install;
    Database db = Database::attach(install.databasePath(2012));
};

TEST_F(TownDatabase, RevenueProcedureGivesForecastsAndRealisedAmounts)
{
    struct Case {
        int ficha;
        qint64 initial, updated, month, year;
    };
    // Third bimester of 2012. Entries: monthly + m reais on the 10th.
    const Case cases[] = {
        // IPTU: 9,000.00 a month; forecast change +6,000.00 in March.
        {1, 12000000, 12600000, 1801100, 5402100},
        // ISS: the change of August lies after the range.
        {4, 24000000, 24000000, 4001100, 12002100},
        // FPM: +120,000.00 on 10 May, inside the range.
        {10, 360000000, 372000000, 60001100, 180002100},
        // Capital transfer: March and June only.
        {19, 60000000, 60000000, 20000000, 40000000},
        // FPM deduction: a fifth of each FPM entry, negative.
        {20, -72000000, -72000000, -12000220, -36000420},
    };
    for (const Case &c : cases) {
        // RECEITA_NIVEL(start, end) gives, per revenue line, the initial and updated forecasts,
        // the amount inside the range (MES) and the amount from the start of the year to the end
        // of the range (ATUAL).
        auto row = db.query(QString("SELECT ORCADA_INICIAL, ORCADA_ATUAL, MES, ATUAL FROM "
                                    "RECEITA_NIVEL('01.05.2012','30.06.2012') WHERE FICHA = %1")
                                .arg(c.ficha));
        ASSERT_TRUE(row.next()) << c.ficha;
        // IPTU traced: May 9,005.00 plus June 9,006.00 is 18,011.00, or 1801100 cents; January to
        // June is 6 × 9,000.00 + 21.00 = 54,021.00; the updated forecast is 120,000.00 + 6,000.00.
        EXPECT_EQ(row.asCents("ORCADA_INICIAL"), c.initial) << c.ficha;
        EXPECT_EQ(row.asCents("ORCADA_ATUAL"), c.updated) << c.ficha;
        // Capital transfer: only June's 200,000.00 falls in the range, and March's entry joins it
        // in ATUAL for 400,000.00.
        EXPECT_EQ(row.asCents("MES"), c.month) << c.ficha;
        // The deduction line is minus a fifth of FPM: 600,011.00 / 5 = 120,002.20 for the range
        // and 1,800,021.00 / 5 = 360,004.20 for the year.
        EXPECT_EQ(row.asCents("ATUAL"), c.year) << c.ficha;
    }
    // Every revenue line is answered, and the period sums agree with the
    // entries themselves.
    EXPECT_EQ(countOf(db, "SELECT FICHA FROM RECEITA_NIVEL('01.11.2012','31.12.2012')"),
              countOf(db, "SELECT FICHA FROM RECDIS"));
    // The last bimester ends the year, so MES must sum to the entries dated inside it and ATUAL to
    // every entry; the equal row counts show that lines without entries still get a row.
    EXPECT_EQ(centsOf(db, "SELECT SUM(MES) FROM RECEITA_NIVEL('01.11.2012','31.12.2012')"),
              centsOf(db, "SELECT SUM(VAREC) FROM RECEIT WHERE DTLAN BETWEEN '01.11.2012' AND '31.12.2012'"));
    EXPECT_EQ(centsOf(db, "SELECT SUM(ATUAL) FROM RECEITA_NIVEL('01.11.2012','31.12.2012')"),
              centsOf(db, "SELECT SUM(VAREC) FROM RECEIT"));
}

TEST_F(TownDatabase, ExpenseProcedureGivesAppropriationsCommitmentsAndLiquidations)
{
    struct Case {
        const char *range;
        int ficha;
        qint64 dotac, altdo, empMes, empAtual, liqMes, liqAtual;
    };
    const Case cases[] = {
        // City hall payroll: 70,000.00 + m reais a month, liquidated the
        // same month.
        {"'01.05.2012','30.06.2012'", 3, 90000000, 0, 14001100, 42002100, 14001100, 42002100},
        // Estimated material: annulments of 1,000.00 (10 May, on March's)
        // and 500.00 (28 June); appropriation reduced by 20,000.00 in April.
        // Liquidated: May 9,005.00 and June 9,006.00 - 500.00.
        {"'01.05.2012','30.06.2012'", 4, 15000000, -2000000, 1651100, 5252100, 1751100, 5252100},
        // School works: commitments in April and August only.
        {"'01.05.2012','30.06.2012'", 8, 50000000, 0, 0, 15000400, 0, 15000400},
        // December's commitment is not liquidated.
        {"'01.11.2012','31.12.2012'", 3, 90000000, 0, 14002300, 84007800, 7001100, 77006600},
    };
    for (const Case &c : cases) {
        // DESPESA_NIVEL gives, per expense line, the appropriation and its changes, plus
        // commitments and liquidations for the range and for the year up to the range end.
        auto row =
            db.query(QString("SELECT * FROM DESPESA_NIVEL(%1) WHERE FICHA = %2").arg(c.range).arg(c.ficha));
        ASSERT_TRUE(row.next()) << c.ficha;
        // Payroll traced for May and June: 70,005.00 + 70,006.00 = 140,011.00, and the year 6 ×
        // 70,000.00 + 21.00 = 420,021.00. In November and December 140,023.00 is committed but
        // only November's 70,011.00 is liquidated, so the year's liquidation is 11 × 70,000.00 +
        // 66.00.
        EXPECT_EQ(row.asCents("DOTAC"), c.dotac) << c.ficha;
        EXPECT_EQ(row.asCents("ALTDO"), c.altdo) << c.ficha;
        // Material traced: 9,005.00 + 9,006.00 − 1,000.00 − 500.00 = 16,511.00 committed in the
        // range, and 54,021.00 − 1,500.00 = 52,521.00 for the year, both committed and liquidated.
        EXPECT_EQ(row.asCents("EMPMES"), c.empMes) << c.ficha;
        EXPECT_EQ(row.asCents("EMPATUAL"), c.empAtual) << c.ficha;
        EXPECT_EQ(row.asCents("LIQMES"), c.liqMes) << c.ficha;
        EXPECT_EQ(row.asCents("LIQATUAL"), c.liqAtual) << c.ficha;
    }
    auto line = db.query("SELECT CATEC FROM DESPESA_NIVEL('01.01.2012','29.02.2012') WHERE FICHA = 6");
    ASSERT_TRUE(line.next());
    EXPECT_EQ(line.asString(0), "3.1.91.13");
}

TEST_F(TownDatabase, LiquidationViewAndUnprocessedCarriedCommitments)
{
    // March's material commitment: 9,003.00 less the 1,000.00 annulled.
    auto liq = db.query("SELECT L.VADEM, L.DATAE FROM VIEWLIQ L INNER JOIN DESPES D ON D.PKEMP = L.PKEMP "
                        "WHERE D.FICHA = 4 AND D.TPEM = 'ES' AND EXTRACT(MONTH FROM D.DATAE) = 3");
    // Joined to DESPES on PKEMP to pick the March material commitment; exactly one liquidation row
    // must come back.
    ASSERT_TRUE(liq.next());
    // 8,003.00 read as 800300 whole cents.
    EXPECT_EQ(liq.asCents(0), 800300);
    EXPECT_EQ(liq.asDate(1), QDate(2012, 3, 15));
    EXPECT_FALSE(liq.next());

    // The commitments carried from 2011 that were not liquidated in 2011.
    const QString unprocessed =
        "SELECT CAST(COALESCE(SUM(Z.VADEM),0) AS NUMERIC(18,2)) FROM DESPES Z INNER JOIN DESDIS H ON "
        "H.FICHA = Z.FICHA WHERE Z.PKEMP NOT IN (SELECT VIEWLIQ.PKEMP FROM VIEWLIQ INNER JOIN DESPES DES "
        "ON DES.PKEMP = VIEWLIQ.PKEMP WHERE EXTRACT(YEAR FROM VIEWLIQ.DATAE) < (SELECT CADCLI.MEXER FROM "
        "CADCLI)) AND SUBSTRING(H.BALCO FROM 1 FOR 4) = '3211' AND SUBSTRING(Z.CATEC_ANT FROM 1 FOR 9) = "
        "'%1'";
    EXPECT_EQ(centsOf(db, unprocessed.arg("3.3.90.30")), 800000); // liquidated only in 2012
    EXPECT_EQ(centsOf(db, unprocessed.arg("3.3.90.39")),
              300000); // the chamber's; the city hall's was liquidated
    EXPECT_EQ(centsOf(db, unprocessed.arg("3.3.90.48")), 400000);
}

TEST_F(TownDatabase, WorksTablesGetTheirKeysFromTheDatabase)
{
    // The town has works 1 to 3, so the next generated key is 4.
    EXPECT_EQ(intOf(db, "SELECT MAX(CODIGO) FROM TCERN_OBRA"), 3);
    // CODIGO 0 and a missing CODIGO both get the next key, 4 and then 5, while an explicit 77 is
    // kept.
    db.executeImmediate("INSERT INTO TCERN_OBRA (CODIGO, EMPRESA, DESCRICAO) VALUES (0, 1, 'NOVA')");
    db.executeImmediate("INSERT INTO TCERN_OBRA (EMPRESA, DESCRICAO) VALUES (1, 'SEM CODIGO')");
    db.executeImmediate("INSERT INTO TCERN_OBRA (CODIGO, EMPRESA, DESCRICAO) VALUES (77, 1, 'FIXO')");
    auto keys = db.query("SELECT DESCRICAO, CODIGO FROM TCERN_OBRA WHERE CODIGO > 3 ORDER BY CODIGO");
    QStringList got;
    while (keys.next())
        got << keys.asString(0) + "=" + keys.asString(1);
    EXPECT_EQ(got, QStringList({"NOVA=4", "SEM CODIGO=5", "FIXO=77"}));

    for (const char *table : {"TCERN_CONTOBRA", "TCERN_ACOMPOBRA", "TCERN_ADITOBRA"}) {
        // TCERN_CONTOBRA points to a works row through CODOBRA, the other two tables to a contract
        // through CODCONTOBRA.
        const QString column = QString(table) == "TCERN_CONTOBRA" ? "CODOBRA" : "CODCONTOBRA";
        const qint64 max = intOf(db, QString("SELECT MAX(CODIGO) FROM %1").arg(table));
        db.executeImmediate(QString("INSERT INTO %1 (CODIGO, %2) VALUES (0, 1)").arg(table, column));
        // Inserting 0 takes the key just above the current maximum.
        EXPECT_EQ(intOf(db, QString("SELECT MAX(CODIGO) FROM %1").arg(table)), max + 1) << table;
    }
}

TEST_F(TownDatabase, ForeignKeysReportTheSuitesConstraintNames)
{
    try {
        // Ficha 3 has commitments, so the foreign key on DESPES blocks the delete and the message
        // names the constraint.
        db.executeImmediate("DELETE FROM DESDIS WHERE FICHA = 3");
        FAIL() << "deleting an expense line with commitments must fail";
    } catch (const tcern::fb::DatabaseError &e) {
        EXPECT_TRUE(
            e.message().contains("violation of FOREIGN KEY constraint \"FK_DESPES_1\" on table \"DESPES\""))
            << e.message().toStdString();
    }
    try {
        // Entity 1 already exists, so the primary key's name appears in the error.
        db.executeImmediate("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'DUPLICADA')");
        FAIL() << "a second entity 1 must fail";
    } catch (const tcern::fb::DatabaseError &e) {
        EXPECT_TRUE(e.message().contains("PK_TABEMPRESA")) << e.message().toStdString();
    }
}

// The statements the export module sends, as it builds them (third
// bimester of 2012, consolidated set unless a filter is shown), run against
// the town: each must prepare and find the rows the town holds for it.
struct ModuleQuery {
    // Also names the test instance through the generator at the end, so each must be unique and
    // use only letters, digits and underscores.
    const char *name;
    const char *sql;
    bool rows; // the town has rows for it
};

// Each statement runs on its own installed copy from TownDatabase.
class ModuleQueries : public TownDatabase, public ::testing::WithParamInterface<ModuleQuery> { };

TEST_P(ModuleQueries, RunOnTheTown)
{
    const ModuleQuery &q = GetParam();
    // Keys of the town's rows the statements name.
    QString sql = QString::fromUtf8(q.sql);
    // {REVERSED} becomes the PKEMPA of the EP commitment paid on 28 May; the statements use it
    // both quoted and bare.
    sql.replace("{REVERSED}", QString::number(intOf(db, "SELECT D.PKEMPA FROM DESPES D INNER JOIN "
                                                        "RATEIO_PAGAMENTO R ON R.PKEMP = D.PKEMP WHERE "
                                                        "D.TPEM = 'EP' AND R.DTLAN = '28.05.2012'")));
    // {ANNULLED} becomes the PKEMPA of the AN entry on ficha 9 dated 28 June.
    sql.replace("{ANNULLED}", QString::number(intOf(db, "SELECT PKEMPA FROM DESPES WHERE TPEM = 'AN' "
                                                        "AND FICHA = 9 AND DATAE = '28.06.2012'")));
    // {ADVANCE} becomes the NEMPG of the AD advance dated 8 March.
    sql.replace("{ADVANCE}", QString::number(intOf(db, "SELECT NEMPG FROM DESPES WHERE TPEM = 'AD' "
                                                       "AND DATAE = '08.03.2012'")));
    qint64 n = 0;
    // A statement that fails to prepare or run is reported with its name and the database message.
    try {
        n = countOf(db, sql);
    } catch (const tcern::fb::DatabaseError &e) {
        FAIL() << q.name << ": " << e.message().toStdString();
    }
    // rows chooses between requiring at least one row and requiring none.
    if (q.rows)
        EXPECT_GT(n, 0) << q.name;
    else
        EXPECT_EQ(n, 0) << q.name;
}

// Grouped by the part of the export module that sends them. The first three look for carried
// commitments without functional or category codes and for paid orders without a split, and the
// town must have none. The months, entity, fund and keys in the other filters match rows the town
// holds.
const ModuleQuery kModuleQueries[] = {
    // Generation run
    {"run_funcional",
     "SELECT A.* FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE SUBSTRING(B.BALCO FROM 1 FOR "
     "4) = '3211' AND A.CFPRO_ANT IS NULL ",
     false},
    {"run_categoria",
     "SELECT A.* FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE SUBSTRING(B.BALCO FROM 1 FOR "
     "4) = '3211' AND A.CATEC_ANT IS NULL ",
     false},
    {"run_rateio",
     "SELECT ORDPAG.ORDPG, ORDPAG.ORDPGSEQ, ORDPAG.EMPRESA FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP ON "
     "RP.ORDPG=ORDPAG.ORDPG WHERE ID IS NULL AND ORDPAG.COMP='S' AND EXTRACT(MONTH FROM ORDPAG.DTPAG) <= "
     "'12' AND EXTRACT(YEAR FROM ORDPAG.DTPAG)='2012'",
     false},
    {"run_organ", "SELECT * FROM TABEMPRESA WHERE EMPRESA = (SELECT EMPRESA FROM CADCLI)", true},
    {"run_fund", "SELECT * FROM CADFUNDO WHERE FUNDO = '2' ", true},
    {"run_client", "SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI", true},
    // Revenue file
    {"rec_scheme",
     "select distinct SUBSTRING(A.codre_ref FROM 1 FOR 2) AS \"REC\" from recorc_deducoes a order by codre",
     true},
    {"rec_revenue_97",
     "SELECT CAST(C.COD_TCE AS VARCHAR(18)) AS RECEITA, B.foncodigo, CAST(SUM(A.ORCADA_INICIAL) AS "
     "NUMERIC(18,2)) AS PREV_INICIAL, CAST(SUM(A.ORCADA_ATUAL) AS NUMERIC(18,2)) AS PREV_ATUAL, "
     "CAST(SUM(A.MES) AS NUMERIC(18,2)) AS REALIZ_BIM, CAST(SUM(A.ATUAL) AS NUMERIC(18,2)) AS REALIZ_EXERC "
     "FROM RECEITA_NIVEL ('01.05.2012','30.06.2012') A INNER JOIN RECDIS B ON B.FICHA = A.FICHA INNER JOIN "
     "RECTAB C ON C.CODRE = B.CODRE WHERE (B.EXTRA = 'N')  AND B.EMPRESA = '1' AND SUBSTRING(B.CODRE FROM 1 "
     "FOR 2) <> '97' GROUP BY C.COD_TCE, B.foncodigo UNION ALL SELECT CAST(B.COD_TCE AS VARCHAR(18))  AS "
     "RECEITA, B.foncodigo, CAST(SUM(B.TOTOR) AS NUMERIC(18,2)) AS PREV_INICIAL, CAST(SUM(B.TOTOR) AS "
     "NUMERIC(18,2)) + (SELECT COALESCE(SUM(Z.VALOR),0) FROM RECALP Z  INNER JOIN RECDIS Y ON Y.FICHA= "
     "Z.FICHA  WHERE Y.COD_TCE = B.COD_TCE AND Y.FONCODIGO = B.FONCODIGO  AND EXTRACT(MONTH FROM Z.DTLAN) <= "
     "'06') AS ORCADA_ATUAL,  CAST(SUM(A.VAREC) AS NUMERIC(18,2)) AS REALIZA_BIM, (SELECT CAST(SUM(Z.VAREC) "
     "AS NUMERIC(18,2)) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE Z.DTLAN <= '30.06.2012' "
     " AND Y.EMPRESA = '1' AND Y.cod_tce = B.COD_TCE) AS REALIZ_EXERC FROM RECEIT A INNER JOIN RECDIS B ON "
     "B.FICHA = A.FICHA WHERE B.CODRE LIKE '97%' AND EXTRACT(MONTH FROM A.DTLAN) IN ('05','06')  AND "
     "B.EMPRESA = '1' AND B.cod_tce IS NOT NULL GROUP BY B.COD_TCE, B.foncodigo ",
     true},
    {"rec_revenue_95",
     "SELECT CAST(C.COD_TCE AS VARCHAR(18)) AS RECEITA, B.foncodigo, CAST(SUM(A.ORCADA_INICIAL) AS "
     "NUMERIC(18,2)) AS PREV_INICIAL, CAST(SUM(A.ORCADA_ATUAL) AS NUMERIC(18,2)) AS PREV_ATUAL, "
     "CAST(SUM(A.MES) AS NUMERIC(18,2)) AS REALIZ_BIM, CAST(SUM(A.ATUAL) AS NUMERIC(18,2)) AS REALIZ_EXERC "
     "FROM RECEITA_NIVEL ('01.05.2012','30.06.2012') A INNER JOIN RECDIS B ON B.FICHA = A.FICHA INNER JOIN "
     "RECTAB C ON C.CODRE = B.CODRE WHERE (B.EXTRA = 'N')  and B.FUNDO = '2' AND SUBSTRING(B.CODRE FROM 1 "
     "FOR 2) <> '95' GROUP BY C.COD_TCE, B.foncodigo UNION ALL SELECT CAST(C.COD_TCE AS VARCHAR(18))  AS "
     "RECEITA, B.foncodigo, CAST(SUM(C.VALOR) AS NUMERIC(18,2)) AS PREV_INICIAL, CAST(SUM(C.VALOR) AS "
     "NUMERIC(18,2)) AS ORCADA_ATUAL, CAST(SUM(A.VAREC) AS NUMERIC(18,2)) AS REALIZA_BIM, (SELECT "
     "CAST(SUM(Z.VAREC) AS NUMERIC(18,2)) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.fichadeduz LEFT "
     "JOIN RECORC_DEDUCOES W ON W.codre = Y.codre WHERE Z.DTLAN <= '30.06.2012'  and Y.FUNDO = '2' AND "
     "W.cod_tce = C.COD_TCE) AS REALIZ_EXERC FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.fichadeduz "
     "LEFT JOIN RECORC_DEDUCOES C ON C.codre = B.codre WHERE EXTRACT(MONTH FROM A.DTLAN) IN ('05','06')  and "
     "B.FUNDO = '2' GROUP BY C.COD_TCE, B.foncodigo ",
     true},
    {"rec_sources",
     "SELECT distinct B.foncodigo AS FONTERECURSO, (SELECT Z.foncodigodesc FROM FONCODIGO Z WHERE "
     "Z.foncodigo = B.foncodigo) AS FONCODIGODESCR   FROM RECEITA_NIVEL ('01.05.2012','30.06.2012') A   "
     "INNER JOIN RECDIS B ON B.FICHA = A.FICHA   INNER JOIN RECTAB C ON C.CODRE = B.CODRE   WHERE (B.EXTRA = "
     "'N')   AND SUBSTRING(B.CODRE FROM 1 FOR 2) <> 97   UNION ALL   SELECT distinct B.foncodigo AS "
     "FONTERECURSO,   (SELECT Z.foncodigodesc FROM FONCODIGO Z WHERE Z.foncodigo = B.foncodigo) AS "
     "FONCODIGODESCR   FROM RECEIT A   INNER JOIN RECDIS B ON B.FICHA = A.FICHA   WHERE B.CODRE LIKE '97%' "
     "AND EXTRACT(MONTH FROM A.DTLAN) IN ('05','06') ",
     true},
    // Expense files
    {"des_combinations",
     "SELECT  CAST(SUBSTRING(COALESCE(B.CATEC,'0.0.00.00') FROM 1 FOR 9) AS VARCHAR(9)) AS CATEC, "
     "B.foncodigo AS FONTERECURSO, B.codlo, B.funcao, B.subfuncao, B.programa, B.projativ FROM DESDIS B "
     "WHERE B.EXTRA = 'N' UNION SELECT CAST(COALESCE(SUBSTRING(A.CATEC_ANT FROM 1 FOR 9),'0.0.00.00') AS "
     "VARCHAR(9)) AS CATEC, coalesce(a.FRC,B.foncodigo) AS FONTERECURSO, A.codlo_ant AS CODLO, "
     "CAST(SUBSTRING(A.cfpro_ant FROM 1 FOR 2) AS VARCHAR(2)) AS FUNCAO, CAST(SUBSTRING(A.cfpro_ant FROM 4 "
     "FOR 3) AS VARCHAR(3)) AS subfuncao, CAST(SUBSTRING(A.cfpro_ant FROM 8 FOR 4) AS VARCHAR(4)) AS "
     "PROGRAMA, CAST(SUBSTRING(A.cfpro_ant FROM 13 FOR 4) AS VARCHAR(4)) AS PROJATIV FROM DESPES A INNER "
     "JOIN DESDIS B ON B.FICHA = A.FICHA WHERE SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211' AND B.EXTRA = 'S' "
     "ORDER BY 1",
     true},
    {"des_programmes",
     "SELECT distinct     B.programa, tabprograma.nome FROM DESDIS B     inner join tabprograma on "
     "tabprograma.programa = B.programa     WHERE B.EXTRA = 'N' UNION SELECT distinct     B.programa, "
     "tabprograma.nome FROM DESPES A     INNER JOIN DESDIS B ON B.FICHA = A.FICHA     inner join tabprograma "
     "on tabprograma.programa = B.programa     WHERE SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211'     AND "
     "B.EXTRA = 'S'     ORDER BY 1; ",
     true},
    {"des_projects",
     "SELECT distinct     B.Projativ, c.nome, B.PROGRAMA FROM DESDIS B     inner join TabProjAtiv c on "
     "c.projativ = B.projativ     WHERE B.EXTRA = 'N' UNION SELECT distinct     "
     "COALESCE(CAST(SUBSTRING(A.cfpro_ant FROM 13 FOR 4) AS VARCHAR(4)), B.PROJATIV),     c.nome, "
     "CAST(SUBSTRING(A.cfpro_ant FROM 8 FOR 4) AS VARCHAR(4)) AS PROGRAMA  FROM DESPES A     INNER JOIN "
     "DESDIS B ON B.FICHA = A.FICHA     inner join TabProjativ c on c.Projativ = "
     "COALESCE(CAST(SUBSTRING(A.cfpro_ant FROM 13 FOR 4) AS VARCHAR(4)), B.PROJATIV)     WHERE "
     "SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211'     AND B.EXTRA = 'S'     ORDER BY 1; ",
     true},
    {"des_units",
     "SELECT distinct B.poder||B.orgao||B.unidade as Unidade, c.nome FROM DESDIS B inner join tabunidade c "
     "on c.poder = b.poder and c.orgao = b.orgao and c.unidade = B.unidade WHERE B.EXTRA = 'N'   UNION  "
     "SELECT distinct a.codlo_ant as Unidade, c.nome FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
     "inner join tabunidade c on c.poder||c.orgao||c.unidade = a.codlo_ant WHERE SUBSTRING(B.BALCO FROM 1 "
     "FOR 4) = '3211' AND B.EXTRA = 'S' ORDER BY 1 ",
     true},
    {"des_amounts",
     "SELECT CAST(SUM(A.DOTAC) AS numeric(18,2)) AS DOT_INICIAL, CAST(SUM(A.DOTAC) + SUM(A.ALTDO)  AS "
     "numeric(18,2)) AS DOT_ATUAL, CAST(SUM(A.EMPMES) AS numeric(18,2)) AS EMP_BIM, CAST(SUM(A.EMPATUAL) AS "
     "numeric(18,2)) AS EMP_EXERC, CAST(SUM(A.LIQMES) AS numeric(18,2)) AS LIQ_BIM, CAST(SUM(A.LIQATUAL) AS "
     "numeric(18,2)) AS LIQ_EXERC FROM DESPESA_NIVEL('01.05.2012','30.06.2012' ) A INNER JOIN DESDIS B ON "
     "B.FICHA = A.FICHA AND B.EXTRA = 'N'  AND B.EMPRESA = '1' AND SUBSTRING(A.CATEC FROM 1 FOR 9) = "
     "'3.1.90.11' AND B.foncodigo = '001' AND B.CODLO = '020201' AND B.FUNCAO = '04' AND B.SUBFUNCAO = '122' "
     "AND B.PROGRAMA = '0002' AND B.PROJATIV = '2002' ",
     true},
    {"dpf_main",
     "SELECT  CAST(COALESCE(B.FUNCAO,'00') AS VARCHAR(2)) AS FUNCAO, CAST(COALESCE(B.SUBFUNCAO,'000') AS "
     "VARCHAR(3)) AS SUBFUNCAO, CAST (CASE WHEN B.MODALIDADE = '91' THEN '2' ELSE '1' END AS VARCHAR(1)) AS "
     "TIPO FROM DESDIS B WHERE B.EXTRA = 'N'  and B.FUNDO = '1' UNION SELECT "
     "CAST(COALESCE(SUBSTRING(B.CFPRO_ANT FROM 1 FOR 2),'00') AS VARCHAR(2)) AS FUNCAO, "
     "CAST(COALESCE(SUBSTRING(B.CFPRO_ANT FROM 4 FOR 3),'000') AS VARCHAR(3)) AS SUBFUNCAO, CAST (CASE WHEN "
     "SUBSTRING(B.CATEC_ANT FROM 5 FOR 2) = '91' THEN '2' ELSE '1' END AS VARCHAR(1)) AS TIPO FROM DESPES B "
     "INNER JOIN DESDIS A ON A.FICHA = B.FICHA WHERE SUBSTRING(A.BALCO FROM 1 FOR 4) = '3211' AND A.EXTRA = "
     "'S'  and A.FUNDO = '1' ORDER BY 1",
     true},
    // Commitments file
    {"emp_q1",
     "SELECT A.NEMPG AS EMPENHO,A.PKEMP, COALESCE(A.PROC,NEMPG) AS PROCESSO,CASE WHEN A.TPEM = 'OR' THEN 'O' "
     "WHEN A.TPEM = 'ES' THEN 'E' WHEN A.TPEM = 'GL' THEN 'G' ELSE 'O' END AS TIPOEMPENHO,LIC.LICITACAO AS "
     "PROC_LICIT,B.CATEGORIA||B.GRUPO||B.MODALIDADE||B.ELEMENTO AS ELEMENTO_DESPESA,B.FONCODIGO AS "
     "FONTE_REC,CASE WHEN D.CODTIP = '01' THEN '0' WHEN D.CODTIP = '02' THEN '1' WHEN D.CODTIP <> '01' AND "
     "D.CODTIP <> '02' THEN '3' END AS TIPOFOR,COALESCE(D.INSMF,'00000000000000') AS N_DOCUMENTO,D.NOME AS "
     "NOME_CREDOR,A.DATAE AS DATA_EMP,SUM(A.VADEM) AS VALOR_EMP,CASE WHEN A.TPEM = 'FM' THEN '60' WHEN "
     "A.TPEM = 'FO' THEN '40' ELSE '00' END AS FUNDEF,CAST('00' AS VARCHAR(2)) AS "
     "ROYALTIES,B.PODER||'0'||B.ORGAO AS CLASS_INSTITUCIONAL,B.FUNCAO||'.'||SUBFUNCAO AS "
     "CLASS_FUNCIONAL,B.PROGRAMA||B.PROJATIV||B.ACAO AS CLASS_PROGRAMATICA FROM DESPES A INNER JOIN DESFOR D "
     "ON D.CODIF = A.CODIF INNER JOIN DESDIS B ON B.FICHA = A.FICHA LEFT JOIN cadlicitacao LIC ON LIC.NUMLIC "
     "= A.NUMLIC WHERE B.EXTRA = 'N' AND A.VADEM > 0 AND EXTRACT(MONTH FROM A.DATAE) IN ('05','06') AND "
     "EXTRACT(YEAR FROM A.DATAE) = '2012' GROUP BY A.NEMPG,A.PKEMP, "
     "A.PROC,A.TPEM,B.PODER,B.ORGAO,B.FUNCAO,SUBFUNCAO,B.PROGRAMA,B.PROJATIV,B.ACAO,LIC.LICITACAO,B."
     "CATEGORIA,B.GRUPO,B.MODALIDADE,B.ELEMENTO,B.FONCODIGO,D.CODTIP,D.INSMF,D.NOME,A.DATAE ",
     true},
    {"emp_q2",
     "SELECT R.ORDPG, R.NEMPG AS EMPENHO,CASE WHEN SUBSTRING(C.BALCO FROM 1 FOR 4) = '3111' THEN "
     "EXTRACT(YEAR FROM R.DTLAN)||'OB'||R.ORDPG WHEN SUBSTRING(C.BALCO FROM 1 FOR 4) <> '3111' THEN "
     "'CH'||R.CHEQN END AS NUMEROOBCHEQUE,R.DTLAN AS DATAPAGAMENTO,COALESCE((SELECT FIRST 1 N.NOTA FROM NOTA "
     "N INNER JOIN VIEWLIQ Z ON Z.PKEMP = N.PKEMP AND N.NUMSUB = Z.NUMSUB INNER JOIN DESSUB Y ON Y.PKEMP = "
     "Z.PKEMP AND Y.NUMLIQ = Z.NUMSUB INNER JOIN SUBORD S ON S.PKEMP = Y.PKEMP AND S.NUMSUB = Y.NUMSUB WHERE "
     "S.ORDPG = R.ORDPG), (SELECT FIRST 1 N.NOTA FROM NOTA N WHERE N.PKEMP = '{REVERSED}'))  AS "
     "NOTAFISCAL,COALESCE((SELECT FIRST 1 N.CHAVE_NOTA FROM NOTA N INNER JOIN VIEWLIQ Z ON Z.PKEMP = N.PKEMP "
     "AND N.NUMSUB = Z.NUMSUB INNER JOIN DESSUB Y ON Y.PKEMP = Z.PKEMP AND Y.NUMLIQ = Z.NUMSUB INNER JOIN "
     "SUBORD S ON S.PKEMP = Y.PKEMP AND S.NUMSUB = Y.NUMSUB WHERE S.ORDPG = R.ORDPG), (SELECT FIRST 1 "
     "N.CHAVE_NOTA FROM NOTA N WHERE N.PKEMP = '{REVERSED}'))  AS CODIGOVALIDACAONOTA,SUM(R.VALOR) AS "
     "VALOR,D.INSMF AS DOCUMENTO,C.BANCO,C.AGENCIA,R.CONTA AS CONTA_CORRENTE FROM RATEIO_PAGAMENTO R INNER "
     "JOIN DESPES A ON A.PKEMP = R.PKEMP INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESCON C ON "
     "C.CONTA = R.CONTA INNER JOIN DESFOR D ON D.CODIF = A.CODIF INNER JOIN DESSUB E ON E.PKEMP = R.PKEMP "
     "AND E.NUMSUB = R.NUMSUB INNER JOIN VIEWLIQ F ON F.PKEMP = E.PKEMP AND F.NUMSUB = E.NUMLIQ WHERE "
     "B.EXTRA = 'N' AND R.PKEMP = '{REVERSED}' AND R.VALOR > 0 AND EXTRACT(MONTH FROM R.DTLAN) IN "
     "('05','06') AND EXTRACT(YEAR FROM R.DTLAN) = '2012' GROUP BY "
     "R.NEMPG,R.ORDPG,R.CHEQN,C.BALCO,R.DTLAN,D.INSMF,C.BANCO, C.AGENCIA, R.CONTA ",
     true},
    {"emp_q3",
     "SELECT Z.NEMPG AS EMPENHO_ANULACAO,Z.NEMPG AS NOTA_ANULACAO,SUM(D.VADEM) * -1 AS "
     "VALOR_ANULACAO,D.HISTO as MOTIVO_ANULACAO,D.DATAE AS DATA_ANULACAO FROM DESPES D INNER JOIN DESDIS A "
     "ON A.FICHA = D.FICHA INNER JOIN DESPES Z ON Z.PKEMP = D.PKEMPA WHERE A.EXTRA = 'N' AND D.VADEM < 0 AND "
     "D.TPEM in ('AN','DA')  and A.FUNDO = '1' AND Z.PKEMP = '{ANNULLED}' AND EXTRACT(MONTH FROM d.datae) IN "
     "('05','06') AND EXTRACT(YEAR FROM d.datae) = '2012' GROUP BY Z.NEMPG,D.DATAE,D.HISTO ",
     true},
    {"emp_q4",
     "SELECT (SELECT CASE WHEN SUBSTRING(X.BALCO FROM 1 FOR 4) = '3111'             THEN EXTRACT(YEAR FROM "
     "Z.DTLAN)||'OB'||Z.ORDPG         WHEN SUBSTRING(X.BALCO FROM 1 FOR 4) <> '3111'             THEN "
     "'CH'||Z.CHEQN END FROM RATEIO_PAGAMENTO Z INNER JOIN DESCON X ON X.CONTA = Z.CONTA INNER JOIN DESPES W "
     "ON W.pkemp = Z.pkemp WHERE W.pkemp = {REVERSED}) AS \"NUMEROOBCHEQUE\", CAST(R.DTLAN AS DATE) AS "
     "DATAANULA,COALESCE((SELECT FIRST 1 N.NOTA FROM NOTA N   INNER JOIN VIEWLIQ Z ON Z.PKEMP = N.PKEMP AND "
     "N.NUMSUB = Z.NUMSUB   INNER JOIN DESSUB Y ON Y.PKEMP = Z.PKEMP AND Y.NUMLIQ = Z.NUMSUB   INNER JOIN "
     "SUBORD S ON S.PKEMP = Y.PKEMP AND S.NUMSUB = Y.NUMSUB   WHERE S.ORDPG = R.ORDPG), (SELECT FIRST 1 "
     "N.NOTA FROM NOTA N WHERE N.PKEMP = '{REVERSED}'))    AS notaanula,   A.nempg AS NUMEROEMPENHO, "
     "SUM(R.VALOR) * -1 AS VALORANULA FROM RATEIO_PAGAMENTO R INNER JOIN DESPES A ON A.PKEMP = R.PKEMP INNER "
     "JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESCON C ON C.CONTA = R.CONTA INNER JOIN DESFOR D ON "
     "D.CODIF = A.CODIF WHERE B.EXTRA = 'N' AND EXTRACT(MONTH FROM R.DTLAN) IN ('05','06') AND EXTRACT(YEAR "
     "FROM R.DTLAN) = '2012' AND A.PKEMPA = '{REVERSED}' AND R.VALOR < 0 GROUP BY A.nempg, R.ORDPG, R.CHEQN, "
     "C.BALCO, R.DTLAN ",
     true},
    {"emp_q6",
     "SELECT B.NEMPG AS EMPENHO_ANULACAO,B.NEMPG AS NOTA_ANULACAO,SUM(D.VADEM) * -1 AS "
     "VALOR_ANULACAO,D.HISTO as MOTIVO_ANULACAO,D.DATAE AS DATA_ANULACAO FROM DESPES D INNER JOIN DESDIS A "
     "ON A.FICHA = D.FICHA INNER JOIN DESPES B ON B.PKEMP = D.PKEMPA WHERE A.EXTRA = 'N' AND D.VADEM < 0 AND "
     "D.TPEM = 'AN' AND EXTRACT(MONTH FROM D.DATAE) IN ('05','06') AND EXTRACT(YEAR FROM D.DATAE) = '2012' "
     "AND EXTRACT(MONTH FROM B.DATAE) < '05' AND EXTRACT(YEAR FROM B.DATAE) = '2012' GROUP BY "
     "B.NEMPG,D.DATAE,D.HISTO ",
     true},
    // The invoice fallback reads A.PKEMPA, so Firebird wants it grouped.
    {"emp_q7",
     "SELECT CASE WHEN SUBSTRING(C.BALCO FROM 1 FOR 4) = '3111' THEN EXTRACT(YEAR FROM "
     "R.DTLAN)||'OB'||R.ORDPG WHEN SUBSTRING(C.BALCO FROM 1 FOR 4) <> '3111' THEN 'CH'||R.CHEQN END AS "
     "NUMEROOBCHEQUE,R.DTLAN AS DATAANULA,COALESCE((SELECT FIRST 1 N.NOTA FROM NOTA N   INNER JOIN VIEWLIQ Z "
     "ON Z.PKEMP = N.PKEMP AND N.NUMSUB = Z.NUMSUB   INNER JOIN DESSUB Y ON Y.PKEMP = Z.PKEMP AND Y.NUMLIQ = "
     "Z.NUMSUB   INNER JOIN SUBORD S ON S.PKEMP = Y.PKEMP AND S.NUMSUB = Y.NUMSUB   WHERE S.ORDPG = "
     "R.ORDPG), (SELECT FIRST 1 N.NOTA FROM NOTA N WHERE N.PKEMP = A.PKEMPA))    AS notaanula,   A.nempg AS "
     "NUMEROEMPENHO, SUM(R.VALOR) AS VALORANULA FROM RATEIO_PAGAMENTO R INNER JOIN DESPES A ON A.PKEMP = "
     "R.PKEMP INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESCON C ON C.CONTA = R.CONTA INNER JOIN "
     "DESFOR D ON D.CODIF = A.CODIF WHERE B.EXTRA = 'N'  and B.FUNDO = '1' AND EXTRACT(MONTH FROM R.DTLAN) "
     "IN ('03','04') AND EXTRACT(YEAR FROM R.DTLAN) = '2012' AND EXTRACT(MONTH FROM A.DATAE) < '03' AND "
     "EXTRACT(YEAR FROM A.DATAE) = '2012' AND R.VALOR < 0 GROUP BY A.nempg, A.PKEMPA, R.ORDPG, R.CHEQN, "
     "C.BALCO, R.DTLAN ",
     true},
    // Tenders, advances, works, agreements, registry
    {"lic_q1",
     "SELECT A.PROCESSO AS PROCESSO, A.PROCLIC AS NUM_LICITACAO, A.NUMLIC, A.DISCR AS OBJETO,CASE WHEN "
     "A.MODLIC = 'DIS1' THEN '08' END AS MODALIDADE, A.DATAE AS DATA_EMISSAO, A.DTPUB AS DATA_PUBLICACAO, "
     "A.Valor as ValorDaLicitacao FROM CADLIC A WHERE EXTRACT(MONTH FROM A.DATAE) IN ('05','06')  AND "
     "A.EMPRESA = '2'  AND EXTRACT(YEAR FROM A.DATAE) = '2012'  ",
     true},
    {"lic_q2",
     "SELECT A.PROCESSO AS PROCESSO,P.CODIF, B.CODTIP AS TIPO_DOC,B.INSMF AS DOCUMENTO,B.NOME AS NOME FROM "
     "PROLIC P INNER JOIN CADLIC A ON A.NUMLIC = P.NUMLIC INNER JOIN DESFOR B ON B.CODIF = P.CODIF WHERE "
     "P.NUMLIC = '1' ",
     true},
    {"lic_q3",
     "SELECT A.ITEM AS ITEM,A.VATO1 AS VALOR FROM CADPRO A WHERE A.NUMLIC = '1' AND A.SUBEM = 1 AND A.CODIF "
     "= '1' ORDER BY A.ITEM ASCENDING ",
     true},
    {"lic_q4",
     "SELECT B.INSMF AS DOCUMENTO,COALESCE(D.PROCESSO,A.NPROLI) AS PROCESSO,A.CODIGO AS CONTRATO,A.VALCON AS "
     "VALOR,A.VIGENI AS DATA_INICIO,A.VIGENF AS DATA_FIM,A.DTASSI AS DATA_ASS,A.DTPUBL AS DATA_PUB FROM "
     "CONTRATOS A LEFT JOIN DESFOR B ON B.CODIF = A.CODIF LEFT JOIN CADLICITACAO C ON C.NLICITACAO = "
     "A.NUMLIC LEFT JOIN CADLIC D ON D.NUMLIC = C.NUMLIC WHERE EXTRACT(MONTH FROM DTASSI) IN ('01','02') AND "
     "C.NUMLIC = '1' AND EXTRACT(YEAR FROM DTASSI) = '2012' ",
     true},
    {"lic_q5",
     "SELECT A.CONTRATO AS CONTRATO,A.TERMO AS ADITIVO,A.DESCRICAO AS OBJETO,A.VALOR AS VALOR,A.DTLAN AS "
     "INICIO,A.DATAENCERRAMENTO AS FIM,A.DTLAN AS ASSINATURA,A.DTLAN AS PUBL FROM CONTRATOSADITAMENTO A "
     "WHERE CONTRATO = '001/2012' ",
     true},
    {"lic_q6",
     "SELECT B.INSMF AS DOCUMENTO,A.NPROLI AS PROCESSO,A.CODIGO AS CONTRATO,A.VALCON AS VALOR,A.VIGENI AS "
     "DATA_INICIO,A.VIGENF AS DATA_FIM,A.DTASSI AS DATA_ASS,A.DTPUBL AS DATA_PUB FROM CONTRATOS A LEFT JOIN "
     "DESFOR B ON B.CODIF = A.CODIF WHERE EXTRACT(MONTH FROM DTASSI) IN ('05','06') AND A.MODALI LIKE "
     "'%DISPENSA%' AND EXTRACT(YEAR FROM DTASSI) = '2012' ",
     true},
    {"sup_q1",
     "SELECT A.PROC AS PROCESSO,T.NOME as ORGAO_BENEFICIADO,CAST(SUBSTRING(A.PRODU FROM 1 FOR 50) AS "
     "VARCHAR(50)) AS OBJETO,CAST('06' AS VARCHAR(2)) AS FUNDAMENTACAO_LEGAL,C.NOME AS NOME,C.INSMF as "
     "CPF,C.MATRICULA, C.CARGO, A.DATAE AS DATA_CONCESSAO,A.NEMPG AS EMPENHO,A.VADEM AS VALOR_SUPRIMENTO "
     "FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESFOR C ON C.CODIF = A.CODIF INNER "
     "JOIN TABORGAO T ON T.PODER = B.PODER AND T.ORGAO = B.ORGAO WHERE A.TPEM = 'AD' AND B.EXTRA = 'N'  AND "
     "B.EMPRESA = '1' AND A.VADEM > 0 AND EXTRACT(MONTH FROM A.DATAE) IN ('03','04') AND EXTRACT(YEAR FROM "
     "A.DATAE) = '2012' ",
     true},
    {"sup_q2",
     "SELECT A.PROC AS PROCESSO,(SELECT FIRST 1 Z.DATAE FROM DESPES Z WHERE Z.proc = A.proc and Z.tpem = "
     "'AD') AS DATAENTREGA, (SELECT SUM(Z.VADEM) FROM DESPES Z WHERE Z.proc = A.proc and Z.tpem = 'AD') AS "
     "VALOR, CAST('30' AS VARCHAR(2)) AS PRAZO,SUM(A.VADEM) * -1 AS SALDO,A.DATAE AS "
     "DATARECOLHIMENTO,B.DTPRESTACAO AS DATAPRESTACAO FROM DESPES A LEFT JOIN DESPESAD B ON B.PKEMP = "
     "A.PKEMP INNER JOIN DESDIS C ON C.FICHA = A.FICHA WHERE C.EXTRA = 'N'  AND C.EMPRESA = '1' AND A.TPEM = "
     "'DA' AND A.NEMPG = '{ADVANCE}' GROUP BY A.PROC, A.DATAE,B.DTPRESTACAO ",
     true},
    {"obra_q1",
     "select a.codigo as idobra, a.descricao as obra, a.objetivo, a.localizacao, a.codcidade as idcidade, "
     "a.fonte1, a.vlr_fonte1, a.fonte2, a.vlr_fonte2, a.fonte3, a.vlr_fonte3, a.vlrorcamento, "
     "a.projetoexistente, a.obs from tcern_obra a where a.ano = '2012' and a.mes in ('03','04')  AND "
     "A.EMPRESA = '1' ",
     true},
    {"obra_q2",
     "SELECT A.CODIGO AS IDSERVICO, A.codobra AS IDOBRA, A.SERVICO, A.PROCLICIT AS PROCESSOLICITATORIO, "
     "A.empresa, A.CNPJ, A.NUMEROCONTRATO AS NCONTRATO, A.VALORCONTRATO,A.executadoexercicio, A.aexecutar, "
     "A.iniciocontrato, A.fimcontrato, A.art, A.iss,A.cma, A.inss, A.fiscalcontrato FROM tcern_contobra A "
     "INNER JOIN TCERN_OBRA B ON B.CODIGO = A.CODOBRA where a.ano = '2012' and a.mes in ('03','04')  AND "
     "B.EMPRESA = '1' ",
     true},
    {"obra_q3",
     "select a.codigo as idacompanhamento,a.codcontobra as idservico, a.dataevento, a.responsaveis, "
     "a.sitobra, a.justificativa from tcern_acompobra a inner join tcern_contobra b on b.codigo = "
     "a.codcontobra inner join tcern_obra c on c.codigo = b.codobra where extract(month from a.dataevento) "
     "in ('03','04') and extract(year from a.dataevento) = '2012'  AND C.EMPRESA = '1' ",
     true},
    {"obra_q4",
     "select a.codigo as idaditivo, a.codcontobra as idservico, a.numeroaditivo, a.dataaditivo, a.prazo, "
     "a.prazoaditado, a.valor, a.valoraditado, a.art, a.motivo from tcern_aditobra a inner join "
     "tcern_contobra b on b.codigo = a.codcontobra inner join tcern_obra c on c.codigo = b.codobra where "
     "extract(month from a.dataaditivo) in ('11','12') and extract(year from a.dataaditivo) = '2012' ",
     true},
    {"a21_q1",
     "select distinct a.processo as NumeroProcesso,        c.insmf as CNPJRecebedor,        a.numero as "
     "NomeRecebedor,        a.especif as Objeto,        a.foncodigo as FonteRecurso,        a.valor as "
     "ValorFonte,        a.data as InicioVigencia,        a.dtvenc as TerminoVigencia,        a.dtpub as "
     "DataPublicacao,        a.data as DataAssinatura from despes d inner join cadconv a on a.convenio = "
     "d.convenio inner join desfor c on c.codif = d.codif where extract(month from a.Data) in ('03','04') "
     "order by a.processo ",
     true},
    {"a21_q2",
     "SELECT distinct b.processo, b.conta, b.dtvenc as DataEntregaRecurso,         b.valor as ValorRepasse, "
     "b.balco, d.datae as DataRecSaldo, (select first 1 z.valor from cadconvquitado z where z.convenio = "
     "b.convenio order by z.dtlan) as ValorExecutado, (select first 1 z.dtlan from cadconvquitado z where "
     "z.convenio = b.convenio order by z.dtlan) as DataPrestContas FROM despes d inner join contratos a on "
     "a.Codigo = d.Contrato inner join cadconv b on b.Convenio = d.Convenio where extract(month from b.Data) "
     "in ('03','04') order by b.processo",
     true},
    {"a21_q3",
     "select b.processo as \"NumeroContrato\", a.termo as \"NumeroTermo\",        a.descricao as \"Objeto\", "
     "a.valor as \"ValorAditivo\",        c.vigeni as \"VigIni\", c.vigenf as \"VigFim\",        c.dtassi as "
     "\"DataAssinatura\", c.dtpubl from despes d inner join contratos c on c.codigo = d.contrato inner join "
     "contratosaditamento a on a.contrato = c.codigo inner join cadconv b on b.Convenio = d.Convenio where "
     "extract(month from b.Data) in ('03','04')  order by b.processo",
     true},
    {"a42_q1",
     "SELECT  (select Z.lei from paramorc Z) AS \"NORMA\",  (select Z.dtlei from paramorc Z) AS \"DTNORMA\", "
     "    A.empresa AS \"CODINSTITUT\",     A.nome AS \"UNIDADEGESTORA\",     A.cgc AS \"CNPJ\",     '1' AS "
     "\"PERSONALIDADE\",     CASE WHEN A.adm = 'D' THEN '1' else '2' END AS \"ADMINISTRACAO\",     CASE WHEN "
     "A.tipo = '1' THEN '11'          WHEN A.tipo = '10' THEN '09' end as \"NATUREZA\",     '1' AS \"SITU\", "
     "    A.ENDERECO AS \"LOGRADOURO\",     A.bairro, A.cep,     (SELECT Z.cid FROM CADCLI Z) AS \"CIDADE\", "
     "    (SELECT Z.est FROM CADCLI Z) AS \"UF\" FROM TABEMPRESA A  WHERE A.EMPRESA = '1' ",
     true},
    {"a42_q2",
     "SELECT       A.inimandato_ordena AS \"DATAINICIO\",       A.fimmandato_ordena AS \"DATAFIM\",       "
     "A.nome_ordena AS \"NOME\",       A.cpf_ordena AS \"CPF\",       A.cargo_ordena AS \"CARGO\",       "
     "A.end_ordena AS \"LOGRADOURO\",       A.bairro_ordena AS \"BAIRRO\",       A.cep_ordena AS \"CEP\",    "
     "   A.cidade_ordena AS \"CIDADE\",       A.uf_ordena AS \"UF\",       A.empresa AS \"CODINSTITUT\" FROM "
     "TABEMPRESA A ",
     true},
    {"a42_type", "SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = 2", true},
    {"a42_q3",
     "SELECT A.codlo AS \"CODINSTITUT\", A.nome, '1' AS \"SITU\", A.lei_numero AS \"NORMA\", A.dt_lei AS "
     "\"DTNORMA\", (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.tipo = 1) AS CODINSTUG FROM tabunidade A  "
     "WHERE A.poder <> '99'  AND PODER = '02' ",
     true},
    {"a42_ordenper",
     "SELECT * FROM ORDENPER WHERE PERINICI <= '13.12.2030' AND PERFINAL >= '13.12.2030' AND EMPRESA = '1'",
     true},
    {"a42_autorizador", "SELECT * FROM TABAUTORIZADOR WHERE CODLO = '010101'", true},
    {"a42_cadcli", "SELECT AUTORIZN, AUTORIZC FROM CADCLI", true},
    // SIAI imports and fiscal tables
    {"anx03_value_2",
     "SELECT COALESCE(SUM(A.VAREC),0) + (SELECT COALESCE(SUM(AA.VAREC),0) * -1 AS VALOR FROM RECEIT AA INNER "
     "JOIN RECDIS BB ON BB.FICHA = AA.FICHA INNER JOIN TABEMPRESA CC ON CC.EMPRESA = BB.EMPRESA WHERE "
     "EXTRACT(MONTH FROM AA.DTLAN) IN ('05')  AND BB.EMPRESA = '3' AND ( (BB.CODRE LIKE '97%') OR (BB.CODRE "
     "LIKE '95%') )) AS VALOR FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHA INNER JOIN TABEMPRESA C "
     "ON C.EMPRESA = B.EMPRESA WHERE EXTRACT(MONTH FROM A.DTLAN) IN ('05')  AND B.EMPRESA = '3' AND ( "
     "(B.CODRE LIKE '1210.29.07%') OR (B.CODRE LIKE '1210.29.09') OR (B.CODRE LIKE '1210.29.11%') OR "
     "(B.CODRE LIKE '12%' AND B.TIPO = 'CS') OR (B.CODRE LIKE '1922.10%') OR (B.CODRE LIKE '12%' AND "
     "B.TIPO='CF') ) ",
     true},
    {"anx03_forecast",
     "SELECT COALESCE(SUM(B.TOTOR),0) + (SELECT COALESCE(SUM(D.VALOR),0) FROM RECALP D INNER JOIN RECDIS E "
     "ON E.FICHA = D.FICHA INNER JOIN TABEMPRESA F ON F.EMPRESA = E.EMPRESA WHERE EXTRACT(MONTH FROM "
     "D.DTLAN) = '06' AND E.CODRE LIKE '17%' ) AS SALDO FROM RECDIS B INNER JOIN TABEMPRESA C ON C.EMPRESA = "
     "B.EMPRESA WHERE B.CODRE LIKE '17%' ",
     true},
    {"anx26_accounts",
     "SELECT DISTINCT B.BANCO, SUBSTRING(B.AGENCIA FROM 1 FOR 4) AS AGENCIA,A.CONTA AS CONTA_CORRENTE, "
     "B.RECUR AS DESCRICAO_CONTA, C.NOME AS TITULAR_CONTA FROM ORDCAI A INNER JOIN DESCON B ON B.CONTA = "
     "A.CONTA INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA WHERE EXTRACT(MONTH FROM A.DTLAN) IN "
     "('11','12') AND B.FUNDO = '2' ",
     true},
    {"rcl_month",
     "SELECT CAST(COALESCE(SUM(RECEIT.VAREC),0) AS DOUBLE PRECISION) AS \"VALOR3\" FROM RECEIT INNER JOIN "
     "RECDIS ON RECDIS.FICHA=RECEIT.FICHA WHERE EXTRACT(MONTH FROM RECEIT.DTLAN)=03  AND ((CODRE LIKE "
     "'1210.29.07%' OR CODRE LIKE '1210.29.09%' OR CODRE LIKE '1210.29.11%') OR (RECDIS.CODRE LIKE '12%' AND "
     "TIPO='CS')) ",
     true},
    {"rcl_changes",
     "SELECT CAST(COALESCE(SUM(RECALP.VALOR),0) AS DOUBLE PRECISION) AS \"ALTERACAO\"  FROM RECALP INNER "
     "JOIN RECDIS ON RECDIS.FICHA=RECALP.FICHA  WHERE NOT RECDIS.FICHA IS NULL  AND (RECDIS.CODRE LIKE "
     "'1721.01.02%') ",
     true},
    {"rcl_patronal", "SELECT COUNT(*) AS \"PATRONAL\" FROM RECDIS WHERE CODRE LIKE '1210.29.01%'", true},
    {"rcl_flag", "SELECT RREO_RCL_FUNDEB FROM CADCLI", true},
    {"pessoal_q5",
     "SELECT COALESCE(SUM(A.VADEM),0) AS VALOR  FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
     "INNER JOIN DESDIS C ON C.FICHA = B.FICHA WHERE B.CATEC LIKE '3.1%' AND ((B.CATEC LIKE '3.1.__.91%') OR "
     "(B.CATEC LIKE '3.1.__.92%') OR (B.CATEC LIKE '3.1.__.94%') OR (B.CATEC LIKE '3.1.__.11%' AND B.TIPO = "
     "'CE') OR (B.CATEC LIKE '3.1.__.13%' AND B.TIPO = 'CE') OR (B.CATEC LIKE '3.1.__.01%' AND C.TIPO = "
     "'PR') OR (B.CATEC LIKE '3.1.__.03%' AND C.TIPO = 'PR') OR (B.CATEC LIKE '3.1.__.05%' AND C.TIPO = "
     "'PR') ) AND C.EXTRA = 'N'  AND C.EMPRESA NOT IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.TIPO= 2) "
     "AND B.TPEM <> 'RD' AND NOT EXISTS (SELECT Z.PKEMP FROM DESPES Z WHERE Z.VADEM < 0                     "
     "AND EXISTS (SELECT Y.PKEMP FROM DESPES Y WHERE Y.TPEM = 'RD' AND Y.PKEMP = Z.PKEMPA) AND Z.PKEMP = "
     "A.PKEMP) AND EXTRACT(MONTH FROM A.DATAE) = '07' AND EXTRACT(YEAR FROM A.DATAE) = '2012' ",
     true},
    {"pessoal_main_entity", "SELECT * FROM TABEMPRESA WHERE EMPRESA  IN (SELECT CADCLI.EMPRESA FROM CADCLI)",
     true},
    {"pessoal_frespa",
     "SELECT DISTINCT CAST(2 AS INTEGER) AS SEQ, COALESCE(SUM(NPROCESSADO),0) AS NPROCESSADO  FROM FRESPA  "
     "WHERE SUBSTRING(CATEC_ANT FROM 1 FOR 3) = '3.1' AND SUBSTRING(CATEC_ANT FROM 8 FOR 2) NOT IN "
     "('01','03','34')  ",
     true},
    // Register screens
    {"reg_entities", "SELECT * FROM TABEMPRESA ORDER BY NOME ASCENDING", true},
    {"reg_funds", "SELECT * FROM CADFUNDO ORDER BY NOMEFUNDO ASCENDING", true},
    {"reg_revenue",
     "SELECT A.* FROM RECTAB A \r\nINNER JOIN RECDIS B ON B.CODRE = A.CODRE\r\nWHERE B.EXTRA = 'N' AND  "
     "(B.CODRE NOT LIKE '95%')\r\nORDER BY A.CODRE ASCENDING",
     true},
    {"reg_deductions_97",
     "SELECT B.FICHA, B.cod_tce, B.codre, B.codre AS \"CODRE_REF\",        B.vingrupo, B.vincodigo, B.totor "
     "AS \"VALOR\" from RECDIS B WHERE B.CODRE LIKE '97%' ",
     true},
    {"reg_deductions_95", "select a.* from recorc_deducoes a order by codre", true},
    {"reg_revenue_names", "SELECT CODRE,NOMRE FROM RECTAB", true},
    {"reg_units", "SELECT * FROM TABUNIDADE \r\nWHERE\r\nTABUNIDADE.poder <> '99'\r\nORDER BY NOME ASCENDING",
     true},
    {"reg_works", "SELECT * FROM TCERN_OBRA ORDER BY CODIGO DESC", true},
    {"reg_works_entity", "select empresa,nome from TABEMPRESA where empresa = '2' ", true},
    {"reg_works_contracts", "select * from TCERN_CONTOBRA where CODIGO = '1' ", true},
    {"reg_works_events", "SELECT * FROM TCERN_ACOMPOBRA ORDER BY CODIGO DESC", true},
    {"reg_works_addenda", "SELECT * FROM TCERN_ADITOBRA ORDER BY CODIGO DESC", true},
};

// Names each instance after its entry, so a failure reads as RunOnTheTown/emp_q1 and one statement
// can be run alone with a filter.
INSTANTIATE_TEST_SUITE_P(Town, ModuleQueries, ::testing::ValuesIn(kModuleQueries),
                         [](const auto &info) { return std::string(info.param.name); });
