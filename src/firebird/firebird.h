#pragma once

// A thin layer over Firebird's object-oriented client API (firebird/Interface.h).
//
// Why not Qt's QIBASE driver: it forces a UTF8 connection, moves NUMERIC
// through double and silently stores "1,5" as 0.00. Here NUMERIC values stay
// scaled 64-bit integers, the connection speaks WIN1252 (right for WIN1252
// databases and for legacy NONE ones) and transactions are explicit.
//
// A path without a "host:" prefix is opened by the embedded engine in this
// process (Firebird 3 then holds the file exclusively); "host:path" goes to
// a server.

#include "base/error.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

namespace tcern::fb {

// The engine's status vector as its client formats it, e.g.
//   violation of FOREIGN KEY constraint "FK_DESPES_1" on table "DESPES"
//   -Foreign key reference target does not exist
// (lines after the first start with '-', joined by '\n').
class DatabaseError : public tcern::Error {
public:
    explicit DatabaseError(const QString &message, int sqlCode = 0, long gdsCode = 0)
        : tcern::Error(message), sqlCode_(sqlCode), gdsCode_(gdsCode)
    {
    }
    int sqlCode() const noexcept { return sqlCode_; }
    // The first error code of the vector (isc_... in iberror.h), 0 when none.
    long gdsCode() const noexcept { return gdsCode_; }

private:
    int sqlCode_;
    long gdsCode_;
};

// The client library, or the engine it needs for a local database, cannot be
// loaded. The connection layer turns this into the missing-driver message.
class DriverMissing : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

struct Credentials {
    QString user;
    QString password;
};

// ISC_USER and ISC_PASSWORD, Firebird's own variables; SYSDBA / masterkey
// when unset or empty.
Credentials defaultCredentials();

// An exact decimal: value / 10^scale, scale = number of decimal digits (>= 0).
// 12345678901234.56 is {1234567890123456, 2}.
struct Decimal {
    qint64 value = 0;
    int scale = 0;

    // Amount in cents. Exact: throws DatabaseError when the value has more
    // than two significant decimals or does not fit.
    qint64 toCents() const;
    // Amount in cents, rounded half away from zero when scale > 2.
    qint64 toCentsRounded() const;
    // "-0.05", "12345678901234.56", "7" (scale digits kept, '.' separator).
    QString toString() const;
    // Parses "-12.50" / "12" exactly (no exponent, '.' separator); throws
    // DatabaseError on anything else.
    static Decimal parse(const QString &text);
    static Decimal fromCents(qint64 cents) { return {cents, 2}; }

    bool operator==(const Decimal &other) const;
};

class Transaction;
class Statement;
class Cursor;

namespace detail {
struct Connection;
struct TransactionData;
struct StatementData;
struct CursorData;
} // namespace detail

// One attachment. Move-only; closes on destruction.
class Database {
public:
    Database();
    ~Database();
    Database(Database &&) noexcept;
    Database &operator=(Database &&) noexcept;
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // clientLibrary empty: the fbclient this program is linked with;
    // otherwise the path or name of a client library to load (and keep
    // loaded) for this attachment. Throws DriverMissing when that library or
    // the local engine cannot be loaded, DatabaseError otherwise.
    static Database attach(const QString &path, const QString &user, const QString &password,
                           const QString &clientLibrary = {});
    static Database attach(const QString &path, const Credentials &credentials = defaultCredentials())
    {
        return attach(path, credentials.user, credentials.password);
    }

    // Creates a new database file (default character set WIN1252, dialect 3)
    // and returns it attached.
    static Database create(const QString &path, const QString &user, const QString &password,
                           int pageSize = 8192);
    static Database create(const QString &path, const Credentials &credentials = defaultCredentials(),
                           int pageSize = 8192)
    {
        return create(path, credentials.user, credentials.password, pageSize);
    }

    bool isOpen() const;
    // Path as given to attach/create.
    QString path() const;
    // Commits the default transaction, then detaches. Safe when closed.
    void close();

    // Runs DDL or DML text once. Without a transaction it runs in a
    // transaction of its own that is committed at once.
    void executeImmediate(const QString &sql);
    void executeImmediate(const QString &sql, Transaction &tx);

    // Prepares once; execute many times.
    Statement prepare(const QString &sql);

    // Convenience for SQL built as text: prepare, open and return the cursor
    // (the cursor keeps its statement alive). Without a transaction it reads
    // in the default transaction.
    Cursor query(const QString &sql);
    Cursor query(const QString &sql, Transaction &tx);

    // Read-committed (record_version, wait) read-write transaction started
    // on first use and kept open; statements executed without an explicit
    // transaction commit it with commitRetaining (autocommit), so open
    // cursors survive.
    Transaction &defaultTransaction();

