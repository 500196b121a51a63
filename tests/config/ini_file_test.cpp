/*
 * Tests the configuration file reader and writer against the lookup rules of the Windows profile
 * functions and against byte-exact saving. Each test writes a file into a temporary folder, reads
 * or changes it through IniFile, and compares either the values read or the saved bytes.
 */
#include "base/error.h"
#include "config/ini_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace tcern;
using tcern::test::TempDir;

namespace {

// Written the way the suite's files look: CR LF, cp1252, a comment, a blank
// line, a section name with blanks, and a second VESK section that the
// profile functions never reach.
const QByteArray sample = "; configura\xE7\xE3o da su\xEDte\r\n"
                          "Orfa=1\r\n"
                          "[VESK]\r\n"
                          "Ano = 2012 \r\n"
                          "Caminho_Base_Dados=C:\\vesk_8\\cidade\\\r\n"
                          "Servidor=\r\n"
                          "Cidade=S\xE3o Gon\xE7"
                          "alo\r\n"
                          "Aspas=\"  C:\\x y\\  \"\r\n"
                          "Sem sinal de igual\r\n"
                          "\r\n"
                          "[SIAI2012 12.345.678/0001-90]\r\n"
                          "Caminho=C:\\SIAI\\siai 2012.mdb\r\n"
                          "[vesk]\r\n"
                          "Ano=1999\r\n"
                          "Outra=x\r\n";

// One lookup: the section and key asked for and the value expected. "<default>" means the default
// passed in came back.
struct Lookup {
    const char *section;
    const char *key;
    const char *expected;
};

} // namespace

TEST(IniFile, ReadsAsTheWindowsProfileFunctions)
{
    TempDir dir;
    const IniFile ini(dir.write("vesk.ini", sample));
    // Section and key names match without regard to case, and blanks around keys and values are
    // dropped. The blanks inside a section name must still match exactly, so a doubled space
    // misses.
    const Lookup cases[] = {
        {"VESK", "Ano", "2012"},
        {"vesk", "ANO", "2012"},
        {"VESK", "Caminho_Base_Dados", "C:\\vesk_8\\cidade\\"},
        {"VESK", "Servidor", ""}, // present but empty: not the default
        {"VESK", "Cidade", "São Gonçalo"},
        {"VESK", "Aspas", "  C:\\x y\\  "}, // one pair of quotes goes
        {"VESK", "Nada", "<default>"},
        {"VESK", "Outra", "<default>"}, // only the first VESK section counts
        {"VESK", "Orfa", "<default>"},  // above every section
        {"VESK", "Sem sinal de igual", "<default>"},
        {"Nada", "Ano", "<default>"},
        {"SIAI2012 12.345.678/0001-90", "Caminho", "C:\\SIAI\\siai 2012.mdb"},
        {"siai2012 12.345.678/0001-90", "CAMINHO", "C:\\SIAI\\siai 2012.mdb"},
        {"SIAI2012  12.345.678/0001-90", "Caminho", "<default>"},
        {"SIAI2012 12.345.678/0001-90", "Ano", "<default>"},
    };
    for (const Lookup &c : cases)
        EXPECT_EQ(ini.readString(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                 QStringLiteral("<default>")),
                  QString::fromUtf8(c.expected))
            << c.section << " / " << c.key;
}

TEST(IniFile, MissingFileReadsAsDefaultsAndSaveCreatesIt)
{
    TempDir dir;
    // A file that does not exist reads as defaults until it is saved.
    IniFile ini(dir.file("vesk.ini"));
    EXPECT_EQ(ini.readString("VESK", "Ano", "d"), "d");
    ini.writeString("SIAI2012 12.345.678/0001-90", "Caminho", "C:\\SIAI\\Ação.mdb");
    ini.save();
    // A new file gets CR LF line ends and its text encoded as cp1252, with ç and ã written as E7
    // and E3.
    EXPECT_EQ(dir.read("vesk.ini"),
              QByteArray("[SIAI2012 12.345.678/0001-90]\r\nCaminho=C:\\SIAI\\A\xE7\xE3o.mdb\r\n"));
    EXPECT_EQ(IniFile(dir.file("vesk.ini")).readString("siai2012 12.345.678/0001-90", "caminho"),
              "C:\\SIAI\\Ação.mdb");
}

TEST(IniFile, ChangingAKeyKeepsEveryOtherLineByteForByte)
{
    TempDir dir;
    IniFile ini(dir.write("vesk.ini", sample));
    ini.writeString("vesk", "ANO", "2013");
    ini.save();
    QByteArray expected = sample;
    // Only the value changes: the key's own spelling and the " = " stay, and the trailing blank
    // goes.
    expected.replace("Ano = 2012 \r\n", "Ano = 2013\r\n");
    EXPECT_EQ(dir.read("vesk.ini"), expected);
}

TEST(IniFile, AddsAMissingKeyAtTheEndOfItsSectionWithTheFilesLineEnds)
{
    TempDir dir;
    const QByteArray lf = "# LF file\n[A]\nx=1\n; note\n\n[B]\ny=2\n";
    IniFile ini(dir.write("lf.ini", lf));
    ini.writeString("a", "z", "3");
    ini.save();
    // The new key goes after the section's last key, before the comment and blank line that follow
    // it, and uses LF like the rest of the file.
    EXPECT_EQ(dir.read("lf.ini"), QByteArray("# LF file\n[A]\nx=1\nz=3\n; note\n\n[B]\ny=2\n"));
}

TEST(IniFile, AddsAMissingSectionAtTheEnd)
{
    TempDir dir;
    // No line end after the last line: it gets one, nothing else changes.
    IniFile ini(dir.write("a.ini", "[A]\r\nx=1"));
    ini.writeString("SIAI2012 1", "Caminho", "C:\\s.mdb");
    ini.save();
    EXPECT_EQ(dir.read("a.ini"), QByteArray("[A]\r\nx=1\r\n[SIAI2012 1]\r\nCaminho=C:\\s.mdb\r\n"));
}

TEST(IniFile, ALineBreakInAValueCannotAddLines)
{
    TempDir dir;
    IniFile ini(dir.write("a.ini", "[A]\r\nx=1\r\n"));
    ini.writeString("A", "x", "C:\\a\r\n[B]\r\ny=2");
    ini.save();
    const IniFile again(dir.file("a.ini"));
    // After saving, the file still holds two line ends, so the value's line break did not start a
    // section [B].
    EXPECT_EQ(again.readString("B", "y", "none"), "none");
    EXPECT_EQ(dir.read("a.ini").count('\n'), 2);
}

TEST(IniFile, SaveThatCannotWriteThrows)
{
    TempDir dir;
    IniFile ini(dir.file("missing/vesk.ini"));
    ini.writeString("A", "x", "1");
    // The folder "missing" does not exist, so save cannot create the file.
    EXPECT_THROW(ini.save(), Error);
}
