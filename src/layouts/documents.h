#pragma once

#include <QString>

namespace tcern {

// Acceptance of the suppliers' CPF and CNPJ numbers, as the commitments file
// checks them. A number may be written with blanks, ".", "-", "/" and "_"
// between its digits; any other character makes it invalid. A text without
// digits is accepted (nothing was typed). Otherwise the digits must be 11
// (CPF) or 14 (CNPJ), not all equal, and end with the two check digits of
// the Receita Federal's rule.
bool cpfValido(const QString &numero);
bool cnpjValido(const QString &numero);

} // namespace tcern
