#pragma once

// Text forms of data-packet values: parsing and writing the attribute texts,
// and comparing them by their column's kind. Internal to the data packet.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

namespace tcern::packet {

enum class ValueKind { String, Integer, Float, Fixed, Date, DateTime, Time, Boolean, Other };

// The kind behind a `fieldtype` text; unknown types are kept as text.
ValueKind kindOf(const QString &fieldType);

bool isNumeric(ValueKind kind);

// An exact decimal number: digits × 10^exponent, without binary floating
// point, so that money read from a packet keeps every cent.
struct Decimal {
    bool negative = false;
    QByteArray digits; // no leading zeros; empty for zero
    int exponent = 0;
};

// Accepts an optional sign, digits with an optional point, and an optional
// exponent ("1.5E3"); surrounding blanks are ignored.
std::optional<Decimal> parseDecimal(QStringView text);

// The value × 10^scale, rounded half away from zero; nothing on overflow.
std::optional<qint64> toScaled(const Decimal &value, int scale);

int compareDecimal(const Decimal &a, const Decimal &b);

// "1234.5" for (12345, 1): a point, no trailing zeros after it.
QString formatScaled(qint64 value, int scale);

// The shortest text that reads back as the same double.
QString formatDouble(double value);

// "yyyymmdd"; the date part of a date-time text is accepted too.
std::optional<QDate> parseDate(QStringView text);
// "yyyymmddThh:mm:sssss" (last group seconds × 1000 + milliseconds); a bare
// date reads as midnight. ISO texts are accepted as well.
std::optional<QDateTime> parseDateTime(QStringView text);
// "hh:mm:sssss", or the time part of a date-time text.
std::optional<QTime> parseTime(QStringView text);

QString formatDate(QDate date);
QString formatDateTime(QDate date, QTime time);
QString formatTime(QTime time);

// "TRUE"/"FALSE" in any letter case.
std::optional<bool> parseBoolean(QStringView text);

// Orders two non-null texts of a column of the given kind: numbers as
// numbers, dates as dates, the rest (and texts that do not parse) as text.
int compareTexts(ValueKind kind, const QString &a, const QString &b,
                 Qt::CaseSensitivity cs = Qt::CaseSensitive);

} // namespace tcern::packet
