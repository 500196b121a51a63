/*
 * Tests DataPacket's XML file format. It checks that each column type survives a save and load,
 * and compares the exact bytes save() writes. It also covers how load() picks the text encoding
 * and what errors name for missing, malformed or foreign files. Other tests check that a failed
 * load leaves the current table untouched and that file names match without regard to case. The
 * last test reads a packet with RowState rows and a CHANGE_LOG into current rows and change
 * entries, then saves it flattened. `packetBytes()` builds most inputs, and TempDir writes and
 * reads the files.
 */
#include "base/error.h"
#include "packets/data_packet.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace tcern;
using tcern::test::TempDir;

namespace {

// Runs f and returns the message of the Error it raises ("" if none).
template <typename F> QString errorOf(F &&f)
{
    try {
        f();
    } catch (const Error &e) {
        return e.message();
    }
    return {};
}

// Wraps the column and row markup in a Version 2.0 DATAPACKET after the given declaration bytes.
// An empty PARAMS element is used when none is given.
QByteArray packetBytes(const QByteArray &declaration, const QByteArray &fields, const QByteArray &rows,
                       const QByteArray &params = "<PARAMS/>")
{
    return declaration + "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" + fields + "</FIELDS>" + params
           + "</METADATA><ROWDATA>" + rows + "</ROWDATA></DATAPACKET>";
}

} // namespace

TEST(DataPacketFile, EveryTypeSurvivesASaveAndLoad)
{
    TempDir dir;
    DataPacket out;
    out.defineColumn("TEXTO", "string", 200);
    out.defineColumn("INTEIRO", "i4");
    out.defineColumn("REAL", "r8");
    out.defineColumn("VALOR", "fixed", 15);
    out.defineColumn("DIA", "date");
    out.defineColumn("MOMENTO", "dateTime");
    out.defineColumn("SQLMOMENTO", "SQLdateTime");
    out.defineColumn("HORA", "time");
    out.defineColumn("ATIVO", "boolean");
    out.createTable();

    const QString text = QString::fromUtf8("linha 1\r\nlinha 2\n\tC:\\pasta <a href=\"x\">'&'</a> ção €");
    const QDateTime moment(QDate(2012, 2, 29), QTime(13, 45, 7, 123), Qt::UTC);
    out.append();
    out.setField("TEXTO", text);
    out.setField("INTEIRO", -42);
    out.setField("REAL", 0.1);
    out.setField("VALOR", "1234.5678");
    out.setField("DIA", QDate(2012, 2, 29));
    out.setField("MOMENTO", moment);
    out.setField("SQLMOMENTO", QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC));
    out.setField("HORA", QTime(8, 5, 3, 40));
    out.setField("ATIVO", true);
    out.post();
    out.append();
    out.setField("ATIVO", false);
    out.post();
    out.save(dir.file("tipos.xml"));

    const QByteArray bytes = dir.read("tipos.xml");
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\""));
    // Carriage return, line feed, tab and backslash are written as three-digit character
    // references, and the markup characters as named entities. Non-ASCII text is written as raw
    // UTF-8.
    EXPECT_TRUE(bytes.contains(
        "TEXTO=\"linha 1&#013;&#010;linha 2&#010;&#009;C:&#092;pasta &lt;a href=&quot;x&quot;&gt;"
        "&apos;&amp;&apos;&lt;/a&gt; \xC3\xA7\xC3\xA3o \xE2\x82\xAC\""));
    EXPECT_TRUE(bytes.contains("DIA=\"20120229\""));
    // The time follows the seconds with three millisecond digits and no separator, here 07 and
    // 123.
    EXPECT_TRUE(bytes.contains("MOMENTO=\"20120229T13:45:07123\""));
    EXPECT_TRUE(bytes.contains("SQLMOMENTO=\"19991231T23:59:59999\""));
    EXPECT_TRUE(bytes.contains("HORA=\"08:05:03040\""));
    EXPECT_TRUE(bytes.contains("VALOR=\"1234.5678\""));
    EXPECT_TRUE(bytes.contains("ATIVO=\"TRUE\""));
    EXPECT_TRUE(bytes.contains("ATIVO=\"FALSE\""));

    DataPacket in;
    in.load(dir.file("tipos.xml"));
    ASSERT_EQ(in.recordCount(), 2);
    EXPECT_EQ(in.field("TEXTO").asString(), text);
    EXPECT_EQ(in.field("INTEIRO").asInteger(), -42);
    // The double 0.1 reads back exactly equal.
    EXPECT_EQ(in.field("REAL").asFloat(), 0.1);
    EXPECT_EQ(in.field("VALOR").asDecimal(), 12345678);
    EXPECT_EQ(in.field("VALOR").asCents(), 123457);
    EXPECT_EQ(in.field("DIA").asDate(), QDate(2012, 2, 29));
    // A date column read as a date-time has midnight as its time.
    EXPECT_EQ(in.field("DIA").asDateTime().time(), QTime(0, 0));
    EXPECT_EQ(in.field("DIA").asString(), "29/02/2012");
    EXPECT_EQ(in.field("MOMENTO").asDateTime(), moment);
    EXPECT_EQ(in.field("SQLMOMENTO").asDateTime().time(), QTime(23, 59, 59, 999));
    EXPECT_EQ(in.field("HORA").asTime(), QTime(8, 5, 3, 40));
    EXPECT_TRUE(in.field("ATIVO").asBoolean());
    EXPECT_EQ(in.columns()[0].width, 200);
    EXPECT_EQ(in.columns()[3].type, "fixed");
    in.next();
    EXPECT_FALSE(in.field("ATIVO").asBoolean());
    // The second row only set ATIVO, so TEXTO was written without an attribute and reads back as
    // null.
    EXPECT_TRUE(in.field("TEXTO").isNull());
}

