/*
 * Tests PathResolver::Retorna_Caminho, which turns a short code into a folder path from the [VESK]
 * section of vesk.ini, for local, Windows-server and Linux-server installations. It also checks
 * the database file names and the folders some codes create. Each case writes its own
 * configuration into a fresh temporary folder, so no case sees another's file. Codes that only
 * compose text are checked as strings; codes that create a folder are checked against a real
 * folder standing for the data path.
 */
#include "base/error.h"
#include "config/paths.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace tcern;
using tcern::test::TempDir;

namespace {

// [VESK] sections of the installations the tests resolve against.
const char *const localVesk = "Ano=2012\r\nCaminho_Base_Dados=C:\\vesk_8\\cidade\\\r\n";
// The data path has no VESK_8 part, so the codes that climb to the suite folder stay at the data
// path.
const char *const localNoSuiteRoot = "Ano=2012\r\nCaminho_Base_Dados=D:\\dados\\cidade\\\r\n";
// With two VESK_8 parts, TABDEF goes under the first one.
const char *const localTwoRoots = "Ano=2012\r\nCaminho_Base_Dados=C:\\Vesk_8\\a\\VESK_8\\b\\\r\n";
// Diretorio_Servidor is the workstation's view of the data folder, and "D" codes use it. "B" codes
// join Servidor and Caminho_Base_Dados with a colon.
const char *const serverWindows = "Ano=2012\r\nServidor=srv\r\n"
                                  "Caminho_Base_Dados=D:\\dados\\vesk_8\\cidade\\\r\n"
                                  "Diretorio_Servidor=\\\\srv\\vesk_8\\cidade\\\r\n";
// ServidorTABDEF and Caminho_Base_Dados_TABDEF make code TB use that server and path instead of
// the main ones.
const char *const serverWindowsTabdef = "Ano=2012\r\nServidor=srv\r\nServidorTABDEF=tab\r\n"
                                        "Caminho_Base_Dados=D:\\dados\\cidade\\\r\n"
                                        "Caminho_Base_Dados_TABDEF=E:\\tab\\\r\n";
// The data path already ends with "/", and TABDEF is joined with another "/", so code TB gives a
// doubled slash.
const char *const serverLinux = "Ano=2012\r\nServidor=10.0.0.1/3050\r\nSO_Servidor=LINUX\r\n"
                                "Caminho_Base_Dados=/dados/cidade/\r\n"
                                "Diretorio_Servidor=\\\\srv\\cidade\\\r\n";
const char *const serverLinuxTabdef = "Ano=2012\r\nServidor=10.0.0.1\r\nSO_Servidor=LINUX\r\n"
                                      "ServidorTABDEF=tab\r\n"
                                      "Caminho_Base_Dados=/dados/cidade/\r\n"
                                      "Caminho_Base_Dados_TABDEF=/opt/vesk\r\n";
// SO_Servidor "linux" in lower case is not taken as Linux, so the server path keeps a backslash
// after the year folder.
const char *const serverLowerLinux = "Ano=2012\r\nServidor=srv\r\nSO_Servidor=linux\r\n"
                                     "Caminho_Base_Dados=/dados/cidade/\r\n";
// A year that is not a number still fills the codes that use it as text; the codes that count back
// from it fail.
const char *const badYear = "Ano=abc\r\nCaminho_Base_Dados=C:\\vesk_8\\cidade\\\r\n";
const char *const serverBadYear = "Ano=20x2\r\nServidor=srv\r\n";
// Stands for an installation with no configuration file.
const char *const noFile = nullptr;

// Prepends a comment line and the [VESK] header, so each constant holds only the keys.
QString writeIni(const TempDir &dir, const char *vesk)
{
    return dir.write("vesk.ini", QByteArray("; suite\r\n[VESK]\r\n") + vesk);
}

PathResolver resolverFor(const TempDir &dir, const char *vesk)
{
    // With no text, the resolver gets a path where no file was written.
    return PathResolver(vesk ? writeIni(dir, vesk) : dir.file("vesk.ini"));
}

struct Case {
    const char *vesk;
    const char *code;
    const char *expected;
};

} // namespace

