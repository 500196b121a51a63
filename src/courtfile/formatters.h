#pragma once

#include "base/amount.h"

#include <QString>

namespace tcern {

// Field formatters shared by every court-file layout. None of them cuts a
// value: a layout that needs a maximum length cuts the text itself.

// Left-aligned text field: blanks appended up to `tamanho`; a longer text
// comes back unchanged.
QString TamString(const QString &campo, int tamanho);

// Right-aligned numeric field. Every "." and "," is removed and the digits
// are zero-filled on the left to `tamanho`; a minus sign stays in the first
// position with the zeros after it. When the digits already fill the width,
// `campo` comes back unchanged, separators included.
QString TamValor(const QString &campo, int tamanho);

// A money field: amountText through TamValor, that is the amount in cents
// zero-filled to `width`, the sign first when negative.
QString moneyField(Cents cents, int width = 14);

// `x` zeros followed by `valor`.
QString zero(int x, const QString &valor);

// `x` blanks; empty when `x` <= 0.
QString Vazio(int x);

// Number of lines after the first one of a text file (0 for an empty file).
// Throws tcern::Error when the file cannot be read.
int QuantasLin(const QString &nomeDoArquivo);

// Gregorian leap year.
bool AnoBiSexto(int Ayear);

// True when the text, without blanks and control characters at its ends,
// holds anything but ASCII letters and digits.
bool Verif_AlfaNum(const QString &x);

// The ASCII digits of `x`, in order.
QString PEGANUMERO(const QString &x);

} // namespace tcern
