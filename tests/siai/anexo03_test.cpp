#include "siai/anexo03.h"

#include "base/error.h"
#include "firebird/firebird.h"
#include "siai/siai_annexes.h"
#include "siai/siai_import.h"
#include "siai_fixture.h"
#include "support/run_fixture.h"

#include <gtest/gtest.h>

using namespace tcern;
using namespace tcern::test;

// Amounts below come from the town fixture (fixture_town.cpp) and the
// Annex 03 lines of fixture_siai.cpp, worked out by hand in cents.

namespace {

using Msg = ScriptedPort::Message;

// Expected prompts as the scripted port records them; the tests compare whole message lists, so
// text, caption and icon must all match exactly.
const Msg kExport{QStringLiteral("Deseja Exportar a Receita Corrente Líquida do Exercício Anterior "
                                 "Digitada na LC101?"),
                  QString(), MessageIcon::Question, true};
const Msg kReplace06{QStringLiteral("Existem valores informados no Anexo 03 do Siai para o Bimestre "
                                    "06!!!\rDeseja substituir?"),
                     QStringLiteral("Atenção"), MessageIcon::Question, true};
const Msg kReplacePrevious{QStringLiteral("Existem valores informados do exercício anterior no Anexo "
                                          "03 do Siai para o Bimestre !!!\rDeseja substituir?"),
                           QStringLiteral("Atenção"), MessageIcon::Question, true};
const Msg kNoLc101{QStringLiteral("Dados para Receita Corrente Líquida não encontrado. Acesse o "
                                  "módulo LC101 e digite os dados do Anexo 3"),
                   QStringLiteral("AVISO"), MessageIcon::Error, false};

// The catalogue codes the import writes (ESFERA other than "E").
const QStringList kCodes = {"1",    "11", "116", "117",  "118",  "119",  "1191", "12",   "13",   "14",
                            "15",   "16", "17",  "1706", "1707", "1708", "1709", "1710", "1711", "1712",
                            "1713", "18", "2",   "22",   "23",   "24",   "25",   "26",   "3"};

} // namespace

TEST(Anexo03, WritesBothMonthsAndTheForecastUnderTheBimesterKeys)
{
    // Each bimester index with the two month keys (month then year) and the forecast key its rows
    // must land under; index 0 gives months 01 and 02, index 5 gives 11 and 12.
    struct Case {
        int bimIndex;
        QStringList keys;
    };
    for (const Case &c : {Case{0, {"012012", "022012", "PA01"}}, Case{5, {"112012", "122012", "PA06"}}}) {
        SiaiFixture f(c.bimIndex);
        f.port.answers << false; // no previous-year export
        ImportarAnexo03(f.ctx());
        EXPECT_EQ(f.count(), 3 * kCodes.size()) << c.bimIndex;
        // Each key must hold each catalogue code exactly once; sorting both lists makes the check
        // ignore row order.
        for (const QString &key : c.keys) {
            DataPacket rows =
                f.rows(QStringLiteral("select * from tabanexo03movimento where ANOMES = ?"), {key});
            QStringList codes;
            for (rows.first(); !rows.eof(); rows.next())
                codes << rows.field(QStringLiteral("CAMPO")).asString();
            codes.sort();
            QStringList expected = kCodes;
            expected.sort();
            EXPECT_EQ(codes, expected) << key.toStdString();
        }
        // A period with no rows is imported without asking.
        EXPECT_EQ(f.port.messages, QList<Msg>{kExport});
        // One wait window for the whole import, and open back at zero shows it was closed again.
        EXPECT_EQ(f.port.waits, QStringList{QStringLiteral("Importando Anx.03")});
        EXPECT_EQ(f.port.open, 0);
    }
}

TEST(Anexo03, ReachesEveryCodeWithAQueryOfItsOwn)
{
    SiaiFixture f;
    f.port.answers << false;
    ImportarAnexo03(f.ctx());
    for (const QString &code : kCodes) {
        // Codes 23 and 26 have no lines in the fixture and must read zero, while each other code
        // must be nonzero, which holds only if its own query found its lines.
        const bool none = code == u"23" || code == u"26";
        for (const char *key : {"112012", "122012", "PA06"}) {
            const auto v = f.valor(code, QLatin1String(key));
            ASSERT_TRUE(v.has_value()) << code.toStdString() << " " << key;
            if (none)
                EXPECT_EQ(*v, 0) << code.toStdString() << " " << key;
            else
                EXPECT_NE(*v, 0) << code.toStdString() << " " << key;
        }
    }
}