TEST(DataPacketFile, WritesTheWholeDocument)
{
    TempDir dir;
    DataPacket p;
    p.defineColumn("COD", "i4");
    p.defineColumn("NOME", "string", 40, "Text");
    p.createTable();
    p.append();
    p.setField("COD", 1);
    p.setField("NOME", "a<b>\"'\\");
    p.post();
    p.append();
    p.setField("COD", 2);
    p.post();
    // The 5000 bytes written first must be gone, or the comparison below would fail.
    dir.write("x.xml", QByteArray(5000, 'x')); // overwritten, not appended to
    p.save(dir.file("x.xml"));

    // Lines end in CRLF. FIELD attributes come in the order attrname, fieldtype, SUBTYPE, WIDTH,
    // and the i4 column has no WIDTH. The null NOME of the second row is left out of its ROW.
    EXPECT_EQ(dir.read("x.xml"),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                         "<DATAPACKET Version=\"2.0\">\r\n"
                         "<METADATA>\r\n"
                         "<FIELDS>\r\n"
                         "<FIELD attrname=\"COD\" fieldtype=\"i4\"/>\r\n"
                         "<FIELD attrname=\"NOME\" fieldtype=\"string\" SUBTYPE=\"Text\" WIDTH=\"40\"/>\r\n"
                         "</FIELDS>\r\n"
                         "<PARAMS/>\r\n"
                         "</METADATA>\r\n"
                         "<ROWDATA>\r\n"
                         "<ROW COD=\"1\" NOME=\"a&lt;b&gt;&quot;&apos;&#092;\"/>\r\n"
                         "<ROW COD=\"2\"/>\r\n"
                         "</ROWDATA>\r\n"
                         "</DATAPACKET>\r\n"));
}

