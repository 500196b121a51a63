/*
 * Wraps one Qt SQL connection over ODBC to a SIAI file: an Access file when the suffix says so,
 * otherwise SQLite. ConectarSiai registers a uniquely named QODBC connection and keeps its name in
 * connection_. query, hasRows and execute all go through runQuery, which prepares the statement
 * and binds values by position. query rebuilds a DataPacket from the result, and writeBack applies
 * a packet's change log. The transaction calls keep inTransaction_ so that close() can roll back
 * open work before dropping the connection.
 */
#include "siai/siai_link.h"

#include "base/error.h"
#include "config/local_path.h"
#include "packets/data_packet.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QMetaType>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace tcern {

namespace {

// Each connection gets a new number, so two links never share a name in Qt's connection registry.
QAtomicInt connectionCounter;

bool isAccessFile(const QString &path)
{
    // Only the suffix decides: "x.MDB" and "x.accdb" are Access, and any other file is taken as
    // SQLite.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("mdb") || suffix == QLatin1String("accdb");
}

QString errorText(const QSqlError &error)
{
    const QString database = error.databaseText().trimmed();
    // The driver's own text is preferred whenever it is not blank.
    return database.isEmpty() ? error.text().trimmed() : database;
}

// Where Debian's libsqliteodbc puts the driver, for a machine on which it
// is not registered with unixODBC under the name SQLite3.
const char *const kSqliteDriverFiles[] = {
    "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so",
    "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so",
    "/usr/lib/i386-linux-gnu/odbc/libsqlite3odbc.so",
    "/usr/lib/odbc/libsqlite3odbc.so",
    "/usr/local/lib/libsqlite3odbc.so",
};

QString packetType(const QSqlField &field)
{
    // Any type not listed maps to "string".
    switch (field.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        return QStringLiteral("i4");
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return QStringLiteral("i8");
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("r8");
    case QMetaType::Bool:
        return QStringLiteral("boolean");
    case QMetaType::QDate:
        return QStringLiteral("date");
    case QMetaType::QDateTime:
        return QStringLiteral("datetime");
    case QMetaType::QTime:
        return QStringLiteral("time");
    default:
        return QStringLiteral("string");
    }
}

// A null of no type is sent as a null text, which every driver takes.
QVariant bindable(const QVariant &value)
{
    if (!value.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return value;
}

} // namespace

SiaiLink::SiaiLink() = default;

SiaiLink::~SiaiLink()
{
    try {
        close();
    } catch (...) {
    }
}

QString SiaiLink::connectionString(const QString &path)
{
    if (isAccessFile(path))
        return QStringLiteral("DRIVER={Microsoft Access Driver (*.mdb, *.accdb)};DBQ=") + path;
    return QStringLiteral("DRIVER=SQLite3;Database=") + path;
}

void SiaiLink::ConectarSiai(const QString &path)
{
    // A link reused for another file drops its previous connection first.
    close();
    if (!localFileExists(path))
        throw Error(QStringLiteral("Banco do Siai não encontrado: ") + path);
    // Access paths are passed as given; SQLite paths go through localPath first.
    const QString file = isAccessFile(path) ? path : localPath(path);

    const QString name = QStringLiteral("tcern-siai-%1").arg(connectionCounter.fetchAndAddOrdered(1));
    QString failure;
    {
        // db lives only in this block, so no handle is left when removeDatabase runs below; Qt
        // reports a connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        if (!db.isValid()) {
            failure = QStringLiteral("O driver ODBC do Qt (QODBC) não está instalado.");
        } else {
            db.setDatabaseName(connectionString(file));
            bool open = db.open();
            // This first failure text is kept, and the fallback attempts below never replace it.
            failure = errorText(db.lastError());
            // Only SQLite files get the fallback: each listed driver library that exists is tried
            // by its path until one opens.
            if (!open && !isAccessFile(path)) {
                for (const char *driver : kSqliteDriverFiles) {
                    if (!QFileInfo::exists(QLatin1String(driver)))
                        continue;
                    db.setDatabaseName(QStringLiteral("DRIVER={") + QLatin1String(driver)
                                       + QStringLiteral("};Database=") + file);
                    open = db.open();
                    if (open)
                        break;
                }
            }
            if (open)
                failure.clear();
        }
    }
    if (!failure.isEmpty()) {
        // The name is unregistered, and connection_ stays empty after the close() above, so
        // isOpen() returns false.
        QSqlDatabase::removeDatabase(name);
        throw Error(QStringLiteral("Não foi possível abrir o banco do Siai ") + path + QStringLiteral(":\r")
                    + failure);
    }
    connection_ = name;
}

