#include "layouts/desbbaas.h"
#include "layouts/dpfbbaas.h"

#include "courtfile/court_writer.h"
#include "run/generation_run.h"
#include "support/generator_test.h"
#include "support/run_fixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <functional>

using namespace tcern;
using namespace tcern::test;

namespace {

// ------------------------------------------------------------ records
//
// Written field by field from the layout tables. Amounts are the 14
// characters of the file: cents zero-filled, the sign first.

QString header(const char *name, const char *codorgao, const char *nomeorgao)
{
    return headerLine(QLatin1String(name), QStringLiteral("2012"), QStringLiteral("03"), QStringLiteral("O"),
                      HeaderStamp::TimeThenDate, QLatin1String(codorgao), QLatin1String(nomeorgao), 10);
}

QString programme(const char *programa, const char *nome, int n)
{
    return QLatin1Char('1') + field(programa, 10) + field(nome, 255) + blanks(5) + seq(n);
}

QString project(const char *programa, const char *projativ, const char *nome, int n)
{
    return QLatin1Char('2') + field(programa, 10) + field(projativ, 10) + field(nome, 255) + blanks(5)
           + seq(n);
}

QString unit(const char *unidade, const char *nome, int n)
{
    return QLatin1Char('3') + field(unidade, 10) + field(nome, 255) + blanks(5) + seq(n);
}

const char *const kZero = "00000000000000";

QString amounts(std::initializer_list<const char *> seven)
{
    EXPECT_EQ(seven.size(), 7u);
    QString out;
    for (const char *amount : seven) {
        EXPECT_EQ(qstrlen(amount), 14u) << amount;
        out += QLatin1String(amount);
    }
    return out;
}

// Expense record without its sequence number: "4 ", category without dots
// (not padded), a blank, source (3), unit (10), function and subfunction
// (5), programme (10), project (10), seven amounts, filler (45).
QString expenseBody(const char *catec, const char *fonte, const char *codlo, const char *funcsub,
                    const char *programa, const char *projativ, const QString &sevenAmounts)
{
    return QStringLiteral("4 ") + QLatin1String(catec) + QLatin1Char(' ') + field(fonte, 3) + field(codlo, 10)
           + field(funcsub, 5) + field(programa, 10) + field(projativ, 10) + sevenAmounts + blanks(45);
}

// Function record: "1 ", function and subfunction as read, a blank, seven
// amounts, kind, filler (43), sequence.
QString function(const char *funcsub, const QString &sevenAmounts, char kind, int n)
{
    return QStringLiteral("1 ") + QLatin1String(funcsub) + QLatin1Char(' ') + sevenAmounts + QLatin1Char(kind)
           + blanks(43) + seq(n);
}

QString trailer(int n)
{
    return trailerLine(149, n);
}

QString logVazio(int n, const char *campo)
{
    return logLine(1, n, 1, QString::fromUtf8(campo));
}

// The record whose text before its sequence number is `body`, checked to
// carry its own line number; 0 when there is none.
int recordNumber(const QStringList &lines, const QString &body)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].chopped(10) == body) {
            EXPECT_EQ(lines[i].right(10), seq(int(i + 1)));
            return int(i + 1);
        }
    ADD_FAILURE() << "no record\n"
                  << body.toStdString() << "\nin\n"
                  << lines.join(QLatin1Char('\n')).toStdString();
    return 0;
}

const char *const kFms = "FUNDO MUNICIPAL DE SAUDE DE VILA NOVA";

// ------------------------------------------------------------ direct calls

// The generators on a private copy of the town with a fixed clock.
class ExpenseFiles : public GeneratorTest {
public:
    ExpenseFiles() { consolidated(); }

    void entity(const char *empresa, const char *codorgao, const char *nome)
    {
        GeneratorTest::entity(QLatin1String(empresa), QLatin1String(codorgao), QLatin1String(nome));
    }
    void fund(const char *fundo, const char *codorgao, const char *nome)
    {
        GeneratorTest::fund(QLatin1String(fundo), QLatin1String(codorgao), QLatin1String(nome));
    }

