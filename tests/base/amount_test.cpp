/*
 * Checks how cents become text, with and without thousands groups, and how four-decimal and other
 * scaled integers become cents, up to the 64-bit limits.
 */
#include "base/amount.h"

#include "base/error.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tcern;

namespace {

TEST(Amount, TextHasTwoDecimalsCommaAndLeadingMinus)
{
    const struct {
        Cents cents;
        const char *expected;
    } cases[] = {
        {0, "0,00"},
        {5, "0,05"},
        {-5, "-0,05"},
        {-50, "-0,50"},
        {150, "1,50"},
        {-150, "-1,50"},
        {100000, "1000,00"},
        // More than 11 significant digits: every cent is kept.
        {123456789012345, "1234567890123,45"},
        {-987654321098765, "-9876543210987,65"},
        {std::numeric_limits<qint64>::min(), "-92233720368547758,08"},
    };
    // The minimum 64-bit value has no positive counterpart, yet its text still keeps every digit.
    for (const auto &c : cases)
        EXPECT_EQ(amountText(c.cents), QString(c.expected)) << c.cents;
}

TEST(Amount, GroupedTextSeparatesThousands)
{
    EXPECT_EQ(amountTextGrouped(0), "0,00");
    EXPECT_EQ(amountTextGrouped(99999), "999,99");
    EXPECT_EQ(amountTextGrouped(100000), "1.000,00");
    EXPECT_EQ(amountTextGrouped(-123456789), "-1.234.567,89");
    EXPECT_EQ(amountTextGrouped(12345678901234), "123.456.789.012,34");
}

// Going from four decimals to cents drops two digits and rounds half away from zero: 12350 is
// 1.2350, which gives 124 cents, and -12350 gives -124.
TEST(Amount, FixedFourDecimalsRoundHalfAwayFromZero)
{
    const struct {
        qint64 fixed;
        Cents cents;
    } cases[] = {
        {0, 0},
        {12345, 123},
        {12349, 123},
        {12350, 124},
        {12351, 124},
        {-12349, -123},
        {-12350, -124},
        {49, 0},
        {50, 1},
        {-50, -1},
        {-49, 0},
        {1000000, 10000},
        {std::numeric_limits<qint64>::max(), 92233720368547758},
        {std::numeric_limits<qint64>::min(), -92233720368547758},
    };
    for (const auto &c : cases)
        EXPECT_EQ(centsFromFixed4(c.fixed), c.cents) << c.fixed;
}

// Scale 2 is already cents, and scales 1 and 0 multiply by 10 and 100. Scale 3 divides by 10 with
// the same rounding (15 gives 2, -14 gives -1). max/10 at scale 0 would need a multiplication by
// 100, overflows, and raises Error.
TEST(Amount, ScaledValuesOfOtherScales)
{
    EXPECT_EQ(centsFromScaled(1234, 2), 1234);
    EXPECT_EQ(centsFromScaled(15, 1), 150);
    EXPECT_EQ(centsFromScaled(-7, 0), -700);
    EXPECT_EQ(centsFromScaled(15, 3), 2);
    EXPECT_EQ(centsFromScaled(-15, 3), -2);
    EXPECT_EQ(centsFromScaled(-14, 3), -1);
    EXPECT_THROW(centsFromScaled(std::numeric_limits<qint64>::max() / 10, 0), Error);
}

} // namespace
