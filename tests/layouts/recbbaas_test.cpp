#include "layouts/recbbaas.h"

#include "courtfile/court_writer.h"
#include "run/generation_run.h"
#include "support/generator_test.h"
#include "support/run_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tcern;
using namespace tcern::test;

namespace {

// ------------------------------------------------------------ records
//
// Written field by field from the layout tables. Amounts are given as the
// 14 characters of the file: cents zero-filled, the sign first.

QString header(const char *bim, const char *codorgao, const char *nomeorgao)
{
    return headerLine(QStringLiteral("RECEITA"), QStringLiteral("2012"), QLatin1String(bim),
                      QStringLiteral("O"), HeaderStamp::TimeThenDate, QLatin1String(codorgao),
                      QLatin1String(nomeorgao), 10);
}

// Source record: code (3), description (255), filler (11), sequence.
QString source(const char *code3, const char *descricao, int n)
{
    EXPECT_EQ(qstrlen(code3), 3u) << code3;
    return QLatin1Char('1') + QLatin1String(code3) + field(QLatin1String(descricao), 255) + blanks(11)
           + seq(n);
}

// Revenue record: "2 ", the code as the field holds it (9 or more), the four
// amounts (14 each), the source (3), filler (80), sequence.
QString revenue(const char *code, const char *inicial, const char *atual, const char *bimestre,
                const char *exercicio, const char *fonte3, int n)
{
    for (const char *amount : {inicial, atual, bimestre, exercicio})
        EXPECT_EQ(qstrlen(amount), 14u) << amount;
    EXPECT_GE(qstrlen(code), 9u) << code;
    EXPECT_EQ(qstrlen(fonte3), 3u) << fonte3;
    return QStringLiteral("2 ") + QLatin1String(code) + QLatin1String(inicial) + QLatin1String(atual)
           + QLatin1String(bimestre) + QLatin1String(exercicio) + QLatin1String(fonte3) + blanks(80) + seq(n);
}

QString trailer(int n)
{
    return trailerLine(149, n);
}

const char *const kZero = "00000000000000";

// Error log lines of the revenue codes.
QString vazio(int n, const QString &campo)
{
    return logLine(1, n, 1, campo);
}
QString naoEncontrada(int n, const QString &code)
{
    return logLine7(1, n, QStringLiteral("CODIGO DA RECEITA: ") + code,
                    QStringLiteral("CLASSIFICAÇÃO DA RECEITA"));
}
QString semMovimento(int n, const QString &code)
{
    return logLine(1, n, 5, QStringLiteral("CODIGO DA RECEITA TCE: ") + code);
}
QString exercicioInferior(int n, const QString &code)
{
    return logLine(1, n, 6, QStringLiteral("CODIGO DA RECEITA TCE: ") + code);
}
QString semFonte(int n, const QString &code)
{
    return vazio(n, QStringLiteral("FONTE DE RECURSO DA RECEITA: ") + code);
}

const char *const kCamara = "CAMARA MUNICIPAL DE VILA NOVA";
const char *const kFmas = "FUNDO MUNICIPAL DE ASSISTENCIA SOCIAL DE VILA NOVA";
const char *const kOrdinarios = "RECURSOS ORDINARIOS";
const char *const kFundeb = "TRANSFERENCIAS DO FUNDEB";

// ------------------------------------------------------------ direct calls

// The generator on a private copy of the town, with the court's code table
// loaded as the run loads it and a fixed clock.
class RevenueFile : public GeneratorTest {
protected:
    void entity(const char *empresa, const char *codorgao, const char *nome)
    {
        GeneratorTest::entity(QLatin1String(empresa), QLatin1String(codorgao), QLatin1String(nome));
    }
    void fund(const char *fundo, const char *codorgao, const char *nome)
    {
        GeneratorTest::fund(QLatin1String(fundo), QLatin1String(codorgao), QLatin1String(nome));
    }

    void generate(int bimIndex)
    {
        bimester(bimIndex);
        GeneratorContext ctx = context();
        TXTRECBBAAS(ctx);
    }

    QStringList file(const char *name) { return fileLines(QLatin1String(name)); }
    QStringList log(const char *name) { return logLines(QLatin1String(name)); }

