/*
 * Tests the in-memory behaviour of DataPacket: ordering by index fields, cursor movement, locate,
 * filters, typed reads of stored texts, field validation and the change log. Each test builds a
 * table with `table()` or by hand with defineColumn then createTable, and reads rows back through
 * `column()` or field(). Editing follows append or edit, then setField, then post or cancel.
 * changeCount and changes() report what is still unmerged since the last mergeChangeLog. Every
 * failure is an Error whose message the tests check through `errorOf()`.
 */
#include "base/error.h"
#include "packets/data_packet.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace tcern;
using tcern::test::TempDir;

namespace {

// Runs f and returns the message of the Error it throws, or an empty string if it returns
// normally. Exceptions of any other type are not caught and reach the test.
template <typename F> QString errorOf(F &&f)
{
    try {
        f();
    } catch (const Error &e) {
        return e.message();
    }
    return {};
}

// A table of rows given as texts, in the order given; "" is a null.
DataPacket table(const QList<std::pair<QString, QString>> &columns, const QList<QStringList> &rows)
{
    DataPacket p;
    for (const auto &[name, type] : columns)
        p.defineColumn(name, type, type == "string" ? 20 : 0);
    p.createTable();
    for (const QStringList &row : rows) {
        p.append();
        for (int c = 0; c < row.size(); ++c)
            p.setField(columns[c].first, row[c]);
        p.post();
    }
    // Merging clears the log of the rows just appended, so every table built here starts with
    // changeCount 0 and cancelUpdates returns to these rows.
    p.mergeChangeLog();
    return p;
}

// Collects the stored text of one column for each visible row in the current order and filter, so
// "1.10" comes back as written rather than reformatted. It leaves the cursor at eof.
QStringList column(DataPacket &p, const QString &name)
{
    QStringList out;
    for (p.first(); !p.eof(); p.next())
        out.append(p.field(name).text());
    return out;
}

} // namespace

TEST(DataPacketOrder, SortsByTypeAndKeepsTheOrderOfEqualKeys)
{
    DataPacket p = table({{"ID", "string"}, {"GRUPO", "i4"}, {"VALOR", "fixed"}, {"DIA", "date"}},
                         {{"a", "10", "1234.5", "20120301"},
                          {"b", "9", "999.99", "20120115"},
                          {"c", "10", "-2", "20111231"},
                          {"d", "9", "-10", "20120115"},
                          {"e", "10", "1234.50", ""},
                          {"f", "", "5", "20120301"}});
    // Numbers as numbers, ties in file order, nulls first.
    p.setIndexFieldNames("GRUPO");
    // GRUPO: f is null so it comes first, then the 9s b and d in file order, then the 10s a, c and
    // e in file order.
    EXPECT_EQ(column(p, "ID"), QStringList({"f", "b", "d", "a", "c", "e"}));
    p.setIndexFieldNames("valor");
    // A lowercase name resolves to VALOR. The values compare as numbers (-10, -2, 5, 999.99), and
    // "1234.5" and "1234.50" are equal, so a stays before e.
    EXPECT_EQ(column(p, "ID"), QStringList({"d", "c", "f", "b", "a", "e"}));
    p.setIndexFieldNames("DIA;GRUPO");
    // DIA first, with e's null date leading. b and d share 20120115 and GRUPO 9, so file order
    // keeps b before d. f and a share 20120301, and GRUPO then puts f's null before a's 10.
    EXPECT_EQ(column(p, "ID"), QStringList({"e", "c", "b", "d", "f", "a"}));
    p.setIndexFieldNames("GRUPO; ID");
    // Spaces around the separator are dropped, so the stored list reads back as "GRUPO;ID".
    EXPECT_EQ(p.indexFieldNames(), "GRUPO;ID");
    EXPECT_EQ(column(p, "ID"), QStringList({"f", "b", "d", "a", "c", "e"}));
    p.setIndexFieldNames("");
    // An empty list removes the index and restores the order the rows were appended in.
    EXPECT_EQ(column(p, "ID"), QStringList({"a", "b", "c", "d", "e", "f"}));

    // The error quotes the unknown column, and the index stays empty instead of taking "GRUPO"
    // alone.
    EXPECT_TRUE(errorOf([&] { p.setIndexFieldNames("GRUPO;NAOHA"); }).contains("\"NAOHA\""));
    EXPECT_EQ(p.indexFieldNames(), "");
}

