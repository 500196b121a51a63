/*
 * Checks how suite paths are mapped onto this file system. Off Windows, backslashes become slashes
 * and each existing part is matched without regard to case; on Windows the text comes back
 * unchanged.
 */
#include "config/local_path.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace tcern;
using tcern::test::TempDir;

#ifndef Q_OS_WIN

TEST(LocalPath, FollowsBackslashesAndMatchesExistingNamesWithoutCase)
{
    TempDir dir;
    const QString t = dir.path();
    dir.write("arq2012/CODRE_TCE_RN.XML", "x");
    QDir(t).mkdir("Dados");
    QDir(t).mkdir("dados");
    // A missing part and every part after it stay as written. When two names differ only in case,
    // the exact one wins. ".." is kept, and matching goes on past it.
    const struct {
        QString input;
        QString expected;
    } cases[] = {
        {t + "\\ARQ2012\\codre_tce_rn.xml", t + "/arq2012/CODRE_TCE_RN.XML"},
        {t + "/ARQ2012\\", t + "/arq2012/"},
        {t + "\\ARQ2012\\Novo\\Arq.txt", t + "/arq2012/Novo/Arq.txt"}, // missing: as written
        {t + "\\ARQ2013\\codre_tce_rn.xml", t + "/ARQ2013/codre_tce_rn.xml"},
        {t + "/dados", t + "/dados"}, // exact name first
        {t + "/Dados", t + "/Dados"},
        {t + "\\ARQ2012\\..\\ARQ2012\\Codre_Tce_Rn.xml", t + "/arq2012/../arq2012/CODRE_TCE_RN.XML"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(localPath(c.input), c.expected) << c.input.toStdString();
}

TEST(LocalPath, FileExistsOnlyForFiles)
{
    TempDir dir;
    dir.write("arq2012/CODRE_TCE_RN.XML", "x");
    // Only a regular file counts; a folder path or an absent name gives false.
    EXPECT_TRUE(localFileExists(dir.path() + "\\ARQ2012\\codre_tce_rn.xml"));
    EXPECT_FALSE(localFileExists(dir.path() + "\\ARQ2012\\"));
    EXPECT_FALSE(localFileExists(dir.path() + "\\ARQ2012\\TCERN_REC2009.XML"));
}

#else

TEST(LocalPath, LeavesWindowsPathsAlone)
{
    EXPECT_EQ(localPath("C:\\vesk_8\\ARQ2012\\a.xml"), "C:\\vesk_8\\ARQ2012\\a.xml");
}

#endif
