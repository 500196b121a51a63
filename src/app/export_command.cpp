/*
 * Runs the window-less export. parseArguments turns the argument list into ExportArgs,
 * requireValid checks the combinations, chooseFor turns file and annex names into the boxes of a
 * RunOptions, and prepareOutputFolder creates and probes the output folder. Only then is the
 * configuration checked and a Workbench opened through a CliPort; the entity line, bimester index
 * and regeneration flag are filled in, and a GenerationRun makes the files. The result list goes
 * to standard output and messages to standard error, and the outcome is mapped to the kExport exit
 * codes.
 */
#include "app/export_command.h"

#include "app/cli_port.h"
#include "base/error.h"
#include "config/local_path.h"
#include "courtfile/result_list.h"
#include "layouts/court_files.h"
#include "run/generation_run.h"
#include "run/workbench.h"
#include "siai/siai_annexes.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTextStream>

namespace tcern {

namespace {

// The parsed command line; the have flags tell an option given with an empty value apart from one
// never given, which the entity-or-fund check relies on.
struct ExportArgs {
    QString config;
    bool haveEntity = false;
    QString entity;
    bool haveFund = false;
    QString fund;
    int bimester = 0;
    bool regeneration = false;
    QString out;
    QStringList files;
    bool all = false;
    QStringList siai;
    bool yes = false;
    bool help = false;
};

// Thrown for a usage error: the message is printed with the usage hint.
struct UsageError {
    // Holds the message text alone; runExportCommand adds the "tcern export" prefix and the --help
    // hint.
    QString message;
};

ExportArgs parseArguments(const QStringList &arguments)
{
    ExportArgs a;
    // Returns the option's value and advances i past it, so the loop does not read the value as an
    // option; an option given as the last argument is a usage error.
    auto value = [&](int &i) -> QString {
        const QString option = arguments.at(i);
        if (i + 1 >= arguments.size())
            throw UsageError{QStringLiteral("a opção %1 pede um valor").arg(option)};
        return arguments.at(++i);
    };
    // Splits a comma list, dropping empty parts before trimming, so "a, ,b" gives "a", "" and "b".
    auto list = [](const QString &text) {
        QStringList out;
        for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
            out << part.trimmed();
        return out;
    };
    // Options may come in any order; repeating --files or --siai appends to the list, while
    // repeating any other value option keeps the last value.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString arg = arguments.at(i);
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            a.help = true;
        } else if (arg == QLatin1String("--config")) {
            a.config = value(i);
        } else if (arg == QLatin1String("--entity")) {
            a.haveEntity = true;
            a.entity = value(i);
        } else if (arg == QLatin1String("--fund")) {
            a.haveFund = true;
            a.fund = value(i);
        } else if (arg == QLatin1String("--bimester")) {
            bool ok = false;
            a.bimester = value(i).toInt(&ok);
            // Checked during parsing, so a bad value stops with this message before any
            // combination check.
            if (!ok || a.bimester < 1 || a.bimester > 6)
                throw UsageError{QStringLiteral("--bimester deve ser um número de 1 a 6")};
        } else if (arg == QLatin1String("--regeneration")) {
            a.regeneration = true;
        } else if (arg == QLatin1String("--out")) {
            a.out = value(i);
        } else if (arg == QLatin1String("--files")) {
            a.files += list(value(i));
        } else if (arg == QLatin1String("--all")) {
            a.all = true;
        } else if (arg == QLatin1String("--siai")) {
            a.siai += list(value(i));
        } else if (arg == QLatin1String("--yes")) {
            a.yes = true;
        } else {
            throw UsageError{QStringLiteral("opção desconhecida: %1").arg(arg)};
        }
    }
    return a;
}

void requireValid(const ExportArgs &a)
{
    // Exactly one of --entity and --fund must be given: both together or neither is an error.
    if (a.haveEntity == a.haveFund)
        throw UsageError{QStringLiteral("informe --entity ou --fund (um dos dois)")};
    // Fund codes are 1 to 3 digits and entity codes 1 to 4; QChar::isDigit accepts any Unicode
    // decimal digit, not only ASCII ones.
    if (a.haveFund
        && (a.fund.isEmpty() || a.fund.size() > 3
            || !std::all_of(a.fund.begin(), a.fund.end(), [](QChar c) { return c.isDigit(); })))
        throw UsageError{QStringLiteral("--fund deve ter até 3 dígitos")};
    if (a.haveEntity
        && (a.entity.isEmpty() || a.entity.size() > 4
            || !std::all_of(a.entity.begin(), a.entity.end(), [](QChar c) { return c.isDigit(); })))
        throw UsageError{QStringLiteral("--entity deve ter até 4 dígitos (0 = consolidado)")};
    if (a.bimester == 0)
        throw UsageError{QStringLiteral("informe --bimester (1 a 6)")};
    if (a.out.isEmpty())
        throw UsageError{QStringLiteral("informe --out (pasta dos arquivos)")};
    // --siai alone is accepted without --files or --all, so a run can consist of annex imports
    // only.
    if (a.files.isEmpty() && !a.all && a.siai.isEmpty())
        throw UsageError{QStringLiteral("informe --files LISTA ou --all")};
    if (!a.files.isEmpty() && a.all)
        throw UsageError{QStringLiteral("use --files ou --all, não os dois")};
}