TEST(PathResolver, ResolvesEveryCodeThatCreatesNoFolder)
{
    // Codes are read without regard to case, and earlier-year codes subtract from the year: "BA"
    // and "DA" go one year back, while "BA3", "B3A" and "DA3" go three, so 2012 gives ARQ2009.
    // Locally, every unknown code, even an empty one, falls to TABDEF; on a Windows server it
    // gives empty text.
    const Case cases[] = {
        // Local installation: every result uses backslashes.
        {localVesk, "D", "C:\\vesk_8\\cidade\\ARQ2012\\"},
        {localVesk, "B", "C:\\vesk_8\\cidade\\ARQ2012\\"},
        {localVesk, "BK", "C:\\vesk_8\\cidade\\ARQ2012\\"},
        {localVesk, "d", "C:\\vesk_8\\cidade\\ARQ2012\\"},
        {localVesk, "BA", "C:\\vesk_8\\cidade\\ARQ2011\\"},
        {localVesk, "ba", "C:\\vesk_8\\cidade\\ARQ2011\\"},
        {localVesk, "BA3", "C:\\vesk_8\\cidade\\ARQ2009\\"},
        {localVesk, "DA", "C:\\vesk_8\\cidade\\ARQ2011\\"},
        {localVesk, "DA2", "C:\\vesk_8\\cidade\\ARQ2010\\"},
        {localVesk, "B2A", "C:\\vesk_8\\cidade\\ARQ2010\\"},
        {localVesk, "b3a", "C:\\vesk_8\\cidade\\ARQ2009\\"},
        {localVesk, "B4A", "C:\\vesk_8\\cidade\\ARQ2008\\"},
        {localVesk, "AP", "C:\\vesk_8\\cidade\\"},
        {localVesk, "EXE", "C:\\VESK_8\\"},
        {localVesk, "TD", "C:\\VESK_8\\TABDEF\\"},
        {localVesk, "td", "C:\\VESK_8\\TABDEF\\"},
        {localVesk, "TB", "C:\\VESK_8\\TABDEF\\"},
        {localVesk, "BKA", "C:\\VESK_8\\TABDEF\\"},
        {localVesk, "XYZ", "C:\\VESK_8\\TABDEF\\"},
        {localVesk, "", "C:\\VESK_8\\TABDEF\\"},
        {localNoSuiteRoot, "TD", "D:\\dados\\cidade\\TABDEF\\"},
        {localNoSuiteRoot, "EXE", "D:\\dados\\cidade\\"},
        {localTwoRoots, "TD", "C:\\VESK_8\\TABDEF\\"},
        // Server on Windows: "B" codes are connection strings, "D" codes
        // are workstation paths.
        {serverWindows, "D", "\\\\srv\\vesk_8\\cidade\\ARQ2012\\"},
        {serverWindows, "B", "srv:D:\\dados\\vesk_8\\cidade\\ARQ2012\\"},
        {serverWindows, "DA", "\\\\srv\\vesk_8\\cidade\\ARQ2011\\"},
        {serverWindows, "DA3", "\\\\srv\\vesk_8\\cidade\\ARQ2009\\"},
        {serverWindows, "BA", "srv:D:\\dados\\vesk_8\\cidade\\ARQ2011\\"},
        {serverWindows, "B3A", "srv:D:\\dados\\vesk_8\\cidade\\ARQ2009\\"},
        {serverWindows, "TD", "\\\\srv\\VESK_8\\TABDEF\\"},
        {serverWindows, "td", "\\\\srv\\VESK_8\\TABDEF\\"},
        {serverWindows, "TB", "srv:D:\\dados\\VESK_8\\TABDEF\\"},
        {serverWindows, "BK", "D:\\dados\\vesk_8\\cidade\\ARQ2012\\"},
        {serverWindows, "BKA", "D:\\dados\\vesk_8\\cidade\\ARQ2011\\"},
        {serverWindows, "BKT", "D:\\dados\\vesk_8\\cidade\\ARQ2012\\TEMP\\"},
        {serverWindows, "AP", "\\\\srv\\vesk_8\\cidade\\"},
        {serverWindows, "EXE", "\\\\srv\\VESK_8\\"},
        {serverWindows, "XYZ", ""},
        {serverWindowsTabdef, "TB", "tab:E:\\tab\\TABDEF\\"},
        // Server on Linux: server-side paths use "/", workstation paths do not.
        {serverLinux, "B", "10.0.0.1/3050:/dados/cidade/ARQ2012/"},
        {serverLinux, "BA2", "10.0.0.1/3050:/dados/cidade/ARQ2010/"},
        {serverLinux, "B2A", "10.0.0.1/3050:/dados/cidade/ARQ2010/"},
        {serverLinux, "BKT", "/dados/cidade/ARQ2012/TEMP/"},
        {serverLinux, "D", "\\\\srv\\cidade\\ARQ2012\\"},
        {serverLinux, "DA", "\\\\srv\\cidade\\ARQ2011\\"},
        {serverLinux, "TD", "\\\\srv\\cidade\\TABDEF\\"},
        {serverLinux, "TB", "10.0.0.1/3050:/dados/cidade//TABDEF/"},
        {serverLinuxTabdef, "TB", "tab:/opt/vesk/TABDEF/"},
        {serverLowerLinux, "B", "srv:/dados/cidade/ARQ2012\\"},
        // No configuration file: the local table with empty values.
        {noFile, "D", "ARQ\\"},
        {noFile, "B", "ARQ\\"},
        {noFile, "TD", "\\TABDEF\\"},
        {noFile, "EXE", "\\"},
        {noFile, "AP", ""},
        // Codes that use the year as text do not need it to be a number.
        {badYear, "D", "C:\\vesk_8\\cidade\\ARQabc\\"},
    };
    for (const Case &c : cases) {
        TempDir dir;
        EXPECT_EQ(resolverFor(dir, c.vesk).Retorna_Caminho(QString::fromUtf8(c.code)),
                  QString::fromUtf8(c.expected))
            << (c.vesk ? c.vesk : "(no file)") << " code " << c.code;
    }
}