    QString fileName(const char *prefix) const
    {
        return QLatin1String(prefix) + st.bim + QStringLiteral("12S");
    }
    QStringList des(int bimIndex, AmountQueries how = AmountQueries::Grouped)
    {
        bimester(bimIndex);
        GeneratorContext ctx = context();
        gerarDESBBAAS(ctx, how);
        return fileLines(fileName("DES") + QStringLiteral(".TXT"));
    }
    QStringList dpf(int bimIndex, AmountQueries how = AmountQueries::Grouped)
    {
        bimester(bimIndex);
        GeneratorContext ctx = context();
        gerarDPFBBAAS(ctx, how);
        return fileLines(fileName("DPF") + QStringLiteral(".TXT"));
    }
    QByteArray bytes(const char *prefix)
    {
        QFile file(out.file(fileName(prefix) + QStringLiteral(".TXT")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList log(const char *prefix) { return logLines(fileName(prefix)); }
    void sql(const char *statement) { GeneratorTest::sql(QString::fromLatin1(statement)); }
};

// The health fund in May and June: modality-90 lines 9 (estimated, with
// annulments) and 10, the intra-budget line 700, and the fund's carried-over
// commitments: 1.800,00 and 700,00 under lines 10 and 700's
// classifications, 1.200,00 under a classification no line has, and
// 900,00 liquidated two years ago. The town's carried-over 3.3.90.30
// commitment sits on an account without fund and stays out.
TEST_F(ExpenseFiles, FundFileHasEveryRecordKindWithItsAmountsAndUnprocessedCommitments)
{
    fund("1", "4001", kFms);
    const char *codlo = "020501";
    expectLines(des(2),
                {header("DESPESA", "4001", kFms), programme("0004", "ATENCAO BASICA A SAUDE", 2),
                 project("0004", "2005", "MANUTENCAO DA ATENCAO BASICA", 3),
                 unit(codlo, "FUNDO MUNICIPAL DE SAUDE", 4),
                 // Line 9: 30.005,00 + 30.006,00 less 1.000,00 and 500,00 annulled
                 // in the bimester; March's and June's liquidations lose the same.
                 expenseBody("339030", "014", codlo, "10301", "0004", "2005",
                             amounts({"00000040000000", "00000040000000", "00000005851100", "00000017852100",
                                      "00000005951100", "00000017852100", kZero}))
                     + seq(5),
                 expenseBody("339032", "014", codlo, "10302", "0004", "2005",
                             amounts({kZero, kZero, kZero, kZero, kZero, kZero, "00000000120000"}))
                     + seq(6),
                 expenseBody("339036", "014", codlo, "10301", "0004", "2005",
                             amounts({"00000006000000", "00000006000000", "00000000801100", "00000002402100",
                                      "00000000801100", "00000002402100", "00000000180000"}))
                     + seq(7),
                 // Line 700: 40.000,00 and 5.000,00 added in April.
                 expenseBody("339139", "014", codlo, "10301", "0004", "2005",
                             amounts({"00000004000000", "00000004500000", kZero, kZero, kZero, kZero,
                                      "00000000070000"}))
                     + seq(8),
                 trailer(9)});
    EXPECT_EQ(log("DES"), QStringList());
    EXPECT_EQ(bytes("DES").count("\r\n"), 9);

    // Kind 1 sums lines 9 and 10 and the 3.3.90.36 commitment; kind 2 line
    // 700 and the 3.3.91.39 one.
    expectLines(
        dpf(2),
        {header("DESPFUNC", "4001", kFms),
         function("10301",
                  amounts({"00000046000000", "00000046000000", "00000006652200", "00000020254200",
                           "00000006752200", "00000020254200", "00000000180000"}),
                  '1', 2),
         function("10301",
                  amounts({"00000004000000", "00000004500000", kZero, kZero, kZero, kZero, "00000000070000"}),
                  '2', 3),
         function("10302", amounts({kZero, kZero, kZero, kZero, kZero, kZero, "00000000120000"}), '1', 4),
         trailer(5)});
    EXPECT_EQ(log("DPF"), QStringList());
    for (const QString &line : dpf(2))
        EXPECT_EQ(line.size(), 160) << line.toStdString();
}

// The chamber: its carried-over 3.3.90.39 commitment (no source of its own,
// the account's 001) joins the budget's combination of that category.
TEST_F(ExpenseFiles, EntityFileListsOnlyTheEntitysLinesAndCommitments)
{
    entity("2", "2001", "CAMARA MUNICIPAL DE VILA NOVA");
    const QStringList lines = des(2);
    expectLines(lines,
                {header("DESPESA", "2001", "CAMARA MUNICIPAL DE VILA NOVA"),
                 programme("0001", "PROCESSO LEGISLATIVO", 2),
                 project("0001", "2001", "MANUTENCAO DA CAMARA MUNICIPAL", 3),
                 unit("010101", "CAMARA MUNICIPAL DE VILA NOVA", 4),
                 expenseBody("319011", "001", "010101", "01031", "0001", "2001",
                             amounts({"00000060000000", "00000060000000", "00000009001100", "00000027002100",
                                      "00000009001100", "00000027002100", kZero}))
                     + seq(5),
                 expenseBody("339039", "001", "010101", "01031", "0001", "2001",
                             amounts({"00000020000000", "00000020000000", "00000002251100", "00000007052100",
                                      "00000002351100", "00000007052100", "00000000300000"}))
                     + seq(6),
                 trailer(7)});
    EXPECT_EQ(lines[1].size(), 281);
    EXPECT_EQ(lines[2].size(), 291);
    EXPECT_EQ(lines[3].size(), 281);
    EXPECT_EQ(lines[4].size(), 200);
    EXPECT_EQ(lines[6].size(), 160);
}

TEST_F(ExpenseFiles, ConsolidatedFileReportsIncompleteClassificationsAndCarriedOnlyCombinations)
{
    const QStringList lines = des(2);

    // Line 701's null category is read as 0.0.00.00, and its appropriation
    // is reported under it.
    const int nullCategory = recordNumber(
        lines, expenseBody("000000", "001", "020301", "04122", "0002", "2003",
                           amounts({"00000001000000", "00000001000000", kZero, kZero, kZero, kZero, kZero})));
    EXPECT_EQ(nullCategory, 1 + int(lines.filter(QRegularExpression("^[123]")).size()) + 1)
        << "0.0.00.00 sorts first";

    // Line 702's blank programme: ten blanks, logged once.
    const int blankProgramme = recordNumber(
        lines, expenseBody("335041", "001", "020301", "08244", "", "2007",
                           amounts({"00000000600000", "00000000600000", kZero, kZero, kZero, kZero, kZero})));
    EXPECT_EQ(log("DES"), QStringList({logVazio(blankProgramme, "EMPENHO/FICHA - PROGRAMA NÃO INFORMADO")}));
    const qsizetype blankProject = lines.indexOf(QRegularExpression("2 {10}2007 .*"));
    ASSERT_GE(blankProject, 0);
    EXPECT_EQ(lines[blankProject],
              project("", "2007", "APOIO A ENTIDADES ASSISTENCIAIS", int(blankProject + 1)));

    // A classification only the carried-over 3.3.90.48 commitment has.
    recordNumber(lines, expenseBody("339048", "001", "020301", "08244", "0006", "2007",
                                    amounts({kZero, kZero, kZero, kZero, kZero, kZero, "00000000400000"})));

    // The town's 3.3.90.30 commitment of the health programme, on an
    // account without fund, joins line 9's combination here.
    recordNumber(lines,
                 expenseBody("339030", "014", "020501", "10301", "0004", "2005",
                             amounts({"00000040000000", "00000040000000", "00000005851100", "00000017852100",
                                      "00000005951100", "00000017852100", "00000000800000"})));
    EXPECT_EQ(writer.error(), 1);
    EXPECT_EQ(writer.error2(), 1);
}

TEST_F(ExpenseFiles, EveryBlankClassificationOfARecordIsLoggedInOrder)
{
    // Line 700 with its classification blanked (its carried-over commitment
    // keeps the old one).
    sql("UPDATE DESDIS SET CATEC = '', FONCODIGO = '', PROGRAMA = '', PROJATIV = '', FUNCAO = '', "
        "SUBFUNCAO = '' WHERE FICHA = 700");
    fund("1", "4001", kFms);
    const QStringList lines = des(2);
    const int n = recordNumber(
        lines, QStringLiteral("4  ") + blanks(3) + field("020501", 10) + blanks(25)
                   + amounts({"00000004000000", "00000004500000", kZero, kZero, kZero, kZero, kZero})
                   + blanks(45));
    EXPECT_EQ(log("DES"), QStringList({logVazio(n, "CODIGO DA DESPESA"),
                                       logVazio(n, "EMPENHO/FICHA - FONTE DE RECURSO NÃO INFORMADA"),
                                       logVazio(n, "EMPENHO/FICHA - PROGRAMA NÃO INFORMADO"),
                                       logVazio(n, "EMPENHO/FICHA - PROJETO/ATIVIDADE NÃO INFORMADO"),
                                       logVazio(n, "EMPENHO/FICHA - FUNCÃO NÃO INFORMADO"),
                                       logVazio(n, "EMPENHO/FICHA - SUBFUNCAO NÃO INFORMADO")}));
}

TEST_F(ExpenseFiles, FilterWithoutExpenseGivesHeaderAndTrailerOnly)
{
    // Fund 3 has no lines and no carried-over commitments.
    fund("3", "4003", "FUNDO MUNICIPAL DE ASSISTENCIA SOCIAL DE VILA NOVA");
    expectLines(des(2), {header("DESPESA", "4003", "FUNDO MUNICIPAL DE ASSISTENCIA SOCIAL DE VILA NOVA"),
                         trailer(2)});
    expectLines(dpf(2), {header("DESPFUNC", "4003", "FUNDO MUNICIPAL DE ASSISTENCIA SOCIAL DE VILA NOVA"),
                         trailer(2)});
    EXPECT_EQ(port.progressMaximum[int(ProgressBar::File)], 2);
    EXPECT_EQ(port.progressPosition[int(ProgressBar::File)], 2);
}

TEST_F(ExpenseFiles, FunctionFileCountsLinesWithoutFunctionOrModalityAndCarriedCommitmentsByTheirOldCategory)
{
    // Line 700 loses its function and subfunction: reported under 00 and
    // 000 with its amounts. Line 9 loses its modality: still kind 1.
    sql("UPDATE DESDIS SET FUNCAO = NULL, SUBFUNCAO = NULL WHERE FICHA = 700");
    sql("UPDATE DESDIS SET MODALIDADE = NULL WHERE FICHA = 9");
    fund("1", "4001", kFms);
    expectLines(
        dpf(2),
        {header("DESPFUNC", "4001", kFms),
         function("00000", amounts({"00000004000000", "00000004500000", kZero, kZero, kZero, kZero, kZero}),
                  '2', 2),
         function("10301",
                  amounts({"00000046000000", "00000046000000", "00000006652200", "00000020254200",
                           "00000006752200", "00000020254200", "00000000180000"}),
                  '1', 3),
         function("10301", amounts({kZero, kZero, kZero, kZero, kZero, kZero, "00000000070000"}), '2', 4),
         function("10302", amounts({kZero, kZero, kZero, kZero, kZero, kZero, "00000000120000"}), '1', 5),
         trailer(6)});

    // The city hall's intra-budget 3.1.91.13 commitment, carried on an
    // account without modality, counts for kind 2 of 04.122.
    consolidated();
    const QStringList lines = dpf(2);
    const QStringList kind2 = lines.filter(QRegularExpression("^1 04122 .{98}2"));
    ASSERT_EQ(kind2.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(kind2[0].mid(8 + 6 * 14, 14), QStringLiteral("00000000250000"));
}

// The grouped pass must write the same bytes as one query per record, for
// every filter and bimester, and on data with nulls, blanks and trailing
// blanks in the keys.
TEST_F(ExpenseFiles, GroupedAmountsGiveTheSameBytesAsOneQueryPerRecord)
{
    struct Filter {
        const char *name;
        std::function<void(ExpenseFiles &)> set;
    };
    const QList<Filter> filters = {
        {"consolidated", [](ExpenseFiles &f) { f.consolidated(); }},
        {"city hall", [](ExpenseFiles &f) { f.entity("1", "1001", "PREFEITURA"); }},
        {"chamber", [](ExpenseFiles &f) { f.entity("2", "2001", "CAMARA"); }},
        {"health fund", [](ExpenseFiles &f) { f.fund("1", "4001", "FMS"); }},
        {"education fund", [](ExpenseFiles &f) { f.fund("2", "4002", "FUNDEB"); }},
    };
    auto compare = [&](const char *what) {
        for (const Filter &filter : filters) {
            filter.set(*this);
            for (int bim = 0; bim < 6; ++bim) {
                SCOPED_TRACE(
                    QStringLiteral("%1, %2, bimester %3").arg(what, filter.name).arg(bim + 1).toStdString());
                des(bim, AmountQueries::PerRecord);
                const QByteArray perRecord = bytes("DES");
                const QStringList perRecordLog = log("DES");
                des(bim, AmountQueries::Grouped);
                EXPECT_EQ(bytes("DES"), perRecord);
                EXPECT_EQ(log("DES"), perRecordLog);
                dpf(bim, AmountQueries::PerRecord);
                const QByteArray perRecordDpf = bytes("DPF");
                dpf(bim, AmountQueries::Grouped);
                EXPECT_EQ(bytes("DPF"), perRecordDpf);
            }
        }
    };
    compare("town");

    // Keys that compare equal with and without trailing blanks, nulls that
    // match nothing, a carried-over commitment without old category or
    // unit, a liquidation of the current year on a commitment liquidated
    // before, and a year in CADCLI that makes every earlier liquidation
    // count.
    sql("UPDATE DESDIS SET CODLO = '020301 ', PROGRAMA = '0002 ' WHERE FICHA = 12");
    sql("UPDATE DESDIS SET FONCODIGO = NULL WHERE FICHA = 13");
    sql("UPDATE DESDIS SET FUNCAO = NULL, MODALIDADE = NULL WHERE FICHA = 6");
    sql("UPDATE DESDIS SET PROJATIV = NULL WHERE FICHA = 2");
    sql("UPDATE DESPES SET CATEC_ANT = NULL WHERE FICHA = 710 AND CATEC_ANT = '3.3.90.32'");
    sql("UPDATE DESPES SET CODLO_ANT = NULL, FRC = NULL WHERE FICHA = 710 AND CATEC_ANT = '3.3.91.39'");
    sql("UPDATE DESPES SET CFPRO_ANT = '10.301.0004' WHERE FICHA = 21");
    compare("quirks");
    sql("UPDATE CADCLI SET MEXER = 2013");
    compare("later year");
}

// ------------------------------------------------------------ through the run

TEST(ExpenseFilesRun, BoxesAndCommandLineNamesWriteBothFiles)
{
    for (const char *name : {"DES", "DPF"}) {
        const CourtFileEntry *entry = courtFileByCliName(QString::fromLatin1(name).toLower());
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_TRUE(entry->generate) << name;
    }

    RunFixture f;
    ASSERT_TRUE(f.started);
    f.fixClock();
    RunOptions options = f.options();
    options.fundFilter = true;
    options.fundCode = QStringLiteral("1");
    options.bimIndex = 2;
    options.files = {courtFileByCliName(QStringLiteral("DES")), courtFileByCliName(QStringLiteral("DPF"))};
    GenerationRun run(*f.wb, f.window);
    EXPECT_EQ(run.gerarClick(options), RunOutcome::Success) << f.port.texts().join(u'\n').toStdString();

    const QString out = f.out.path() + QLatin1Char('/');
    const QStringList des = linesOf(out + QStringLiteral("DES0312S.TXT"));
    const QStringList dpf = linesOf(out + QStringLiteral("DPF0312S.TXT"));
    ASSERT_EQ(des.size(), 9);
    ASSERT_EQ(dpf.size(), 5);
    EXPECT_EQ(des[0], header("DESPESA", "4001", kFms));
    EXPECT_EQ(dpf[0], header("DESPFUNC", "4001", kFms));
    const ResultList &results = f.wb->writer().results();
    ASSERT_EQ(results.count(), 2);
    EXPECT_EQ(results.at(0).fileName, QStringLiteral("DES0312S.TXT"));
    EXPECT_EQ(results.at(0).lines, 9);
    EXPECT_EQ(results.at(0).state, FileState::Success);
    EXPECT_EQ(results.at(1).fileName, QStringLiteral("DPF0312S.TXT"));
    EXPECT_EQ(results.at(1).lines, 5);
    EXPECT_EQ(results.at(1).state, FileState::Success);
}

} // namespace