TEST(DataPacketFile, ReadsADelphiPacketInWindows1252WithoutDeclaration)
{
    TempDir dir;
    const QString path =
        dir.write("CODRE_TCE_RN.XML",
                  "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                  "<FIELD attrname=\"CODRE\" fieldtype=\"string\" WIDTH=\"8\"/>"
                  "<FIELD attrname=\"NOMRE\" fieldtype=\"string\" WIDTH=\"255\"/>"
                  "<FIELD attrname=\"MOV\" fieldtype=\"string\" WIDTH=\"1\" required=\"true\"/>"
                  "<FIELD attrname=\"VALOR\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>"
                  "<FIELD attrname=\"bimestre\" fieldtype=\"i2\"/>"
                  "</FIELDS><PARAMS LCID=\"1046\" DEFAULT_ORDER=\"1\" CHANGE_LOG=\"\"/></METADATA><ROWDATA>"
                  "<ROW CODRE=\"11120200\" NOMRE=\"Imposto Predial e Territorial Urbano \x96 IPTU&#013;&#010;"
                  "Cota\xE7\xE3o\" MOV=\"1\" VALOR=\"1500.75\" bimestre=\"3\" EXTRA=\"ignorado\"/>"
                  "<ROW CODRE=\"11120400\"/>"
                  "</ROWDATA></DATAPACKET>");

    DataPacket p;
    // The file declares no encoding, and its bytes are read as Windows-1252. The whitespace after
    // the declaration is accepted.
    p.load(path);
    EXPECT_EQ(p.version(), "2.0");
    EXPECT_EQ(p.param("LCID"), "1046");
    EXPECT_EQ(p.fileName(), path);
    // The EXTRA attribute on the first ROW matches no column, so it adds none, and the count stays
    // at the five FIELD elements.
    ASSERT_EQ(p.columns().size(), 5);
    EXPECT_TRUE(p.columns()[2].required);
    EXPECT_EQ(p.recordCount(), 2);
    EXPECT_EQ(p.field("nomre").asString(),
              QString::fromUtf8("Imposto Predial e Territorial Urbano – IPTU\r\nCotação"));
    // The i2 column reads as an integer, and "BIMESTRE" finds the column spelled "bimestre".
    EXPECT_EQ(p.field("BIMESTRE").asInteger(), 3);
    EXPECT_EQ(p.field("valor").asCents(), 150075);

    // A row without an attribute reads as empty or zero.
    p.next();
    EXPECT_EQ(p.field("CODRE").asString(), "11120400");
    EXPECT_EQ(p.field("NOMRE").asString(), "");
    EXPECT_EQ(p.field("VALOR").asCents(), 0);
    EXPECT_EQ(p.field("VALOR").asFloat(), 0.0);
    EXPECT_EQ(p.field("bimestre").asInteger(), 0);
    EXPECT_FALSE(p.field("bimestre").asDate().isValid());

    // The unknown FIELD attribute goes back out with its column.
    p.save(dir.file("copia.xml"));
    EXPECT_TRUE(dir.read("copia.xml")
                    .contains("<FIELD attrname=\"VALOR\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>"));
    // The parameters are written back in their order, and the empty CHANGE_LOG is dropped.
    EXPECT_TRUE(dir.read("copia.xml").contains("<PARAMS LCID=\"1046\" DEFAULT_ORDER=\"1\"/>"));
}

