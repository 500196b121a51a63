#pragma once

#include <QString>
#include <QtGlobal>

namespace tcern {

// Money in whole cents. Amounts travel from the database (scaled NUMERIC)
// to the court files without ever passing through binary floating point.
using Cents = qint64;

// The amount as fixed-point text with two decimals and "," as decimal
// separator, a "-" first when negative: 150 -> "1,50", -50 -> "-0,50",
// 0 -> "0,00". Every digit is kept, however long the amount.
QString amountText(Cents cents);

// The same with "." between thousands: 123456789 -> "1.234.567,89". For the
// layouts whose amounts carry thousands separators before TamValor.
QString amountTextGrouped(Cents cents);

// A fixed value scaled by 10^scale (a Firebird NUMERIC, an XML "fixed"
// column) brought to cents, halves rounded away from zero. Throws
// tcern::Error when the cents do not fit in 64 bits.
Cents centsFromScaled(qint64 value, int scale);

// A fixed value with four decimals (scaled by 10000) in cents, halves away
// from zero: 12345 -> 123, 12350 -> 124, -12350 -> -124.
Cents centsFromFixed4(qint64 value);

} // namespace tcern