TEST(DataPacketOrder, AnAppendedRowTakesItsPlaceInTheIndex)
{
    DataPacket p = table({{"SEQ", "i4"}}, {{"30"}, {"10"}});
    p.setIndexFieldNames("SEQ");
    p.append();
    p.setField("SEQ", 20);
    p.post();
    EXPECT_EQ(p.field("SEQ").asInteger(), 20); // the new row stays current
    // The new row is placed between 10 and 30, so it sits at position 1 of the index, counting
    // from zero.
    EXPECT_EQ(p.recNo(), 1);
    EXPECT_EQ(column(p, "SEQ"), QStringList({"10", "20", "30"}));

    TempDir dir;
    // Rows are saved in index order, so the file reloads as 10, 20, 30 without any index set on
    // `in`.
    p.save(dir.file("s.xml"));
    DataPacket in;
    in.load(dir.file("s.xml"));
    EXPECT_EQ(column(in, "SEQ"), QStringList({"10", "20", "30"}));
}

TEST(DataPacketOrder, CloseForgetsTheIndexSoTheNextLoadIsUnordered)
{
    TempDir dir;
    DataPacket p = table({{"SEQ", "i4"}}, {{"3"}, {"1"}, {"2"}});
    p.save(dir.file("s.xml"));

    DataPacket q;
    q.setIndexFieldNames("SEQ"); // an index set before the load applies to it
    q.load(dir.file("s.xml"));
    EXPECT_EQ(column(q, "SEQ"), QStringList({"1", "2", "3"}));
    q.close();
    EXPECT_FALSE(q.isActive());
    // Closing drops the index along with the data, which is why the reload below shows the file
    // order 3, 1, 2.
    EXPECT_EQ(q.indexFieldNames(), "");
    q.load(dir.file("s.xml"));
    EXPECT_EQ(column(q, "SEQ"), QStringList({"3", "1", "2"}));
}

TEST(DataPacketNavigation, FirstNextEofAndDeleteMoves)
{
    DataPacket p = table({{"N", "i4"}}, {});
    EXPECT_TRUE(p.eof());
    EXPECT_EQ(p.recordCount(), 0);
    EXPECT_EQ(p.field("N").asInteger(), 0); // an empty table reads as nulls

    p = table({{"N", "i4"}}, {{"1"}, {"2"}, {"3"}});
    p.first();
    EXPECT_FALSE(p.eof());
    p.next();
    p.next();
    EXPECT_FALSE(p.eof());
    p.next();
    EXPECT_TRUE(p.eof());
    EXPECT_EQ(p.field("N").asInteger(), 3); // the last row stays current

    p.first();
    p.next();
    // Deleting the middle row moves the cursor to the row after it, here 3.
    p.deleteRow();
    EXPECT_EQ(p.field("N").asInteger(), 3);
    // Deleting the last row moves the cursor back to the one before it, here 1.
    p.deleteRow();
    EXPECT_EQ(p.field("N").asInteger(), 1);
    // Deleting the only remaining row leaves an empty table at eof.
    p.deleteRow();
    EXPECT_TRUE(p.eof());
    EXPECT_EQ(p.recordCount(), 0);

    p.close();
    // Once closed, a field read throws rather than returning the null value an empty open table
    // gives.
    EXPECT_FALSE(errorOf([&] { p.field("N").asInteger(); }).isEmpty());
}

