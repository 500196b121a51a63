/*
 * Checks CourtWriter against a temporary folder. CRIAR_ARQ deletes any old final file, opens
 * NAME.TXT.tmp and adds a Writing line to results(). writeRecord and Log_erro append to the open
 * file and to its log, and FECHA_ARQ renames the file to its final name and fills in the line.
 * abandon, a second CRIAR_ARQ or destruction instead remove the partial file and leave the line as
 * Writing. The fixture gives each test its own folder, a fixed clock and a port that counts
 * repaint chances, so headers, sizes and event counts can be compared exactly.
 */
#include "courtfile/court_writer.h"

#include "base/error.h"
#include "base/user_port.h"
#include "support/court_lines.h"
#include "support/scripted_port.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tcern;

namespace {

// Counts the moments the window would get to repaint.
class CountingPort : public SilentPort {
public:
    // Incremented by each processEvents call; the close test expects one at open plus one per
    // record written.
    int events = 0;
    void processEvents() override { ++events; }
};

class CourtWriterTest : public ::testing::Test {
protected:
    CourtWriterTest()
    {
        // The folder as the window gives it: ending with a backslash.
        writer.setOutputFolder(dir.path() + QLatin1Char('\\'));
        // With this clock the header test expects the time 14:07:09 followed by the date
        // 05/06/2012.
        writer.setClock(test::fixedStamp);
    }