    // The database's deductions as the "95" scheme keeps them: the court
    // code and forecast of each deduction line of the fund.
    void useScheme95()
    {
        db.executeImmediate(QStringLiteral("DELETE FROM RECORC_DEDUCOES"));
        db.executeImmediate(QStringLiteral(
            "INSERT INTO RECORC_DEDUCOES (CODRE, CODRE_REF, VINGRUPO, VINCODIGO, VALOR, COD_TCE) "
            "VALUES ('9521.01.02.00', '9521.01.02.00', '001', '019', -900, '97210102')"));
        db.executeImmediate(QStringLiteral(
            "INSERT INTO RECORC_DEDUCOES (CODRE, CODRE_REF, VINGRUPO, VINCODIGO, VALOR, COD_TCE) "
            "VALUES ('9522.01.01.00', '9522.01.01.00', '001', '019', -1000, '97220101')"));
    }
};

TEST_F(RevenueFile, DeductionSchemeFollowsTheFirstReferenceOfTheDeductionTable)
{
    struct Case {
        const char *name;
        QStringList statements;
        DeductionScheme expected;
    };
    const QString insert =
        QStringLiteral("INSERT INTO RECORC_DEDUCOES (CODRE, CODRE_REF, VINGRUPO, VINCODIGO, VALOR, COD_TCE) "
                       "VALUES ('%1', '%1', '001', '019', 0, '97210102')");
    const Case cases[] = {
        {"the town's 97 references", {}, DeductionScheme::Lines97},
        {"an empty table", {QStringLiteral("DELETE FROM RECORC_DEDUCOES")}, DeductionScheme::Lines97},
        {"95 references",
         {QStringLiteral("DELETE FROM RECORC_DEDUCOES"), insert.arg(QStringLiteral("9521.01.02.00"))},
         DeductionScheme::Table95},
        {"references of another kind",
         {QStringLiteral("DELETE FROM RECORC_DEDUCOES"), insert.arg(QStringLiteral("1721.01.02.00"))},
         DeductionScheme::Lines97},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &sql : c.statements)
            db.executeImmediate(sql);
        EXPECT_EQ(esquemaDeducao(db), c.expected);
    }
}

// The chamber holds only the revenue lines of the file's cases: codes of 7
// and 11 characters, a blank code, a code missing from the court's table, a
// heading, a revenue and a deduction whose bimester exceeds their year, a
// blank source, and deductions of one court code under two sources.
TEST_F(RevenueFile, LeapYearFirstBimesterEndsOnTheTwentyNinthOfFebruary)
{
    entity("2", "2001", kCamara);
    generate(0);

    // The 29 February entry of the 7-character code is in the bimester; the
    // April forecast changes are not.
    expectLines(file("REC0112S.TXT"),
                {header("01", "2001", kCamara), source("   ", "", 2), source("001", kOrdinarios, 3),
                 source("019", kFundeb, 4),
                 revenue("         ", "00000000100000", "00000000100000", kZero, kZero, "001", 5),
                 revenue("21000000 ", "00000000300000", "00000000300000", kZero, kZero, "001", 6),
                 revenue("21100000 ", "00000000600000", "00000000600000", "-0000000050000", "-0000000050000",
                         "001", 7),
                 revenue("2210000  ", "00000000500000", "00000000500000", "00000000070000", "00000000070000",
                         "001", 8),
                 revenue("22200000001", "00000000800000", "00000000800000", kZero, kZero, "001", 9),
                 revenue("23000000 ", "00000000400000", "00000000400000", kZero, kZero, "   ", 10),
                 revenue("25990000 ", "00000000200000", "00000000200000", kZero, kZero, "001", 11),
                 revenue("97210102 ", "-0000000060000", "-0000000060000", "00000000020000", "00000000020000",
                         "001", 12),
                 revenue("97210102 ", "-0000000120000", "-0000000120000", "-0000000020000", "-0000000020000",
                         "019", 13),
                 trailer(14)});
    expectLines(log("REC0112S"),
                {vazio(5, QStringLiteral("RECEITA TCE")), naoEncontrada(5, QString()),
                 semMovimento(6, QStringLiteral("21000000")), semFonte(10, QStringLiteral("23000000")),
                 naoEncontrada(11, QStringLiteral("25990000"))});
    EXPECT_EQ(writer.error(), 5);
    // One step for the header, each revenue record and the trailer.
    EXPECT_EQ(port.progressMaximum[int(ProgressBar::File)], 11);
    EXPECT_EQ(port.progressPosition[int(ProgressBar::File)], 11);
}