TEST(DataPacketNavigation, LocateFindsTheFirstMatchInTheCurrentOrder)
{
    DataPacket p = table({{"ID", "string"}, {"LINHA", "i4"}, {"VALOR", "r8"}, {"DIA", "date"}},
                         {{"a", "14", "1.5", "20120101"},
                          {"Bb", "7", "2", "20120202"},
                          {"c", "14", "3", ""},
                          {"bx", "8", "", "20120202"}});
    // Without an index the search runs in file order, so of a and c (both LINHA 14) a is found.
    EXPECT_TRUE(p.locate("LINHA", "14"));
    EXPECT_EQ(p.field("ID").asString(), "a");
    p.setIndexFieldNames("ID");
    // The column name ignores case and the integer 14 matches the stored text "14". a still
    // precedes c in the ID order.
    EXPECT_TRUE(p.locate("linha", 14));
    EXPECT_EQ(p.field("ID").asString(), "a");
    // The key "2.00" matches the r8 value 2 because it compares as a number, not as text.
    EXPECT_TRUE(p.locate("VALOR", "2.00"));
    EXPECT_EQ(p.field("ID").asString(), "Bb");
    EXPECT_TRUE(p.locate("VALOR", 3.0));
    EXPECT_EQ(p.field("ID").asString(), "c");
    // Bb and bx share the date, and Bb comes first in the ID order.
    EXPECT_TRUE(p.locate("DIA", QDate(2012, 2, 2)));
    EXPECT_EQ(p.field("ID").asString(), "Bb");

    // A miss keeps the current row.
    EXPECT_FALSE(p.locate("LINHA", 15));
    // An exact search for "b" matches neither "Bb" nor "bx".
    EXPECT_FALSE(p.locate("ID", "b"));
    // A key that cannot be read as an integer for an i4 column is just a miss, not an error.
    EXPECT_FALSE(p.locate("LINHA", "abc"));
    EXPECT_EQ(p.field("ID").asString(), "Bb");

    EXPECT_TRUE(p.locate("ID", "bb", {.caseInsensitive = true}));
    EXPECT_EQ(p.field("LINHA").asInteger(), 7);
    // With a case-sensitive partial key, "b" is a prefix of "bx" but not of "Bb".
    EXPECT_TRUE(p.locate("ID", "b", {.caseInsensitive = false, .partialKey = true}));
    EXPECT_EQ(p.field("ID").asString(), "bx");
    // A null key matches the row whose VALOR is null.
    EXPECT_TRUE(p.locate("VALOR", QVariant()));
    EXPECT_EQ(p.field("ID").asString(), "bx");

    const QString message = errorOf([&] { p.locate("NAOHA", 1); });
    EXPECT_TRUE(message.contains("NAOHA"));
}

TEST(DataPacketNavigation, AFilterShowsOnlyMatchingRows)
{
    DataPacket p = table({{"NORDE", "string"}, {"SEQ", "i4"}, {"VALOR", "fixed"}},
                         {{"M", "14", "1.10"}, {"X", "30", "2"}, {"M", "14", "3.05"}, {"m", "2", "4"}});
    // The column name ignores case, but the value does not, so the "m" row is left out.
    p.setFilter("norde", "M");
    EXPECT_EQ(p.recordCount(), 2);
    EXPECT_EQ(column(p, "VALOR"), QStringList({"1.10", "3.05"}));

    p.setFilter("SEQ", 14);
    qint64 sum = 0;
    for (p.first(); !p.eof(); p.next())
        sum += p.field("VALOR").asCents();
    // The two SEQ 14 rows give 110 + 305 = 415 cents.
    EXPECT_EQ(sum, 415);

    // A row appended under a filter it does not pass is kept, only hidden.
    p.append();
    p.setField("SEQ", 99);
    p.post();
    EXPECT_EQ(p.recordCount(), 2);
    EXPECT_TRUE(p.isFiltered());

    // A case-insensitive prefix "m" shows both M rows and the m row. X and the new row with a null
    // NORDE stay hidden.
    p.setPrefixFilter("NORDE", "m", Qt::CaseInsensitive);
    EXPECT_EQ(p.recordCount(), 3);
    p.clearFilter();
    EXPECT_EQ(p.recordCount(), 5);
    // After clearFilter all five rows are visible again and none of them has SEQ 15.
    EXPECT_FALSE(p.locate("SEQ", 15));

    // A filter set before a load applies to the rows loaded.
    TempDir dir;
    p.save(dir.file("f.xml"));
    DataPacket q;
    // "14.0" matches the i4 value 14 numerically, and the name "seq" ignores case.
    q.setFilter("seq", "14.0");
    q.load(dir.file("f.xml"));
    EXPECT_EQ(column(q, "VALOR"), QStringList({"1.10", "3.05"}));
}