TEST(PathResolver, EarlierYearsNeedWholeNumbers)
{
    // Each failure raises Error quoting the text that could not be read as a number: the year, or
    // the offset written in the code ("BAX" gives 'X', "DA2.5" gives '2.5'). With no file, the
    // year is empty.
    const Case cases[] = {
        {badYear, "BA", "'abc' is not a valid integer value"},
        {badYear, "DA2", "'abc' is not a valid integer value"},
        {badYear, "B2A", "'abc' is not a valid integer value"},
        {serverBadYear, "BKA", "'20x2' is not a valid integer value"},
        {serverBadYear, "BA", "'20x2' is not a valid integer value"},
        {localVesk, "BAX", "'X' is not a valid integer value"},
        {localVesk, "DA2.5", "'2.5' is not a valid integer value"},
        {noFile, "BA", "'' is not a valid integer value"},
    };
    for (const Case &c : cases) {
        TempDir dir;
        try {
            resolverFor(dir, c.vesk).Retorna_Caminho(QString::fromUtf8(c.code));
            ADD_FAILURE() << "no error for " << c.code;
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.expected)) << c.code;
        }
    }
}

TEST(PathResolver, RereadsTheFileOnEveryCall)
{
    TempDir dir;
    const PathResolver resolver(writeIni(dir, localVesk));
    EXPECT_EQ(resolver.Retorna_Caminho("B"), "C:\\vesk_8\\cidade\\ARQ2012\\");
    // The same resolver reads the new file: the year is 2013, and the server has no SO_Servidor,
    // so the path joins with a colon and ends with a backslash.
    writeIni(dir, "Ano=2013\r\nServidor=srv\r\nCaminho_Base_Dados=/d/\r\n");
    EXPECT_EQ(resolver.Retorna_Caminho("B"), "srv:/d/ARQ2013\\");
}

