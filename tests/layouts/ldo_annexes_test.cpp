/*
 * Tests the LDO annex generators end to end: the fixture builds a year folder holding only a
 * vesk.ini and an empty ARQ2012 data folder, each test writes Delphi-style XML packet tables
 * there, and a generator runs through a GeneratorContext built from the fixture's members. Its
 * .TXT output is read back line by line and compared with a header, detail and trailer lines built
 * by the court-line helpers. A table of cases drives the full-file and empty-table tests. Other
 * tests cover row code renumbering, over-long texts and line breaks, unreadable tables, box wiring
 * and the packet format itself.
 */
#include "layouts/ldo_annexes.h"

#include "base/error.h"
#include "config/paths.h"
#include "courtfile/court_writer.h"
#include "courtfile/run_state.h"
#include "db/ldo_tables.h"
#include "firebird/firebird.h"
#include "layouts/court_files.h"
#include "packets/data_packet.h"
#include "support/court_lines.h"
#include "support/scripted_port.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace tcern;
using namespace tcern::test;

namespace {

// Holds accented letters so the output's Windows-1252 encoding is exercised, and is reused by the
// long-name test to locate the organ field inside the expected header.
const QString kOrgan = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO TOMÉ");

// The annexes' clock: they are written after the year's end.
QDateTime annexStamp()
{
    // The writer is given this same function, so the stamp in every written header matches the one
    // header() builds.
    return QDateTime(QDate(2013, 1, 15), QTime(9, 5, 7));
}

// The header as the court's layout has it, for the fixed clock above.
QString header(const QString &name, bool dateFirst)
{
    // Only ANEXO31 and ANEXO35 set dateFirst, so only they expect the date before the time in the
    // header stamp.
    return headerLine(name, QStringLiteral("2012"), QStringLiteral("06"), QStringLiteral("O"),
                      dateFirst ? HeaderStamp::DateThenTime : HeaderStamp::TimeThenDate,
                      QStringLiteral("20012"), kOrgan, 10, 1, annexStamp());
}

// A bare year folder with its vesk.ini: the annexes need no database.
class LdoAnnexTest : public ::testing::Test {
protected:
    LdoAnnexTest()
    {
        // PathResolver reads this file, and the generators read their tables from dataFolder().
        // The base path is written with a trailing slash, and each line ends in CR LF.
        base.write(QStringLiteral("vesk.ini"),
                   "[VESK]\r\nAno=2012\r\nCaminho_Base_Dados=" + QFile::encodeName(base.path()) + "/\r\n");
        QDir().mkpath(dataFolder());
        // The output folder is given with a trailing backslash.
        writer.setOutputFolder(out.path() + QLatin1Char('\\'));
        writer.setClock(annexStamp);
        state.ano = QStringLiteral("2012");
        // The bimester index is zero-based: 5 is the sixth bimester, which header() writes as
        // "06".
        state.setBimester(5);
        state.tipo = QStringLiteral("O");
        state.codorgao = QStringLiteral("20012");
        state.nomeorgao = kOrgan;
    }

    QString dataFolder() const { return base.path() + QStringLiteral("/ARQ2012"); }

    // Runs the generator and returns the file's lines, checking that every
    // line ends in CR LF.
    QStringList generate(const Generator &generator, const QString &name)
    {
        // A new context is built on every call from the fixture's long-lived members. The database
        // is never opened.
        GeneratorContext ctx{state, db, writer, port, paths, qrAux1};
        generator(ctx);
        return lines(name);
    }

    QStringList lines(const QString &name) const { return linesOf(out.file(name + QStringLiteral(".TXT"))); }