TEST(Anexo03, NetRevenueIsRevenueLessDeductionsAndTheFundebDeductionIsNegated)
{
    SiaiFixture f;
    f.port.answers << false;
    ImportarAnexo03(f.ctx());
    // For every key, code 3 must equal code 1 minus code 2, so the net line agrees with the rows
    // written beside it.
    for (const char *key : {"112012", "122012", "PA06"}) {
        const QString k = QLatin1String(key);
        EXPECT_EQ(*f.valor(QStringLiteral("3"), k),
                  *f.valor(QStringLiteral("1"), k) - *f.valor(QStringLiteral("2"), k))
            << key;
    }
    // FUNDEB deductions of November: a fifth of FPM (3.000.011,00 / 5) and of
    // ICMS (1.500.011,00 / 5) plus the "95" refunds of 150,00 and 100,00;
    // December likewise with 12; the forecast turns the deduction lines'
    // forecasts (720.000, 360.000, 1.800, 1.200, and the revenue file's lines
    // that cancel out) and December's changes (300 and 200).
    EXPECT_EQ(f.valor(QStringLiteral("25"), QStringLiteral("112012")), 9025440);
    EXPECT_EQ(f.valor(QStringLiteral("25"), QStringLiteral("122012")), 9025480);
    EXPECT_EQ(f.valor(QStringLiteral("25"), QStringLiteral("PA06")), 108350000);
}

TEST(Anexo03, OneEntityNarrowsEverySubquery)
{
    // Entity 3 holds the pension lines; the FUNDEB deductions, a "95" refund,
    // a CS contribution and forecast changes on both sides belong to entity 1.
    struct Case {
        const char *empresa;
        const char *campo;
        const char *anomes;
        qint64 cents;
    };
    // Checked in pairs: entity 0 applies no filter, so its figure is entity 3's plus the rest; for
    // code 2 in November, 11582040 − 2315500 = 9266540 cents, the 2.511,00 and 90.154,40 of entity
    // 1.
    const Case cases[] = {
        // Pension base 23.055,00 (+2.511,00 of entity 1) and the turned
        // deductions 100,00 (+90.154,40 of entity 1).
        {"0", "2", "112012", 11582040},
        {"3", "2", "112012", 2315500},
        // Base forecasts 276.000 (+30.000) with December's change of 1.200
        // (+800); deduction forecasts turned 1.200 (+1.081.800) with
        // December's change 200 (+300).
        {"0", "2", "PA06", 139150000},
        {"3", "2", "PA06", 27860000},
        {"0", "12", "PA06", 40400000},
        {"3", "12", "PA06", 37320000},
        {"0", "25", "112012", 9025440},
        {"3", "25", "112012", 10000},
    };
    // Each entity gets its own fixture and import, and only the cases of that entity are checked
    // against it.
    for (const char *empresa : {"0", "3"}) {
        SiaiFixture f(5, QLatin1String(empresa));
        f.port.answers << false;
        ImportarAnexo03(f.ctx());
        for (const Case &c : cases) {
            if (QLatin1String(c.empresa) != QLatin1String(empresa))
                continue;
            EXPECT_EQ(f.valor(QLatin1String(c.campo), QLatin1String(c.anomes)), c.cents)
                << empresa << " " << c.campo << " " << c.anomes;
        }
    }
}

TEST(Anexo03, Code26ReadsTheAccountsCodedMinusOne)
{
    SiaiFixture f;
    // Statements go to the workbench connection the import reads its accounts from, not to the
    // SIAI file.
    auto sql = [&](const char *s) { f.wb->Conexao().executeImmediate(QLatin1String(s)); };
    // An account classified as '-1' with a forecast of 250, a November receipt of 40 and a
    // December change of 10.
    sql("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('-1', 'SEM CLASSIFICACAO')");
    sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, TOTOR) VALUES (7001, 1, '-1', 'OR', 250)");
    sql("INSERT INTO RECEIT (NUMLAN, FICHA, DTLAN, VAREC) VALUES (970001, 7001, '15.11.2012', 40)");
    sql("INSERT INTO RECALP (NUMALT, FICHA, DTLAN, VALOR) VALUES (7001, 7001, '15.12.2012', 10)");
    f.port.answers << false;
    ImportarAnexo03(f.ctx());
    // November's receipt of 40,00 is 4000 cents; the forecast, 250 plus the change of 10, comes
    // out negated as -26000.
    EXPECT_EQ(f.valor(QStringLiteral("26"), QStringLiteral("112012")), 4000);
    EXPECT_EQ(f.valor(QStringLiteral("26"), QStringLiteral("PA06")), -26000);
}

