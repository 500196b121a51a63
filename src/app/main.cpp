// tcern: no arguments opens the desktop window; `tcern export ...` writes
// the court files from the command line; `tcern demo DIR` creates a demo
// installation; `tcern screenshot DIR` saves pictures of the main window.

#include "app/demo_installation.h"
#include "app/export_command.h"
#include "base/build_info.h"
#include "base/error.h"
#include "config/paths.h"
#include "gui/main_window.h"
#include "gui/message_box_port.h"
#include "gui/screenshots.h"
#include "run/workbench.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

// Printed on standard output for --help and -h, and on standard error, with status 2, for bad
// usage.
const char *kUsage = "uso: tcern [--config ARQ]                 abre a janela do módulo TCE/RN\n"
                     "     tcern export ...                     gera os arquivos sem janela\n"
                     "                                          (tcern export --help)\n"
                     "     tcern demo PASTA                     cria uma instalação de demonstração\n"
                     "     tcern screenshot PASTA [--config ARQ] grava imagens da janela principal\n"
                     "     tcern --version\n";

// Value of "--config FILE" among the arguments, removing both.
QString takeConfig(QStringList &args)
{
    const int i = args.indexOf(QStringLiteral("--config"));
    // When "--config" is absent or is the last argument, the default INI path is used and the
    // arguments stay as they are.
    if (i < 0 || i + 1 >= args.size())
        return tcern::defaultIniPath();
    const QString file = args.at(i + 1);
    args.remove(i, 2);
    return file;
}

// The port is created before the window because the Workbench takes it. Only once the window
// exists does the port get its owner and the two progress bars. A false FormShow ends with status
// 1 without entering the event loop.
int runWindow(int argc, char **argv, QStringList args)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VOKAR8_2012"));
    const QString config = takeConfig(args);
    tcern::MessageBoxPort startupPort;
    tcern::Workbench workbench(config, startupPort);
    tcern::TFrmPrincipaltcern window(&workbench);
    startupPort.setOwner(&window);
    startupPort.setProgressBars(window.p1, window.p2);
    window.setUserPort(&startupPort);
    window.FormCreate();
    if (!window.FormShow())
        return 1;
    window.show();
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // value(0) is empty when there are no arguments, so the bare command falls through to the
    // window.
    const QString command = args.value(0);

    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (command == QLatin1String("--version")) {
        std::printf("tcern %s\n", qPrintable(tcern::GetBuildInfo()));
        return 0;
    }
    if (command == QLatin1String("export")) {
        QCoreApplication app(argc, argv);
        // mid(1) drops the word "export"; the export run gets the default INI path.
        return tcern::runExportCommand(args.mid(1), tcern::defaultIniPath(), stdout, stderr);
    }
    if (command == QLatin1String("demo")) {
        QCoreApplication app(argc, argv);
        // demo takes exactly one folder, as in "tcern demo DIR".
        if (args.size() != 2) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        return tcern::runDemoCommand(args.at(1), stdout, stderr);
    }
    if (command == QLatin1String("screenshot")) {
        // With no display and no chosen platform, the offscreen platform is set so the window can
        // be drawn headless. It must be set before QApplication is constructed.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        QStringList rest = args.mid(1);
        // --config may appear anywhere after "screenshot"; once it is removed, exactly one folder
        // must remain.
        const QString config = takeConfig(rest);
        if (rest.size() != 1) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        return tcern::saveScreenshots(rest.at(0), config, stderr);
    }
    // Only an empty first argument or "--config" reaches the window: "tcern --config x.ini" opens
    // it, while "tcern foo" exits with 2.
    if (!command.isEmpty() && command != QLatin1String("--config")) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return runWindow(argc, argv, args);
}
