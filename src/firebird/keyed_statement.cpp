/*
 * Records which statement parameter each key marker occupies. prepare() binds the run-wide values
 * once, and run() overwrites only those key parameters before opening each cursor. prepare() must
 * therefore come before run().
 */
#include "firebird/keyed_statement.h"

#include "base/error.h"

#include <QStringList>

namespace tcern {

KeyedStatement &KeyedStatement::key(const QString &text, int key)
{
    // The parameter index is the number of values bound so far, which is this marker's position.
    // The null placeholder keeps later values aligned with their markers.
    slots_.append({int(sql_.values().size()), key});
    sql_.bind(text, QVariant());
    return *this;
}

void KeyedStatement::prepare(fb::Database &db)
{
    statement_ = db.prepare(sql_.text());
    sql_.bindTo(statement_);
}

fb::Cursor KeyedStatement::run(const QList<QVariant> &keys)
{
    for (const auto &[parameter, key] : std::as_const(slots_)) {
        // A slot whose key number is beyond the list given to run() throws. Extra keys that no
        // slot uses are ignored.
        if (key >= keys.size())
            throw Error(QStringLiteral("Chave %1 ausente na consulta por registro.").arg(key));
        SqlText::bindValue(statement_, parameter, keys.at(key));
    }
    return statement_.openCursor();
}

fb::Cursor KeyedStatement::run(const QStringList &keys)
{
    QList<QVariant> values;
    for (const QString &k : keys)
        values << k;
    return run(values);
}

} // namespace tcern