    // Read-committed, record_version, wait, read-write.
    Transaction startTransaction();

private:
    friend class Transaction;
    friend class Statement;
    std::shared_ptr<detail::Connection> conn_;
    std::unique_ptr<Transaction> default_;
};

// Move-only; rolled back on destruction when neither committed nor rolled back.
class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(Transaction &&) noexcept;
    Transaction &operator=(Transaction &&) noexcept;
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isActive() const;
    void commit();
    void rollback();
    // Commits and keeps the transaction (and its cursors) open.
    void commitRetaining();

private:
    friend class Database;
    friend class Statement;
    friend class Cursor;
    std::shared_ptr<detail::TransactionData> data_;
};

// A prepared statement with positional '?' parameters, indexed from 0.
// Parameters keep their values between executions until set again.
// Move-only.
class Statement {
public:
    Statement();
    ~Statement();
    Statement(Statement &&) noexcept;
    Statement &operator=(Statement &&) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    int parameterCount() const;

    // Text goes to the engine as WIN1252 (characters outside it become '?').
    void setText(int index, const QString &value);
    void setInt64(int index, qint64 value);
    void setDecimal(int index, const Decimal &value);
    void setCents(int index, qint64 cents) { setDecimal(index, Decimal::fromCents(cents)); }
    void setDouble(int index, double value);
    void setDate(int index, const QDate &value);         // invalid date = null
    void setDateTime(int index, const QDateTime &value); // invalid = null; local wall time
    void setNull(int index);
    void clearParameters(); // all null

    // For statements that return no rows (INSERT, UPDATE, DELETE, DDL,
    // EXECUTE PROCEDURE without output). Without a transaction: the
    // database's default transaction, committed retaining afterwards.
    void execute();
    void execute(Transaction &tx);

    // Opens a forward-only cursor; the cursor keeps this statement prepared.
    // Without a transaction: the database's default transaction.
    Cursor openCursor();
    Cursor openCursor(Transaction &tx);

private:
    friend class Database;
    std::shared_ptr<detail::StatementData> data_;
};

// Forward-only result rows. Call next() before reading the first row.
// Columns by index (from 0) or by name (alias or field name, any letter
// case). Reading a null gives empty text, zero or an invalid date.
// Throws DatabaseError for an unknown column name or a value the getter
// cannot give exactly.
class Cursor {
public:
    Cursor();
    ~Cursor();
    Cursor(Cursor &&) noexcept;
    Cursor &operator=(Cursor &&) noexcept;
    Cursor(const Cursor &) = delete;
    Cursor &operator=(const Cursor &) = delete;

    bool next();
    void close();
    bool isOpen() const;

    int columnCount() const;
    QString columnName(int index) const;        // alias as the engine reports it
    int columnIndex(const QString &name) const; // -1 when absent
    bool hasColumn(const QString &name) const { return columnIndex(name) >= 0; }

    bool isNull(int index) const;
    bool isNull(const QString &name) const { return isNull(indexOf(name)); }

    // Text as the engine returns it: CHAR columns come blank-padded. Other
    // types become text too: integers and NUMERIC as Decimal::toString,
    // DATE "dd/MM/yyyy", TIMESTAMP "dd/MM/yyyy hh:mm:ss", TIME "hh:mm:ss",
    // text blobs in full.
    QString asString(int index) const;
    QString asString(const QString &name) const { return asString(indexOf(name)); }
    // asString without trailing blanks.
    QString asTrimmed(int index) const;
    QString asTrimmed(const QString &name) const { return asTrimmed(indexOf(name)); }

    // Integer and NUMERIC columns with no fraction (throws on a fraction).
    qint64 asInt64(int index) const;
    qint64 asInt64(const QString &name) const { return asInt64(indexOf(name)); }
    int asInt(int index) const;
    int asInt(const QString &name) const { return asInt(indexOf(name)); }

    // Integer and NUMERIC columns, exactly; text columns are parsed with
    // Decimal::parse.
    Decimal asDecimal(int index) const;
    Decimal asDecimal(const QString &name) const { return asDecimal(indexOf(name)); }
    // Cents, exact (see Decimal::toCents).
    qint64 asCents(int index) const;
    qint64 asCents(const QString &name) const { return asCents(indexOf(name)); }
    // Cents, half away from zero beyond two decimals.
    qint64 asCentsRounded(int index) const;
    qint64 asCentsRounded(const QString &name) const { return asCentsRounded(indexOf(name)); }

    // Any numeric column as double (for ratios and percentages only).
    double asDouble(int index) const;
    double asDouble(const QString &name) const { return asDouble(indexOf(name)); }

    QDate asDate(int index) const; // DATE or the date of a TIMESTAMP
    QDate asDate(const QString &name) const { return asDate(indexOf(name)); }
    QDateTime asDateTime(int index) const; // TIMESTAMP or DATE at midnight, local time
    QDateTime asDateTime(const QString &name) const { return asDateTime(indexOf(name)); }

private:
    friend class Statement;
    friend class Database;
    int indexOf(const QString &name) const; // throws when absent
    std::unique_ptr<detail::CursorData> data_;
};

} // namespace tcern::fb
