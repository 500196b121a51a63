#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace tcern {

namespace fb {
class Cursor;
class Database;
class Statement;
} // namespace fb

// SQL text built piece by piece, with the values of its '?' markers kept in
// the order the markers appear, so a fragment pasted twice binds twice.
class SqlText {
public:
    SqlText() = default;
    explicit SqlText(QString text) : text_(std::move(text)) { }

    SqlText &operator+=(const QString &text)
    {
        text_ += text;
        return *this;
    }
    SqlText &operator+=(const SqlText &other)
    {
        text_ += other.text_;
        values_ += other.values_;
        return *this;
    }
    // Appends `text`, which holds one '?' marker for `value`.
    SqlText &bind(const QString &text, const QVariant &value)
    {
        text_ += text;
        values_ << value;
        return *this;
    }

    // The same fragment read through another table alias: "B." becomes
    // alias + ".".
    SqlText withAlias(const QString &alias) const
    {
        SqlText copy = *this;
        copy.text_.replace(QStringLiteral("B."), alias + QLatin1Char('.'));
        return copy;
    }

    const QString &text() const { return text_; }
    const QList<QVariant> &values() const { return values_; }
    bool isEmpty() const { return text_.isEmpty(); }

    // Binds the values to a statement prepared from text(), from
    // parameter `first` on. QString values bind as text, integers as
    // integers, QDate as dates; a null QVariant binds null.
    void bindTo(fb::Statement &statement, int first = 0) const;
    // One value bound the same way.
    static void bindValue(fb::Statement &statement, int index, const QVariant &value);

    // Prepares the text, binds the values and opens a cursor in the
    // database's default transaction (the cursor keeps its statement).
    fb::Cursor open(fb::Database &db) const;

private:
    QString text_;
    QList<QVariant> values_;
};

} // namespace tcern
