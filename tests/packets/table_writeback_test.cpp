/*
 * Checks how applyChangeLog turns a DataPacket's change log into INSERT, UPDATE and DELETE
 * statements sent to a WritebackTarget. RecordingTarget captures each statement with its bound
 * values and can be scripted to throw or to report a chosen number of touched rows. readTable
 * builds a two-row packet and merges its log so the rows count as already stored. Each test then
 * edits, appends or deletes rows and compares the SQL text, the parameter order, the returned
 * count and the WritebackRefused raised when a row is refused or not matched.
 */
#include "packets/table_writeback.h"

#include "packets/data_packet.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace tcern;

namespace {

// Records the statements and answers with a scripted number of touched
// rows (1 unless told), or refuses the statement at a given position.
struct RecordingTarget : WritebackTarget {
    struct Call {
        QString sql;
        QList<QVariant> values;
    };
    QList<Call> calls;
    QList<qint64> touched;
    int refuseAt = -1;

    qint64 execute(const QString &sql, const QList<QVariant> &values) override
    {
        // The check runs before the statement is recorded, so refuseAt = 1 throws on the second
        // statement and leaves one recorded call; the default -1 never matches a size.
        if (calls.size() == refuseAt)
            throw Error(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint"));
        calls.append({sql, values});
        // Scripted counts are used once each in order, so touched = {1, 0} makes the second
        // statement report no row; once the queue is empty every statement reports one row.
        return touched.isEmpty() ? 1 : touched.takeFirst();
    }
};

// T(K string, N integer, V float, D date) with two rows read from the
// database: ("a", 1, 1.5, 2012-05-01) and ("b", null, 2.5, null).
DataPacket readTable()
{
    DataPacket t;
    t.defineColumn(QStringLiteral("K"), QStringLiteral("string"), 10);
    t.defineColumn(QStringLiteral("N"), QStringLiteral("i4"));
    t.defineColumn(QStringLiteral("V"), QStringLiteral("r8"));
    t.defineColumn(QStringLiteral("D"), QStringLiteral("date"));
    t.createTable();
    t.append();
    t.setField(QStringLiteral("K"), QStringLiteral("a"));
    t.setField(QStringLiteral("N"), 1);
    t.setField(QStringLiteral("V"), 1.5);
    t.setField(QStringLiteral("D"), QDate(2012, 5, 1));
    t.post();
    t.append();
    t.setField(QStringLiteral("K"), QStringLiteral("b"));
    t.setField(QStringLiteral("V"), 2.5);
    t.post();
    // Without the merge both rows would still be pending appends, and the first applyChangeLog in
    // the tests would send two INSERTs instead of returning 0.
    t.mergeChangeLog();
    return t;
}

} // namespace

TEST(TableWriteback, AppendedRowsInsertTheirValuesAndNothingForUnchangedRows)
{
    DataPacket t = readTable();
    RecordingTarget target;
    EXPECT_EQ(applyChangeLog(t, QStringLiteral("T"), target), 0);

    t.append();
    t.setField(QStringLiteral("K"), QStringLiteral("c"));
    // The cents value 123456 reaches the target as the double 1234.56, as the expected values
    // below show.
    t.setCents(QStringLiteral("V"), 123456);
    t.post();
    t.first();
    t.edit(); // edited to the same value: nothing to send
    t.setField(QStringLiteral("N"), 1);
    t.post();
    EXPECT_EQ(applyChangeLog(t, QStringLiteral("T"), target), 1);
    ASSERT_EQ(target.calls.size(), 1);
    // N and D were never set on the new row, so only K and V are listed and bound.
    EXPECT_EQ(target.calls[0].sql, QStringLiteral("INSERT INTO T (K, V) VALUES (?, ?)"));
    EXPECT_EQ(target.calls[0].values, QList<QVariant>({QStringLiteral("c"), 1234.56}));
    EXPECT_EQ(t.changeCount(), 1) << "the caller merges the log";
}

TEST(TableWriteback, EditedAndDeletedRowsAreFoundByKeyOrByEveryOriginalValue)
{
    struct Case {
        QStringList keys;
        QString update;
        QList<QVariant> updateValues;
        QString remove;
        QList<QVariant> removeValues;
    };
    // With no key columns, the WHERE clause repeats every original value and uses IS NULL for the
    // nulls of row "b". With the key "k", which matches column K although the case differs, only
    // the key is compared.
    const Case cases[] = {
        {{},
         QStringLiteral("UPDATE T SET N = ?, V = ? WHERE K = ? AND N IS NULL AND V = ? AND D IS NULL"),
         {qint64(7), 3.25, QStringLiteral("b"), 2.5},
         QStringLiteral("DELETE FROM T WHERE K = ? AND N = ? AND V = ? AND D = ?"),
         {QStringLiteral("a"), qint64(1), 1.5, QDate(2012, 5, 1)}},
        {{QStringLiteral("k")},
         QStringLiteral("UPDATE T SET N = ?, V = ? WHERE K = ?"),
         {qint64(7), 3.25, QStringLiteral("b")},
         QStringLiteral("DELETE FROM T WHERE K = ?"),
         {QStringLiteral("a")}},
    };
    for (const Case &c : cases) {
        DataPacket t = readTable();
        t.last();
        t.edit();
        t.setField(QStringLiteral("N"), 7);
        t.setField(QStringLiteral("V"), 3.25);
        t.post();
        t.first();
        t.deleteRow();
        RecordingTarget target;
        WritebackOptions options;
        options.keyColumns = c.keys;
        EXPECT_EQ(applyChangeLog(t, QStringLiteral("T"), target, options), 2);
        ASSERT_EQ(target.calls.size(), 2);
        EXPECT_EQ(target.calls[0].sql, c.update);
        // The integer set on N is bound as qint64(7).
        EXPECT_EQ(target.calls[0].values, c.updateValues);
        EXPECT_EQ(target.calls[1].sql, c.remove);
        EXPECT_EQ(target.calls[1].values, c.removeValues);
    }
}

TEST(TableWriteback, ARefusedOrVanishedRowStopsTheWriteBackAndNamesTheRow)
{
    struct Case {
        const char *name;
        int refuseAt;
        QList<qint64> touched;
        bool refused;
        int index;
    };
    // The changes are the edit of "a" (index 0), the edit of "b" (index 1) and the insert of "z".
    // A refused statement, a count of 0 or a count of 2 stops at that change. A count of -1 is
    // accepted, so all three statements are sent.
    const Case cases[] = {
        {"refused by the database", 1, {}, true, 1},
        {"row no longer there", -1, {1, 0}, true, 1},
        {"key matches two rows", -1, {2}, true, 0},
        {"count unknown", -1, {-1, -1, -1}, false, 0},
    };
    for (const Case &c : cases) {
        DataPacket t = readTable();
        t.first();
        t.edit();
        t.setField(QStringLiteral("N"), 2);
        t.post();
        t.last();
        t.edit();
        t.setField(QStringLiteral("N"), 3);
        t.post();
        t.append();
        t.setField(QStringLiteral("K"), QStringLiteral("z"));
        t.post();
        RecordingTarget target;
        target.refuseAt = c.refuseAt;
        target.touched = c.touched;
        try {
            applyChangeLog(t, QStringLiteral("T"), target);
            EXPECT_FALSE(c.refused) << c.name;
            EXPECT_EQ(target.calls.size(), 3) << c.name;
        } catch (const WritebackRefused &e) {
            EXPECT_TRUE(c.refused) << c.name;
            EXPECT_EQ(e.index(), c.index) << c.name;
            // current.at(0) is the K value of the refused row, which identifies which of the two
            // edited rows the error names.
            EXPECT_EQ(e.change().current.at(0), c.index == 0 ? QStringLiteral("a") : QStringLiteral("b"))
                << c.name;
            if (c.refuseAt >= 0) {
                // The text thrown by the target is carried into the WritebackRefused message.
                EXPECT_TRUE(e.message().contains(QStringLiteral("UNIQUE KEY"))) << c.name;
            }
        }
    }
}
