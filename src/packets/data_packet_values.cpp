/*
 * Converts between the packet's text forms and typed values, avoiding binary floating point
 * wherever exactness matters. A number parses into a Decimal (sign, significant digits and a
 * power-of-ten exponent), which toScaled turns into a fixed-point integer and compareDecimal
 * orders; formatScaled writes such integers back. Dates are written as yyyymmdd, and ISO
 * yyyy-mm-dd is also read. Times are written as hh:mm: followed by five digits of milliseconds
 * within the minute, and a date-time joins a date and a time with 'T'. compareTexts compares by
 * the column's kind and falls back to a string comparison whenever either side fails to parse.
 */
#include "packets/data_packet_values.h"

#include <QLocale>
#include <QStringList>
#include <QtNumeric>

#include <cmath>

namespace tcern::packet {

// Type names compare without regard to letter case; any name not listed maps to Other.
ValueKind kindOf(const QString &fieldType)
{
    const QString t = fieldType.toLower();
    if (t == u"i1" || t == u"i2" || t == u"i4" || t == u"i8" || t == u"ui1" || t == u"ui2" || t == u"ui4"
        || t == u"ui8")
        return ValueKind::Integer;
    if (t == u"r4" || t == u"r8" || t == u"r10")
        return ValueKind::Float;
    if (t == u"fixed" || t == u"fixedfmt")
        return ValueKind::Fixed;
    if (t == u"date")
        return ValueKind::Date;
    if (t == u"datetime" || t == u"sqldatetime" || t == u"sqldatetimeoffset")
        return ValueKind::DateTime;
    if (t == u"time")
        return ValueKind::Time;
    if (t == u"boolean")
        return ValueKind::Boolean;
    if (t == u"string" || t == u"string.uni")
        return ValueKind::String;
    return ValueKind::Other;
}

bool isNumeric(ValueKind kind)
{
    return kind == ValueKind::Integer || kind == ValueKind::Float || kind == ValueKind::Fixed;
}

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool allDigits(QStringView s)
{
    for (QChar c : s)
        if (!isDigit(c))
            return false;
    return !s.isEmpty();
}

} // namespace

// On success the value equals ±digits × 10^exponent, with no leading or trailing zeros in digits:
// " 12.50 " gives digits "125" and exponent -1. A comma, a second point or trailing text makes it
// fail.
std::optional<Decimal> parseDecimal(QStringView text)
{
    text = text.trimmed();
    qsizetype i = 0;
    Decimal d;
    // The sign is taken before any digit, so "-" alone still fails at the empty-digits check.
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        d.negative = text[i++] == u'-';
    QByteArray digits;
    int fractionDigits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            digits.append(char(c.unicode()));
            if (point)
                ++fractionDigits;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits.isEmpty())
        return std::nullopt;
    int exponent = 0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
            negativeExponent = text[i++] == u'-';
        // The exponent needs one to four digits after an optional sign, so "1e" fails.
        const QStringView e = text.mid(i);
        // Anything past a few thousand digits cannot be a value of ours.
        if (!allDigits(e) || e.size() > 4)
            return std::nullopt;
        exponent = e.toInt() * (negativeExponent ? -1 : 1);
        i = text.size();
    }
    if (i != text.size())
        return std::nullopt;

    qsizetype lead = 0;
    while (lead < digits.size() && digits[lead] == '0')
        ++lead;
    digits.remove(0, lead);
    // Each fraction digit lowers the exponent by one and each dropped trailing zero raises it:
    // "1.200" gives "1200" with exponent -3, then "12" with exponent -1.
    exponent -= fractionDigits;
    while (!digits.isEmpty() && digits.endsWith('0')) {
        digits.chop(1);
        ++exponent;
    }
    // Zero is normalised to no digits, exponent 0 and no sign, so "-0" and "0.0" compare equal.
    if (digits.isEmpty()) {
        d.negative = false;
        exponent = 0;
    }
    d.digits = digits;
    d.exponent = exponent;
    return d;
}

// Returns value × 10^scale as an integer, rounded half away from zero, or nullopt on qint64
// overflow. Example "12.345" at scale 2: digits "12345", exponent -3, shift -1, keep 4 gives 1234,
// and the dropped 5 raises it to 1235.
std::optional<qint64> toScaled(const Decimal &value, int scale)
{
    if (value.digits.isEmpty())
        return 0;
    const qsizetype shift = qsizetype(value.exponent) + scale;
    // keep goes negative when the whole value lies below the scale; then nothing accumulates and
    // no digit rounds, so "0.0005" at scale 2 (shift -2, keep -1) gives 0.
    qsizetype keep = value.digits.size() + std::min<qsizetype>(shift, 0);
    qint64 magnitude = 0;
    for (qsizetype i = 0; i < keep; ++i) {
        if (qMulOverflow(magnitude, qint64(10), &magnitude)
            || qAddOverflow(magnitude, qint64(value.digits[i] - '0'), &magnitude))
            return std::nullopt;
    }
    if (shift < 0) {
        // Half away from zero: only the first dropped digit decides.
        if (keep >= 0 && keep < value.digits.size() && value.digits[keep] >= '5'
            && qAddOverflow(magnitude, qint64(1), &magnitude))
            return std::nullopt;
    } else {
        for (qsizetype i = 0; i < shift; ++i)
            if (qMulOverflow(magnitude, qint64(10), &magnitude))
                return std::nullopt;
    }
    return value.negative ? -magnitude : magnitude;
}