    TempDir base;
    TempDir out;
    ScriptedPort port;
    // The port must be declared before the writer, since members are built in declaration order
    // and the writer takes the port by reference.
    CourtWriter writer{port};
    RunState state;
    fb::Database db;
    // Depends on base being declared earlier, so its folder and vesk.ini exist before this
    // initializer runs.
    PathResolver paths{base.file(QStringLiteral("vesk.ini"))};
    DataPacket qrAux1;
};

struct AnnexCase {
    const char *name;
    Generator generator;
    // The packet's file name inside dataFolder().
    const char *table;
    // Chooses the header stamp order passed to header().
    bool dateFirst;
    QList<DelphiRow> rows; // in the table's column order (ldo_tables.cpp)
    QStringList details;   // expected detail lines, in file order
    int width;             // of every detail line
};

QList<AnnexCase> annexCases()
{
    // A zero amount as the file writes it: 14 zero characters.
    const QString z = QStringLiteral("00000000000000");
    // Amounts are written in cents, 14 characters wide, sign first, rounded to whole cents. In
    // ANEXO29, "1.5" becomes 00000000000150, "-15" becomes -0000000001500, "12.3456" rounds to
    // 1235 cents, "0.0049" becomes zero and "-0.005" becomes -0000000000001. A null or missing
    // column is written as zero. Rows come out sorted by their written code, not in stored order,
    // and each code is written in two digits. Widths add up: 4 + 35 + 9×14 + 25 = 190 characters,
    // plus a 10-character sequence, gives 200.
    return {
        // COD, DESCRICAO, VCRRA, VCSTA, VPIBA, VCRRB, VCSTB, VPIBB, VCRRC, VCSTC, VPIBC;
        // stored out of order, with nulls, signs and four-decimal values.
        {"ANEXO29",
         ANEXO29,
         "LDOMETAS.XML",
         false,
         {{"2", "Receitas Primárias", "1.5", "0", "-15", "1234567.89", "12.3456", "0.0049", "-0.005", "0.005",
           QString()},
          {"10", "Dívida", "987654321.99"},
          {"1", "Receita Total", "100", "100", "100", "100", "100", "100", "100", "100", "100"}},
         {QStringLiteral("1 01") + blanks(35) + QStringLiteral("00000000010000").repeated(9) + blanks(25)
              + seq(2),
          QStringLiteral("1 02") + blanks(35) + "00000000000150" + z + "-0000000001500" + "00000123456789"
              + "00000000001235" + z + "-0000000000001" + "00000000000001" + z + blanks(25) + seq(3),
          QStringLiteral("1 10") + blanks(35) + "00098765432199" + z.repeated(8) + blanks(25) + seq(4)},
         200},
        // COD, DESCRICAO, VPREA, VPIBA, VMREB, VPIBB, VCBAC, VCA1C
        {"ANEXO30",
         ANEXO30,
         "LDOAVA.XML",
         false,
         {{"1", "Receita Total", "24800000", "11.9021", "23950412.37", "11.4944", "-849587.63", "-3.4257"}},
         {QStringLiteral("1 01") + blanks(35) + "00002480000000" + "00000000001190" + "00002395041237"
          + "00000000001149" + "-0000084958763" + "-0000000000343" + blanks(67) + seq(2)},
         200},
        // COD, DESCRICAO, VANO1..VANO6, VPER1..VPER5: written interleaved.
        {"ANEXO31",
         ANEXO31,
         "LDOCOMPARA.XML",
         true,
         {{"3", "Despesa Total", "1", "2", "3", "4", "5", "6", "0.01", "0.02", "0.03", "0.04", "0.05"}},
         {QStringLiteral("1 03") + blanks(35) + "00000000000100" + "00000000000200" + "00000000000001"
          + "00000000000300" + "00000000000002" + "00000000000400" + "00000000000003" + "00000000000500"
          + "00000000000004" + "00000000000600" + "00000000000005" + blanks(7) + seq(2)},
         210},
        // COD, DESCRICAO, VANO1, VPER1, VANO2, VPER2, VANO3, VPER3
        {"ANEXO32",
         ANEXO32,
         "LDOPATR.XML",
         false,
         {{"6", "Reservas", "1", "2", "3", "4", "5", "6"}},
         {QStringLiteral("1 05") + blanks(35) + "00000000000100" + "00000000000200" + "00000000000300"
          + "00000000000400" + "00000000000500" + "00000000000600" + blanks(67) + seq(2)},
         200},
        // COD, DESCRICAO, VANO1, VANO2, VANO3
        {"ANEXO33",
         ANEXO33,
         "LDOATIVOS.XML",
         false,
         {{"7", "Despesas de Capital", "80000", "54300.1", "-0.5"}},
         {QStringLiteral("1 05") + blanks(35) + "00000008000000" + "00000005430010" + "-0000000000050"
          + blanks(109) + seq(2)},
         200},
        // TRIBUTO, MODALIDADE, SETOR, VANO1, VANO2, VANO3, COMPENSACAO: ordered by
        // tax, the third year first, a fourth amount of zero.
        {"ANEXO35",
         ANEXO35,
         "LDORENUNCIA.XML",
         true,
         {{"ISS", "Redução de alíquota", "Microempreendedores", "1", "2", "3", "x"},
          {"IPTU", "Isenção", "Aposentados", "10", "20", "-30", "y"}},
         {QStringLiteral("1 ") + field(QStringLiteral("Aposentados"), 50) + field(QStringLiteral("IPTU"), 50)
              + blanks(50) + "-0000000003000" + "00000000002000" + "00000000001000" + z + blanks(34) + seq(2),
          QStringLiteral("1 ") + field(QStringLiteral("Microempreendedores"), 50)
              + field(QStringLiteral("ISS"), 50) + blanks(50) + "00000000000300" + "00000000000200"
              + "00000000000100" + z + blanks(34) + seq(3)},
         252},
        // COD, DESCRICAO, VANO1
        {"ANEXO36",
         ANEXO36,
         "LDOMARGEM.XML",
         false,
         {{"9", "Margem Líquida", "270000"}, {"8", "Novas DOCC", "480000"}},
         {QStringLiteral("1 08") + blanks(35) + "00000048000000" + blanks(137) + seq(2),
          QStringLiteral("1 10") + blanks(35) + "00000027000000" + blanks(137) + seq(3)},
         200},
        // COD, DESC1, VANO1, DESC2, VANO2
        {"ANEXO37",
         ANEXO37,
         "LDORISCO.XML",
         false,
         {{"2", "Frustração de arrecadação", "0", "Limitação de empenho", "0"},
          {"1", "Demandas judiciais", "180000", "Abertura de créditos adicionais", "-0.01"}},
         {QStringLiteral("1 ") + field(QStringLiteral("Demandas judiciais"), 50) + "00000018000000"
              + field(QStringLiteral("Abertura de créditos adicionais"), 50) + "-0000000000001" + blanks(60)
              + seq(2),
          QStringLiteral("1 ") + field(QStringLiteral("Frustração de arrecadação"), 50) + z
              + field(QStringLiteral("Limitação de empenho"), 50) + z + blanks(60) + seq(3)},
         200},
    };
}

// The trailer counts every line of the file: the details plus the header and the trailer
// themselves.
TEST_F(LdoAnnexTest, EachAnnexWritesItsWholeFile)
{
    for (const AnnexCase &c : annexCases()) {
        SCOPED_TRACE(c.name);
        const QString name = QLatin1String(c.name);
        writeLdoTable(dataFolder(), QLatin1String(c.table), c.rows);
        QStringList expected = {header(name, c.dateFirst)};
        expected += c.details;
        expected << trailerLine(149, int(c.details.size()) + 2);

        const QStringList got = generate(c.generator, name);
        EXPECT_EQ(got, expected);
        ASSERT_EQ(got.size(), expected.size());
        // Only the lines between the header and the trailer must have the case's width.
        for (int i = 1; i + 1 < got.size(); ++i)
            EXPECT_EQ(got[i].size(), c.width) << "line " << i + 1;
        EXPECT_EQ(got.last().size(), 160);

        // The writer appends one result line per file, so the last one belongs to the annex just
        // written.
        const ResultLine &result = writer.results().lines().last();
        EXPECT_EQ(result.fileName, name + QStringLiteral(".TXT"));
        EXPECT_EQ(result.lines, got.size());
        EXPECT_EQ(result.state, FileState::Success);
        // The file progress bar takes one step per stored row, so its maximum and final position
        // both equal the row count.
        EXPECT_EQ(port.progressMaximum[int(ProgressBar::File)], c.rows.size());
        EXPECT_EQ(port.progressPosition[int(ProgressBar::File)], c.rows.size());
    }
    EXPECT_TRUE(port.messages.isEmpty());
    // Nothing is logged, so no error log lies beside the files.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 8);
}

// Each table is written with no rows, so the file holds only the header and a trailer counting
// those two lines.
TEST_F(LdoAnnexTest, AnEmptyTableGivesHeaderAndTrailerOnly)
{
    for (const AnnexCase &c : annexCases()) {
        SCOPED_TRACE(c.name);
        writeLdoTable(dataFolder(), QLatin1String(c.table), {});
        const QString name = QLatin1String(c.name);
        EXPECT_EQ(generate(c.generator, name), QStringList({header(name, c.dateFirst), trailerLine(149, 2)}));
    }
}

// For example, in ANEXO32 the module's codes 4 and 5 are both written as "04", and 6 and 7 become
// "05" and "06". In ANEXO33, 7 and 8 fall back to "05" and "06", 12 and 13 become "10" and "11",
// and 14 stays "14". In ANEXO36, 9 and 10 are both written as "10".
TEST_F(LdoAnnexTest, RowCodesAreRenumberedOnlyWhereTheCourtsRowsDiffer)
{
    struct CodeCase {
        const char *name;
        Generator generator;
        const char *table;
        QStringList ldo;
        QStringList written;
    };
    const QList<CodeCase> cases = {
        {"ANEXO32",
         ANEXO32,
         "LDOPATR.XML",
         {"1", "2", "3", "4", "5", "6", "7"},
         {"01", "02", "03", "04", "04", "05", "06"}},
        {"ANEXO33",
         ANEXO33,
         "LDOATIVOS.XML",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"},
         {"01", "02", "03", "04", "05", "06", "05", "06", "07", "08", "09", "10", "11", "14"}},
        {"ANEXO36", ANEXO36, "LDOMARGEM.XML", {"1", "8", "9", "10", "11"}, {"01", "08", "10", "10", "11"}},
        // The others keep the module's codes as they are.
        {"ANEXO29", ANEXO29, "LDOMETAS.XML", {"5", "7", "9", "13"}, {"05", "07", "09", "13"}},
        {"ANEXO30", ANEXO30, "LDOAVA.XML", {"5", "9"}, {"05", "09"}},
        {"ANEXO31", ANEXO31, "LDOCOMPARA.XML", {"7", "9"}, {"07", "09"}},
    };
    for (const CodeCase &c : cases) {
        SCOPED_TRACE(c.name);
        QList<DelphiRow> rows;
        // Only the code column is given, so every amount is null and the rows still produce detail
        // lines.
        for (const QString &cod : c.ldo)
            rows << DelphiRow{cod};
        writeLdoTable(dataFolder(), QLatin1String(c.table), rows);
        const QStringList got = generate(c.generator, QLatin1String(c.name));
        QStringList codes;
        for (int i = 1; i + 1 < got.size(); ++i)
            codes << got[i].mid(2, 2);
        EXPECT_EQ(codes, c.written);
    }
}

TEST_F(LdoAnnexTest, LongTextsAreWrittenWholeAndLineBreaksDoNotSplitARecord)
{
    // The sector text runs past its 50-character field and must be written whole, pushing the rest
    // of the record to the right.
    const QString setor = QStringLiteral("Contribuintes de baixa renda com imóvel de até R$ 30 mil");
    ASSERT_GT(setor.size(), 50);
    writeLdoTable(dataFolder(), QStringLiteral("LDORENUNCIA.XML"),
                  {{"IPTU\r\nresidencial", "Isenção", setor, "1", "2", "3"}});
    // Makes the organ name longer than 100 characters. The header keeps only its first 100, which
    // then replace the padded organ field of the usual header.
    state.nomeorgao = kOrgan + QStringLiteral(" E SEUS FUNDOS").repeated(6);

    const QStringList got = generate(ANEXO35, QStringLiteral("ANEXO35"));
    // The CR LF inside the tax name must not start a new line, so the file stays at header, one
    // detail line and trailer.
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0],
              header(QStringLiteral("ANEXO35"), true).replace(field(kOrgan, 100), state.nomeorgao.left(100)));
    // The CR LF is written as two spaces, giving "IPTU  residencial".
    EXPECT_EQ(got[1], QStringLiteral("1 ") + setor + field(QStringLiteral("IPTU  residencial"), 50)
                          + blanks(50) + "00000000000300" + "00000000000200" + "00000000000100"
                          + "00000000000000" + blanks(34) + seq(2));
    // The detail line grows by exactly the sector's overflow past 50 characters.
    EXPECT_EQ(got[1].size(), 252 + setor.size() - 50);
    // Accented letters go out as Windows-1252 bytes.
    EXPECT_TRUE(out.read(QStringLiteral("ANEXO35.TXT")).contains("im\xF3vel de at\xE9"));
}