// The court files and annexes of the run from the names on the command
// line, in the tables' order.
void chooseFor(const ExportArgs &a, RunOptions &options)
{
    // A set, so a box named twice, or named and also covered by --all, is chosen once.
    QSet<QString> boxes;
    const bool sixth = a.bimester == 6;
    // --all takes every available bimonthly file and the annual ones only in the sixth bimester;
    // unavailable files are skipped here without a message but are rejected when named in --files.
    if (a.all) {
        for (const CourtFileEntry &f : courtFiles())
            if (f.available() && (!f.annual || sixth))
                boxes.insert(f.box);
    }
    for (const QString &name : a.files) {
        const CourtFileEntry *f = courtFileByCliName(name);
        if (!f)
            throw UsageError{QStringLiteral("arquivo desconhecido: %1").arg(name)};
        if (!f->available())
            throw UsageError{QStringLiteral("o arquivo %1 ainda não está disponível nesta versão").arg(name)};
        if (f->annual && !sixth)
            throw UsageError{QStringLiteral("o arquivo %1 é anual: só no 6º bimestre").arg(f->cliName)};
        boxes.insert(f->box);
    }
    for (const QString &number : a.siai) {
        const SiaiAnnexEntry *annex = siaiAnnexByNumber(number);
        if (!annex)
            throw UsageError{QStringLiteral("anexo do SIAI desconhecido: %1").arg(number)};
        if (!annex->available())
            throw UsageError{QStringLiteral("a importação do Anexo %1 ainda não está disponível nesta versão")
                                 .arg(annex->number)};
        boxes.insert(annex->box);
    }
    options.chooseBoxes(boxes);
}

// The folder must exist (it is created) and take new files.
QString prepareOutputFolder(const QString &out)
{
    const QString path = QDir(localPath(out)).absolutePath();
    if (!QDir().mkpath(path))
        throw UsageError{QStringLiteral("não é possível criar a pasta %1").arg(path)};
    // Creating a temporary file proves the folder takes new files; QTemporaryFile removes it when
    // probe goes out of scope.
    QTemporaryFile probe(path + QStringLiteral("/.tcern-XXXXXX"));
    if (!probe.open())
        throw UsageError{QStringLiteral("não é possível gravar na pasta %1").arg(path)};
    // Returned with native separators and a trailing backslash, because later code appends file
    // names directly, as the log path in runExportCommand does.
    return QDir::toNativeSeparators(path) + QLatin1Char('\\');
}

QString entityLineFor(const Workbench &wb, const QString &code)
{
    // requireValid has already limited the code to digits, so "0" and "0000" both give 0 here.
    const qint64 n = code.toLongLong();
    if (n == 0)
        return wb.entityLines().value(0);
    // Other codes match a line starting with the zero-padded four-digit code, so "7" and "0007"
    // both look for "0007 - ".
    const QString prefix = QStringLiteral("%1 - ").arg(n, 4, 10, QLatin1Char('0'));
    for (const QString &line : wb.entityLines())
        if (line.startsWith(prefix))
            return line;
    // An empty string tells the caller that no entity line matched.
    return {};
}

void printResults(const ResultList &results, QTextStream &out)
{
    // Negative widths left-align and positive ones right-align, so each row lines up under these
    // headers.
    out << QStringLiteral("%1 %2 %3 %4 %5\n")
               .arg(QStringLiteral("Arquivo Gerado"), -16)
               .arg(QStringLiteral("Linhas"), 8)
               .arg(QStringLiteral("Data"), -10)
               .arg(QStringLiteral("Tamanho"), 9)
               .arg(QStringLiteral("Situação"));
    for (const ResultLine &line : results.lines())
        out << QStringLiteral("%1 %2 %3 %4 %5\n")
                   .arg(line.fileName, -16)
                   .arg(line.state == FileState::Writing ? QString() : QString::number(line.lines), 8)
                   .arg(line.date, -10)
                   .arg(line.size, 9)
                   .arg(fileStateLegend(line.state));
    out.flush();
}

} // namespace