// Returns -1, 0 or 1. Sign decides first; then the leading digit's position (digit count plus
// exponent), valid because digits carry no leading zeros; then digit by digit, with missing digits
// read as '0'. Example: 12.5 ("125", -1, top 2) against 13 ("13", 0, top 2) gives -1 at the second
// digit.
int compareDecimal(const Decimal &a, const Decimal &b)
{
    const int signA = a.digits.isEmpty() ? 0 : (a.negative ? -1 : 1);
    const int signB = b.digits.isEmpty() ? 0 : (b.negative ? -1 : 1);
    if (signA != signB)
        return signA < signB ? -1 : 1;
    if (signA == 0)
        return 0;
    int magnitude = 0;
    const qsizetype topA = a.digits.size() + a.exponent;
    const qsizetype topB = b.digits.size() + b.exponent;
    if (topA != topB) {
        magnitude = topA < topB ? -1 : 1;
    } else {
        const qsizetype n = std::max(a.digits.size(), b.digits.size());
        for (qsizetype i = 0; i < n && magnitude == 0; ++i) {
            const char ca = i < a.digits.size() ? a.digits[i] : '0';
            const char cb = i < b.digits.size() ? b.digits[i] : '0';
            if (ca != cb)
                magnitude = ca < cb ? -1 : 1;
        }
    }
    // For negatives the larger magnitude is the smaller value.
    return signA < 0 ? -magnitude : magnitude;
}

// Writes value / 10^scale with a point and no trailing fractional zeros: 5 at scale 2 gives
// "0.05", 1230 gives "12.3" and 100 gives "1". The magnitude uses unsigned subtraction, which is
// defined even for the most negative qint64.
QString formatScaled(qint64 value, int scale)
{
    const bool negative = value < 0;
    const quint64 magnitude = negative ? 0 - quint64(value) : quint64(value);
    QString digits = QString::number(magnitude);
    if (scale > 0) {
        if (digits.size() <= scale)
            digits = QString(scale + 1 - digits.size(), u'0') + digits;
        digits.insert(digits.size() - scale, u'.');
        // The loop stops at the point, so zeros of the integer part stay.
        while (digits.endsWith(u'0'))
            digits.chop(1);
        if (digits.endsWith(u'.'))
            digits.chop(1);
    }
    return (negative && magnitude != 0 ? QStringLiteral("-") : QString()) + digits;
}

// Writes the shortest digits that read back as the same double, in plain notation for zero and for
// magnitudes from 1e-5 up to below 1e16, and in exponent notation otherwise.
QString formatDouble(double value)
{
    const double a = std::fabs(value);
    const char format = (a == 0 || (a >= 1e-5 && a < 1e16)) ? 'f' : 'g';
    return QString::number(value, format, QLocale::FloatingPointShortest);
}

