#pragma once

#include "courtfile/generator_context.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tcern::bench {

// One court file the benchmark writes on the capital fixture, and the
// plain reads of the rows that file consumes: how long Firebird takes to
// hand over those rows once is the floor the file's time is compared with.
struct BenchCase {
    QString name;           // as printed, and as --only takes it
    int bimIndex;           // 0..5
    Generator generate;     // the file's generator
    QStringList scan;       // SELECTs read to the end, one after the other
    bool reference = false; // a slow reference form: run only when asked
};

// The files, in the order they are reported. Add a file here.
const QList<BenchCase> &benchCases();

} // namespace tcern::bench
