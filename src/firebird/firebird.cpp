/*
 * Wraps the Firebird object interface in value types. Database owns a shared Connection that lists
 * its transactions, statements and cursors by raw pointer, so closing the database can end each
 * one before detaching. Transaction holds a shared TransactionData, which rolls back on
 * destruction if it is still active. Client interfaces come from the linked library, or from a
 * named library that is loaded once and cached. Decimal stores a scaled 64-bit integer with
 * checked conversion to cents, to text and back. Engine failures become DatabaseError, and an open
 * failure that points to an incomplete client becomes DriverMissing.
 */
#include "firebird/firebird.h"

#include "base/windows1252.h"
#include "firebird/firebird_internal.h"

#include <ibase.h>
#include <iberror.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QMap>
#include <QStringDecoder>

#include <algorithm>
#include <limits>

namespace tcern::fb {

using namespace Firebird;

namespace {

// Holds the powers of ten up to 10^18, the largest that fits a qint64, indexed by exponent. This
// bound is why scales are limited to 0..18.
constexpr qint64 kPow10[] = {1LL,
                             10LL,
                             100LL,
                             1000LL,
                             10000LL,
                             100000LL,
                             1000000LL,
                             10000000LL,
                             100000000LL,
                             1000000000LL,
                             10000000000LL,
                             100000000000LL,
                             1000000000000LL,
                             10000000000000LL,
                             100000000000000LL,
                             1000000000000000LL,
                             10000000000000000LL,
                             100000000000000000LL,
                             1000000000000000000LL};

void requireScale(int scale)
{
    // Keeps every kPow10 index below in range: 2 - scale stays within 0..2 and scale - 2 within
    // 1..16.
    if (scale < 0 || scale > 18)
        throw DatabaseError(QStringLiteral("Escala decimal inválida: %1").arg(scale));
}

[[noreturn]] void overflow(const Decimal &d)
{
    throw DatabaseError(QStringLiteral("Valor fora do limite: %1").arg(d.toString()));
}

// Firebird 3 opens its lock files under /tmp/firebird. When another user
// created that folder, this process cannot use it: give it one of its own.
void prepareLockFolder()
{
#ifndef _WIN32
    // A lock folder already chosen in the environment is left as it is.
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return;
    const QFileInfo shared(QStringLiteral("/tmp/firebird"));
    // Nothing is changed when the shared folder is absent or writable.
    if (!shared.exists() || shared.isWritable())
        return;
    // The folder name carries USER, giving each account its own folder, named as the temp path
    // followed by /firebird- and the user name.
    const QString own = QDir::tempPath() + QStringLiteral("/firebird-") + qEnvironmentVariable("USER");
    QDir().mkpath(own);
    // The variable has to be in place before the client interface is fetched, so both client
    // loaders call this first.
    qputenv("FIREBIRD_LOCK", QFile::encodeName(own));
#endif
}

bool hasRemotePrefix(const QString &path)
{
    // "host:path" or "host/port:path"; a drive letter ("C:\...") is local.
    const qsizetype colon = path.indexOf(QLatin1Char(':'));
    // colon > 1 means at least two characters come before the first colon. So "srv:/db.fdb" (colon
    // at 3) is remote, "C:\db.fdb" (colon at 1) is local, and a path with no colon (-1) is local.
    return colon > 1;
}

bool vectorHas(const IStatus *status, ISC_STATUS code)
{
    const intptr_t *v = status->getErrors();
    // Walks the status vector cluster by cluster. Each cluster starts with a type tag. A counted C
    // string has a length and a pointer after its tag, so it takes three slots; other arguments
    // take two.
    while (v && *v != isc_arg_end) {
        const intptr_t arg = v[0];
        if (arg == isc_arg_gds && v[1] == code)
            return true;
        if (arg == isc_arg_cstring)
            v += 3;
        else
            v += 2;
    }
    return false;
}

// A local database goes to the embedded engine. When that engine cannot be
// loaded, the dispatcher falls through to the loopback provider and the
// attach fails with a network error; a missing character-set module shows
// as an undefined WIN1252. Both mean an incomplete client installation.
bool engineMissing(const IStatus *status, const QString &path)
{
    // A missing character set counts as a missing engine even for a remote path.
    if (vectorHas(status, isc_charset_not_found))
        return true;
    // For a remote path, network and plugin failures are reported as ordinary errors.
    if (hasRemotePrefix(path))
        return false;
    return vectorHas(status, isc_network_error) || vectorHas(status, isc_unavailable)
           || vectorHas(status, isc_pman_cannot_load_plugin) || vectorHas(status, isc_pman_module_notfound)
           || vectorHas(status, isc_pman_plugin_notfound);
}

QByteArray pathBytes(const QString &path)
{
    // Remote texts are sent as UTF-8; local file names use the platform's file-name encoding.
    return hasRemotePrefix(path) ? path.toUtf8() : QFile::encodeName(path);
}

IXpbBuilder *connectionParameters(const detail::Client &client, ThrowStatusWrapper *st, const QString &user,
                                  const QString &password)
{
    IXpbBuilder *dpb = client.util->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
    // User and password are sent in Windows-1252 to match the WIN1252 connection character set.
    // SQL dialect 3 is fixed for every attachment.
    dpb->insertString(st, isc_dpb_user_name, toWindows1252(user).constData());
    dpb->insertString(st, isc_dpb_password, toWindows1252(password).constData());
    dpb->insertString(st, isc_dpb_lc_ctype, "WIN1252");
    dpb->insertInt(st, isc_dpb_sql_dialect, 3);
    return dpb;
}

template <class Open>
std::shared_ptr<detail::Connection> openWith(detail::Client &client, const QString &path, Open open)
{
    // The status object is bound to the same client whose interfaces perform the open.
    detail::Status status(client);
    auto conn = std::make_shared<detail::Connection>();
    conn->client = &client;
    conn->path = path;
    try {
        conn->att = open(status.get());
    } catch (const FbException &e) {
        // Only failures of the open itself can become DriverMissing, and the engine's message is
        // kept as its text.
        if (engineMissing(e.getStatus(), path))
            throw DriverMissing(detail::makeError(client, e.getStatus()).message());
        throw detail::makeError(client, e.getStatus());
    }
    return conn;
}

} // namespace

// ---------------------------------------------------------------------------
// Decimal

qint64 Decimal::toCents() const
{
    requireScale(scale);
    if (scale <= 2) {
        // Scales 0..2 multiply up: value 125 at scale 1 (12.5) times 10 gives 1250 cents, with
        // overflow checked.
        const qint64 factor = kPow10[2 - scale];
        qint64 result = 0;
        if (__builtin_mul_overflow(value, factor, &result))
            overflow(*this);
        return result;
    }
    // Higher scales divide down and refuse to drop any digit. 12345 at scale 3 leaves remainder 5
    // modulo 10 and throws; 12340 gives 1234.
    const qint64 divisor = kPow10[scale - 2];
    if (value % divisor != 0)
        throw DatabaseError(QStringLiteral("Valor com mais de duas casas decimais: %1").arg(toString()));
    return value / divisor;
}

qint64 Decimal::toCentsRounded() const
{
    requireScale(scale);
    if (scale <= 2)
        return toCents();
    // Rounds half away from zero. 12345 at scale 3 gives quotient 1234, remainder 5 and twice 10
    // >= 10, so 1235; -12345 gives -1235.
    const qint64 divisor = kPow10[scale - 2];
    qint64 quotient = value / divisor;
    const qint64 remainder = value % divisor;
    // |remainder| < divisor <= 10^18, so doubling it cannot overflow.
    const qint64 twice = remainder < 0 ? -2 * remainder : 2 * remainder;
    if (twice >= divisor)
        quotient += value < 0 ? -1 : 1;
    return quotient;
}

QString Decimal::toString() const
{
    requireScale(scale);
    const bool negative = value < 0;
    // Through unsigned so that the smallest qint64 has a magnitude too.
    const quint64 magnitude = negative ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    // With value -5 at scale 3, "5" is padded to "0005" and the point is inserted, giving
    // "-0.005".
    QString digits = QString::number(magnitude);
    if (scale > 0) {
        if (digits.size() <= scale)
            digits = QString(scale + 1 - digits.size(), QLatin1Char('0')) + digits;
        digits.insert(digits.size() - scale, QLatin1Char('.'));
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

Decimal Decimal::parse(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    // At most one sign is accepted. An empty or sign-only text reaches the anyDigit check and
    // throws.
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    int scale = 0;
    bool point = false;
    bool anyDigit = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // A second point falls through to the digit test and is rejected.
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw DatabaseError(QStringLiteral("Valor numérico inválido: \"%1\"").arg(text));
        anyDigit = true;
        if (point)
            ++scale;
        // Each digit is subtracted, so value stays at or below zero, and both steps are
        // overflow-checked. More than 18 fractional digits are refused to keep within kPow10. For
        // example, "-12.5" gives value -125 at scale 1.
        if (scale > 18 || __builtin_mul_overflow(value, qint64(10), &value)
            || __builtin_sub_overflow(value, qint64(c.unicode() - '0'), &value))
            throw DatabaseError(QStringLiteral("Valor numérico fora do limite: \"%1\"").arg(text));
    }
    if (!anyDigit)
        throw DatabaseError(QStringLiteral("Valor numérico inválido: \"%1\"").arg(text));
    // Accumulated as a negative number so that the smallest qint64 parses.
    if (!negative && __builtin_mul_overflow(value, qint64(-1), &value))
        throw DatabaseError(QStringLiteral("Valor numérico fora do limite: \"%1\"").arg(text));
    return {value, scale};
}

bool Decimal::operator==(const Decimal &other) const
{
    // Equality compares the representation, so 1.0 (10 at scale 1) differs from 1 (1 at scale 0).
    return value == other.value && scale == other.scale;
}

// ---------------------------------------------------------------------------
// Errors and clients

Credentials defaultCredentials()
{
    Credentials c;
    c.user = qEnvironmentVariable("ISC_USER");
    c.password = qEnvironmentVariable("ISC_PASSWORD");
    // Empty environment values fall back to built-in defaults.
    if (c.user.isEmpty())
        c.user = QStringLiteral("SYSDBA");
    if (c.password.isEmpty())
        c.password = QStringLiteral("masterkey");
    return c;
}

namespace detail {

QString decodeEngineText(const QByteArray &bytes)
{
    // The decoder is stateless, so a truncated sequence counts as an error instead of waiting for
    // more input. Text that is not valid UTF-8 is read as Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return fromWindows1252(bytes);
}

DatabaseError makeError(const Client &client, const IStatus *status)
{
    char buffer[4096];
    const unsigned length = client.util->formatStatus(buffer, sizeof buffer, const_cast<IStatus *>(status));
    // The copy is capped at the buffer size in case the reported length exceeds it.
    const QString text = decodeEngineText(QByteArray(buffer, std::min<int>(length, sizeof buffer)));
    const intptr_t *v = status->getErrors();
    long gds = 0;
    // gds is the first code only when the vector starts with an engine code; sqlCode is derived
    // from the whole vector.
    if (v && v[0] == isc_arg_gds)
        gds = static_cast<long>(v[1]);
    const int sqlCode = v ? static_cast<int>(isc_sqlcode(reinterpret_cast<const ISC_STATUS *>(v))) : 0;
    return DatabaseError(text, sqlCode, gds);
}

Client &linkedClient()
{
    // The client is initialised once, on first use, with the lock folder prepared before the
    // master interface is fetched.
    static Client client = [] {
        prepareLockFolder();
        Client c;
        c.master = fb_get_master_interface();
        c.util = c.master->getUtilInterface();
        c.provider = c.master->getDispatcher();
        return c;
    }();
    return client;
}

Client &loadClient(const QString &library)
{
    if (library.isEmpty())
        return linkedClient();
    // Loaded libraries stay loaded: the engine keeps threads and handlers
    // that must not lose their code.
    static QMap<QString, Client> loaded;
    // A library already loaded returns its cached interfaces, so each name is resolved only once.
    const auto found = loaded.constFind(library);
    if (found != loaded.constEnd())
        return loaded[library];
    prepareLockFolder();
    auto *lib = new QLibrary(library);
    using GetMaster = IMaster *(*)();
    auto getMaster = reinterpret_cast<GetMaster>(lib->resolve("fb_get_master_interface"));
    if (!getMaster) {
        const QString why = lib->errorString();
        delete lib;
        // A library that fails to load, or lacks the entry point, is reported as a missing driver
        // together with the loader's reason.
        throw DriverMissing(
            QStringLiteral("Biblioteca do Firebird não carregada: %1 (%2)").arg(library, why));
    }
    Client c;
    c.master = getMaster();
    c.util = c.master->getUtilInterface();
    c.provider = c.master->getDispatcher();
    return loaded[library] = c;
}

// ---------------------------------------------------------------------------
// Connection

void Connection::requireOpen() const
{
    if (!att)
        throw DatabaseError(QStringLiteral("Conexão com o banco de dados fechada"));
}

void Connection::shutdown()
{
    // A second shutdown returns here, because att is null after the first.
    if (!att)
        return;
    // The default transaction is committed; the other transactions below are rolled back.
    if (defaultTx && defaultTx->tra) {
        try {
            defaultTx->commit();
        } catch (const DatabaseError &) {
            // Reads only reach here (writes commit as they run); a failing
            // commit leaves nothing to keep.
        }
    }
    defaultTx.reset();
    // The loops walk copies of the lists, so they stay valid if the lists change during the calls.
    for (CursorData *c : std::vector<CursorData *>(cursors)) {
        c->close();
        c->superseded = true;
    }
    for (StatementData *s : std::vector<StatementData *>(statements))
        s->release();
    for (TransactionData *t : std::vector<TransactionData *>(transactions)) {
        if (t->tra) {
            try {
                t->rollback();
            } catch (const DatabaseError &) {
                // A transaction that cannot roll back is released without being ended, so the
                // detach can still go ahead.
                t->abandon();
            }
        }
    }
    Status status(*client);
    try {
        // If the detach fails, the attachment interface is still released, and att is cleared in
        // both cases.
        att->detach(status.get());
    } catch (const FbException &) {
        att->release();
    }
    att = nullptr;
}

ITransaction *Connection::begin()
{
    requireOpen();
    // read committed, record versions, wait on locks, read-write
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                        isc_tpb_rec_version, isc_tpb_wait};
    // Every transaction on the connection, default or explicit, starts with this same parameter
    // block.
    return guarded(*client,
                   [&](ThrowStatusWrapper *st) { return att->startTransaction(st, sizeof tpb, tpb); });
}

std::shared_ptr<TransactionData> Connection::startTransaction(const std::shared_ptr<Connection> &self)
{
    auto tx = std::make_shared<TransactionData>(self);
    tx->tra = begin();
    return tx;
}

TransactionData &Connection::defaultTransaction(const std::shared_ptr<Connection> &self)
{
    requireOpen();
    // The default transaction is created once and restarted in place after a commit or rollback
    // cleared its handle, so its holders keep the same object.
    if (!defaultTx)
        defaultTx = startTransaction(self);
    else if (!defaultTx->tra)
        defaultTx->tra = begin();
    return *defaultTx;
}

// ---------------------------------------------------------------------------
// TransactionData

TransactionData::TransactionData(std::shared_ptr<Connection> c) : conn(std::move(c))
{
    // Registration lets Connection::shutdown reach every live transaction; the destructor removes
    // the entry again.
    conn->transactions.push_back(this);
}

TransactionData::~TransactionData()
{
    // A transaction still active here was never ended. It is rolled back, or released if that
    // fails, and nothing escapes the destructor.
    if (tra) {
        try {
            rollback();
        } catch (const DatabaseError &) {
            abandon();
        }
    }
    std::erase(conn->transactions, this);
}

void TransactionData::requireActive() const
{
    if (!tra)
        throw DatabaseError(QStringLiteral("Transação não está ativa"));
}

void TransactionData::commit()
{
    requireActive();
    guarded(*conn->client, [&](ThrowStatusWrapper *st) { tra->commit(st); });
    // tra is cleared only after a successful commit. A failing commit throws with tra still set,
    // so the destructor rolls it back later.
    tra = nullptr;
}

void TransactionData::commitRetaining()
{
    requireActive();
    // tra stays set, because the same transaction continues after its changes are committed.
    guarded(*conn->client, [&](ThrowStatusWrapper *st) { tra->commitRetaining(st); });
}

void TransactionData::rollback()
{
    requireActive();
    guarded(*conn->client, [&](ThrowStatusWrapper *st) { tra->rollback(st); });
    tra = nullptr;
}

void TransactionData::abandon()
{
    if (tra)
        tra->release();
    tra = nullptr;
}

} // namespace detail

// ---------------------------------------------------------------------------
// Database

Database::Database() = default;
Database::~Database()
{
    close();
}
Database::Database(Database &&) noexcept = default;
Database &Database::operator=(Database &&other) noexcept
{
    if (this != &other) {
        // This side's connection is shut down before the other's is taken over, so the attachment
        // held before is closed and not just dropped.
        close();
        conn_ = std::move(other.conn_);
        default_ = std::move(other.default_);
    }
    return *this;
}

Database Database::attach(const QString &path, const QString &user, const QString &password,
                          const QString &clientLibrary)
{
    detail::Client &client = detail::loadClient(clientLibrary);
    Database db;
    // The lambda is openWith's open step; the DPB is disposed of on both the success and the
    // failure path.
    db.conn_ = openWith(client, path, [&](ThrowStatusWrapper *st) {
        IXpbBuilder *dpb = connectionParameters(client, st, user, password);
        IAttachment *att = nullptr;
        try {
            att = client.provider->attachDatabase(st, pathBytes(path).constData(), dpb->getBufferLength(st),
                                                  dpb->getBuffer(st));
        } catch (...) {
            dpb->dispose();
            throw;
        }
        dpb->dispose();
        return att;
    });
    return db;
}

Database Database::create(const QString &path, const QString &user, const QString &password, int pageSize)
{
    // Creation always uses the linked client, unlike attach, which can use a named library.
    detail::Client &client = detail::linkedClient();
    Database db;
    db.conn_ = openWith(client, path, [&](ThrowStatusWrapper *st) {
        IXpbBuilder *dpb = connectionParameters(client, st, user, password);
        IAttachment *att = nullptr;
        try {
            // Page size and the WIN1252 default character set are added to the common user,
            // password, charset and dialect entries.
            dpb->insertInt(st, isc_dpb_page_size, pageSize);
            dpb->insertString(st, isc_dpb_set_db_charset, "WIN1252");
            att = client.provider->createDatabase(st, pathBytes(path).constData(), dpb->getBufferLength(st),
                                                  dpb->getBuffer(st));
        } catch (...) {
            dpb->dispose();
            throw;
        }
        dpb->dispose();
        return att;
    });
    return db;
}

bool Database::isOpen() const
{
    return conn_ && conn_->isOpen();
}

QString Database::path() const
{
    return conn_ ? conn_->path : QString();
}

void Database::close()
{
    if (!conn_)
        return;
    // The default Transaction wrapper is dropped first; shutdown then commits its data.
    default_.reset();
    conn_->shutdown();
    conn_.reset();
}

void Database::executeImmediate(const QString &sql)
{
    // The statement runs in its own transaction, which is committed. If the statement throws, tx
    // is destroyed while active and is rolled back.
    Transaction tx = startTransaction();
    executeImmediate(sql, tx);
    tx.commit();
}

void Database::executeImmediate(const QString &sql, Transaction &tx)
{
    if (!conn_)
        throw DatabaseError(QStringLiteral("Conexão com o banco de dados fechada"));
    conn_->requireOpen();
    if (!tx.data_)
        throw DatabaseError(QStringLiteral("Transação não está ativa"));
    tx.data_->requireActive();
    const QByteArray text = toWindows1252(sql);
    detail::guarded(*conn_->client, [&](ThrowStatusWrapper *st) {
        // Runs in dialect 3 with no input or output messages, so only statements that return no
        // rows fit here.
        conn_->att->execute(st, tx.data_->tra, static_cast<unsigned>(text.size()), text.constData(), 3,
                            nullptr, nullptr, nullptr, nullptr);
    });
}

Statement Database::prepare(const QString &sql)
{
    if (!conn_)
        throw DatabaseError(QStringLiteral("Conexão com o banco de dados fechada"));
    conn_->requireOpen();
    Statement s;
    s.data_ = std::make_shared<detail::StatementData>(conn_);
    s.data_->prepare(sql);
    return s;
}

Cursor Database::query(const QString &sql)
{
    return prepare(sql).openCursor();
}

Cursor Database::query(const QString &sql, Transaction &tx)
{
    return prepare(sql).openCursor(tx);
}

Transaction &Database::defaultTransaction()
{
    if (!conn_)
        throw DatabaseError(QStringLiteral("Conexão com o banco de dados fechada"));
    conn_->defaultTransaction(conn_);
    // The wrapper is made once and shares conn_->defaultTx, so later calls return the same
    // reference even after the data has restarted.
    if (!default_) {
        default_ = std::make_unique<Transaction>();
        default_->data_ = conn_->defaultTx;
    }
    return *default_;
}

Transaction Database::startTransaction()
{
    if (!conn_)
        throw DatabaseError(QStringLiteral("Conexão com o banco de dados fechada"));
    Transaction tx;
    tx.data_ = conn_->startTransaction(conn_);
    return tx;
}

// ---------------------------------------------------------------------------
// Transaction

Transaction::Transaction() = default;
Transaction::~Transaction() = default; // TransactionData rolls back
Transaction::Transaction(Transaction &&) noexcept = default;
Transaction &Transaction::operator=(Transaction &&) noexcept = default;

bool Transaction::isActive() const
{
    // False for a default-constructed, moved-from, committed or rolled-back transaction.
    return data_ && data_->tra;
}

void Transaction::commit()
{
    if (!data_)
        throw DatabaseError(QStringLiteral("Transação não está ativa"));
    // A Transaction with no data throws; a committed one throws from requireActive.
    data_->commit();
}

void Transaction::rollback()
{
    if (!data_)
        throw DatabaseError(QStringLiteral("Transação não está ativa"));
    data_->rollback();
}

void Transaction::commitRetaining()
{
    if (!data_)
        throw DatabaseError(QStringLiteral("Transação não está ativa"));
    data_->commitRetaining();
}

} // namespace tcern::fb