    // dir.file gives the full path of a name inside the test folder.
    bool exists(const QString &name) const { return QFile::exists(dir.file(name)); }
    // Regular files only, sorted by name, so comparisons with a whole list do not depend on
    // directory order.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    test::TempDir dir;
    CountingPort port;
    // Declared after port because members are built in declaration order and the writer is handed
    // the port it will later call.
    CourtWriter writer{port};
};

// Year, month, type, code and an entity name of 28 characters, three of them outside ASCII, so one
// header shows both the padding to 100 and the single-byte encoding.
const HeaderFields kFields{"2012", "03", "O", "1234", QStringLiteral("CÂMARA MUNICIPAL DE SÃO JOSÉ")};

TEST_F(CourtWriterTest, HeaderRecordAsWrittenToTheFile)
{
    writer.CRIAR_ARQ("REC0312S");
    writer.setSeq(1);
    // Width traced: the leading 0, 10 for the padded record name, 4 year, 2 month, 1 type, 8 time,
    // 10 date, 4 code, 100 entity, 10 blanks from the last argument and a 10-digit sequence make
    // 160.
    writer.writeRecord(writer.header("RECEITA", kFields, 10));
    writer.FECHA_ARQ();

    // The entity name is 28 characters plus 72 blanks, and each accented letter takes one byte in
    // the file.
    const QByteArray expected = "0RECEITA   201203O14:07:0905/06/20121234"
                                "C\xC2MARA MUNICIPAL DE S\xC3O JOS\xC9"
                                + QByteArray(72, ' ') + QByteArray(10, ' ') + "0000000001\r\n";
    EXPECT_EQ(dir.read("REC0312S.TXT"), expected);
    EXPECT_EQ(expected.size(), 160 + 2);
}

TEST_F(CourtWriterTest, HeaderVariants)
{
    HeaderFields fields = kFields;
    // 101 characters: the field keeps the first 100, so the expected name ends in XY.
    fields.nomeorgao = QString(98, 'N') + "XYZ"; // cut to 100
    fields.tipo = "R";
    writer.setSeq(12);
    // DateThenTime puts the date before the time; the sequence 12 comes from setSeq above.
    EXPECT_EQ(writer.header("ANEXO31", fields, 10, HeaderStamp::DateThenTime),
              test::headerLine("ANEXO31", "2012", "03", "R", HeaderStamp::DateThenTime, "1234",
                               QString(98, 'N') + "XY", 10, 12));
    writer.setSeq(1);
    // Only the blank filler changes: 150 fixed characters plus 100 or 130.
    EXPECT_EQ(writer.header("LICITACAO", kFields, 100).size(), 250);
    EXPECT_EQ(writer.header("EMPENHO", kFields, 130).size(), 280);
}

TEST_F(CourtWriterTest, LogLinesAreAppendedInWindows1252)
{
    // error2 is a run-wide flag: cleared here, set by the first logged line and left alone by a
    // later CRIAR_ARQ.
    writer.setError2(0);
    writer.CRIAR_ARQ("DES0112S");
    // Kind 1 gives the generic layout: record, sequence, kind, description, then the field in
    // parentheses, all in Windows-1252.
    writer.Log_erro("DES0112S", "1", 12, "DESPESA", "CODIGO DA DESPESA", 1);
    const QByteArray first = "Registro:1 Sequ\xEAncia:12 Erro:1 Descri\xE7\xE3o do Erro: Campo Vazio"
                             "(Campo:CODIGO DA DESPESA)\r\n";
    // Complete on disk after every call.
    EXPECT_EQ(dir.read("log_erro_DES0112S.dat"), first);

    // An empty first argument still writes to the log of the open file. Kind 7 has its own layout,
    // naming the code and the table instead of the generic description.
    writer.Log_erro("", "1", 5, QStringLiteral("CLASSIFICAÇÃO DA RECEITA"), "CODIGO DA RECEITA: 1112", 7);
    writer.Log_erro("", "1", 6, QStringLiteral("CLASSIFICAÇÃO DA RECEITA"), "CODIGO DA RECEITA TCE: 9999", 5);
    // Kind 42 has no description, so only the field part follows the kind.
    writer.Log_erro("", "2", 130, "T", "X", 42);
    EXPECT_EQ(dir.read("log_erro_DES0112S.dat"),
              first
                  + "Registro:1 Sequ\xEAncia:5 Erro: CODIGO DA RECEITA: 1112 N\xBA CLASSIFICA\xC7\xC3O DA "
                    "RECEITA Inv\xE1lido\r\n"
                    "Registro:1 Sequ\xEAncia:6 Erro:5 Descri\xE7\xE3o do Erro: C\xF3\x64igo da Receita n"
                    "\xE3o pode Receber Movimento(Campo:CODIGO DA RECEITA TCE: 9999)\r\n"
                    "Registro:2 Sequ\xEAncia:130 Erro:42 Descri\xE7\xE3o do Erro: (Campo:X)\r\n");
    // error() counts the lines logged for the open file: four here.
    EXPECT_EQ(writer.error(), 4);
    EXPECT_EQ(writer.error2(), 1);

    writer.writeRecord("X");
    writer.FECHA_ARQ();
    // A file with any logged line closes as WithErrors.
    EXPECT_EQ(writer.results().at(0).state, FileState::WithErrors);

    // A new run of the same file starts without the old log.
    writer.CRIAR_ARQ("DES0112S");
    // Reopening the same name deleted the earlier log and reset the per-file count.
    EXPECT_FALSE(exists("log_erro_DES0112S.dat"));
    EXPECT_EQ(writer.error(), 0);
    EXPECT_EQ(writer.error2(), 1); // the run keeps its flag
    writer.FECHA_ARQ();
    EXPECT_EQ(writer.results().at(1).state, FileState::Success);
    // A file closed without logged lines leaves no log behind.
    EXPECT_FALSE(exists("log_erro_DES0112S.dat"));
}

TEST_F(CourtWriterTest, DescriptionsOfTheErrorKinds)
{
    EXPECT_EQ(descricaoErro(2), "Tabela Vazia");
    EXPECT_EQ(descricaoErro(3), QStringLiteral("Registro não Encontrado"));
    EXPECT_EQ(descricaoErro(4), QStringLiteral("Informação do Registro Inválida"));
    EXPECT_EQ(descricaoErro(6), QStringLiteral("Receita Realizada no Exercício inferior a do Bimestre"));
    EXPECT_EQ(descricaoErro(7), QStringLiteral("Receita não encontrada na Tabela do TCE/RN"));
    // A kind with no description, such as 0, gives an empty text.
    EXPECT_EQ(descricaoErro(0), "");
}

TEST_F(CourtWriterTest, ClosedFileFillsItsListLine)
{
    QList<int> added, changed;
    // Checked inside the slot, so the line must already be filled when lineAdded is emitted.
    QObject::connect(&writer.results(), &ResultList::lineAdded, [&](int row) {
        added << row;
        EXPECT_EQ(writer.results().at(row).state, FileState::Writing);
        EXPECT_EQ(writer.results().at(row).fileName, "EMP0312.TXT");
    });
    QObject::connect(&writer.results(), &ResultList::lineChanged, [&](int row) { changed << row; });

    writer.CRIAR_ARQ("EMP0312");
    EXPECT_EQ(added, QList<int>{0});
    writer.writeRecord(writer.header("EMPENHO", kFields, 130));
    for (int i = 0; i < 25; ++i)
        writer.writeRecord("1 DETAIL");
    // Taken before closing, so only the events of opening and writing are counted.
    const int eventsBeforeClose = port.events;
    writer.FECHA_ARQ();

    EXPECT_EQ(changed, QList<int>{0});
    // Size traced: the header of 280 + 2 bytes and 25 details of 10 bytes make 532 bytes, just
    // over half a kilobyte, so 1 Kb; the line count is the 26 records.
    EXPECT_EQ(writer.results().at(0),
              (ResultLine{"EMP0312.TXT", 26, "05/06/2012", "1 Kb", FileState::Success}));
    // One chance to repaint when the line appears and one per record.
    EXPECT_EQ(eventsBeforeClose, 1 + 26);
}

// The kilobyte count rounds halves to even: 512 bytes is 0.5 and gives 0, 1536 is 1.5 and gives 2,
// 2560 is 2.5 and gives 2, 3584 is 3.5 and gives 4.
TEST_F(CourtWriterTest, SizeIsInKilobytesHalvesToEven)
{
    const struct {
        int bytes;
        const char *size;
    } cases[] = {{0, "0 Kb"},    {511, "0 Kb"},  {512, "0 Kb"},  {513, "1 Kb"}, {1536, "2 Kb"},
                 {1535, "1 Kb"}, {2560, "2 Kb"}, {2561, "3 Kb"}, {3584, "4 Kb"}};
    for (const auto &c : cases) {
        // The same name on each pass: CRIAR_ARQ deletes the previous SIZE.TXT first.
        writer.CRIAR_ARQ("SIZE");
        if (c.bytes > 0)
            writer.writeRecord(QString(c.bytes - 2, 'x'));
        writer.FECHA_ARQ();
        EXPECT_EQ(QFileInfo(dir.file("SIZE.TXT")).size(), c.bytes);
        EXPECT_EQ(writer.results().lines().last().size, c.size) << c.bytes;
        // Every case here, the empty file included, is expected to report 1 line.
        EXPECT_EQ(writer.results().lines().last().lines, 1) << c.bytes;
    }
}

TEST_F(CourtWriterTest, UnfinishedFileNeverHasTheFinalName)
{
    // A leftover final file from an earlier run.
    dir.write("REC0112S.TXT", "old contents\r\n");
    writer.CRIAR_ARQ("REC0112S");
    EXPECT_EQ(files(), QStringList{"REC0112S.TXT.tmp"}); // the old file is gone at once
    writer.writeRecord("0HEADER");
    // Records go only to the .tmp file until FECHA_ARQ renames it.
    EXPECT_FALSE(exists("REC0112S.TXT"));
    writer.FECHA_ARQ();
    EXPECT_EQ(files(), QStringList{"REC0112S.TXT"});
    EXPECT_EQ(dir.read("REC0112S.TXT"), "0HEADER\r\n");
    EXPECT_FALSE(writer.isOpen());
}

TEST_F(CourtWriterTest, AbandonedFileIsRemovedAndItsLineStaysWriting)
{
    writer.CRIAR_ARQ("LIC0312");
    writer.Log_erro("", "1", 2, "LICITACAO", "OBJETO", 1);
    writer.writeRecord("0HEADER");
    // Drops the partial file but keeps its log and its result line.
    writer.abandon();

    EXPECT_EQ(files(), QStringList{"log_erro_LIC0312.dat"}); // the log tells what was found
    EXPECT_EQ(writer.results().at(0).state, FileState::Writing);
    EXPECT_FALSE(writer.isOpen());
    // With nothing open, both writing and closing throw Error.
    EXPECT_THROW(writer.writeRecord("1"), Error);
    EXPECT_THROW(writer.FECHA_ARQ(), Error);
    writer.abandon(); // harmless twice
}

TEST_F(CourtWriterTest, DestructionCleansUpAnUnfinishedFile)
{
    {
        CourtWriter other(port);
        // Without a trailing separator the file still lands inside the folder.
        other.setOutputFolder(dir.path()); // no trailing separator given
        other.CRIAR_ARQ("SUP0312");
        other.writeRecord("0HEADER");
        EXPECT_TRUE(exists("SUP0312.TXT.tmp"));
    }
    // Leaving the scope destroyed the writer, which removed the .tmp file.
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(CourtWriterTest, NewFileAbandonsOneLeftOpen)
{
    writer.CRIAR_ARQ("A210312");
    writer.writeRecord("0HEADER");
    // Opening while A210312 is still open abandons it: its .tmp is gone and its line stays
    // Writing.
    writer.CRIAR_ARQ("A420312");
    writer.writeRecord("0HEADER");
    writer.FECHA_ARQ();
    EXPECT_EQ(files(), QStringList{"A420312.TXT"});
    EXPECT_EQ(writer.results().at(0).state, FileState::Writing);
    EXPECT_EQ(writer.results().at(1).state, FileState::Success);
}

TEST_F(CourtWriterTest, LineBreaksInsideARecordBecomeBlanks)
{
    writer.CRIAR_ARQ("OBRAS");
    // Each CR and each LF becomes one blank, so CRLF turns into two and the record keeps its
    // length; Nº is a single byte in the file.
    writer.writeRecord(QStringLiteral("1RUA A\r\nCENTRO\nNº 5\rFIM"));
    writer.writeRecord("9");
    writer.FECHA_ARQ();
    EXPECT_EQ(dir.read("OBRAS.TXT"), "1RUA A  CENTRO N\xBA 5 FIM\r\n9\r\n");
    // Breaks inside a record do not add lines: two records, two lines.
    EXPECT_EQ(writer.results().at(0).lines, 2);
}

TEST_F(CourtWriterTest, MissingFolderIsReportedWithItsPath)
{
    const QString missing = dir.path() + "/nowhere";
    writer.setOutputFolder(missing + "\\");
    try {
        writer.CRIAR_ARQ("REC0312S");
        FAIL() << "no error";
    } catch (const Error &e) {
        // The message names the folder without the trailing backslash given to setOutputFolder.
        EXPECT_TRUE(e.message().contains(missing)) << e.message().toStdString();
    }
    EXPECT_FALSE(writer.isOpen());
    // The line was added before the open failed, so it stays Writing.
    EXPECT_EQ(writer.results().at(0).state, FileState::Writing);
}

TEST_F(CourtWriterTest, OldFileThatCannotBeDeletedIsReportedWithItsPath)
{
    // A directory with the target's name cannot be removed as a file, so the deletion of the old
    // file fails.
    ASSERT_TRUE(QDir(dir.path()).mkdir("DPF0312S.TXT"));
    try {
        writer.CRIAR_ARQ("DPF0312S");
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(dir.file("DPF0312S.TXT"))) << e.message().toStdString();
    }
}

} // namespace
