/*
 * Turns the changes of a data packet into SQL INSERT, UPDATE and DELETE statements with positional
 * "?" parameters and runs them through a WritebackTarget, one statement per change in the order
 * data.changes() returns. Updates and deletes find their row by its original values, taken from
 * every column or only from the key columns named in the options, and a null original becomes IS
 * NULL so that it binds no value. A statement that reaches no row or more than one row stops the
 * run with WritebackRefused naming the change and its position, as does an error raised by the
 * target. Statements already run are not undone here.
 */
#include "packets/table_writeback.h"

namespace tcern {

namespace {

// A missing isNull entry counts as not null; ["ID", "NOME"] with [false, true] gives "ID = ? AND
// NOME IS NULL".
QString whereClause(const QStringList &columns, const QList<bool> &isNull)
{
    QStringList parts;
    for (qsizetype i = 0; i < columns.size(); ++i)
        parts << (isNull.value(i) ? columns.at(i) + QStringLiteral(" IS NULL")
                                  : columns.at(i) + QStringLiteral(" = ?"));
    return parts.join(QStringLiteral(" AND "));
}

// Typed values compare as the database would see them: a double read back
// equals the double written, a text its text.
bool sameValue(const QVariant &a, const QVariant &b)
{
    // Two nulls are equal and a null never equals a value.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

// values line up with the "?" marks of the WHERE text, in column order.
struct Where {
    QStringList columns;
    QList<bool> isNull;
    QList<QVariant> values; // only for the non-null columns
};

Where rowWhere(const DataPacket &data, const RowChange &change, const WritebackOptions &options)
{
    Where where;
    const QList<DataColumn> &columns = data.columns();
    auto add = [&](int c) {
        const QVariant &original = change.original.at(c);
        where.columns << columns.at(c).name;
        where.isNull << original.isNull();
        if (!original.isNull())
            where.values << original;
    };
    // With no key columns the row is matched on every column of the packet.
    if (options.keyColumns.isEmpty()) {
        for (int c = 0; c < columns.size(); ++c)
            add(c);
    } else {
        for (const QString &key : options.keyColumns) {
            const int c = data.columnIndex(key);
            // An unknown key throws a plain Error, outside the conversion to WritebackRefused in
            // applyChangeLog.
            if (c < 0)
                throw Error(QStringLiteral("A coluna-chave \"%1\" não existe na tabela.").arg(key));
            add(c);
        }
    }
    return where;
}

} // namespace

// Table and column names go in as given, only values are bound; ("T", ["A", "B"]) gives "INSERT
// INTO T (A, B) VALUES (?, ?)".
QString insertStatement(const QString &table, const QStringList &columns)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
           + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The SET marks come before the WHERE marks, so bound values must be the new values followed by
// the where values, as applyChangeLog appends them.
QString updateStatement(const QString &table, const QStringList &setColumns, const QStringList &whereColumns,
                        const QList<bool> &whereNull)
{
    QStringList sets;
    for (const QString &c : setColumns)
        sets << c + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
           + QStringLiteral(" WHERE ") + whereClause(whereColumns, whereNull);
}

QString deleteStatement(const QString &table, const QStringList &whereColumns, const QList<bool> &whereNull)
{
    return QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ")
           + whereClause(whereColumns, whereNull);
}

// Returns how many statements ran; a modification that changed no column runs nothing and is not
// counted.
int applyChangeLog(const DataPacket &data, const QString &table, WritebackTarget &target,
                   const WritebackOptions &options)
{
    const QList<RowChange> changes = data.changes();
    const QList<DataColumn> &columns = data.columns();
    int statements = 0;
    for (int i = 0; i < changes.size(); ++i) {
        const RowChange &change = changes.at(i);
        QString sql;
        QList<QVariant> values;
        switch (change.kind) {
        case ChangeKind::Inserted: {
            QStringList names;
            for (int c = 0; c < columns.size(); ++c) {
                // Null columns are left out of the INSERT, so the database applies its own default
                // to them.
                if (change.current.at(c).isNull())
                    continue;
                names << columns.at(c).name;
                values << change.current.at(c);
            }
            if (names.isEmpty())
                throw WritebackRefused(QStringLiteral("Uma linha sem nenhum valor não pode ser gravada."),
                                       change, i);
            sql = insertStatement(table, names);
            break;
        }
        case ChangeKind::Modified: {
            QStringList names;
            for (int c = 0; c < columns.size(); ++c) {
                // Only columns whose value differs from the original go into SET.
                if (sameValue(change.original.at(c), change.current.at(c)))
                    continue;
                names << columns.at(c).name;
                values << change.current.at(c);
            }
            if (names.isEmpty())
                continue;
            const Where where = rowWhere(data, change, options);
            sql = updateStatement(table, names, where.columns, where.isNull);
            values += where.values;
            break;
        }
        case ChangeKind::Deleted: {
            const Where where = rowWhere(data, change, options);
            sql = deleteStatement(table, where.columns, where.isNull);
            values = where.values;
            break;
        }
        }

        qint64 touched = 0;
        try {
            touched = target.execute(sql, values);
        } catch (const Error &e) {
            // The message is kept, and the change and its position are added.
            throw WritebackRefused(e.message(), change, i);
        }
        ++statements;
        // Inserts are not checked, and a negative count means the target cannot tell how many rows
        // it reached, so no check is made.
        if (change.kind == ChangeKind::Inserted || touched < 0)
            continue;
        if (touched == 0)
            throw WritebackRefused(
                QStringLiteral("O registro não foi encontrado: foi alterado ou excluído por outro "
                               "usuário."),
                change, i);
        if (touched > 1)
            throw WritebackRefused(
                QStringLiteral("A alteração de um registro atingiria %1 registros.").arg(touched), change, i);
    }
    return statements;
}

} // namespace tcern
