#include "layouts/documents.h"

#include <QList>

namespace tcern {

namespace {

// The digits of the number, or nothing with `ok` false when a character
// other than a digit or an accepted separator is present.
QList<int> digitsOf(const QString &numero, bool &ok)
{
    QList<int> digits;
    ok = true;
    for (const QChar c : numero) {
        if (c >= u'0' && c <= u'9')
            digits << (c.unicode() - u'0');
        else if (c != u' ' && c != u'-' && c != u'.' && c != u'/' && c != u'_') {
            ok = false;
            return {};
        }
    }
    return digits;
}

bool allEqual(const QList<int> &digits)
{
    for (int d : digits)
        if (d != digits.front())
            return false;
    return true;
}

// Check digit over the first `count` digits with the given weights
// (modulo 11; 0 when the remainder is below 2, else 11 minus it).
int checkDigit(const QList<int> &digits, const QList<int> &weights)
{
    int sum = 0;
    for (qsizetype i = 0; i < weights.size(); ++i)
        sum += digits.at(i) * weights.at(i);
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

bool valid(const QString &numero, qsizetype length, const QList<int> &first, const QList<int> &second)
{
    bool ok = false;
    const QList<int> digits = digitsOf(numero, ok);
    if (!ok)
        return false;
    if (digits.isEmpty())
        return true;
    if (digits.size() != length || allEqual(digits))
        return false;
    return checkDigit(digits, first) == digits.at(length - 2)
           && checkDigit(digits, second) == digits.at(length - 1);
}

} // namespace

bool cpfValido(const QString &numero)
{
    static const QList<int> first = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const QList<int> second = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return valid(numero, 11, first, second);
}

bool cnpjValido(const QString &numero)
{
    static const QList<int> first = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const QList<int> second = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return valid(numero, 14, first, second);
}

} // namespace tcern