TEST(PathResolver, NamesTheDatabaseFiles)
{
    TempDir dir;
    const PathResolver local = resolverFor(dir, localVesk);
    // The database file is the year folder of code B plus "VESK", the year and ".FDB"; the
    // previous file uses the year before.
    EXPECT_EQ(local.currentDatabaseFile(), "C:\\vesk_8\\cidade\\ARQ2012\\VESK2012.FDB");
    EXPECT_EQ(local.previousDatabaseFile(), "C:\\vesk_8\\cidade\\ARQ2011\\VESK2011.FDB");
    TempDir other;
    const PathResolver server = resolverFor(other, serverLinux);
    EXPECT_EQ(server.currentDatabaseFile(), "10.0.0.1/3050:/dados/cidade/ARQ2012/VESK2012.FDB");
    EXPECT_EQ(server.previousDatabaseFile(), "10.0.0.1/3050:/dados/cidade/ARQ2011/VESK2011.FDB");
}

TEST(PathResolver, DefaultsToTheIniBesideTheExecutable)
{
    // With no path given, vesk.ini is looked for in the executable's folder.
    EXPECT_EQ(PathResolver().iniPath(), QDir(QCoreApplication::applicationDirPath()).filePath("vesk.ini"));
}

// Folder creation works on a real folder standing for the suite's data
// folder; the texts keep the suite's backslashes and go through localPath.
class FolderCreation : public ::testing::Test {
protected:
    TempDir base;   // the data folder (Caminho_Base_Dados / Diretorio_Servidor)
    TempDir config; // where vesk.ini lives
    // Ends with "/", so the expected results are this text followed by the suite's backslash
    // parts.
    QString root() const { return base.path() + "/"; }

    // Each call rewrites vesk.ini with the data path pointing at the temporary folder; ano sets
    // the year.
    PathResolver local(const QString &ano = "2012") const
    {
        return PathResolver(config.write(
            "vesk.ini", ("[VESK]\r\nAno=" + ano + "\r\nCaminho_Base_Dados=" + root() + "\r\n").toUtf8()));
    }
    // The server's own path is /dados/, while Diretorio_Servidor, the workstation's view, is the
    // temporary folder where folders are created.
    PathResolver server() const
    {
        return PathResolver(
            config.write("vesk.ini", ("[VESK]\r\nAno=2012\r\nServidor=srv\r\nSO_Servidor=LINUX\r\n"
                                      "Caminho_Base_Dados=/dados/\r\nDiretorio_Servidor="
                                      + root() + "\r\n")
                                         .toUtf8()));
    }
    bool isDir(const QString &relative) const { return QFileInfo(base.file(relative)).isDir(); }
    // Expects an Error whose message names the folder as suite text, with backslashes.
    void expectError(const PathResolver &resolver, const char *code, const QString &folder) const
    {
        try {
            resolver.Retorna_Caminho(code);
            ADD_FAILURE() << "no error for " << code;
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), "Não é possível criar o diretório: " + folder) << code;
        }
    }
};

TEST_F(FolderCreation, CreatesTheLastLevelAndReturnsThePath)
{
    // The year folder is made first, since only the last level is created.
    QDir(base.path()).mkdir("ARQ2012");
    struct Made {
        const char *code;
        const char *result;
        const char *folder;
    };
    // Locally, codes ending in D or B give the same path. RTM lies at the data path, not in the
    // year folder.
    const Made local[] = {
        {"BKAD", "ARQ2012\\BCK\\", "ARQ2012/BCK"},
        {"bkab", "ARQ2012\\BCK\\", "ARQ2012/BCK"},
        {"TPB", "ARQ2012\\TEMP\\", "ARQ2012/TEMP"},
        {"TPD", "ARQ2012\\TEMP\\", "ARQ2012/TEMP"},
        {"DE", "ARQ2012\\EXPORTA\\", "ARQ2012/EXPORTA"},
        {"DI", "ARQ2012\\IMPORTA\\", "ARQ2012/IMPORTA"},
        {"RTM", "RTM\\", "RTM"},
    };
    for (const Made &m : local) {
        EXPECT_EQ(this->local().Retorna_Caminho(m.code), root() + m.result) << m.code;
        EXPECT_TRUE(isDir(m.folder)) << m.code;
    }
}