TEST(DataPacketFields, NamesIgnoreCaseAndAMissingColumnNamesTheFile)
{
    TempDir dir;
    DataPacket p = table({{"bimestre", "i4"}}, {{"3"}});
    EXPECT_EQ(p.field("BIMESTRE").asInteger(), 3);
    // name() gives the column's spelling as defined, not the spelling used in the lookup.
    EXPECT_EQ(p.field("Bimestre").name(), "bimestre");
    // The lookup itself throws, before any read. For a table built in memory the message ends with
    // "na tabela".
    EXPECT_EQ(errorOf([&] { p.field("UNIDADE"); }), "Campo \"UNIDADE\" não encontrado na tabela.");

    p.save(dir.file("RREO_ANX6.XML"));
    p.load(dir.file("RREO_ANX6.XML"));
    // Once the table comes from a file, the same error names that file instead.
    EXPECT_EQ(errorOf([&] { p.field("unidade").asInteger(); }),
              "Campo \"unidade\" não encontrado no arquivo " + dir.file("RREO_ANX6.XML") + ".");
}

TEST(DataPacketFields, TypedReadsOfTextsAndNulls)
{
    DataPacket p = table({{"T", "string"},
                          {"I", "i4"},
                          {"R", "r8"},
                          {"F", "fixed"},
                          {"D", "date"},
                          {"H", "dateTime"},
                          {"B", "boolean"}},
                         {{"", "", "", "", "", "", ""},
                          {"0042", "-7", "1.5E3", "-0.005", "20120131", "20120131T10:20:30040", "TRUE"}});
    p.first();
    for (int c = 0; c < p.columns().size(); ++c) {
        SCOPED_TRACE(c);
        const DataField f = p.field(c);
        // Each of the seven types in the first row is read as null, and every typed read of a null
        // gives an empty or zero value.
        EXPECT_TRUE(f.isNull());
        EXPECT_EQ(f.asString(), "");
        EXPECT_EQ(f.asInteger(), 0);
        EXPECT_EQ(f.asFloat(), 0.0);
        EXPECT_EQ(f.asCents(), 0);
        EXPECT_FALSE(f.asBoolean());
        EXPECT_FALSE(f.asDate().isValid());
    }
    p.next();
    // Typed reads convert across types: the string "0042" reads as 42, and the i4 -7 reads as -700
    // cents.
    EXPECT_EQ(p.field("T").asInteger(), 42);
    EXPECT_EQ(p.field("I").asString(), "-7");
    EXPECT_EQ(p.field("I").asCents(), -700);
    // The r8 text "1.5E3" is read with its exponent as 1500.
    EXPECT_EQ(p.field("R").asFloat(), 1500.0);
    EXPECT_EQ(p.field("R").asInteger(), 1500);
    // -0.005 is half a cent, and it rounds away from zero to -1. In ten-thousandths it is exactly
    // -50.
    EXPECT_EQ(p.field("F").asCents(), -1);
    EXPECT_EQ(p.field("F").asDecimal(), -50);
    EXPECT_EQ(p.field("D").asDate(), QDate(2012, 1, 31));
    EXPECT_EQ(p.field("H").asDate(), QDate(2012, 1, 31));
    // A dateTime is stored as yyyyMMddThh:mm:ss followed by the milliseconds ("040") and is shown
    // as dd/MM/yyyy hh:mm:ss without them.
    EXPECT_EQ(p.field("H").asString(), "31/01/2012 10:20:30");
    EXPECT_EQ(p.field("H").asTime(), QTime(10, 20, 30, 40));
    // The stored "TRUE" is shown as "True".
    EXPECT_EQ(p.field("B").asString(), "True");
    // value() gives an i4 as qint64, but a fixed column as its stored text.
    EXPECT_EQ(p.field("I").value(), QVariant(qint64(-7)));
    EXPECT_EQ(p.field("F").value(), QVariant("-0.005"));
}

// Amounts are read from their text, never through a double.
TEST(DataPacketFields, CentsAndDecimalsAreExact)
{
    struct Case {
        const char *text;
        qint64 cents;
        qint64 decimal;
    };
    // Halves round away from zero: "1.005" gives 101 and "-0.125" gives -13. Exponents and
    // surrounding spaces are accepted. The last value is exactly INT64_MAX cents, and its decimal
    // is left as 0 so the loop skips it.
    const QList<Case> cases = {
        {"1234.5678", 123457, 12345678},
        {"1.005", 101, 10050},
        {"0.125", 13, 1250},
        {"-0.125", -13, -1250},
        {"-1234.5649", -123456, -12345649},
        {"2.5E-3", 0, 25},
        {"1E3", 100000, 10000000},
        {"  17 ", 1700, 170000},
        {"92233720368547758.07", 9223372036854775807LL, 0},
    };
    DataPacket p = table({{"V", "fixed"}}, {});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        p.append();
        p.setField("V", QString::fromLatin1(c.text));
        p.post();
        EXPECT_EQ(p.field("V").asCents(), c.cents);
        // A zero decimal marks a case whose ten-thousandths do not fit in 64 bits and are checked
        // after the loop.
        if (c.decimal != 0) {
            EXPECT_EQ(p.field("V").asDecimal(), c.decimal);
        }
    }
    // Past the range of 64-bit ten-thousandths: an error, not a wrapped value.
    EXPECT_TRUE(errorOf([&] { p.field("V").asDecimal(); }).contains("92233720368547758.07"));
}