TEST(Anexo03, TheReplacementQuestionDecidesAndTheExportIsOfferedEitherWay)
{
    for (bool yes : {false, true}) {
        SiaiFixture f;
        // A prior row under the November key makes the import ask kReplace06 first; the first
        // answer decides replacement, the second declines the export, which is offered in both
        // branches.
        f.insertRow(QStringLiteral("116"), QStringLiteral("112012"), 1.5);
        f.port.answers << yes << false;
        ImportarAnexo03(f.ctx());
        EXPECT_EQ(f.port.messages, QList<Msg>({kReplace06, kExport})) << yes;
        if (yes) {
            // Accepting rewrites the period: 87 rows, and the old 150 is gone.
            EXPECT_EQ(f.count(), 3 * kCodes.size());
            EXPECT_NE(f.valor(QStringLiteral("116"), QStringLiteral("112012")), 150);
        } else {
            // Declining leaves the table untouched, 1.5 still reads 150 cents, and no wait window
            // is ever opened.
            EXPECT_EQ(f.count(), 1);
            EXPECT_EQ(f.valor(QStringLiteral("116"), QStringLiteral("112012")), 150);
            EXPECT_TRUE(f.port.waits.isEmpty());
        }
    }
}

TEST(Anexo03, ExistingMonthRowsAreUpdatedInPlaceAndOthersLeftAlone)
{
    SiaiFixture f;
    f.insertRow(QStringLiteral("116"), QStringLiteral("112012"), 1.5); // in the catalogue
    f.insertRow(QStringLiteral("999"), QStringLiteral("112012"), 5.0); // no longer there
    f.insertRow(QStringLiteral("21"), QStringLiteral("112012"), 7.0);  // state sphere
    f.insertRow(QStringLiteral("116"), QStringLiteral("102012"), 9.0); // another month
    // Yes to replacing, no to the export.
    f.port.answers << true << false;
    ImportarAnexo03(f.ctx());

    // The existing row is updated rather than joined by a duplicate.
    EXPECT_EQ(f.count(QStringLiteral("CAMPO = ? and ANOMES = ?"),
                      {QStringLiteral("116"), QStringLiteral("112012")}),
              1);
    // IPTU of November: 9.000,00 + 11,00.
    EXPECT_EQ(f.valor(QStringLiteral("116"), QStringLiteral("112012")), 901100);
    EXPECT_EQ(f.valor(QStringLiteral("999"), QStringLiteral("112012")), 500);
    EXPECT_EQ(f.valor(QStringLiteral("21"), QStringLiteral("112012")), 700);
    EXPECT_EQ(f.valor(QStringLiteral("116"), QStringLiteral("102012")), 900);
    // The 29 catalogue codes plus the untouched 999 and 21 rows under November: 31.
    EXPECT_EQ(f.count(QStringLiteral("ANOMES = ?"), {QStringLiteral("112012")}), kCodes.size() + 2);
}

TEST(Anexo03, AFailureHalfWayLeavesThePeriodAsItWas)
{
    SiaiFixture f;
    const QStringList keys = {"112012", "122012", "PA06"};
    // Nine rows at 1.0 (100 cents) across the three keys; after the failure exactly these must
    // remain.
    for (const QString &key : keys)
        for (const char *code : {"1", "2", "116"})
            f.insertRow(QLatin1String(code), key, 1.0);
    // Two December entries whose sum overflows: the second month's query of
    // code 1 fails after the first month has been written.
    for (int n : {990001, 990002})
        f.wb->Conexao().executeImmediate(
            QStringLiteral("INSERT INTO RECEIT (NUMLAN, FICHA, DTLAN, VAREC) VALUES (%1, 601, "
                           "'20.12.2012', 60000000000000000.00)")
                .arg(n));
    // Yes to replacing; the second answer would go to the export, which is never reached.
    f.port.answers << true << true;

    try {
        ImportarAnexo03(f.ctx());
        FAIL() << "the overflow went unnoticed";
    } catch (const fb::DatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("overflow"))) << e.message().toStdString();
    }
    // Still nine rows at 100 cents, so the month already written did not survive the failure.
    EXPECT_EQ(f.count(), 9);
    for (const QString &key : keys)
        for (const char *code : {"1", "2", "116"})
            EXPECT_EQ(f.valor(QLatin1String(code), key), 100) << code << " " << key.toStdString();
    // The wait window was closed even though the import threw.
    EXPECT_EQ(f.port.open, 0);
    // The export is not offered after a failed import.
    EXPECT_EQ(f.port.messages, QList<Msg>{kReplace06});
}

