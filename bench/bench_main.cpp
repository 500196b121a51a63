// tcern_bench FOLDER [--repeat N] [--only NAME]... [--reference] [--rebuild]
//
// Writes court files on the "capital" fixture and prints, per file, the
// wall time and peak memory of its generator beside the time Firebird
// takes to read the rows the file consumes once (a plain scan of the same
// tables). The fixture is built into FOLDER on the first run and kept
// there; --rebuild builds it again (needed after the fixture builder
// changes; a schema change is noticed by itself).
//
// Every measurement runs in a process of its own (this program started
// again with --child or --scan), so its peak memory is its own and each
// one attaches the database afresh. The figures are the median wall time
// and the largest peak of N runs (3 unless --repeat says otherwise).
// Files marked as references (slow forms kept to check the fast ones) run
// only with --reference or when named with --only.

#include "bench_cases.h"

#include "base/error.h"
#include "base/user_port.h"
#include "courtfile/court_writer.h"
#include "courtfile/formatters.h"
#include "courtfile/run_state.h"
#include "db/court_tables.h"
#include "db/fixture_builder.h"
#include "firebird/firebird.h"
#include "run/workbench.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

using namespace tcern;

namespace {

constexpr int kYear = db::kFixtureYear;

QString iniPath(const QString &folder)
{
    return folder + QStringLiteral("/vesk.ini");
}

QByteArray fixtureStamp()
{
    return "capital " + QByteArray::number(kYear) + " schema "
           + QCryptographicHash::hash(db::schemaScript().toUtf8(), QCryptographicHash::Sha1).toHex() + '\n';
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw Error(QStringLiteral("Não foi possível gravar ") + path);
}

// The capital installation: both years' databases, the court's code tables
// and a vesk.ini, built under another name and renamed when complete, so
// an interrupted build is never taken for a finished one.
void ensureCapital(const QString &folder, bool rebuild)
{
    const QString stamp = folder + QStringLiteral("/capital.stamp");
    if (!rebuild && readFile(stamp) == fixtureStamp())
        return;
    std::printf("Building the capital fixture in %s ...\n", qPrintable(folder));
    std::fflush(stdout);
    QElapsedTimer timer;
    timer.start();
    QDir(folder).removeRecursively();
    const QString building = folder + QStringLiteral(".building");
    QDir(building).removeRecursively();
    db::buildAccountingDatabases(building, kYear, db::Scale::Capital);
    db::writeCourtCodeTables(building + QStringLiteral("/TABDEF"));
    writeFile(iniPath(building), "[VESK]\r\nAno=" + QByteArray::number(kYear)
                                     + "\r\nCaminho_Base_Dados=" + QFile::encodeName(folder) + "/\r\n");
    writeFile(building + QStringLiteral("/capital.stamp"), fixtureStamp());
    if (!QDir().rename(building, folder))
        throw Error(QStringLiteral("Não foi possível renomear ") + building);
    std::printf("Built in %.1f s\n\n", double(timer.elapsed()) / 1000.0);
}

long peakRssKb()
{
    struct rusage usage { };
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss; // kilobytes on Linux
}

const bench::BenchCase *findCase(const QString &name)
{
    for (const bench::BenchCase &c : bench::benchCases())
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// --child: writes the file as the run would for the consolidated set.
int runChild(const bench::BenchCase &c, const QString &folder)
{
    SilentPort port;
    Workbench wb(iniPath(folder), port);
    if (!wb.FormShow())
        throw Error(QStringLiteral("A instalação de ") + folder + QStringLiteral(" não abriu."));
    wb.QrAux1().load(wb.codeTablePath());
    wb.QrAux1().open();

    RunState &st = wb.state();
    st.setBimester(c.bimIndex);
    st.tipo = QStringLiteral("O");
    st.empresa = QStringLiteral("0");
    {
        fb::Cursor client = wb.Conexao().query(
            QStringLiteral("SELECT C.MEXER, C.CGC, E.COD_TCE, E.NOME FROM CADCLI C LEFT JOIN TABEMPRESA E ON "
                           "E.EMPRESA = C.EMPRESA"));
        if (client.next()) {
            st.mexer = client.asTrimmed(0);
            st.cgc = client.asTrimmed(1);
            st.codorgao = client.asTrimmed(2);
            st.nomeorgao = client.asTrimmed(3);
        }
    }

    QTemporaryDir out;
    wb.writer().setOutputFolder(out.path() + QLatin1Char('/'));
    GeneratorContext ctx{st, wb.Conexao(), wb.writer(), port, wb.paths(), wb.QrAux1()};
    const long before = peakRssKb();
    QElapsedTimer timer;
    timer.start();
    c.generate(ctx);
    const qint64 ns = timer.nsecsElapsed();
    const ResultList &results = wb.writer().results();
    const int lines = results.count() > 0 ? results.at(results.count() - 1).lines : 0;
    const long peak = peakRssKb();
    std::printf("%lld %ld %ld %d\n", ns / 1000, peak, peak - before, lines);
    return 0;
}

// --scan: reads every row of the case's tables once.
int runScan(const bench::BenchCase &c, const QString &folder)
{
    fb::Database database = fb::Database::attach(db::accountingDatabasePath(folder, kYear));
    const long before = peakRssKb();
    QElapsedTimer timer;
    timer.start();
    qint64 rows = 0;
    for (const QString &sql : c.scan) {
        fb::Cursor cursor = database.query(sql);
        while (cursor.next())
            ++rows;
    }
    const qint64 ns = timer.nsecsElapsed();
    const long peak = peakRssKb();
    std::printf("%lld %ld %ld %lld\n", ns / 1000, peak, peak - before, rows);
    return 0;
}

struct Sample {
    double seconds = 0;
    long rssKb = 0;
    long growthKb = 0; // how far the measured work raised the peak
    qint64 count = 0;
};

Sample measure(const QString &mode, const bench::BenchCase &c, const QString &folder, int repeat)
{
    QList<double> times;
    Sample result;
    for (int i = 0; i < repeat; ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {mode, c.name, folder});
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            throw Error(QStringLiteral("A medição %1 de %2 falhou.").arg(mode, c.name));
        const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
        if (fields.size() != 4)
            throw Error(QStringLiteral("Resposta inesperada da medição %1 de %2.").arg(mode, c.name));
        times << fields[0].toDouble() / 1e6;
        result.rssKb = std::max(result.rssKb, fields[1].toLong());
        result.growthKb = std::max(result.growthKb, fields[2].toLong());
        result.count = fields[3].toLongLong();
    }
    std::sort(times.begin(), times.end());
    result.seconds = times.at(times.size() / 2);
    return result;
}

int runBench(const QString &folder, int repeat, const QStringList &only, bool reference, bool rebuild)
{
    ensureCapital(folder, rebuild);

    QList<const bench::BenchCase *> cases;
    for (const QString &name : only) {
        const bench::BenchCase *c = findCase(name);
        if (!c)
            throw Error(QStringLiteral("Arquivo desconhecido: ") + name);
        cases << c;
    }
    if (only.isEmpty())
        for (const bench::BenchCase &c : bench::benchCases())
            if (!c.reference || reference)
                cases << &c;

    std::printf("Capital fixture, consolidated set, %d run(s) each: median wall time, largest peak RSS\n",
                repeat);
    std::printf("%-22s %4s %7s %10s %9s %8s   %10s %9s %9s   %7s\n", "file", "bim", "lines", "wall (s)",
                "RSS (MB)", "+ (MB)", "scan (s)", "RSS (MB)", "rows", "ratio");
    for (const bench::BenchCase *c : std::as_const(cases)) {
        const Sample file = measure(QStringLiteral("--child"), *c, folder, repeat);
        const Sample scan = measure(QStringLiteral("--scan"), *c, folder, repeat);
        std::printf("%-22s %4d %7lld %10.3f %9.1f %8.1f   %10.3f %9.1f %9lld   %7.1f\n", qPrintable(c->name),
                    c->bimIndex + 1, file.count, file.seconds, double(file.rssKb) / 1024.0,
                    double(file.growthKb) / 1024.0, scan.seconds, double(scan.rssKb) / 1024.0, scan.count,
                    scan.seconds > 0 ? file.seconds / scan.seconds : 0.0);
        std::fflush(stdout);
    }
    std::printf("\nRSS: peak of the whole process (engine and page cache included); +: how far writing\n"
                "the file raised it. ratio = file wall time / scan time (the scan reads the file's\n"
                "tables once, nothing more).\n");
    return 0;
}

int usage()
{
    std::fprintf(stderr,
                 "usage: tcern_bench FOLDER [--repeat N] [--only NAME]... [--reference] [--rebuild]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    try {
        if (args.size() == 3 && (args[0] == QLatin1String("--child") || args[0] == QLatin1String("--scan"))) {
            const bench::BenchCase *c = findCase(args[1]);
            if (!c)
                return usage();
            return args[0] == QLatin1String("--child") ? runChild(*c, args[2]) : runScan(*c, args[2]);
        }

        QString folder;
        int repeat = 3;
        QStringList only;
        bool reference = false;
        bool rebuild = false;
        for (int i = 0; i < args.size(); ++i) {
            const QString &a = args[i];
            if (a == QLatin1String("--repeat") && i + 1 < args.size()) {
                bool ok = false;
                repeat = args[++i].toInt(&ok);
                if (!ok || repeat < 1)
                    return usage();
            } else if (a == QLatin1String("--only") && i + 1 < args.size()) {
                only << args[++i];
            } else if (a == QLatin1String("--reference")) {
                reference = true;
            } else if (a == QLatin1String("--rebuild")) {
                rebuild = true;
            } else if (!a.startsWith(QLatin1String("--")) && folder.isEmpty()) {
                folder = QDir(a).absolutePath();
            } else {
                return usage();
            }
        }
        if (folder.isEmpty())
            return usage();
        return runBench(folder, repeat, only, reference, rebuild);
    } catch (const Error &e) {
        std::fprintf(stderr, "tcern_bench: %s\n", qPrintable(e.message()));
        return 1;
    }
}
