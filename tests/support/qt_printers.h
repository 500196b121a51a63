#pragma once

// Readable GoogleTest failure output for Qt values.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <ostream>

// The overloads sit in Qt's namespace so that GoogleTest's argument-dependent lookup finds them
// for Qt types.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QByteArray &b, std::ostream *os)
{
    *os << '"' << b.toStdString() << '"';
}
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{';
    // Each element is quoted and separated by ", ", e.g. {"a", "b"}. An empty list prints {}.
    for (int i = 0; i < list.size(); ++i)
        *os << (i ? ", \"" : "\"") << list.at(i).toStdString() << '"';
    *os << '}';
}
QT_END_NAMESPACE
