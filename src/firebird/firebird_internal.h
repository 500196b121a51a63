#pragma once

// Shared between the pieces of the Firebird access layer; not for use
// outside it.

#include "firebird/firebird.h"

#include <firebird/Interface.h>

#include <QByteArray>

#include <vector>

namespace tcern::fb::detail {

// One loaded client library: the one this program links, or one named by
// the configuration.
struct Client {
    Firebird::IMaster *master = nullptr;
    Firebird::IUtil *util = nullptr;
    Firebird::IProvider *provider = nullptr;
};

Client &linkedClient();
// Loads the library once per name and keeps it loaded. Throws DriverMissing.
Client &loadClient(const QString &library);

// The engine's messages come back in the connection character set
// (WIN1252); a server may still send UTF-8.
QString decodeEngineText(const QByteArray &bytes);

DatabaseError makeError(const Client &client, const Firebird::IStatus *status);

// A status wrapper for one call, disposed afterwards.
class Status {
public:
    explicit Status(const Client &client) : wrapper_(client.master->getStatus()) { }
    ~Status() { wrapper_.dispose(); }
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;
    Firebird::ThrowStatusWrapper *get() { return &wrapper_; }

private:
    Firebird::ThrowStatusWrapper wrapper_;
};

// Runs f(ThrowStatusWrapper*) and turns the engine's exception into
// DatabaseError.
template <class F> decltype(auto) guarded(const Client &client, F &&f)
{
    Status status(client);
    try {
        return f(status.get());
    } catch (const Firebird::FbException &e) {
        throw makeError(client, e.getStatus());
    }
}

struct TransactionData;
struct StatementData;
struct CursorData;

struct Connection {
    Client *client = nullptr;
    Firebird::IAttachment *att = nullptr;
    QString path;
    // Started on first use by statements that run without a transaction;
    // the cycle with TransactionData::conn is broken by shutdown().
    std::shared_ptr<TransactionData> defaultTx;

    // Everything still holding an engine interface of this attachment, so
    // that closing can release them before the attachment goes away.
    std::vector<TransactionData *> transactions;
    std::vector<StatementData *> statements;
    std::vector<CursorData *> cursors;

    bool isOpen() const { return att != nullptr; }
    void requireOpen() const;
    // Commits the default transaction, rolls back the others, frees
    // statements and cursors, detaches. Never throws.
    void shutdown();

    Firebird::ITransaction *begin();
    std::shared_ptr<TransactionData> startTransaction(const std::shared_ptr<Connection> &self);
    TransactionData &defaultTransaction(const std::shared_ptr<Connection> &self);
};

struct TransactionData {
    explicit TransactionData(std::shared_ptr<Connection> c);
    ~TransactionData();
    std::shared_ptr<Connection> conn;
    Firebird::ITransaction *tra = nullptr;

    void requireActive() const;
    void commit();
    void commitRetaining();
    void rollback();
    // Drops the interface without talking to the engine.
    void abandon();
};

struct Column {
    QString name; // unique: repeated aliases get "_1", "_2"...
    unsigned type = 0;
    int subType = 0;
    unsigned length = 0;
    int scale = 0; // the engine's: negative for decimals
    unsigned charSet = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

struct Parameter {
    enum Kind { Null, Text, Int64, Double, Date, Timestamp } kind = Null;
    QByteArray text;
    qint64 integer = 0;
    int scale = 0; // decimal digits for Int64
    double real = 0;
    int date = 0;      // ISC_DATE
    unsigned time = 0; // ISC_TIME
};

struct StatementData {
    explicit StatementData(std::shared_ptr<Connection> c);
    ~StatementData();
    std::shared_ptr<Connection> conn;
    Firebird::IStatement *stmt = nullptr;
    Firebird::IMessageMetadata *inMeta = nullptr;  // as prepared
    Firebird::IMessageMetadata *outMeta = nullptr; // coerced to readable types
    unsigned outLength = 0;
    std::vector<Column> columns;
    std::vector<Parameter> params;
    CursorData *openCursor = nullptr;

    void release();
    void prepare(const QString &sql);
    // Builds the input message from the bound values; returns metadata the
    // caller must release (null when there are no parameters).
    Firebird::IMessageMetadata *inputMessage(std::vector<unsigned char> &buffer) const;
    void execute(TransactionData &tx);
};

struct CursorData {
    CursorData(std::shared_ptr<StatementData> s, std::shared_ptr<TransactionData> t);
    ~CursorData();
    std::shared_ptr<StatementData> stmt;
    std::shared_ptr<TransactionData> tx;
    Firebird::IResultSet *rs = nullptr;
    std::vector<unsigned char> row;
    bool onRow = false;
    // Closed by a reopen of its statement or by the database closing, not
    // by reaching its end: reading on would silently lose rows.
    bool superseded = false;

    void close();
};

} // namespace tcern::fb::detail