TEST_F(RevenueFile, FundFileUnderBothSchemes)
{
    // Fund 3 holds one ordinary line and two deduction lines of the "95"
    // kind, whose entries name their line in FICHADEDUZ.
    fund("3", "4003", kFmas);

    // Under the "97" scheme the "95" lines are ordinary revenue without a
    // court code; they cancel out.
    generate(2);
    expectLines(file("REC0312S.TXT"),
                {header("03", "4003", kFmas), source("001", kOrdinarios, 2), source("019", kFundeb, 3),
                 revenue("         ", kZero, kZero, kZero, kZero, "019", 4),
                 revenue("24210000 ", "00000000300000", "00000000325000", "00000000130000", "00000000130000",
                         "001", 5),
                 trailer(6)});
    expectLines(log("REC0312S"), {vazio(4, QStringLiteral("RECEITA TCE")), naoEncontrada(4, QString())});

    // Under the "95" scheme they are deductions with the court code and
    // forecast of the deduction table, counted once however many entries
    // the bimester has; the second one, stored with positive amounts, has
    // a year above its bimester.
    useScheme95();
    generate(2);
    expectLines(file("REC0312S.TXT"),
                {header("03", "4003", kFmas), source("001", kOrdinarios, 2), source("019", kFundeb, 3),
                 revenue("24210000 ", "00000000300000", "00000000325000", "00000000130000", "00000000130000",
                         "001", 4),
                 revenue("97210102 ", "-0000000090000", "-0000000090000", "-0000000020000", "-0000000030000",
                         "019", 5),
                 revenue("97220101 ", "-0000000100000", "-0000000100000", "00000000020000", "00000000030000",
                         "019", 6),
                 trailer(7)});
    expectLines(log("REC0312S"), {exercicioInferior(6, QStringLiteral("97220101"))});
}

TEST_F(RevenueFile, ConsolidatedSetJoinsEveryEntityAndFund)
{
    // Only the lines of the file's cases, in the chamber and in fund 3 of
    // the city hall.
    for (const char *table : {"RECEIT", "RECALP", "RECDIS"})
        db.executeImmediate(
            QStringLiteral("DELETE FROM %1 WHERE FICHA NOT BETWEEN 9001 AND 9013").arg(QLatin1String(table)));
    entity("0", "1001", "PREFEITURA MUNICIPAL DE VILA NOVA");
    generate(2);

    expectLines(file("REC0312S.TXT"),
                {header("03", "1001", "PREFEITURA MUNICIPAL DE VILA NOVA"), source("   ", "", 2),
                 source("001", kOrdinarios, 3), source("019", kFundeb, 4),
                 revenue("         ", "00000000100000", "00000000100000", "00000000010000", "00000000010000",
                         "001", 5),
                 revenue("         ", kZero, kZero, kZero, kZero, "019", 6),
                 revenue("21000000 ", "00000000300000", "00000000300000", "00000000030000", "00000000030000",
                         "001", 7),
                 revenue("21100000 ", "00000000600000", "00000000600000", "00000000030000", "-0000000020000",
                         "001", 8),
                 revenue("2210000  ", "00000000500000", "00000000500000", "00000000150000", "00000000220000",
                         "001", 9),
                 revenue("22200000001", "00000000800000", "00000000850000", "00000000200000",
                         "00000000200000", "001", 10),
                 revenue("23000000 ", "00000000400000", "00000000400000", "00000000040000", "00000000040000",
                         "   ", 11),
                 revenue("24210000 ", "00000000300000", "00000000325000", "00000000130000", "00000000130000",
                         "001", 12),
                 revenue("25990000 ", "00000000200000", "00000000200000", "00000000020000", "00000000020000",
                         "001", 13),
                 revenue("97210102 ", "-0000000060000", "-0000000060000", "-0000000030000", "-0000000010000",
                         "001", 14),
                 revenue("97210102 ", "-0000000120000", "-0000000135000", "-0000000010000", "-0000000030000",
                         "019", 15),
                 revenue("97229999 ", "00000000180000", "00000000195000", "00000000040000", "00000000040000",
                         "019", 16),
                 trailer(17)});
    expectLines(
        log("REC0312S"),
        {vazio(5, QStringLiteral("RECEITA TCE")), naoEncontrada(5, QString()),
         vazio(6, QStringLiteral("RECEITA TCE")), naoEncontrada(6, QString()),
         semMovimento(7, QStringLiteral("21000000")), exercicioInferior(8, QStringLiteral("21100000")),
         semFonte(11, QStringLiteral("23000000")), naoEncontrada(13, QStringLiteral("25990000")),
         exercicioInferior(14, QStringLiteral("97210102")), naoEncontrada(16, QStringLiteral("97229999"))});
}