TEST(Anexo03, ARefusedRowStopsTheImportNamingAnnexFieldAndReason)
{
    SiaiFixture f;
    f.insertRow(QStringLiteral("1"), QStringLiteral("112012"), 1.0);
    // A trigger in the SIAI file aborts any insert of code 1712, so the refusal comes part way
    // through writing.
    f.siai(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON tabanexo03movimento "
                          "WHEN NEW.CAMPO = '1712' BEGIN SELECT RAISE(ABORT, 'valor fora do limite'); END"));
    // Only the replacement question is answered; the export is never reached.
    f.port.answers << true;
    try {
        ImportarAnexo03(f.ctx());
        FAIL() << "the refused row went unnoticed";
    } catch (const Error &e) {
        const QString m = e.message();
        EXPECT_TRUE(m.startsWith(QStringLiteral("O banco do Siai recusou o campo 1712 do Anexo 03.")))
            << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("valor fora do limite"))) << m.toStdString();
    }
    // The period keeps its single prior row at 100 cents.
    EXPECT_EQ(f.count(), 1);
    EXPECT_EQ(f.valor(QStringLiteral("1"), QStringLiteral("112012")), 100);
    EXPECT_EQ(f.port.open, 0);
}

TEST(Anexo03, PreviousYearExportQuestionsAndMissingFile)
{
    struct Case {
        const char *name;
        bool file;
        bool previousRows;
        QList<bool> answers;
        QList<Msg> messages;
        int previousYearRows; // rows of 2011 afterwards
    };
    // One 2011 row makes the export ask kReplacePrevious; declining keeps that row, accepting
    // writes 12 months of 29 codes, 348 rows. Without the LC101 file the warning follows the first
    // answer and nothing is written.
    const Case cases[] = {
        {"declined", true, false, {false}, {kExport}, 0},
        {"no LC101 file", false, false, {true}, {kExport, kNoLc101}, 0},
        {"written", true, false, {true}, {kExport}, 12 * int(kCodes.size())},
        {"existing rows kept", true, true, {true, false}, {kExport, kReplacePrevious}, 1},
        {"existing rows replaced",
         true,
         true,
         {true, true},
         {kExport, kReplacePrevious},
         12 * int(kCodes.size())},
    };
    for (const Case &c : cases) {
        SiaiFixture f;
        if (c.file)
            f.writeRclFile();
        if (c.previousRows)
            f.insertRow(QStringLiteral("117"), QStringLiteral("032011"), 2.0);
        f.port.answers = c.answers;
        // The export is called on its own here, with no import run before it.
        ExportarRCLAnterior(f.ctx(), f.siaiPath);
        EXPECT_EQ(f.port.messages, c.messages) << c.name;
        EXPECT_EQ(f.count(QStringLiteral("ANOMES like ?"), {QStringLiteral("%2011")}), c.previousYearRows)
            << c.name;
        EXPECT_EQ(f.port.open, 0) << c.name;
    }
}