TEST_F(LdoAnnexTest, ATableTheAnnexCannotReadStopsItWithoutAFinishedFile)
{
    // LDOMETAS without its last amount column, and a file that is no packet.
    QList<DelphiColumn> columns = ldoColumns(QStringLiteral("LDOMETAS.XML"));
    columns.removeLast();
    // The second row value is left out. The table is otherwise shaped as the module writes it,
    // except that its final amount column is missing.
    writeDelphiPacket(dataFolder() + QStringLiteral("/LDOMETAS.XML"), columns, {{"1"}});
    base.write(QStringLiteral("ARQ2012/LDORISCO.XML"), "not a packet");

    GeneratorContext ctx{state, db, writer, port, paths, qrAux1};
    for (const Generator &g : {Generator(ANEXO29), Generator(ANEXO37)}) {
        EXPECT_THROW(g(ctx), Error);
        // Each abandoned file leaves a result line behind but no file in the output folder.
        writer.abandon(); // what the run does with a generator's error
    }
    EXPECT_TRUE(QDir(out.path()).isEmpty());
    ASSERT_EQ(writer.results().count(), 2);
    // The failed file's result stays in the Writing state.
    EXPECT_EQ(writer.results().at(0).state, FileState::Writing);
}

TEST_F(LdoAnnexTest, EveryAnnexIsWiredToItsBoxAndName)
{
    // Every annex table is filled with demo rows, so each generator has something to write.
    writeDemoLdoTables(dataFolder());
    for (const char *boxName :
         {"CkAnx29", "CkAnx30", "CkAnx31", "CkAnx32", "CkAnx33", "CkAnx35", "CkAnx36", "CkAnx37"}) {
        const QString box = QLatin1String(boxName);
        const CourtFileEntry *entry = courtFileByBox(box);
        ASSERT_TRUE(entry && entry->generate) << box.toStdString();
        EXPECT_TRUE(entry->annual);
        // The box name is "CkAnx" followed by the last two characters of the file name, for
        // example CkAnx29 for ANEXO29.
        EXPECT_EQ(QStringLiteral("CkAnx") + entry->cliName.right(2), box);
        GeneratorContext ctx{state, db, writer, port, paths, qrAux1};
        entry->generate(ctx);
        // A header line starts with the record type "0" followed by the file name.
        EXPECT_TRUE(lines(entry->cliName).first().startsWith(QStringLiteral("0") + entry->cliName));
    }
}

