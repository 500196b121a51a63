#pragma once

// The link to the SIAI database, through Qt SQL's ODBC driver. The court's
// program keeps SIAI in an Access file; any other file is taken for a
// SQLite file with the SIAI tables (the stand-in of development, tests and
// the demo). Statements are finished as soon as they have run, so the link
// can always be closed.

#include "packets/table_writeback.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace tcern {

class DataPacket;

class SiaiLink : public WritebackTarget {
public:
    SiaiLink();
    ~SiaiLink() override;
    SiaiLink(const SiaiLink &) = delete;
    SiaiLink &operator=(const SiaiLink &) = delete;

    // The ODBC connection text for a SIAI file: the Access driver for .mdb
    // and .accdb, the SQLite ODBC driver otherwise.
    static QString connectionString(const QString &path);

    // Closes the link when open, then opens it on the file. A file that
    // cannot be opened raises an Error naming it, with the driver's text.
    void ConectarSiai(const QString &path);
    bool isOpen() const;
    // Rolls back a transaction left open, then closes. Safe when closed.
    void close();

    // Runs a SELECT and holds its rows in `table`: columns as the database
    // describes them, rows unchanged (empty change log), on the first row.
    void query(DataPacket &table, const QString &sql, const QList<QVariant> &values = {});
    // True when the SELECT returns at least one row.
    bool hasRows(const QString &sql, const QList<QVariant> &values = {});

    qint64 execute(const QString &sql, const QList<QVariant> &values = {}) override;

    // Applies the table's change log to `tableName` and merges it once every
    // change went through. A refusal raises WritebackRefused and leaves the
    // log as it was.
    void writeBack(DataPacket &table, const QString &tableName, const WritebackOptions &options = {});

    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return inTransaction_; }

private:
    QString connection_;
    bool inTransaction_ = false;
};

} // namespace tcern