TEST(Anexo03, PreviousYearExportReadsTheLc101RowOfEachCode)
{
    SiaiFixture f;
    f.writeRclFile();
    f.insertRow(QStringLiteral("117"), QStringLiteral("032011"), 2.0);
    f.port.answers << true << true;
    ExportarRCLAnterior(f.ctx(), f.siaiPath);

    EXPECT_EQ(f.port.waits.size(), 12);
    // The file's amount of row s and month m is (base(s) + m × s) reais and
    // 37 cents; code 117 reads row 5 (base 2.700) and code 118 row 4 (18.000).
    EXPECT_EQ(f.valor(QStringLiteral("117"), QStringLiteral("032011")), 271537);
    // Code 118 in month 3 is 18.000 + 3 × 4 = 18.012,37 reais, 1801237 cents; code 117 above is
    // likewise 2.700 + 3 × 5 = 2.715,37.
    EXPECT_EQ(f.valor(QStringLiteral("118"), QStringLiteral("032011")), 1801237);
    // Code 3 is row 1 (690.000) less row 23 (120.000) of the same month.
    EXPECT_EQ(f.valor(QStringLiteral("3"), QStringLiteral("122011")), (69001200 + 37) - (12027600 + 37));
    // Codes without a row of the file: 26 reads row -1, 23 none.
    EXPECT_EQ(f.valor(QStringLiteral("26"), QStringLiteral("012011")), 0);
    // Code 3 above, in December: 690.000 + 12 × 1 = 690.012,37 less 120.000 + 12 × 23 =
    // 120.276,37.
    EXPECT_EQ(f.valor(QStringLiteral("23"), QStringLiteral("012011")), 0);
    // The prior 117 row was replaced, not joined by a second one.
    EXPECT_EQ(f.count(QStringLiteral("CAMPO = ? and ANOMES = ?"),
                      {QStringLiteral("117"), QStringLiteral("032011")}),
              1);
}

TEST(Anexo03, ThisYearsMonthsCountAsPreviousYearRowsInTheExportQuestion)
{
    // The export compares keys as text ("112012" <= "122011"), so after the
    // current import it always asks before writing the previous year.
    SiaiFixture f;
    f.writeRclFile();
    // Yes to the export and yes to replacing; the count is 87 current rows plus 348 of the
    // previous year, 435.
    f.port.answers << true << true;
    ImportarAnexo03(f.ctx());
    EXPECT_EQ(f.port.messages, QList<Msg>({kExport, kReplacePrevious}));
    EXPECT_EQ(f.count(), 3 * kCodes.size() + 12 * kCodes.size());
}

TEST(Anexo03, AFailedExportLeavesTheCurrentImportInPlace)
{
    SiaiFixture f;
    f.writeRclFile();
    // Refuse the July row of the previous year, part way through the export's twelve months.
    f.siai(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON tabanexo03movimento "
                          "WHEN NEW.ANOMES = '072011' BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
    f.port.answers << true << true;
    EXPECT_THROW(ImportarAnexo03(f.ctx()), Error);
    // The import's two month keys stay (2 × 29; PA06 does not match the pattern), and no 2011
    // month survives, so the export is undone as a whole.
    EXPECT_EQ(f.count(QStringLiteral("ANOMES like ?"), {QStringLiteral("%2012")}), 2 * kCodes.size());
    EXPECT_EQ(f.count(QStringLiteral("ANOMES like ?"), {QStringLiteral("%2011")}), 0);
}

TEST(Anexo03, TheRunHandsOverToTheImportOfTheTickedBox)
{
    RunFixture f;
    TempDir dir;
    const QString siai = dir.file(QStringLiteral("SIAI2012.sqlite"));
    createSiaiStandIn(siai);
    // The run finds the SIAI file through the recorded path rather than a context built by hand.
    f.recordSiaiPath(siai);
    RunOptions options = f.options();
    options.bimIndex = 5;
    options.choose(QStringLiteral("Imp3"));
    f.port.answers << true << false;

    ASSERT_NE(siaiAnnexByNumber(QStringLiteral("3")), nullptr);
    ASSERT_NE(siaiAnnexByNumber(QStringLiteral("3"))->importar, nullptr);
    GenerationRun run(*f.wb, f.window);
    EXPECT_EQ(run.gerarClick(options), RunOutcome::Success) << run.failure().toStdString();
    // After the first message, only the export question and the success notice appear.
    EXPECT_EQ(f.port.texts().mid(1),
              QStringList({kExport.text, QStringLiteral("Arquivos Gerados com Sucesso!")}));

    SiaiLink link;
    link.ConectarSiai(siai);
    DataPacket rows;
    link.query(rows, QStringLiteral("select * from tabanexo03movimento where ANOMES = ?"),
               {QStringLiteral("PA06")});
    // One forecast row per catalogue code, 29 in all.
    EXPECT_EQ(rows.recordCount(), kCodes.size());
}