TEST(DataPacketFields, TextsThatDoNotFitTheirColumnAreErrors)
{
    DataPacket p;
    p.defineColumn("VALOR", "r8");
    p.defineColumn("DIA", "date");
    p.defineColumn("N", "i4");
    p.createTable();
    p.append();
    // "1,5" would silently read as zero through QString::toDouble.
    EXPECT_EQ(errorOf([&] { p.setField("VALOR", "1,5"); }),
              "Valor \"1,5\" inválido para o campo \"VALOR\" na tabela.");
    // An impossible date and a fractional text for an i4 column are both rejected when set.
    EXPECT_FALSE(errorOf([&] { p.setField("DIA", "31/02/2012"); }).isEmpty());
    EXPECT_FALSE(errorOf([&] { p.setField("N", "1.5"); }).isEmpty());
    // A dd/MM/yyyy text is accepted for a date column and is stored as yyyyMMdd.
    p.setField("DIA", "31/01/2012");
    // A double set on an i4 column is rounded, so 2.5 is stored as "3".
    p.setField("N", 2.5);
    // -12345 cents is stored as the text "-123.45".
    p.setCents("VALOR", -12345);
    p.post();
    EXPECT_EQ(p.field("DIA").text(), "20120131");
    EXPECT_EQ(p.field("N").text(), "3");
    EXPECT_EQ(p.field("VALOR").text(), "-123.45");

    TempDir dir;
    dir.write("v.xml", "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"VALOR\" fieldtype=\"r8\"/>"
                       "</FIELDS></METADATA><ROWDATA><ROW VALOR=\"1,5\"/></ROWDATA></DATAPACKET>");
    // load() accepts the bad value. The error comes only when the field is read, and it names the
    // value and the file.
    p.load(dir.file("v.xml"));
    const QString message = errorOf([&] { p.field("VALOR").asFloat(); });
    EXPECT_TRUE(message.contains("\"1,5\"") && message.contains(dir.file("v.xml"))) << qPrintable(message);
}

TEST(DataPacketEditing, ChangeCountFollowsAppendEditDeleteAndCancel)
{
    DataPacket p = table({{"COD", "i4"}, {"NOME", "string"}}, {{"1", "um"}, {"2", "dois"}});
    EXPECT_EQ(p.changeCount(), 0);
    EXPECT_EQ(p.state(), DataPacket::State::Browse);

    // setField needs the Insert or Edit state and throws in Browse.
    EXPECT_FALSE(errorOf([&] { p.setField("NOME", "x"); }).isEmpty()); // not editing

    p.append();
    p.setField("COD", 3);
    EXPECT_EQ(p.field("COD").asInteger(), 3); // reads see the row being edited
    p.cancel();
    EXPECT_EQ(p.changeCount(), 0);
    EXPECT_EQ(p.recordCount(), 2);

    // The edits below work on the first row, COD 1, whose values when read were 1 and "um".
    p.first();
    p.edit();
    p.setField("NOME", "UM");
    p.cancel();
    EXPECT_EQ(p.field("NOME").asString(), "um");
    EXPECT_EQ(p.changeCount(), 0);

    p.edit();
    p.post(); // nothing changed
    EXPECT_EQ(p.changeCount(), 0);

    p.edit();
    p.setField("NOME", "UM");
    p.post();
    EXPECT_EQ(p.changeCount(), 1);
    p.edit();
    p.setField("NOME", "Um");
    p.next(); // moving posts the pending edit
    EXPECT_EQ(p.changeCount(), 1);

    p.append();
    p.setField("COD", 3);
    p.post();
    EXPECT_EQ(p.changeCount(), 2);
    p.edit();
    p.setField("NOME", "tres");
    p.post();
    // An edit of a row inserted since the last merge stays part of its single Inserted entry.
    EXPECT_EQ(p.changeCount(), 2);
    p.deleteRow(); // an inserted row deleted again leaves nothing to apply
    EXPECT_EQ(p.changeCount(), 1);

    ASSERT_TRUE(p.locate("COD", 1));
    // COD 1 was already counted as modified, so deleting it turns that entry into a deletion
    // without adding one. Deleting COD 2 then brings the count to 2.
    p.deleteRow();
    ASSERT_TRUE(p.locate("COD", 2));
    p.deleteRow();
    EXPECT_EQ(p.changeCount(), 2);
    EXPECT_EQ(p.recordCount(), 0);

    const QList<RowChange> log = p.changes();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].kind, ChangeKind::Deleted);
    // The values it had when read, not those of its later edits.
    EXPECT_EQ(log[0].original, QList<QVariant>({qint64(1), "um"}));
    EXPECT_TRUE(log[0].current.isEmpty());
    EXPECT_EQ(log[1].kind, ChangeKind::Deleted);
    EXPECT_EQ(log[1].original, QList<QVariant>({qint64(2), "dois"}));

    // cancelUpdates undoes everything since the last merge, bringing back both deleted rows with
    // their original names.
    p.cancelUpdates();
    EXPECT_EQ(p.changeCount(), 0);
    EXPECT_EQ(column(p, "NOME"), QStringList({"um", "dois"}));
}