TEST_F(RevenueFile, TownRevenueAndDeductionsOfTheCityHall)
{
    entity("1", "1001", "PREFEITURA MUNICIPAL DE VILA NOVA");
    generate(2);
    const QStringList lines = file("REC0312S.TXT");
    ASSERT_GE(lines.size(), 3);

    // IPTU: forecast changed by 6,000.00 in March; entries of 9,000.00 + m.
    // The FUNDEB deductions take a fifth of the FPM and ICMS entries; their
    // forecast is the line's, once.
    const QStringList expected = {
        revenue("11120200 ", "00000012000000", "00000012600000", "00000001801100", "00000005402100", "001",
                0),
        revenue("97210102 ", "-0000072000000", "-0000072000000", "-0000012000220", "-0000036000420", "019",
                0),
        revenue("97220101 ", "-0000036000000", "-0000036000000", "-0000006000220", "-0000018000420", "019",
                0),
    };
    for (const QString &record : expected) {
        const QString withoutSeq = record.left(150);
        const qsizetype found = std::count_if(lines.begin(), lines.end(),
                                              [&](const QString &l) { return l.left(150) == withoutSeq; });
        EXPECT_EQ(found, 1) << withoutSeq.toStdString();
    }

    // Source 019 serves the FUNDEB revenue and the deductions: one record.
    QStringList sources;
    for (const QString &l : lines)
        if (l.startsWith(QLatin1Char('1')))
            sources << l.mid(1, 3);
    EXPECT_EQ(sources.count(QStringLiteral("019")), 1) << sources.join(u',').toStdString();
    EXPECT_EQ(sources.removeDuplicates(), 0) << sources.join(u',').toStdString();
    EXPECT_EQ(lines.last(), trailer(int(lines.size())));
}

// ------------------------------------------------------------ through the run

TEST(RevenueFileRun, ChamberFileFromTheWindowsOptionsWithItsErrorLog)
{
    RunFixture f;
    ASSERT_TRUE(f.started);
    f.fixClock();
    // A forecast change of the city hall's FPM deduction, same court code
    // and source as the chamber's: not the chamber's.
    f.sql(QStringLiteral("INSERT INTO RECALP (NUMALT, FICHA, DTLAN, VALOR) VALUES (9901, 20, "
                         "'15.05.2012', -1000)"));
    RunOptions options = f.options();
    options.entityLine = QStringLiteral("0002 - CAMARA MUNICIPAL DE VILA NOVA");
    options.bimIndex = 2;
    options.choose(QStringLiteral("rbrecbbaas"));
    GenerationRun run(*f.wb, f.window);
    EXPECT_EQ(run.gerarClick(options), RunOutcome::WithErrors);

    const QString out = f.out.path() + QLatin1Char('/');
    expectLines(linesOf(out + QStringLiteral("REC0312S.TXT")),
                {header("03", "2001", kCamara), source("   ", "", 2), source("001", kOrdinarios, 3),
                 source("019", kFundeb, 4),
                 revenue("         ", "00000000100000", "00000000100000", "00000000010000", "00000000010000",
                         "001", 5),
                 revenue("21000000 ", "00000000300000", "00000000300000", "00000000030000", "00000000030000",
                         "001", 6),
                 revenue("21100000 ", "00000000600000", "00000000600000", "00000000030000", "-0000000020000",
                         "001", 7),
                 revenue("2210000  ", "00000000500000", "00000000500000", "00000000150000", "00000000220000",
                         "001", 8),
                 revenue("22200000001", "00000000800000", "00000000850000", "00000000200000",
                         "00000000200000", "001", 9),
                 revenue("23000000 ", "00000000400000", "00000000400000", "00000000040000", "00000000040000",
                         "   ", 10),
                 revenue("25990000 ", "00000000200000", "00000000200000", "00000000020000", "00000000020000",
                         "001", 11),
                 // Year per source: +200 - 300 against -200 - 100.
                 revenue("97210102 ", "-0000000060000", "-0000000060000", "-0000000030000", "-0000000010000",
                         "001", 12),
                 revenue("97210102 ", "-0000000120000", "-0000000135000", "-0000000010000", "-0000000030000",
                         "019", 13),
                 revenue("97229999 ", "00000000180000", "00000000195000", "00000000040000", "00000000040000",
                         "019", 14),
                 trailer(15)});
    expectLines(
        linesOf(out + QStringLiteral("log_erro_REC0312S.dat")),
        {vazio(5, QStringLiteral("RECEITA TCE")), naoEncontrada(5, QString()),
         semMovimento(6, QStringLiteral("21000000")), exercicioInferior(7, QStringLiteral("21100000")),
         semFonte(10, QStringLiteral("23000000")), naoEncontrada(11, QStringLiteral("25990000")),
         exercicioInferior(12, QStringLiteral("97210102")), naoEncontrada(14, QStringLiteral("97229999"))});

    ASSERT_EQ(f.wb->writer().results().count(), 1);
    const auto &line = f.wb->writer().results().at(0);
    EXPECT_EQ(line.state, FileState::WithErrors);
}

} // namespace
