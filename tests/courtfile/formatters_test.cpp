/*
 * Checks the text helpers that build fixed-width record fields. These cover right padding that
 * never cuts, zero filling of amounts with the sign first and blank or zero padding by a count.
 * They also cover the leap-year rule, the test for characters other than letters and digits, digit
 * extraction, line counting in a file and cents formatting.
 */
#include "courtfile/formatters.h"

#include "base/error.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace tcern;

namespace {

// One case for both parameterised suites: input text, field width and expected result.
struct FieldCase {
    QString campo;
    int tamanho;
    QString expected;
};

// Lets gtest print a failing case as its text and width instead of raw bytes.
std::ostream &operator<<(std::ostream &out, const FieldCase &c)
{
    return out << '"' << c.campo.toStdString() << "\" at " << c.tamanho;
}

class TamStringCases : public ::testing::TestWithParam<FieldCase> { };

TEST_P(TamStringCases, PadsOnTheRightAndNeverCuts)
{
    EXPECT_EQ(TamString(GetParam().campo, GetParam().tamanho), GetParam().expected);
}

// Text longer than the width comes back whole; width 0 leaves it unchanged; SÃO counts as three
// characters, so two blanks follow.
INSTANTIATE_TEST_SUITE_P(Formatters, TamStringCases,
                         ::testing::Values(FieldCase{"ABC", 5, "ABC  "}, FieldCase{"ABCDEF", 5, "ABCDEF"},
                                           FieldCase{"ABC", 3, "ABC"}, FieldCase{"", 3, "   "},
                                           FieldCase{QStringLiteral("SÃO"), 5, QStringLiteral("SÃO  ")},
                                           FieldCase{"ABC", 0, "ABC"}));

class TamValorCases : public ::testing::TestWithParam<FieldCase> { };

TEST_P(TamValorCases, ZeroFillsTheDigitsAndKeepsTheSignFirst)
{
    EXPECT_EQ(TamValor(GetParam().campo, GetParam().tamanho), GetParam().expected);
}

// Separators are dropped and the digits zero-filled to the width less the sign: -0,50 keeps 050,
// filled to 13 places after the minus. When the digits already take that room, as 1234 at width 3
// or 12 beside a sign at 3, the text comes back as given.
INSTANTIATE_TEST_SUITE_P(
    Formatters, TamValorCases,
    ::testing::Values(FieldCase{"0,00", 14, "00000000000000"}, FieldCase{"-0,50", 14, "-0000000000050"},
                      FieldCase{"1,50", 14, "00000000000150"}, FieldCase{"-1,50", 14, "-0000000000150"},
                      FieldCase{"1.234.567,89", 14, "00000123456789"}, FieldCase{"100", 3, "100"},
                      // The digits fill the width: the text comes back whole.
                      FieldCase{"1,234", 3, "1,234"}, FieldCase{"-12", 3, "-12"}, FieldCase{"7", 2, "07"},
                      FieldCase{"12", 10, "0000000012"}, FieldCase{"", 3, "000"}));

TEST(Formatters, ZeroAndVazio)
{
    // zero prefixes that many zeros rather than padding to a width: 3 and "7" give 0007; a count
    // of 0 or less adds none.
    EXPECT_EQ(zero(0, "7"), "7");
    EXPECT_EQ(zero(-2, "7"), "7");
    EXPECT_EQ(zero(3, "7"), "0007");
    EXPECT_EQ(zero(2, ""), "00");
    EXPECT_EQ(Vazio(0), "");
    EXPECT_EQ(Vazio(-1), "");
    EXPECT_EQ(Vazio(3), "   ");
}

TEST(Formatters, AnoBiSextoFollowsTheGregorianRule)
{
    // Century years are leap years only when divisible by 400: 1900 and 2100 are not, 2000 is.
    EXPECT_FALSE(AnoBiSexto(1900));
    EXPECT_TRUE(AnoBiSexto(2000));
    EXPECT_TRUE(AnoBiSexto(2012));
    EXPECT_FALSE(AnoBiSexto(2013));
    EXPECT_FALSE(AnoBiSexto(2100));
}

// True means a character other than an ASCII letter or digit remains once the outer whitespace is
// trimmed. Inner blanks, hyphens, dots and accented letters count; empty or all-blank text gives
// false.
TEST(Formatters, VerifAlfaNumRejectsAnythingButAsciiLettersAndDigits)
{
    const struct {
        QString text;
        bool expected;
    } cases[] = {
        {"  ABC123  ", false},
        {"\tAbc9\r\n", false},
        {"", false},
        {"   ", false},
        {"12-34", true},
        {"A B", true},
        {QStringLiteral("AÇÃO"), true},
        {"NF.123", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Verif_AlfaNum(c.text), c.expected) << c.text.toStdString();
}

TEST(Formatters, PegaNumeroKeepsOnlyAsciiDigits)
{
    // Only ASCII 0 to 9 survive; punctuation and other Unicode digits are dropped.
    EXPECT_EQ(PEGANUMERO("12.345-6/7"), "1234567");
    EXPECT_EQ(PEGANUMERO("abc"), "");
    EXPECT_EQ(PEGANUMERO(QStringLiteral("1\u0663 2")), "12"); // Arabic-Indic three dropped
}

TEST(Formatters, QuantasLinCountsTheLinesAfterTheFirst)
{
    test::TempDir dir;
    QByteArray twentySix;
    for (int i = 0; i < 26; ++i)
        twentySix += "LINE\r\n";
    const struct {
        QByteArray bytes;
        int expected;
    } cases[] = {
        {"", 0},       {"A\r\n", 0},          {"A", 0},        {"A\r\nB\r\n", 1},
        {"A\r\nB", 1}, {"A\r\n\r\nC\r\n", 2}, {twentySix, 25},
    };
    int n = 0;
    for (const auto &c : cases) {
        // Each case gets its own file, so no case rereads an earlier one.
        const QString path = dir.write(QString("f%1.txt").arg(n++), c.bytes);
        EXPECT_EQ(QuantasLin(path), c.expected) << c.bytes.toStdString();
    }
}

TEST(Formatters, QuantasLinOfAMissingFileNamesThePath)
{
    test::TempDir dir;
    const QString path = dir.file("missing.txt");
    try {
        QuantasLin(path);
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
    }
}

// Takes an amount in cents and zero-fills it to 14 places by default, with the sign in the first
// place.
TEST(Formatters, MoneyFieldIsCentsZeroFilled)
{
    EXPECT_EQ(moneyField(0), "00000000000000");
    EXPECT_EQ(moneyField(150), "00000000000150");
    EXPECT_EQ(moneyField(-150), "-0000000000150");
    EXPECT_EQ(moneyField(-50), "-0000000000050");
    // 13 significant digits, exact to the cent.
    EXPECT_EQ(moneyField(1234567890123), "01234567890123");
    EXPECT_EQ(moneyField(-123456789012), "-0123456789012");
    // Too wide for the field: written whole, as TamValor leaves it.
    EXPECT_EQ(moneyField(-1234567890123), "-12345678901,23");
    // At width 16 the same 13 digits get three leading zeros.
    EXPECT_EQ(moneyField(1234567890123, 16), "0001234567890123");
}

} // namespace