TEST(DataPacketEditing, TheLogKeepsOriginalsUntilMerged)
{
    DataPacket p = table({{"COD", "i4"}, {"VALOR", "fixed"}}, {{"1", "10.50"}, {"2", "20"}});
    p.last();
    p.edit();
    // 2500 cents changes "20" before the second edit sets "30". Both edits of this row collapse
    // into one Modified entry.
    p.setCents("VALOR", 2500);
    p.post();
    p.edit();
    p.setField("VALOR", "30");
    p.post();
    p.append();
    p.setField("COD", 3);
    p.post();
    p.edit();
    // 12345 ten-thousandths is stored as "1.2345".
    p.setDecimal("VALOR", 12345);
    p.post();

    const QList<RowChange> log = p.changes();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].kind, ChangeKind::Modified);
    EXPECT_EQ(log[0].original, QList<QVariant>({qint64(2), "20"}));
    EXPECT_EQ(log[0].current, QList<QVariant>({qint64(2), "30"}));
    EXPECT_EQ(log[1].kind, ChangeKind::Inserted);
    EXPECT_TRUE(log[1].original.isEmpty());
    EXPECT_EQ(log[1].current, QList<QVariant>({qint64(3), "1.2345"}));

    p.mergeChangeLog();
    EXPECT_EQ(p.changeCount(), 0);
    EXPECT_TRUE(p.changes().isEmpty());
    // The merge keeps the rows as edited and the cursor on the same row.
    EXPECT_EQ(p.field("COD").asInteger(), 3); // the current row survives the merge
    p.cancelUpdates();
    // After the merge there is nothing left to cancel. The stored texts come back as written,
    // including the trailing zero of "10.50".
    EXPECT_EQ(column(p, "VALOR"), QStringList({"10.50", "30", "1.2345"}));
}

TEST(DataPacketEditing, RequiredColumnsMustHaveAValue)
{
    TempDir dir;
    DataPacket p;
    p.load(dir.write("r.xml", "<DATAPACKET><METADATA><FIELDS>"
                              "<FIELD attrname=\"COD\" fieldtype=\"i4\" required=\"true\"/>"
                              "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"10\"/>"
                              "</FIELDS></METADATA><ROWDATA/></DATAPACKET>"));
    p.append();
    p.setField("NOME", "x");
    // Only the table's own COD column is marked required by the file. post throws naming the
    // column and the file.
    EXPECT_EQ(errorOf([&] { p.post(); }),
              "O campo \"COD\" deve ter um valor no arquivo " + dir.file("r.xml") + ".");
    EXPECT_EQ(p.state(), DataPacket::State::Insert); // still editing, nothing lost
    p.setField("COD", 1);
    p.post();
    EXPECT_EQ(p.recordCount(), 1);
    // The loaded file had no logged changes, so the one insert is the only entry.
    EXPECT_EQ(p.changeCount(), 1);
}
