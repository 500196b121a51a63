/*
 * Builds the fixed-width header and trailer lines the court-file tests expect, and reads generated
 * files back as lines for comparison. Header fields are space-padded to set widths and end in a
 * zero-padded ten-digit sequence number. Files are read as Windows-1252 with CRLF line ends.
 */
#include "support/court_lines.h"

#include "base/windows1252.h"

#include <gtest/gtest.h>

#include <QFile>

namespace tcern::test {

QDateTime fixedStamp()
{
    return QDateTime(QDate(2012, 6, 5), QTime(14, 7, 9));
}

QString seq(int n)
{
    // Ten digits, zero-padded: 42 gives 0000000042.
    return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0'));
}

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

QString field(const QString &text, int width)
{
    // leftJustified pads but does not truncate here, so text longer than width keeps its full
    // length.
    return text.leftJustified(width, QLatin1Char(' '));
}

QString headerLine(const QString &name, const QString &ano, const QString &bim, const QString &tipo,
                   HeaderStamp order, const QString &codorgao, const QString &nomeorgao, int filler,
                   int seqNo, const QDateTime &stamp)
{
    // field does not cut nomeorgao, so a longer name would shift every later column.
    EXPECT_LE(nomeorgao.size(), 100) << nomeorgao.toStdString();
    const QString time = stamp.time().toString(QStringLiteral("HH:mm:ss"));
    const QString date = stamp.date().toString(QStringLiteral("dd/MM/yyyy"));
    return field(QLatin1Char('0') + name, 11) + ano + bim + tipo
           + (order == HeaderStamp::TimeThenDate ? time + date : date + time) + codorgao
           + field(nomeorgao, 100) + blanks(filler) + seq(seqNo);
}

QString trailerLine(int filler, int n)
{
    return QLatin1Char('9') + blanks(filler) + seq(n);
}

QStringList linesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing " << path.toStdString();
        return {};
    }
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n")) << path.toStdString();
    QStringList lines = fromWindows1252(bytes).split(QStringLiteral("\r\n"));
    // The final CRLF leaves an empty piece after the split; dropping it keeps only real lines.
    lines.removeLast();
    for (const QString &line : lines)
        EXPECT_FALSE(line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')))
            << path.toStdString() << ": " << line.toStdString();
    return lines;
}

void expectLines(const QStringList &actual, const QStringList &expected)
{
    // A count mismatch stops the check and prints every actual line; otherwise lines are compared
    // one by one, numbered from 1.
    ASSERT_EQ(actual.size(), expected.size()) << actual.join(QLatin1Char('\n')).toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
}

} // namespace tcern::test