bool SiaiLink::isOpen() const
{
    return !connection_.isEmpty();
}

void SiaiLink::close()
{
    if (connection_.isEmpty())
        return;
    // An open transaction is rolled back before closing, so pending writes are undone explicitly
    // rather than left to the driver.
    if (inTransaction_) {
        inTransaction_ = false;
        QSqlDatabase::database(connection_, false).rollback();
    }
    {
        // Scoped like the handle in ConectarSiai, so it is gone before removeDatabase.
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
    connection_.clear();
}

namespace {

QSqlQuery runQuery(const QString &connection, const QString &sql, const QList<QVariant> &values, bool select)
{
    // A closed link fails with an Error rather than running on Qt's default connection.
    if (connection.isEmpty())
        throw Error(QStringLiteral("O banco do Siai não está aberto."));
    QSqlQuery q(QSqlDatabase::database(connection, false));
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw Error(errorText(q.lastError()) + QStringLiteral("\r") + sql);
    for (const QVariant &v : values)
        q.addBindValue(bindable(v));
    if (!q.exec())
        throw Error(errorText(q.lastError()));
    // Callers that read rows refuse a statement that returns none.
    if (select && !q.isSelect())
        throw Error(QStringLiteral("O comando não devolve linhas: ") + sql);
    return q;
}

} // namespace

void SiaiLink::query(DataPacket &table, const QString &sql, const QList<QVariant> &values)
{
    QSqlQuery q = runQuery(connection_, sql, values, true);
    const QSqlRecord record = q.record();
    // The packet's filter and columns are dropped and rebuilt from the result record, so any
    // earlier layout is lost.
    table.close();
    table.clearFilter();
    table.clearColumns();
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        const int length = field.length();
        table.defineColumn(field.name(), packetType(field),
                           length > 0 && length <= 8000 && packetType(field) == u"string" ? length : 0);
    }
    table.createTable();
    while (q.next()) {
        table.append();
        for (int i = 0; i < record.count(); ++i)
            table.setField(record.fieldName(i), q.value(i));
        table.post();
    }
    // A fetch error ends next() early, so it is checked here to keep a partial read from passing
    // as complete.
    if (q.lastError().isValid())
        throw Error(errorText(q.lastError()));
    q.finish();
    table.mergeChangeLog();
    table.first();
}

bool SiaiLink::hasRows(const QString &sql, const QList<QVariant> &values)
{
    QSqlQuery q = runQuery(connection_, sql, values, true);
    // Only the first row is fetched to answer.
    const bool any = q.next();
    q.finish();
    return any;
}

qint64 SiaiLink::execute(const QString &sql, const QList<QVariant> &values)
{
    QSqlQuery q = runQuery(connection_, sql, values, false);
    // Qt gives -1 when the driver cannot tell how many rows were touched.
    const qint64 touched = q.numRowsAffected();
    q.finish();
    return touched;
}

void SiaiLink::writeBack(DataPacket &table, const QString &tableName, const WritebackOptions &options)
{
    // The row being edited is posted first, so it is part of the change log applied.
    table.post();
    applyChangeLog(table, tableName, *this, options);
    table.mergeChangeLog();
}

void SiaiLink::beginTransaction()
{
    if (connection_.isEmpty())
        throw Error(QStringLiteral("O banco do Siai não está aberto."));
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.transaction())
        throw Error(QStringLiteral("Não foi possível iniciar uma transação no banco do Siai:\r")
                    + errorText(db.lastError()));
    inTransaction_ = true;
}

void SiaiLink::commit()
{
    // Without an open transaction, commit does nothing.
    if (!inTransaction_)
        return;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    // The flag is cleared before committing, so after a failed commit a later rollback() or
    // close() does not roll back again.
    inTransaction_ = false;
    if (!db.commit())
        throw Error(QStringLiteral("O banco do Siai não confirmou a gravação:\r")
                    + errorText(db.lastError()));
}

void SiaiLink::rollback()
{
    if (!inTransaction_)
        return;
    inTransaction_ = false;
    QSqlDatabase::database(connection_, false).rollback();
}

} // namespace tcern