namespace {

// Requires a one- or two-digit hour and a two-digit minute. Five digits in the last part are
// milliseconds within the minute, formatTime's form, so "14:05:30250" gives 14:05:30.250.
std::optional<QTime> timeOfParts(QStringView text)
{
    const QList<QStringView> parts = text.split(u':');
    if (parts.size() != 3 || !allDigits(parts[0]) || !allDigits(parts[1]) || parts[0].size() > 2
        || parts[1].size() != 2)
        return std::nullopt;
    const int h = parts[0].toInt();
    const int m = parts[1].toInt();
    QTime t;
    if (parts[2].size() == 5 && allDigits(parts[2])) {
        const int total = parts[2].toInt();
        t = QTime(h, m, total / 1000, total % 1000);
    } else {
        // Not the packet's form: seconds with an optional fraction.
        const QList<QStringView> secs = parts[2].split(u'.');
        if (secs.size() > 2 || !allDigits(secs[0]) || secs[0].size() > 2)
            return std::nullopt;
        int ms = 0;
        if (secs.size() == 2) {
            if (!allDigits(secs[1]))
                return std::nullopt;
            // The fraction is padded or cut to three digits: ".5" gives 500 ms and ".1234" gives
            // 123 ms.
            ms = (secs[1].toString() + QStringLiteral("00")).left(3).toInt();
        }
        t = QTime(h, m, secs[0].toInt(), ms);
    }
    // Out-of-range parts, such as hour 25 or a five-digit part of 60000 or more, make an invalid
    // QTime and fail.
    if (!t.isValid())
        return std::nullopt;
    return t;
}

// Reads compact yyyymmdd or ISO yyyy-mm-dd, either alone or followed by 'T', and the ISO form also
// when followed by a space. consumed receives the date's length so that the caller can parse the
// rest.
std::optional<QDate> dateOfPrefix(QStringView text, qsizetype *consumed)
{
    if (text.size() >= 8 && allDigits(text.left(8)) && (text.size() == 8 || text[8] == u'T')) {
        const QDate d(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
        if (!d.isValid())
            return std::nullopt;
        *consumed = 8;
        return d;
    }
    if (text.size() >= 10 && (text.size() == 10 || text[10] == u'T' || text[10] == u' ')) {
        const QDate d = QDate::fromString(text.left(10).toString(), Qt::ISODate);
        if (!d.isValid())
            return std::nullopt;
        *consumed = 10;
        return d;
    }
    return std::nullopt;
}

} // namespace

std::optional<QDate> parseDate(QStringView text)
{
    qsizetype consumed = 0;
    return dateOfPrefix(text.trimmed(), &consumed);
}

std::optional<QDateTime> parseDateTime(QStringView text)
{
    text = text.trimmed();
    qsizetype consumed = 0;
    const std::optional<QDate> date = dateOfPrefix(text, &consumed);
    if (!date)
        return std::nullopt;
    QTime time(0, 0);
    if (consumed < text.size()) {
        // Skips the single separator character after the date.
        const std::optional<QTime> t = timeOfParts(text.mid(consumed + 1));
        if (!t)
            return std::nullopt;
        time = *t;
    }
    // The packet carries a wall-clock time without a zone: UTC keeps it as
    // written, where local time would shift hours that daylight saving skips.
    return QDateTime(*date, time, Qt::UTC);
}

std::optional<QTime> parseTime(QStringView text)
{
    text = text.trimmed();
    // A plain time is tried first, then the time part of a date-time; a date-only text gives
    // midnight.
    if (std::optional<QTime> t = timeOfParts(text))
        return t;
    if (std::optional<QDateTime> dt = parseDateTime(text))
        return dt->time();
    return std::nullopt;
}

QString formatDate(QDate date)
{
    // The year is zero-padded to four digits.
    return QString::asprintf("%04d%02d%02d", date.year(), date.month(), date.day());
}

QString formatTime(QTime time)
{
    // An invalid time is written as midnight, so the text still parses with timeOfParts.
    if (!time.isValid())
        time = QTime(0, 0);
    return QString::asprintf("%02d:%02d:%05d", time.hour(), time.minute(),
                             time.second() * 1000 + time.msec());
}

QString formatDateTime(QDate date, QTime time)
{
    return formatDate(date) + u'T' + formatTime(time);
}

// Accepts only the words TRUE and FALSE, in any letter case; "1" or "0" give nullopt.
std::optional<bool> parseBoolean(QStringView text)
{
    text = text.trimmed();
    if (text.compare(u"TRUE", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"FALSE", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

namespace {

// Needs only operator<, which QDateTime, QTime and bool all provide.
template <typename T> int threeWay(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

// Returns -1, 0 or 1. Date and DateTime columns both parse with parseDateTime, so a date-only text
// compares as midnight; booleans order false before true.
int compareTexts(ValueKind kind, const QString &a, const QString &b, Qt::CaseSensitivity cs)
{
    switch (kind) {
    case ValueKind::Integer:
    case ValueKind::Float:
    case ValueKind::Fixed: {
        const auto da = parseDecimal(a);
        const auto db = parseDecimal(b);
        if (da && db)
            return compareDecimal(*da, *db);
        break;
    }
    case ValueKind::Date:
    case ValueKind::DateTime: {
        const auto da = parseDateTime(a);
        const auto db = parseDateTime(b);
        if (da && db)
            return threeWay(*da, *db);
        break;
    }
    case ValueKind::Time: {
        const auto ta = parseTime(a);
        const auto tb = parseTime(b);
        if (ta && tb)
            return threeWay(*ta, *tb);
        break;
    }
    case ValueKind::Boolean: {
        const auto ba = parseBoolean(a);
        const auto bb = parseBoolean(b);
        if (ba && bb)
            return threeWay(*ba, *bb);
        break;
    }
    case ValueKind::String:
    case ValueKind::Other:
        break;
    }
    // Reached for String and Other columns and whenever either text fails to parse for its kind,
    // so in that case "10" sorts before "9".
    const int c = QString::compare(a, b, cs);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace tcern::packet
