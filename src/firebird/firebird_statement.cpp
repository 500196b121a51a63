/*
 * Implements prepared statements and forward-only cursors over Firebird's interfaces. The setters
 * only record each parameter as a tagged Parameter; the engine input message and its metadata are
 * built from them afresh each time a statement executes or opens a cursor. Preparing coerces
 * integer and floating output columns to scaled INT64 or DOUBLE and records each column's offsets,
 * so the Cursor getters read fields straight from the row buffer that fetchNext fills.
 * StatementData and CursorData register themselves with their Connection when built and remove
 * themselves when destroyed. A statement tracks its one open cursor, so reopening it marks the old
 * cursor superseded.
 */
#include "firebird/firebird.h"

#include "base/windows1252.h"
#include "firebird/firebird_internal.h"

#include <QHash>
#include <QTime>

#include <cmath>
#include <cstring>

namespace tcern::fb {

using namespace Firebird;

namespace {

constexpr unsigned kWin1252 = 53;   // Firebird's character set id
constexpr unsigned kUnicodeFss = 3; // UTF-8 as well
constexpr unsigned kUtf8 = 4;
constexpr int kJulianDayOfIscEpoch = 2400001; // ISC_DATE 0 is 17.11.1858

// Every failure in this file surfaces as a DatabaseError with only a message; sqlCode and gdsCode
// stay 0.
[[noreturn]] void fail(const QString &message)
{
    throw DatabaseError(message);
}

// Message buffers place fields at engine-chosen offsets, so values are copied byte-wise rather
// than read through a cast pointer, which avoids alignment and aliasing problems.
template <class T> T load(const unsigned char *p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

template <class T> void store(unsigned char *p, T value)
{
    std::memcpy(p, &value, sizeof value);
}

// Example: ISC_DATE 1 becomes Julian day 2400002, the day after the epoch.
QDate toQDate(ISC_DATE date)
{
    return QDate::fromJulianDay(qint64(date) + kJulianDayOfIscEpoch);
}

// Example: 432,000,000 tenths of a millisecond give 43,200,000 ms, that is 12:00:00; any remaining
// tenth is dropped by the division.
QTime toQTime(ISC_TIME time)
{
    // The engine keeps tenths of milliseconds.
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(time / 10));
}

// No overflow check; n <= 0 gives 1, and setDecimal caps the scale at 18, whose power 10^18 still
// fits in qint64.
qint64 pow10(int n)
{
    qint64 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

} // namespace

namespace detail {

// ---------------------------------------------------------------------------
// StatementData

StatementData::StatementData(std::shared_ptr<Connection> c) : conn(std::move(c))
{
    // Registered so that Connection::shutdown can free this statement before detaching.
    conn->statements.push_back(this);
}

StatementData::~StatementData()
{
    // The statement handle goes first, closing any open cursor with it, then both metadata
    // objects, and only then is this unregistered from the connection.
    release();
    if (inMeta)
        inMeta->release();
    if (outMeta)
        outMeta->release();
    std::erase(conn->statements, this);
}

// Releases the engine statement but keeps columns, params and metadata, so the object stays
// inspectable.
void StatementData::release()
{
    // A cursor cannot outlive its statement's engine handle, so it is closed first.
    if (openCursor)
        openCursor->close();
    if (!stmt)
        return;
    Status status(*conn->client);
    try {
        // With the attachment still live, free() drops the statement on the server too; after a
        // detach only the local interface can be released.
        if (conn->att)
            stmt->free(status.get());
        else
            stmt->release();
    } catch (const FbException &) {
        // If free() fails the interface is still released, so the handle is never leaked and this
        // never throws.
        stmt->release();
    }
    stmt = nullptr;
}

// Preparing starts the connection's default transaction if it is not running yet, even when the
// statement will later run in another transaction.
void StatementData::prepare(const QString &sql)
{
    conn->requireOpen();
    const QByteArray text = toWindows1252(sql);
    // Preparing reads the metadata and needs a transaction for it; any will do.
    ITransaction *tra = conn->defaultTransaction(conn).tra;
    guarded(*conn->client, [&](ThrowStatusWrapper *st) {
        // The 3 passed here is the SQL dialect, matching the dialect the databases are created
        // with.
        stmt = conn->att->prepare(st, tra, static_cast<unsigned>(text.size()), text.constData(), 3,
                                  IStatement::PREPARE_PREFETCH_METADATA);
        inMeta = stmt->getInputMetadata(st);
        // Every parameter begins as Null, so a statement run without setters sends nulls.
        params.assign(inMeta->getCount(st), Parameter{});

        IMessageMetadata *native = stmt->getOutputMetadata(st);
        const unsigned count = native->getCount(st);
        // With no output columns outMeta stays null: open() then reports that the statement
        // returns no rows, and execute passes no output buffer.
        if (count == 0) {
            native->release();
            return;
        }
        // Every number becomes a scaled INT64 or a DOUBLE, so that reading
        // needs only a few layouts; texts, dates and blobs stay as they are.
        IMetadataBuilder *builder = native->getBuilder(st);
        for (unsigned i = 0; i < count; ++i) {
            // The low bit of a Firebird SQL type is the nullable flag; clearing it lets one case
            // match both forms.
            switch (native->getType(st, i) & ~1u) {
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64:
                builder->setType(st, i, SQL_INT64);
                builder->setLength(st, i, sizeof(ISC_INT64));
                // The engine's own scale is kept, so a NUMERIC(15,2) arrives as INT64 with scale
                // -2 and stays exact.
                builder->setScale(st, i, native->getScale(st, i));
                break;
            case SQL_FLOAT:
            case SQL_D_FLOAT:
            case SQL_DOUBLE:
                builder->setType(st, i, SQL_DOUBLE);
                builder->setLength(st, i, sizeof(double));
                builder->setScale(st, i, 0);
                break;
            default:
                break;
            }
        }
        outMeta = builder->getMetadata(st);
        builder->release();

        // Repeated aliases are counted case-insensitively, matching columnIndex. Example: aliases
        // ID, id, ID become ID, id_1, ID_2.
        QHash<QString, int> seen;
        columns.resize(count);
        for (unsigned i = 0; i < count; ++i) {
            Column &c = columns[i];
            QString name = fromWindows1252(QByteArrayView(native->getAlias(st, i)));
            const QString key = name.toUpper();
            const int repeats = seen.value(key, 0);
            seen.insert(key, repeats + 1);
            if (repeats > 0)
                name += QLatin1Char('_') + QString::number(repeats);
            c.name = name;
            c.type = outMeta->getType(st, i) & ~1u;
            c.subType = outMeta->getSubType(st, i);
            c.length = outMeta->getLength(st, i);
            c.scale = outMeta->getScale(st, i);
            // Only the low byte is kept, which is what decodeText compares against kWin1252, kUtf8
            // and kUnicodeFss.
            c.charSet = outMeta->getCharSet(st, i) & 0xFF;
            c.offset = outMeta->getOffset(st, i);
            c.nullOffset = outMeta->getNullOffset(st, i);
        }
        outLength = outMeta->getMessageLength(st);
        native->release();
    });
}

// Runs on every execute and cursor open, because a parameter's type follows the setter last used
// on it rather than the prepared type.
IMessageMetadata *StatementData::inputMessage(std::vector<unsigned char> &buffer) const
{
    if (params.empty())
        return nullptr;
    return guarded(*conn->client, [&](ThrowStatusWrapper *st) {
        IMetadataBuilder *builder = inMeta->getBuilder(st);
        IMessageMetadata *meta = nullptr;
        try {
            for (unsigned i = 0; i < params.size(); ++i) {
                const Parameter &p = params[i];
                auto fixed = [&](unsigned type, unsigned length, int scale) {
                    builder->setType(st, i, type);
                    builder->setSubType(st, i, 0);
                    builder->setLength(st, i, length);
                    builder->setScale(st, i, scale);
                    builder->setCharSet(st, i, 0);
                };
                switch (p.kind) {
                case Parameter::Null:
                    // A null keeps the type the engine inferred at prepare; only its null
                    // indicator is set below.
                    break; // the prepared type, flagged null
                case Parameter::Text:
                    builder->setType(st, i, SQL_VARYING);
                    builder->setSubType(st, i, 0);
                    builder->setScale(st, i, 0);
                    // Declares the actual byte length, so no padding is sent; empty text still
                    // declares length 1.
                    builder->setLength(st, i, std::max<unsigned>(1, p.text.size()));
                    builder->setCharSet(st, i, kWin1252);
                    break;
                case Parameter::Int64:
                    // Decimal scale counts digits, the engine's scale is negative: Decimal {1250,
                    // 2} is sent as INT64 1250 with scale -2, that is 12.50.
                    fixed(SQL_INT64, sizeof(ISC_INT64), -p.scale);
                    break;
                case Parameter::Double:
                    fixed(SQL_DOUBLE, sizeof(double), 0);
                    break;
                case Parameter::Date:
                    fixed(SQL_TYPE_DATE, sizeof(ISC_DATE), 0);
                    break;
                case Parameter::Timestamp:
                    fixed(SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP), 0);
                    break;
                }
            }
            meta = builder->getMetadata(st);
        } catch (...) {
            // The builder is released on both paths; on success it is released once getMetadata
            // has produced meta.
            builder->release();
            throw;
        }
        builder->release();

        // The buffer is zero-filled so that fields of null parameters hold no stale bytes.
        buffer.assign(meta->getMessageLength(st), 0);
        for (unsigned i = 0; i < params.size(); ++i) {
            const Parameter &p = params[i];
            unsigned char *at = buffer.data() + meta->getOffset(st, i);
            // The engine reads -1 in the null indicator as null and 0 as a value.
            store<ISC_SHORT>(buffer.data() + meta->getNullOffset(st, i), p.kind == Parameter::Null ? -1 : 0);
            switch (p.kind) {
            case Parameter::Null:
                break;
            case Parameter::Text:
                // A VARYING field is a two-byte length followed by the bytes, which the declared
                // length above leaves room for.
                store<ISC_USHORT>(at, static_cast<ISC_USHORT>(p.text.size()));
                std::memcpy(at + sizeof(ISC_USHORT), p.text.constData(), p.text.size());
                break;
            case Parameter::Int64:
                store<ISC_INT64>(at, p.integer);
                break;
            case Parameter::Double:
                store<double>(at, p.real);
                break;
            case Parameter::Date:
                store<ISC_DATE>(at, p.date);
                break;
            case Parameter::Timestamp:
                store<ISC_DATE>(at, p.date);
                store<ISC_TIME>(at + sizeof(ISC_DATE), p.time);
                break;
            }
        }
        return meta;
    });
}

// Does not commit: the caller decides, Statement::execute() with commitRetaining on the default
// transaction.
void StatementData::execute(TransactionData &tx)
{
    conn->requireOpen();
    if (!stmt)
        fail(QStringLiteral("Comando SQL não preparado"));
    tx.requireActive();
    std::vector<unsigned char> in;
    IMessageMetadata *meta = inputMessage(in);
    // A statement returning one row, such as EXECUTE PROCEDURE with outputs, writes it here; the
    // values are then dropped.
    std::vector<unsigned char> out(outLength);
    try {
        guarded(*conn->client, [&](ThrowStatusWrapper *st) {
            stmt->execute(st, tx.tra, meta, meta ? in.data() : nullptr, outMeta,
                          outMeta ? out.data() : nullptr);
        });
    } catch (...) {
        // The metadata built by inputMessage is owned here and released whether or not the engine
        // call throws.
        if (meta)
            meta->release();
        throw;
    }
    if (meta)
        meta->release();
}

// ---------------------------------------------------------------------------
// CursorData

CursorData::CursorData(std::shared_ptr<StatementData> s, std::shared_ptr<TransactionData> t)
    : stmt(std::move(s)), tx(std::move(t))
{
    // Registered through the statement's connection, so the connection can close it before
    // detaching.
    stmt->conn->cursors.push_back(this);
}

CursorData::~CursorData()
{
    close();
    std::erase(stmt->conn->cursors, this);
}

void CursorData::close()
{
    onRow = false;
    // Clearing the statement's link lets the statement open another cursor without superseding
    // this one.
    if (stmt->openCursor == this)
        stmt->openCursor = nullptr;
    if (!rs)
        return;
    Status status(*stmt->conn->client);
    try {
        // The result set is closed on the engine only while both the attachment and the cursor's
        // transaction are live; otherwise only the local interface is released.
        if (stmt->conn->att && tx->tra)
            rs->close(status.get());
        else
            rs->release();
    } catch (const FbException &) {
        rs->release();
    }
    rs = nullptr;
}

} // namespace detail

// ---------------------------------------------------------------------------
// Statement

Statement::Statement() = default;
Statement::~Statement() = default;
Statement::Statement(Statement &&) noexcept = default;
Statement &Statement::operator=(Statement &&) noexcept = default;

namespace {

// Each setter goes through here: it checks the index, resets the slot to a Null Parameter and
// returns it for the caller to fill, so stale fields of an earlier kind never linger.
detail::Parameter &param(const std::shared_ptr<detail::StatementData> &data, int index)
{
    if (!data)
        fail(QStringLiteral("Comando SQL não preparado"));
    if (index < 0 || static_cast<size_t>(index) >= data->params.size())
        fail(QStringLiteral("Parâmetro %1 inexistente (o comando tem %2)")
                 .arg(index)
                 .arg(data->params.size()));
    detail::Parameter &p = data->params[static_cast<size_t>(index)];
    p = detail::Parameter{};
    return p;
}

} // namespace

int Statement::parameterCount() const
{
    // A default-constructed Statement reports no parameters instead of failing.
    return data_ ? static_cast<int>(data_->params.size()) : 0;
}

void Statement::setText(int index, const QString &value)
{
    const QByteArray bytes = toWindows1252(value);
    // Checked before param() resets the slot, so rejected text leaves the previous value bound.
    if (bytes.size() > 32765)
        fail(QStringLiteral("Texto longo demais para o parâmetro %1").arg(index));
    detail::Parameter &p = param(data_, index);
    p.kind = detail::Parameter::Text;
    p.text = bytes;
}

void Statement::setInt64(int index, qint64 value)
{
    detail::Parameter &p = param(data_, index);
    p.kind = detail::Parameter::Int64;
    p.integer = value;
}

void Statement::setDecimal(int index, const Decimal &value)
{
    // Rejected before touching the slot; the cap of 18 keeps pow10 within qint64.
    if (value.scale < 0 || value.scale > 18)
        fail(QStringLiteral("Escala decimal inválida: %1").arg(value.scale));
    detail::Parameter &p = param(data_, index);
    p.kind = detail::Parameter::Int64;
    p.integer = value.value;
    p.scale = value.scale;
}

void Statement::setDouble(int index, double value)
{
    detail::Parameter &p = param(data_, index);
    p.kind = detail::Parameter::Double;
    p.real = value;
}

void Statement::setDate(int index, const QDate &value)
{
    detail::Parameter &p = param(data_, index);
    // An invalid date leaves the slot as reset by param(), that is null.
    if (!value.isValid())
        return;
    p.kind = detail::Parameter::Date;
    p.date = static_cast<int>(value.toJulianDay() - kJulianDayOfIscEpoch);
}

void Statement::setDateTime(int index, const QDateTime &value)
{
    detail::Parameter &p = param(data_, index);
    if (!value.isValid())
        return;
    // The engine has no time zone here: the wall time in the local zone is sent. Example: 12:00:00
    // local gives time 432,000,000.
    const QDateTime local = value.toLocalTime();
    p.kind = detail::Parameter::Timestamp;
    p.date = static_cast<int>(local.date().toJulianDay() - kJulianDayOfIscEpoch);
    p.time = static_cast<unsigned>(local.time().msecsSinceStartOfDay()) * 10u;
}

void Statement::setNull(int index)
{
    // Resetting the slot is all that null needs.
    param(data_, index);
}

void Statement::clearParameters()
{
    // Keeps the parameter count and sets every slot to null.
    if (data_)
        data_->params.assign(data_->params.size(), detail::Parameter{});
}

void Statement::execute()
{
    if (!data_)
        fail(QStringLiteral("Comando SQL não preparado"));
    data_->conn->requireOpen();
    // Starts the default transaction when none runs yet, then executes and commits retaining, so
    // each call is its own unit of work; when execute throws, the commit is not reached.
    detail::TransactionData &tx = data_->conn->defaultTransaction(data_->conn);
    data_->execute(tx);
    tx.commitRetaining();
}

void Statement::execute(Transaction &tx)
{
    if (!data_)
        fail(QStringLiteral("Comando SQL não preparado"));
    if (!tx.data_)
        fail(QStringLiteral("Transação não está ativa"));
    // The caller's transaction is neither committed nor rolled back here.
    data_->execute(*tx.data_);
}

namespace {

// Checks run before the old cursor is superseded, so a failed check leaves an earlier cursor
// readable.
void open(const std::shared_ptr<detail::StatementData> &data,
          const std::shared_ptr<detail::TransactionData> &tx, std::unique_ptr<detail::CursorData> &out)
{
    data->conn->requireOpen();
    if (!data->stmt)
        fail(QStringLiteral("Comando SQL não preparado"));
    tx->requireActive();
    if (!data->outMeta)
        fail(QStringLiteral("O comando não retorna registros"));
    // One statement has one cursor; opening again supersedes the old one.
    if (data->openCursor) {
        data->openCursor->superseded = true;
        data->openCursor->close();
    }
    // Built before the engine call so that a throw destroys it through unique_ptr, which also
    // unregisters it; the statement's openCursor is set only after success.
    auto cursor = std::make_unique<detail::CursorData>(data, tx);
    std::vector<unsigned char> in;
    IMessageMetadata *meta = data->inputMessage(in);
    try {
        cursor->rs = detail::guarded(*data->conn->client, [&](ThrowStatusWrapper *st) {
            return data->stmt->openCursor(st, tx->tra, meta, meta ? in.data() : nullptr, data->outMeta, 0);
        });
    } catch (...) {
        if (meta)
            meta->release();
        throw;
    }
    if (meta)
        meta->release();
    // One row buffer per cursor, sized from the coerced output metadata; fetchNext overwrites it
    // row by row.
    cursor->row.assign(data->outLength, 0);
    data->openCursor = cursor.get();
    out = std::move(cursor);
}

} // namespace

Cursor Statement::openCursor()
{
    if (!data_)
        fail(QStringLiteral("Comando SQL não preparado"));
    data_->conn->requireOpen();
    // Called only to make sure defaultTx exists; the cursor then shares ownership of it, and it is
    // not committed here.
    data_->conn->defaultTransaction(data_->conn);
    Cursor c;
    open(data_, data_->conn->defaultTx, c.data_);
    return c;
}

Cursor Statement::openCursor(Transaction &tx)
{
    if (!data_)
        fail(QStringLiteral("Comando SQL não preparado"));
    if (!tx.data_)
        fail(QStringLiteral("Transação não está ativa"));
    Cursor c;
    open(data_, tx.data_, c.data_);
    return c;
}

// ---------------------------------------------------------------------------
// Cursor

Cursor::Cursor() = default;
Cursor::~Cursor() = default;
Cursor::Cursor(Cursor &&) noexcept = default;
Cursor &Cursor::operator=(Cursor &&) noexcept = default;

bool Cursor::next()
{
    if (!data_)
        return false;
    detail::CursorData &d = *data_;
    // A cursor closed by a reopen or by the connection closing throws instead of returning false,
    // so a reader cannot mistake it for the end of the rows.
    if (d.superseded)
        fail(QStringLiteral("Consulta fechada: o comando foi executado de novo ou a conexão foi fechada"));
    if (!d.rs) {
        d.onRow = false;
        return false;
    }
    const int result = detail::guarded(
        *d.stmt->conn->client, [&](ThrowStatusWrapper *st) { return d.rs->fetchNext(st, d.row.data()); });
    // Any result other than RESULT_OK, including end of data, closes the result set; later calls
    // take the !d.rs branch and keep returning false.
    if (result != IStatus::RESULT_OK) {
        d.close();
        return false;
    }
    d.onRow = true;
    return true;
}

void Cursor::close()
{
    if (data_)
        data_->close();
}

bool Cursor::isOpen() const
{
    return data_ && data_->rs;
}

int Cursor::columnCount() const
{
    return data_ ? static_cast<int>(data_->stmt->columns.size()) : 0;
}

QString Cursor::columnName(int index) const
{
    if (index < 0 || index >= columnCount())
        return QString();
    return data_->stmt->columns[static_cast<size_t>(index)].name;
}

int Cursor::columnIndex(const QString &name) const
{
    if (!data_)
        return -1;
    const auto &columns = data_->stmt->columns;
    // Linear scan; the first name equal ignoring case wins, and repeated aliases already carry
    // suffixes.
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

int Cursor::indexOf(const QString &name) const
{
    const int index = columnIndex(name);
    if (index < 0)
        fail(QStringLiteral("Campo '%1' não encontrado").arg(name));
    return index;
}

namespace {

struct Value {
    const detail::Column *column;
    const unsigned char *at; // null when the value is null
};

// Every getter starts here; it fails on an out-of-range index, on a default-constructed cursor and
// before next() has returned true.
Value valueAt(const std::unique_ptr<detail::CursorData> &data, int index)
{
    if (!data || index < 0 || static_cast<size_t>(index) >= data->stmt->columns.size())
        fail(QStringLiteral("Campo %1 inexistente").arg(index));
    if (!data->onRow)
        fail(QStringLiteral("Nenhum registro corrente"));
    const detail::Column &c = data->stmt->columns[static_cast<size_t>(index)];
    // A nonzero null indicator makes at null, which each getter turns into its empty value.
    const bool null = load<ISC_SHORT>(data->row.data() + c.nullOffset) != 0;
    return {&c, null ? nullptr : data->row.data() + c.offset};
}

QString decodeText(const QByteArray &bytes, unsigned charSet)
{
    if (charSet == kUtf8 || charSet == kUnicodeFss)
        return QString::fromUtf8(bytes);
    // WIN1252 from the connection, and NONE or OCTETS taken as WIN1252.
    return fromWindows1252(bytes);
}

// Needs the cursor's transaction still active, since the blob id is only valid within it.
QByteArray readBlob(const detail::CursorData &d, const unsigned char *at)
{
    ISC_QUAD id = load<ISC_QUAD>(at);
    const detail::Client &client = *d.stmt->conn->client;
    d.stmt->conn->requireOpen();
    d.tx->requireActive();
    return detail::guarded(client, [&](ThrowStatusWrapper *st) {
        IBlob *blob = d.stmt->conn->att->openBlob(st, d.tx->tra, &id, 0, nullptr);
        QByteArray bytes;
        char segment[16384];
        try {
            for (;;) {
                unsigned length = 0;
                const int r = blob->getSegment(st, sizeof segment, segment, &length);
                // RESULT_SEGMENT means the segment was larger than the buffer and more of it
                // follows, so reading goes on; any other result ends the loop.
                if (r != IStatus::RESULT_OK && r != IStatus::RESULT_SEGMENT)
                    break;
                bytes.append(segment, length);
            }
            // The blob is closed on success; if reading throws it is released instead, so the
            // interface is not leaked.
            blob->close(st);
        } catch (...) {
            blob->release();
            throw;
        }
        return bytes;
    });
}

QByteArray rawText(const Value &v)
{
    if (v.column->type == SQL_VARYING) {
        const auto length = load<ISC_USHORT>(v.at);
        return QByteArray(reinterpret_cast<const char *>(v.at) + sizeof(ISC_USHORT), length);
    }
    // CHAR columns are read at their full declared length, which keeps the engine's blank padding.
    return QByteArray(reinterpret_cast<const char *>(v.at), v.column->length);
}

bool isText(const detail::Column &c)
{
    return c.type == SQL_TEXT || c.type == SQL_VARYING;
}

// Example: raw 1250 with engine scale -2 gives Decimal {1250, 2}; a positive engine scale
// multiplies instead, raw 5 with scale 2 giving {500, 0}, and fails on overflow.
Decimal decimalOf(const Value &v)
{
    const qint64 raw = load<ISC_INT64>(v.at);
    if (v.column->scale <= 0)
        return {raw, -v.column->scale};
    qint64 scaled = 0;
    if (__builtin_mul_overflow(raw, pow10(v.column->scale), &scaled))
        fail(QStringLiteral("Valor do campo %1 fora do limite").arg(v.column->name));
    return {scaled, 0};
}

[[noreturn]] void wrongType(const detail::Column &c, const char *wanted)
{
    fail(QStringLiteral("O campo %1 não pode ser lido como %2").arg(c.name, QLatin1String(wanted)));
}

} // namespace

bool Cursor::isNull(int index) const
{
    return valueAt(data_, index).at == nullptr;
}

QString Cursor::asString(int index) const
{
    const Value v = valueAt(data_, index);
    if (!v.at)
        return QString();
    const detail::Column &c = *v.column;
    switch (c.type) {
    case SQL_TEXT:
    case SQL_VARYING:
        return decodeText(rawText(v), c.charSet);
    case SQL_INT64:
        return decimalOf(v).toString();
    case SQL_DOUBLE:
        // 15 significant digits in the shortest of fixed or exponent form.
        return QString::number(load<double>(v.at), 'g', 15);
    case SQL_TYPE_DATE:
        return toQDate(load<ISC_DATE>(v.at)).toString(QStringLiteral("dd/MM/yyyy"));
    case SQL_TYPE_TIME:
        return toQTime(load<ISC_TIME>(v.at)).toString(QStringLiteral("hh:mm:ss"));
    case SQL_TIMESTAMP:
        return asDateTime(index).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case SQL_BLOB:
        // A text blob (subtype 1) is decoded in its column's character set; any other blob subtype
        // is decoded as WIN1252.
        return decodeText(readBlob(*data_, v.at), c.subType == 1 ? c.charSet : kWin1252);
    case SQL_BOOLEAN:
        return *v.at ? QStringLiteral("True") : QStringLiteral("False");
    default:
        wrongType(c, "texto");
    }
}

QString Cursor::asTrimmed(int index) const
{
    QString s = asString(index);
    qsizetype end = s.size();
    // Only spaces are stripped from the right; leading blanks and other whitespace stay.
    while (end > 0 && s[end - 1] == QLatin1Char(' '))
        --end;
    s.truncate(end);
    return s;
}

Decimal Cursor::asDecimal(int index) const
{
    const Value v = valueAt(data_, index);
    if (!v.at)
        return {};
    const detail::Column &c = *v.column;
    if (c.type == SQL_INT64)
        return decimalOf(v);
    if (c.type == SQL_BOOLEAN)
        return {*v.at ? 1 : 0, 0};
    if (isText(c)) {
        const QString text = decodeText(rawText(v), c.charSet).trimmed();
        // Blank text reads as zero, like a null.
        return text.isEmpty() ? Decimal{} : Decimal::parse(text);
    }
    wrongType(c, "decimal exato");
}

qint64 Cursor::asInt64(int index) const
{
    const Value v = valueAt(data_, index);
    if (v.at && v.column->type == SQL_DOUBLE) {
        const double d = load<double>(v.at);
        // A fraction or a magnitude at or beyond 9.2e18 fails, so the cast below stays within
        // qint64.
        if (d != std::trunc(d) || std::fabs(d) >= 9.2e18)
            fail(QStringLiteral("O campo %1 não tem valor inteiro").arg(v.column->name));
        return static_cast<qint64>(d);
    }
    const Decimal d = asDecimal(index);
    // Example: Decimal {1200, 2} gives unit 100 and returns 12; {1250, 2} leaves remainder 50 and
    // fails. A null reads as {0, 0} and gives 0.
    const qint64 unit = pow10(d.scale);
    if (d.value % unit != 0)
        fail(QStringLiteral("O campo %1 não tem valor inteiro: %2").arg(v.column->name, d.toString()));
    return d.value / unit;
}

int Cursor::asInt(int index) const
{
    const qint64 value = asInt64(index);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        fail(QStringLiteral("Valor do campo %1 fora do limite").arg(columnName(index)));
    return static_cast<int>(value);
}

qint64 Cursor::asCents(int index) const
{
    return asDecimal(index).toCents();
}

qint64 Cursor::asCentsRounded(int index) const
{
    const Value v = valueAt(data_, index);
    if (v.at && v.column->type == SQL_DOUBLE)
        return Decimal::parse(QString::number(load<double>(v.at) * 100.0, 'f', 0)).value;
    return asDecimal(index).toCentsRounded();
}

double Cursor::asDouble(int index) const
{
    const Value v = valueAt(data_, index);
    if (!v.at)
        return 0;
    const detail::Column &c = *v.column;
    if (c.type == SQL_DOUBLE)
        return load<double>(v.at);
    if (c.type == SQL_INT64) {
        const Decimal d = decimalOf(v);
        // Example: Decimal {1250, 2} gives 1250 / 100 = 12.5; values beyond 2^53 lose precision.
        return double(d.value) / double(pow10(d.scale));
    }
    if (isText(c)) {
        bool ok = false;
        const QString text = decodeText(rawText(v), c.charSet).trimmed();
        const double d = text.isEmpty() ? 0 : text.toDouble(&ok);
        if (!text.isEmpty() && !ok)
            fail(QStringLiteral("Valor numérico inválido: \"%1\"").arg(text));
        return d;
    }
    wrongType(c, "número");
}

QDate Cursor::asDate(int index) const
{
    const Value v = valueAt(data_, index);
    if (!v.at)
        return QDate();
    // A TIMESTAMP starts with its ISC_DATE, so the date part is read at the same offset.
    if (v.column->type == SQL_TYPE_DATE || v.column->type == SQL_TIMESTAMP)
        return toQDate(load<ISC_DATE>(v.at));
    wrongType(*v.column, "data");
}

QDateTime Cursor::asDateTime(int index) const
{
    const Value v = valueAt(data_, index);
    if (!v.at)
        return QDateTime();
    if (v.column->type == SQL_TYPE_DATE)
        return QDateTime(toQDate(load<ISC_DATE>(v.at)), QTime(0, 0));
    if (v.column->type == SQL_TIMESTAMP)
        return QDateTime(toQDate(load<ISC_DATE>(v.at)), toQTime(load<ISC_TIME>(v.at + sizeof(ISC_DATE))));
    wrongType(*v.column, "data e hora");
}

} // namespace tcern::fb
