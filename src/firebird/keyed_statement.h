#pragma once

#include "firebird/firebird.h"
#include "firebird/sql_text.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace tcern {

// A statement run once per row: built like SqlText, prepared once with the
// run's values bound once; only the row's keys are set again before each
// execution.
//
//   KeyedStatement payments;
//   payments += "SELECT ... WHERE R.PKEMP = ";
//   payments.key("? ");                  // key 0
//   payments += filter;                  // run values, bound once
//   payments.prepare(db);
//   for (...) for (fb::Cursor c = payments.run(pkemp); c.next();) ...
class KeyedStatement {
public:
    KeyedStatement &operator+=(const QString &text)
    {
        sql_ += text;
        return *this;
    }
    KeyedStatement &operator+=(const SqlText &text)
    {
        sql_ += text;
        return *this;
    }
    // Appends `text`, whose one '?' takes the run's `value`.
    KeyedStatement &bind(const QString &text, const QVariant &value)
    {
        sql_.bind(text, value);
        return *this;
    }
    // Appends `text`, whose one '?' takes key number `key` of run(); a key
    // may appear several times.
    KeyedStatement &key(const QString &text, int key = 0);

    const SqlText &sql() const { return sql_; }

    void prepare(fb::Database &db);

    // Executes with the row's keys (texts bind as text, integers as
    // integers) and opens a cursor on the result.
    fb::Cursor run(const QList<QVariant> &keys);
    fb::Cursor run(qint64 key) { return run(QList<QVariant>{key}); }
    fb::Cursor run(const QStringList &keys);

private:
    SqlText sql_;
    QList<std::pair<int, int>> slots_; // parameter index, key number
    fb::Statement statement_;
};

} // namespace tcern
