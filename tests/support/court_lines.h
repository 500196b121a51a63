#pragma once

// Expected records of the court files, written field by field from the
// layout tables, and the reading of a written file.
//
//   expectLines(linesOf(out.file("REC0312S.TXT")),
//               {headerLine("RECEITA", "2012", "03", "O", HeaderStamp::TimeThenDate, "2001",
//                           "CAMARA MUNICIPAL DE VILA NOVA", 10),
//                trailerLine(149, 2)});

#include "courtfile/court_writer.h"
#include "support/qt_printers.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tcern::test {

// The clock the generator tests give the writer: 05/06/2012 14:07:09.
QDateTime fixedStamp();

// The 10-digit sequence number that ends a record.
QString seq(int n);

// n blanks.
QString blanks(int n);

// `text` left-justified in `width` characters; a longer text is kept whole.
QString field(const QString &text, int width);

// The header record: "0" + name in 11, year, bimester, type, the stamp's
// time hh:mm:ss and date dd/mm/yyyy in `order`, organ code as given, organ
// name in 100 (given as the file holds it, at most 100 characters), `filler`
// blanks and the sequence number.
QString headerLine(const QString &name, const QString &ano, const QString &bim, const QString &tipo,
                   HeaderStamp order, const QString &codorgao, const QString &nomeorgao, int filler,
                   int seqNo = 1, const QDateTime &stamp = fixedStamp());

// The trailer record: "9", `filler` blanks and the sequence number.
QString trailerLine(int filler, int n);

// The lines of a court file or log: Windows-1252, every line ending in
// CR LF (checked). A missing file fails the test and gives no lines.
QStringList linesOf(const QString &path);

// Line count first (the whole file shown on failure), then line by line.
void expectLines(const QStringList &actual, const QStringList &expected);

} // namespace tcern::test
