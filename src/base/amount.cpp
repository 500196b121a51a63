/*
 * Formats cents as decimal text and converts scaled fixed-point integers to cents with integer
 * arithmetic alone. text works on the unsigned magnitude and adds the sign by itself.
 * centsFromScaled multiplies up with an overflow check when the scale is at most 2, and otherwise
 * divides down, rounding halves away from zero.
 */
#include "base/amount.h"

#include "base/error.h"

namespace tcern {

namespace {

quint64 magnitude(qint64 value)
{
    // Negating the smallest qint64 overflows; unsigned arithmetic does not.
    return value < 0 ? quint64(0) - quint64(value) : quint64(value);
}

QString text(Cents cents, bool grouped)
{
    const quint64 abs = magnitude(cents);
    QString units = QString::number(abs / 100);
    if (grouped) {
        // Dots go in from the right in steps of three, and never before the first digit: "1234567"
        // gets a dot at 4, then at 1, giving "1.234.567".
        for (qsizetype i = units.size() - 3; i > 0; i -= 3)
            units.insert(i, QLatin1Char('.'));
    }
    const quint64 fraction = abs % 100;
    QString result;
    if (cents < 0)
        result += QLatin1Char('-');
    result += units;
    result += QLatin1Char(',');
    result += QLatin1Char(char('0' + fraction / 10));
    result += QLatin1Char(char('0' + fraction % 10));
    return result;
}

} // namespace

QString amountText(Cents cents)
{
    return text(cents, false);
}

QString amountTextGrouped(Cents cents)
{
    return text(cents, true);
}

Cents centsFromScaled(qint64 value, int scale)
{
    if (scale < 0 || scale > 18)
        throw Error(QStringLiteral("Escala decimal inválida: %1").arg(scale));
    // For scales 0 to 2 the value only grows, so overflow is possible. For scale 1 the factor is
    // 10: 15 becomes 150 cents.
    if (scale <= 2) {
        qint64 factor = 1;
        for (int i = scale; i < 2; ++i)
            factor *= 10;
        qint64 cents = 0;
        if (qMulOverflow(value, factor, &cents))
            throw Error(QStringLiteral("Valor fora do limite: %1").arg(value));
        return cents;
    }
    qint64 divisor = 1;
    for (int i = 2; i < scale; ++i)
        divisor *= 10;
    qint64 cents = value / divisor;
    const quint64 rest = magnitude(value % divisor);
    // The remainder is compared as a magnitude, so rounding is symmetric. With scale 4 and -12350
    // the divisor is 100, the quotient is -123 and the rest is 50; 100 >= 100, so the result is
    // -124.
    if (rest * 2 >= quint64(divisor))
        cents += value < 0 ? -1 : 1;
    return cents;
}

Cents centsFromFixed4(qint64 value)
{
    return centsFromScaled(value, 4);
}

} // namespace tcern
