/*
 * Formats the fixed-width fields of court records: text padded with blanks, numbers filled with
 * zeros, and the sign kept in front. It also supplies small helpers the writer and the generators
 * use on texts, years and files.
 */
#include "courtfile/formatters.h"

#include "base/error.h"

#include <QFile>

namespace tcern {

QString TamString(const QString &campo, int tamanho)
{
    if (campo.size() < tamanho)
        return campo + QString(tamanho - campo.size(), QLatin1Char(' '));
    return campo;
}

QString TamValor(const QString &campo, int tamanho)
{
    // "1.234,56" at width 14 leaves the digits "123456", filled to "00000000123456". "-12,5" at
    // width 6 leaves "-125"; the minus counts toward the width, so two zeros are added and the
    // result is "-00125".
    QString digits = campo;
    digits.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    if (digits.size() >= tamanho)
        return campo;
    const int fill = tamanho - int(digits.size());
    if (digits.startsWith(QLatin1Char('-')))
        return QLatin1Char('-') + zero(fill, digits.mid(1, 14));
    return zero(fill, digits.left(14));
}

QString moneyField(Cents cents, int width)
{
    return TamValor(amountText(cents), width);
}

QString zero(int x, const QString &valor)
{
    // A negative count adds no zeros.
    if (x <= 0)
        return valor;
    return QString(x, QLatin1Char('0')) + valor;
}

QString Vazio(int x)
{
    if (x <= 0)
        return QString();
    return QString(x, QLatin1Char(' '));
}

int QuantasLin(const QString &nomeDoArquivo)
{
    QFile file(nomeDoArquivo);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler o arquivo ") + nomeDoArquivo + QStringLiteral(": ")
                    + file.errorString());
    // A line feed ends a line; the last line need not end with one.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Não foi possível ler o arquivo ") + nomeDoArquivo + QStringLiteral(": ")
                    + file.errorString());
    if (bytes.isEmpty())
        return 0;
    // "A\r\nB\r\n" holds 2 line feeds and gives 2 lines. "A\r\nB" holds 1 line feed, and the
    // missing final one adds a line, again 2. Either file returns 1.
    qsizetype lines = bytes.count('\n');
    if (!bytes.endsWith('\n'))
        ++lines;
    return int(lines - 1);
}

bool AnoBiSexto(int Ayear)
{
    // 1900 is not a leap year; 2000 is.
    return Ayear % 4 == 0 && (Ayear % 100 != 0 || Ayear % 400 == 0);
}

bool Verif_AlfaNum(const QString &x)
{
    qsizetype begin = 0;
    qsizetype end = x.size();
    // Characters up to 0x20 are skipped at both ends only. " AB1 " gives false, "A B" gives true,
    // and an empty or all-blank text gives false.
    while (begin < end && x.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && x.at(end - 1).unicode() <= 0x20)
        --end;
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = x.at(i).unicode();
        const bool alnum = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        if (!alnum)
            return true;
    }
    return false;
}

QString PEGANUMERO(const QString &x)
{
    QString digits;
    for (const QChar c : x) {
        // Only ASCII digits are kept: "12.345-6" gives "123456".
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits;
}

} // namespace tcern