TEST_F(FolderCreation, ServerCreatesOnTheWorkstationAndAnswersForTheServer)
{
    QDir(base.path()).mkdir("ARQ2012");
    struct Made {
        const char *code;
        const char *result;
        const char *folder;
    };
    const Made made[] = {
        {"BKAD", "<root>ARQ2012\\BCK\\", "ARQ2012/BCK"},
        {"BKAB", "/dados/ARQ2012/BCK/", "ARQ2012/BCK"},
        {"TPD", "<root>ARQ2012\\TEMP\\", "ARQ2012/TEMP"},
        {"TPB", "/dados/ARQ2012/TEMP/", "ARQ2012/TEMP"},
        {"DE", "<root>ARQ2012\\EXPORTA\\", "ARQ2012/EXPORTA"},
        {"DI", "<root>ARQ2012\\IMPORTA\\", "ARQ2012/IMPORTA"},
        {"RTM", "<root>RTM\\", "RTM"},
    };
    for (const Made &m : made) {
        // Each code's folder is removed first, so each case proves its own creation. Codes ending
        // in B answer with the server's path, even though the folder is made under the workstation
        // path.
        QDir(base.file(m.folder)).removeRecursively();
        EXPECT_EQ(server().Retorna_Caminho(m.code), QString(m.result).replace("<root>", root())) << m.code;
        EXPECT_TRUE(isDir(m.folder)) << m.code;
    }
}

TEST_F(FolderCreation, FindsExistingFoldersWithoutRegardToCase)
{
    QDir(base.path()).mkpath("arq2012/bck");
    // The lower-case arq2012/bck is found and used. The answer keeps the upper-case text, EXPORTA
    // is made inside arq2012, and no ARQ2012 folder appears.
    EXPECT_EQ(local().Retorna_Caminho("BKAD"), root() + "ARQ2012\\BCK\\");
    EXPECT_EQ(local().Retorna_Caminho("DE"), root() + "ARQ2012\\EXPORTA\\");
    EXPECT_TRUE(isDir("arq2012/EXPORTA"));
    EXPECT_FALSE(QFileInfo::exists(base.file("ARQ2012")));
}

TEST_F(FolderCreation, FailsWhenTheFolderCannotBeCreated)
{
    // The year folder is missing: only the last level is created.
    expectError(local(), "BKAD", root() + "ARQ2012\\BCK\\");
    // A failed creation leaves no year folder behind.
    EXPECT_FALSE(QFileInfo::exists(base.file("ARQ2012")));
    expectError(server(), "TPD", root() + "ARQ2012\\TEMP\\");

    // The year "folder" is a file.
    base.write("ARQ2013", "x");
    expectError(local("2013"), "DI", root() + "ARQ2013\\IMPORTA\\");

    // A file stands where the folder should be.
    QDir(base.path()).mkdir("ARQ2014");
    base.write("ARQ2014/EXPORTA", "x");
    expectError(local("2014"), "DE", root() + "ARQ2014\\EXPORTA\\");

    // The base folder is read-only (not enforced for the superuser).
    QFile::setPermissions(base.path(), QFile::ReadOwner | QFile::ExeOwner);
    // A superuser can still write here, so the probe decides whether the read-only case can be
    // tested at all.
    if (QDir(base.path()).mkdir("probe")) {
        QDir(base.path()).rmdir("probe");
    } else {
        expectError(local(), "RTM", root() + "RTM\\");
    }
    // Write permission is restored so the temporary folder can be removed.
    QFile::setPermissions(base.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