TEST(DataPacketFile, HonoursTheDeclaredEncoding)
{
    struct Case {
        const char *name;
        QByteArray declaration;
        QByteArray value; // "Cotação €" in the file's bytes
    };
    const QList<Case> cases = {
        {"utf-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "Cota\xC3\xA7\xC3\xA3o \xE2\x82\xAC"},
        {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>", "Cota\xE7\xE3o \x80"},
        {"iso-8859-1", "<?xml version='1.0' encoding='ISO-8859-1'?>", "Cota\xE7\xE3o \x80"},
        {"none, UTF-8 bytes", "<?xml version=\"1.0\"?>", "Cota\xC3\xA7\xC3\xA3o \xE2\x82\xAC"},
        {"none, ANSI bytes", "", "Cota\xE7\xE3o \x80"},
        {"byte order mark", "\xEF\xBB\xBF<?xml version=\"1.0\"?>", "Cota\xC3\xA7\xC3\xA3o \xE2\x82\xAC"},
    };
    TempDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file and loads it into a fresh packet.
        const QString path =
            dir.write("e.xml", packetBytes(c.declaration, "<FIELD attrname=\"N\" fieldtype=\"string\"/>",
                                           "<ROW N=\"" + c.value + "\"/>"));
        DataPacket p;
        p.load(path);
        EXPECT_EQ(p.field("N").asString(), QString::fromUtf8("Cotação €"));
    }
}

TEST(DataPacketFile, MissingMalformedAndForeignFilesNameTheFile)
{
    TempDir dir;
    DataPacket p;
    const QString missing = dir.file("NAOEXISTE.XML");
    EXPECT_EQ(errorOf([&] { p.load(missing); }), "Arquivo " + missing + " não encontrado.");

    const QString broken =
        dir.write("quebrado.xml", "<?xml version=\"1.0\"?>\n<DATAPACKET Version=\"2.0\">\n"
                                  "<METADATA><FIELDS></FIELD></METADATA>\n</DATAPACKET>\n");
    QString message = errorOf([&] { p.load(broken); });
    // The mismatched </FIELD> tag is on the third line of the file, and the message gives that
    // line.
    EXPECT_TRUE(message.startsWith("Arquivo " + broken + " inválido na linha 3")) << qPrintable(message);

    // chopped(30) cuts off the end of the document so it stops partway.
    const QString truncated =
        dir.write("cortado.xml", packetBytes("", "<FIELD attrname=\"N\" fieldtype=\"string\"/>",
                                             "<ROW N=\"1\"/>\n<ROW N=\"2\"/>\n<ROW N=")
                                     .chopped(30));
    EXPECT_TRUE(errorOf([&] { p.load(truncated); }).contains(truncated));

    const QString badUtf8 = dir.write("utf8.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                                  "<DATAPACKET>\n\n<X a=\"\xE7\"/></DATAPACKET>");
    message = errorOf([&] { p.load(badUtf8); });
    // When UTF-8 is declared, a byte sequence it cannot read is an error at its line rather than a
    // fallback to another encoding.
    EXPECT_TRUE(message.startsWith("Arquivo " + badUtf8 + " inválido na linha 4")) << qPrintable(message);

    const QString foreign = dir.write("outro.xml", "<?xml version=\"1.0\"?><html/>");
    // A well-formed document whose root is not DATAPACKET is rejected as not a data packet.
    EXPECT_TRUE(errorOf([&] { p.load(foreign); }).contains("não é um pacote de dados XML"));
}

TEST(DataPacketFile, AFailedLoadLeavesTheTableAsItWas)
{
    TempDir dir;
    DataPacket p;
    p.load(dir.write("a.xml", packetBytes("", "<FIELD attrname=\"SEQ\" fieldtype=\"i4\"/>",
                                          "<ROW SEQ=\"2\"/><ROW SEQ=\"1\"/>")));
    p.setIndexFieldNames("SEQ");
    // With the index on SEQ, the first row is the one with SEQ 1.
    p.first();
    // The index in force needs a column this file lacks.
    const QString other =
        dir.write("b.xml", packetBytes("", "<FIELD attrname=\"COD\" fieldtype=\"i4\"/>", "<ROW COD=\"7\"/>"));
    const QString message = errorOf([&] { p.load(other); });
    // The message names both the missing index column and the file.
    EXPECT_TRUE(message.contains("\"SEQ\"") && message.contains(other)) << qPrintable(message);
    EXPECT_TRUE(p.isActive());
    EXPECT_EQ(p.recordCount(), 2);
    // The table keeps its rows, its index and the current row through the failed load.
    EXPECT_EQ(p.field("SEQ").asInteger(), 1);
    // A missing file leaves the table as it was too.
    EXPECT_FALSE(errorOf([&] { p.load(dir.file("nenhum.xml")); }).isEmpty());
    EXPECT_EQ(p.field("SEQ").asInteger(), 1);
}

TEST(DataPacketFile, FindsTheFileWithoutRegardToLetterCase)
{
    TempDir dir;
    dir.write("ldometas.xml",
              packetBytes("", "<FIELD attrname=\"COD\" fieldtype=\"i4\"/>", "<ROW COD=\"7\"/>"));
    DataPacket p;
    // The file was written in lowercase and is found under an uppercase name.
    p.load(dir.file("LDOMETAS.XML"));
    EXPECT_EQ(p.field("COD").asInteger(), 7);
}

// Rows of a packet saved with unapplied edits: RowState 4 inserted, 2
// deleted, 1 the original of a modified row and 8 its new values (only the
// changed columns).
TEST(DataPacketFile, RowStatesGiveTheCurrentRowsAndTheChangeLog)
{
    TempDir dir;
    const QString path =
        dir.write("log.xml", packetBytes("<?xml version=\"1.0\" standalone=\"yes\"?>",
                                         "<FIELD attrname=\"COD\" fieldtype=\"i4\"/><FIELD attrname=\"NOME\" "
                                         "fieldtype=\"string\" WIDTH=\"20\"/>"
                                         "<FIELD attrname=\"VALOR\" fieldtype=\"fixed\" WIDTH=\"15\"/>",
                                         "<ROW COD=\"1\" NOME=\"um\" VALOR=\"1.5\"/>"
                                         "<ROW RowState=\"1\" COD=\"2\" NOME=\"dois\" VALOR=\"2\"/>"
                                         "<ROW RowState=\"8\" NOME=\"DOIS\"/>"
                                         "<ROW RowState=\"2\" COD=\"3\" NOME=\"tres\"/>"
                                         "<ROW RowState=\"4\" COD=\"4\" NOME=\"quatro\"/>"
                                         "<ROW RowState=\"1\" COD=\"5\" NOME=\"cinco\"/>"
                                         "<ROW COD=\"6\"/>"
                                         "<ROW RowState=\"8\" VALOR=\"55\"/>",
                                         "<PARAMS CHANGE_LOG=\"3 2 8 4 0 2 5 0 4 8 6 8\"/>"));
    DataPacket p;
    p.load(path);

    QList<int> codes;
    for (p.first(); !p.eof(); p.next())
        codes.append(int(p.field("COD").asInteger()));
    // The deleted COD 3 is not among the current rows, while the inserted COD 4 is.
    EXPECT_EQ(codes, QList<int>({1, 2, 4, 5, 6}));
    ASSERT_TRUE(p.locate("COD", 2));
    // A modified row takes the changed columns from its RowState 8 row and keeps the rest, so
    // VALOR stays "2".
    EXPECT_EQ(p.field("NOME").asString(), "DOIS");
    EXPECT_EQ(p.field("VALOR").asCents(), 200);
    ASSERT_TRUE(p.locate("COD", 5));
    // COD 5 takes VALOR 55 from the last RowState 8 row, even though the plain COD 6 row lies
    // between them.
    EXPECT_EQ(p.field("VALOR").asCents(), 5500);

    EXPECT_EQ(p.changeCount(), 4);
    const QList<RowChange> log = p.changes();
    ASSERT_EQ(log.size(), 4);
    EXPECT_EQ(log[0].kind, ChangeKind::Modified);
    // The modified entry's original and current lists hold every column, not only the changed
    // ones.
    EXPECT_EQ(log[0].original, QList<QVariant>({qint64(2), "dois", "2"}));
    EXPECT_EQ(log[0].current, QList<QVariant>({qint64(2), "DOIS", "2"}));
    EXPECT_EQ(log[1].kind, ChangeKind::Deleted);
    // The deleted row had no VALOR attribute, so its original value is a null QVariant.
    EXPECT_EQ(log[1].original, QList<QVariant>({qint64(3), "tres", QVariant()}));
    EXPECT_EQ(log[2].kind, ChangeKind::Inserted);
    EXPECT_EQ(log[2].current[1], "quatro");
    EXPECT_EQ(log[3].kind, ChangeKind::Modified);
    EXPECT_EQ(log[3].original, QList<QVariant>({qint64(5), "cinco", QVariant()}));

    // The file written holds the rows as they are now.
    p.save(dir.file("atual.xml"));
    const QByteArray saved = dir.read("atual.xml");
    EXPECT_FALSE(saved.contains("RowState"));
    EXPECT_FALSE(saved.contains("CHANGE_LOG"));
    EXPECT_FALSE(saved.contains("tres"));
    // The modified row is written once, with its current values merged.
    EXPECT_TRUE(saved.contains("<ROW COD=\"2\" NOME=\"DOIS\" VALOR=\"2\"/>"));
    DataPacket again;
    again.load(dir.file("atual.xml"));
    EXPECT_EQ(again.recordCount(), 5);
    // The flattened file reloads as five plain rows with an empty log.
    EXPECT_EQ(again.changeCount(), 0);
}
