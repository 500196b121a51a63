// tcern_fixture FOLDER [YEAR] [--capital]
//
// Builds FOLDER/ARQ<YEAR>/VESK<YEAR>.FDB and the previous year's database
// from nothing (YEAR defaults to the fixture year). The build runs it for
// the test fixture; benchmarks run it with --capital.

#include "base/error.h"
#include "db/fixture_builder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    tcern::db::Scale scale = tcern::db::Scale::Town;
    if (args.removeAll(QStringLiteral("--capital")) > 0)
        scale = tcern::db::Scale::Capital;
    if (args.isEmpty() || args.size() > 2) {
        std::fprintf(stderr, "usage: tcern_fixture FOLDER [YEAR] [--capital]\n");
        return 2;
    }
    bool ok = true;
    const int year = args.size() == 2 ? args.at(1).toInt(&ok) : tcern::db::kFixtureYear;
    if (!ok || year < 1901) {
        std::fprintf(stderr, "tcern_fixture: invalid year %s\n", qPrintable(args.at(1)));
        return 2;
    }
    try {
        QElapsedTimer timer;
        timer.start();
        tcern::db::buildAccountingDatabases(args.at(0), year, scale);
        std::printf("tcern_fixture: %s databases of %d and %d built in %.1f s\n",
                    scale == tcern::db::Scale::Capital ? "capital" : "town", year, year - 1,
                    double(timer.elapsed()) / 1000.0);
    } catch (const tcern::Error &e) {
        std::fprintf(stderr, "tcern_fixture: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
