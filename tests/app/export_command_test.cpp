/*
 * Runs the export command in the same process, with temporary files as its standard output and
 * error. Each test checks the exit status, the messages, and whether anything lands in the output
 * folder. The fixture install supplies a configuration file and the year databases, and each test
 * makes its own temporary output folder.
 */
#include "app/export_command.h"

#include "support/fixture_install.h"
#include "support/qt_printers.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

using namespace tcern;
using namespace tcern::test;

namespace {

struct Outcome {
    int status;
    QString out;
    QString err;
};

// Rewinds first because the command leaves the position at the end of what it wrote. The file is
// closed here, so each FILE can be read only once.
QString readAll(FILE *f)
{
    std::rewind(f);
    QByteArray bytes;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, qsizetype(n));
    std::fclose(f);
    return QString::fromUtf8(bytes);
}

// defaultConfig is the configuration path used when no --config is given.
Outcome run(const QStringList &arguments, const QString &defaultConfig = {})
{
    FILE *out = std::tmpfile();
    FILE *err = std::tmpfile();
    const int status = runExportCommand(arguments, defaultConfig, out, err);
    return {status, readAll(out), readAll(err)};
}

} // namespace

TEST(ExportCommand, BadUsageEndsWithStatusTwoAndWritesNothing)
{
    FixtureInstall install;
    TempDir outDir;
    const QString out = outDir.path() + QStringLiteral("/saida");
    const QStringList base = {QStringLiteral("--config"), install.iniPath()};
    struct Case {
        QStringList args;
        const char *message;
    };
    // Each case holds an error the command must report before it writes into the output folder;
    // the message is a fragment looked for in standard error. The --out placed below the
    // configuration file cannot be made, because a file stands in its path.
    const QList<Case> cases = {
        {{"--entity", "0", "--bimester", "7", "--out", out, "--all"},
         "--bimester deve ser um número de 1 a 6"},
        {{"--entity", "0", "--fund", "2", "--bimester", "1", "--out", out, "--all"},
         "informe --entity ou --fund (um dos dois)"},
        {{"--entity", "0", "--bimester", "1", "--out", out, "--files", "XYZ"}, "arquivo desconhecido: XYZ"},
        {{"--entity", "0", "--bimester", "1", "--out", out, "--files", "ANEXO29"},
         "o arquivo ANEXO29 é anual: só no 6º bimestre"},
        {{"--entity", "0", "--bimester", "1", "--out", out, "--all", "--siai", "04"},
         "anexo do SIAI desconhecido: 04"},
        {{"--entity", "0", "--bimester", "1", "--out", out}, "informe --files LISTA ou --all"},
        {{"--entity", "0", "--bimester", "1", "--out", install.iniPath() + "/x", "--all"},
         "não é possível criar a pasta"},
        {{"--entity", "9", "--bimester", "1", "--out", out, "--all"}, "entidade 9 não cadastrada"},
        {{"--fund", "9", "--bimester", "1", "--out", out, "--all"}, "Atenção: Fundo não Cadastrado!"},
        {{"--bogus"}, "opção desconhecida: --bogus"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const Outcome o = run(base + c.args);
        EXPECT_EQ(o.status, kExportStopped);
        EXPECT_TRUE(o.err.contains(QString::fromUtf8(c.message))) << "[" << o.err.toStdString() << "]";
        const QDir saida(out);
        // The command may have made the folder, but the folder must hold nothing.
        EXPECT_TRUE(!saida.exists() || saida.isEmpty());
    }
}

TEST(ExportCommand, HelpNamesEveryFileAndStatus)
{
    // Help needs no configuration and ends with the success status.
    const Outcome o = run({QStringLiteral("--help")});
    EXPECT_EQ(o.status, kExportOk);
    for (const char *text : {"REC", "DES", "OBRAS", "ANEXO21", "ANEXO42", "ANEXO37", "--regeneration",
                             "--yes", "3  erro de banco de dados"})
        EXPECT_TRUE(o.out.contains(QLatin1String(text))) << text;
}

TEST(ExportCommand, MissingConfigurationIsAStop)
{
    TempDir dir;
    // No --config is given, and the default path names a file that was never written.
    const Outcome o = run({QStringLiteral("--entity"), QStringLiteral("0"), QStringLiteral("--bimester"),
                           QStringLiteral("1"), QStringLiteral("--out"), dir.file(QStringLiteral("o")),
                           QStringLiteral("--all")},
                          dir.file(QStringLiteral("vesk.ini")));
    EXPECT_EQ(o.status, kExportStopped);
    EXPECT_TRUE(o.err.contains(QStringLiteral("arquivo de configuração não encontrado")));
}

TEST(ExportCommand, ADatabaseHeldByAnotherProcessGivesTheEngineMessageAndStatusThree)
{
    // isql-fb is the database engine's command-line tool; without it the test is skipped.
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        GTEST_SKIP() << "isql-fb is not installed";
    FixtureInstall install;
    TempDir outDir;
    // Another program holds the current year's database open.
    QProcess holder;
    holder.start(isql, {QStringLiteral("-u"), QStringLiteral("SYSDBA"), QStringLiteral("-p"),
                        QStringLiteral("masterkey"), install.databasePath(2012)});
    ASSERT_TRUE(holder.waitForStarted());
    holder.write("SELECT COUNT(*) FROM CADCLI;\n");
    // Waiting for the first answer ensures the other process has the database open before the
    // export starts.
    ASSERT_TRUE(holder.waitForReadyRead(20000));

    const Outcome o = run({QStringLiteral("--config"), install.iniPath(), QStringLiteral("--entity"),
                           QStringLiteral("0"), QStringLiteral("--bimester"), QStringLiteral("1"),
                           QStringLiteral("--out"), outDir.path(), QStringLiteral("--all")});
    // The holder quits only after the export has run, so the export meets the held database.
    holder.write("QUIT;\n");
    holder.closeWriteChannel();
    holder.waitForFinished(10000);

    // The failure text must name the current year's database file, and nothing may be written.
    EXPECT_EQ(o.status, kExportFailed);
    EXPECT_TRUE(o.err.contains(QStringLiteral("erro ao abrir a base de dados")));
    EXPECT_TRUE(o.err.contains(QStringLiteral("VESK2012.FDB"))) << o.err.toStdString();
    EXPECT_TRUE(QDir(outDir.path()).isEmpty());
}

TEST(ExportCommand, StatusSaysWhetherErrorsWereLoggedAndListsTheFiles)
{
    struct Case {
        const char *files;
        int status;
        const char *line; // start of the result line on standard output
        const char *stderrText;
    };
    // Both runs use the sixth bimester. DPF ends with success; REC ends with errors logged, and
    // standard error then mentions the error log.
    const Case cases[] = {
        {"DPF", kExportOk, "DPF0612S.TXT", "Arquivos Gerados com Sucesso!"},
        {"REC", kExportWithErrors, "REC0612S.TXT", "log de erros: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.files);
        FixtureInstall install;
        TempDir outDir;
        const Outcome o =
            run({QStringLiteral("--config"), install.iniPath(), QStringLiteral("--entity"),
                 QStringLiteral("0"), QStringLiteral("--bimester"), QStringLiteral("6"),
                 QStringLiteral("--out"), outDir.path(), QStringLiteral("--files"), QLatin1String(c.files)});
        EXPECT_EQ(o.status, c.status) << o.err.toStdString();
        const QStringList lines = o.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Standard output holds two lines. The second starts with the generated file's name, and
        // that file must exist in the output folder.
        ASSERT_EQ(lines.size(), 2) << o.out.toStdString();
        EXPECT_TRUE(lines.at(1).startsWith(QLatin1String(c.line))) << lines.at(1).toStdString();
        EXPECT_TRUE(o.err.contains(QLatin1String(c.stderrText))) << o.err.toStdString();
        EXPECT_TRUE(QFile::exists(outDir.file(QLatin1String(c.line))));
    }
}

TEST(ExportCommand, QuestionsAreAnsweredNoWithoutYesAndPrinted)
{
    FixtureInstall install;
    TempDir outDir;
    const Outcome o =
        run({QStringLiteral("--config"), install.iniPath(), QStringLiteral("--entity"), QStringLiteral("0"),
             QStringLiteral("--bimester"), QStringLiteral("1"), QStringLiteral("--out"), outDir.path(),
             QStringLiteral("--siai"), QStringLiteral("03")});
    // --siai 03 makes the command ask a question. Without --yes the answer printed is No, the run
    // stops and the folder stays empty.
    EXPECT_EQ(o.status, kExportStopped);
    EXPECT_TRUE(o.err.contains(QStringLiteral("Deseja Continuar?\n  resposta: Não (sem --yes)")))
        << o.err.toStdString();
    EXPECT_TRUE(QDir(outDir.path()).isEmpty());
}