// The help text is built from the court-file and SIAI tables, so their entries and availability
// show without editing the text.
QString exportUsage()
{
    QString files;
    for (const CourtFileEntry &f : courtFiles())
        files += QStringLiteral("  %1%2%3\n")
                     .arg(f.cliName, -9)
                     .arg(f.annual ? QStringLiteral("anual (6º bimestre)  ")
                                   : QStringLiteral("bimestral            "))
                     .arg(f.available() ? QString() : QStringLiteral("(ainda não disponível)"));
    QString annexes;
    for (const SiaiAnnexEntry &a : siaiAnnexes())
        annexes += QStringLiteral("  %1%2\n")
                       .arg(a.number, -9)
                       .arg(a.available() ? QString() : QStringLiteral("(ainda não disponível)"));
    return QStringLiteral("uso: tcern export [--config ARQ] (--entity COD | --fund COD) --bimester 1-6\n"
                          "                  [--regeneration] --out PASTA (--files LISTA | --all)\n"
                          "                  [--siai LISTA] [--yes]\n"
                          "\n"
                          "Gera os arquivos do TCE/RN sem abrir a janela, com as mesmas verificações.\n"
                          "\n"
                          "  --config ARQ     vesk.ini a usar (padrão: vesk.ini ao lado do programa)\n"
                          "  --entity COD     entidade; 0 (ou 0000) = consolidado\n"
                          "  --fund COD       fundo (até 3 dígitos)\n"
                          "  --bimester N     bimestre de referência, 1 a 6\n"
                          "  --regeneration   arquivo de regeração (tipo \"R\"); padrão original (\"O\")\n"
                          "  --out PASTA      pasta onde os arquivos serão gravados (criada se faltar)\n"
                          "  --files LISTA    arquivos separados por vírgula (nomes abaixo)\n"
                          "  --all            todos os bimestrais; no 6º bimestre também os anuais\n"
                          "  --siai LISTA     anexos do SIAI a importar, por número (03,05,...)\n"
                          "  --yes            responde Sim às perguntas (sem ela, Não)\n"
                          "\n"
                          "Arquivos:\n")
           + files + QStringLiteral("\nAnexos do SIAI:\n") + annexes
           + QStringLiteral("\n"
                            "Mensagens vão para a saída de erro; a lista de arquivos gerados\n"
                            "(arquivo, linhas, data, tamanho, situação) para a saída padrão.\n"
                            "\n"
                            "Situação de saída:\n"
                            "  0  todos os arquivos gerados sem erros\n"
                            "  1  arquivos gerados com erros registrados (os logs são listados)\n"
                            "  2  uso incorreto, ou uma verificação interrompeu a geração\n"
                            "  3  erro de banco de dados, de arquivo ou de importação\n");
}

int runExportCommand(const QStringList &arguments, const QString &defaultConfig, FILE *outFile, FILE *errFile)
{
    QTextStream out(outFile);
    QTextStream err(errFile);
    ExportArgs args;
    RunOptions options;
    try {
        args = parseArguments(arguments);
        if (args.help) {
            out << exportUsage();
            // --help wins over every validity check, as long as parsing itself raised no usage
            // error.
            return kExportOk;
        }
        requireValid(args);
        chooseFor(args, options);
        // This runs before the configuration check, so the output folder exists even when the run
        // then stops on a missing vesk.ini.
        options.outputFolder = prepareOutputFolder(args.out);
    } catch (const UsageError &e) {
        err << "tcern export: " << e.message << "\n"
            << "Use \"tcern export --help\" para ver as opções.\n";
        return kExportStopped;
    }

    // An explicit --config replaces the caller's default; either one is looked up through
    // localPath.
    const QString config = args.config.isEmpty() ? defaultConfig : args.config;
    if (!QFileInfo::exists(localPath(config))) {
        err << "tcern export: arquivo de configuração não encontrado: " << config << "\n";
        return kExportStopped;
    }

    CliPort port(args.yes, errFile);
    Workbench wb(config, port);
    try {
        // FormShow returning false ends as kExportStopped, while an Error thrown when opening the
        // database ends as kExportFailed.
        if (!wb.FormShow())
            return kExportStopped;
    } catch (const Error &e) {
        err << "tcern export: erro ao abrir a base de dados: " << plainMessage(e.message()) << "\n";
        return kExportFailed;
    }

    options.fundFilter = args.haveFund;
    options.fundCode = args.fund;
    // With --fund the first entity line is used; an empty result means the code matched no line or
    // the workbench has no entity lines.
    options.entityLine = args.haveEntity ? entityLineFor(wb, args.entity) : wb.entityLines().value(0);
    if (options.entityLine.isEmpty()) {
        err << "tcern export: entidade " << args.entity << " não cadastrada\n";
        return kExportStopped;
    }
    // bimIndex is zero-based: bimesters 1 to 6 become 0 to 5.
    options.bimIndex = args.bimester - 1;
    options.regeneration = args.regeneration;

    // No window is shown: the run gets a default-constructed RunWindow.
    RunWindow noWindow;
    GenerationRun run(wb, noWindow);
    const RunOutcome outcome = run.gerarClick(options);
    // The error stream is flushed before the result list, so messages come before the table when
    // both streams reach the same terminal.
    err.flush();
    printResults(wb.writer().results(), out);

    switch (outcome) {
    case RunOutcome::Success:
        return kExportOk;
    case RunOutcome::WithErrors:
        // Lists the log of each file left with errors, named by logNameOf inside the output
        // folder.
        for (const ResultLine &line : wb.writer().results().lines())
            if (line.state == FileState::WithErrors)
                err << "log de erros: " << localPath(options.outputFolder + logNameOf(line.fileName)) << "\n";
        return kExportWithErrors;
    case RunOutcome::Stopped:
        return kExportStopped;
    case RunOutcome::Failed:
        err << "tcern export: a geração foi interrompida: " << plainMessage(run.failure()) << "\n";
        return kExportFailed;
    }
    // Reached only for an outcome value outside the four cases.
    return kExportFailed;
}

} // namespace tcern
