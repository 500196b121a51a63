#pragma once

// Applying the change log of an in-memory table to the database table its
// rows were read from: appended rows become INSERTs, edited rows UPDATEs of
// the row they came from, deleted rows DELETEs. Every value goes to the
// database as a bound parameter. The database itself is reached through a
// small interface, so the same write-back serves the SIAI link and the
// accounting database.

#include "base/error.h"
#include "packets/data_packet.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tcern {

// One database as the write-back sees it.
class WritebackTarget {
public:
    virtual ~WritebackTarget() = default;

    // Runs one statement with '?' markers and the values in marker order (a
    // null QVariant is SQL null). Returns the number of rows it touched, or
    // -1 when the database does not tell. A statement the database refuses
    // throws tcern::Error carrying the database's own text.
    virtual qint64 execute(const QString &sql, const QList<QVariant> &values) = 0;
};

// A row that the database refused, or whose original no longer exists.
// message() is the database's text (or ours for a vanished row); the row
// is there so that the caller can name it.
class WritebackRefused : public Error {
public:
    WritebackRefused(const QString &message, RowChange change, int index)
        : Error(message), change_(std::move(change)), index_(index)
    {
    }
    const RowChange &change() const { return change_; }
    // Position of the row in DataPacket::changes().
    int index() const { return index_; }

private:
    RowChange change_;
    int index_;
};

struct WritebackOptions {
    // Columns that identify a row. Empty: a row is found by every original
    // value (a null original matches IS NULL).
    QStringList keyColumns;
};

// The statement texts, exposed for tests and for targets that prepare once.
QString insertStatement(const QString &table, const QStringList &columns);
QString updateStatement(const QString &table, const QStringList &setColumns, const QStringList &whereColumns,
                        const QList<bool> &whereNull);
QString deleteStatement(const QString &table, const QStringList &whereColumns, const QList<bool> &whereNull);

// Sends every change of the table's log to `table`, in the order the rows
// were first changed, and stops at the first refusal (WritebackRefused).
// An inserted row writes its non-null columns, so the database's defaults
// apply to the others; an edited row sets only the columns that changed
// and is skipped when none did. An UPDATE or DELETE that touches no row,
// or more than one, is refused: the row was changed behind our back, or the
// key does not identify it. The log is left as it was; the caller merges
// it once the database has accepted everything (DataPacket::mergeChangeLog).
// Returns the number of statements run.
int applyChangeLog(const DataPacket &data, const QString &table, WritebackTarget &target,
                   const WritebackOptions &options = {});

} // namespace tcern
