/*
 * Builds a demo installation in a folder and reports it on the command line.
 * createDemoInstallation refuses a folder that already has vesk.ini, then writes the accounting
 * databases, the court code tables and the LDO tables, and then saves vesk.ini. installSiaiDemo
 * runs last, because it reads the year's accounting database and opens the same vesk.ini to add
 * its own section.
 */
#include "app/demo_installation.h"

#include "base/error.h"
#include "config/ini_file.h"
#include "db/court_tables.h"
#include "db/fixture_builder.h"
#include "db/ldo_tables.h"
#include "db/siai_demo.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace tcern {

void createDemoInstallation(const QString &folder)
{
    // Made absolute once, so the paths written to vesk.ini do not depend on the working directory.
    const QString base = QDir(folder).absolutePath();
    const QString ini = base + QStringLiteral("/vesk.ini");
    if (QFileInfo::exists(ini))
        throw Error(QStringLiteral("A pasta %1 já tem uma instalação (vesk.ini).").arg(base));
    if (!QDir().mkpath(base))
        throw Error(QStringLiteral("Não é possível criar o diretório: %1").arg(base));

    db::buildAccountingDatabases(base, kDemoYear);
    db::writeCourtCodeTables(base + QStringLiteral("/TABDEF"));
    writeDemoLdoTables(base + QStringLiteral("/ARQ") + QString::number(kDemoYear));

    IniFile config(ini);
    config.writeString(QStringLiteral("VESK"), QStringLiteral("Ano"), QString::number(kDemoYear));
    // The base path is stored with a trailing slash.
    config.writeString(QStringLiteral("VESK"), QStringLiteral("Caminho_Base_Dados"), base + QLatin1Char('/'));
    config.save();
    installSiaiDemo(base, kDemoYear);
}

int runDemoCommand(const QString &folder, FILE *outFile, FILE *errFile)
{
    QTextStream out(outFile);
    QTextStream err(errFile);
    try {
        createDemoInstallation(folder);
    } catch (const Error &e) {
        err << "tcern demo: " << e.message() << "\n";
        // Any Error during creation exits with 3, the same code the export usage gives for
        // database or file errors.
        return 3;
    }
    // The summary names the current and previous year's databases; with kDemoYear 2012 these are
    // ARQ2012/VESK2012.FDB and ARQ2011/VESK2011.FDB.
    const QString base = QDir(folder).absolutePath();
    out << "Instalação de demonstração criada em " << base << "\n"
        << "  configuração: " << base << "/vesk.ini\n"
        << "  bases:        " << base << "/ARQ" << kDemoYear << "/VESK" << kDemoYear << ".FDB, " << base
        << "/ARQ" << kDemoYear - 1 << "/VESK" << kDemoYear - 1 << ".FDB\n"
        << "  tabelas:      " << base << "/TABDEF\n";
    return 0;
}

} // namespace tcern