TEST(LdoTables, PacketsAreShapedAsTheDelphiModuleWritesThem)
{
    TempDir dir;
    const QList<DelphiColumn> columns = {
        {"COD", "i4", 0, 0, {}}, {"DESC1", "string", 200, 0, {}}, moneyColumn(QStringLiteral("VANO1"))};
    // Mixes XML markup characters, a CR LF, a tab, a backslash and accented letters, all of which
    // must survive a round trip through the packet.
    const QString tricky = QStringLiteral("Ação <a> & \"b\" 'c'\r\n\tC:\\x");
    const QString path = dir.file(QStringLiteral("LDORISCO.XML"));
    writeDelphiPacket(path, columns, {{"1", tricky, "-1234.5678"}, {"2", QString(), "0"}});

    const QByteArray bytes = dir.read(QStringLiteral("LDORISCO.XML"));
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" standalone=\"yes\"?>"));
    EXPECT_FALSE(bytes.contains("encoding"));
    EXPECT_TRUE(bytes.contains("<FIELD attrname=\"VANO1\" fieldtype=\"fixed\" DECIMALS=\"4\" "
                               "WIDTH=\"32\" SUBTYPE=\"Money\"/>"));
    EXPECT_TRUE(bytes.contains("</FIELDS><PARAMS"));
    // "Ação" is stored as single Windows-1252 bytes, not as UTF-8 sequences.
    EXPECT_TRUE(bytes.contains("A\xE7\xE3o")); // Windows-1252, not UTF-8

    DataPacket p;
    p.load(path);
    ASSERT_EQ(p.recordCount(), 2);
    EXPECT_EQ(p.field(QStringLiteral("DESC1")).asString(), tricky);
    // A fixed column with four decimals is read as a scaled integer: -1234.5678 gives -12345678.
    EXPECT_EQ(p.field(QStringLiteral("VANO1")).asDecimal(), -12345678);
    p.next();
    // A null QString given for a string column is read back as a null field.
    EXPECT_TRUE(p.field(QStringLiteral("DESC1")).isNull());
}

} // namespace
