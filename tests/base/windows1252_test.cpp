/*
 * Checks the cp1252 conversion: characters the code page lacks become "?", and all 256 bytes
 * survive decoding and encoding back.
 */
#include "base/windows1252.h"

#include <gtest/gtest.h>

using namespace tcern;

TEST(Windows1252, EncodesAccentsEuroAndReplacesTheRest)
{
    const QString text = QStringLiteral("Não é possível ç € “x” ✓ 日");
    EXPECT_EQ(toWindows1252(text), QByteArray("N\xE3o \xE9 poss\xEDvel \xE7 \x80 \x93x\x94 ? ?"));
}

TEST(Windows1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(toWindows1252(fromWindows1252(all)), all);
    // Bytes 0x80 and 0x9F decode to the euro sign and Ÿ, not to control characters.
    EXPECT_EQ(fromWindows1252(QByteArray("\x80\x9F")), QString::fromUtf8("€Ÿ"));
}
