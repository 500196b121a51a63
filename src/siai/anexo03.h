#pragma once

// SIAI Annex 03: the current revenue of the bimester's two months by revenue
// group, with the deductions that lead to the net current revenue, and each
// field's updated forecast under the key "PA0" + bimester digit; then, on
// request, the previous year's twelve months from the LC101 module's table.

#include "firebird/sql_text.h"

#include <QString>

#include <optional>

namespace tcern {

struct SiaiContext;
struct RunState;

// The value query of a field code for a month: the revenue entered in that
// month under the code's revenue codes, narrowed to the run's entity.
// `secondMonth` picks the second month's form (code 24 differs). Nothing
// for code "3" (computed) and for codes without a query of their own.
std::optional<SqlText> consultaValorAnexo03(const QString &campo, const QString &month, bool secondMonth,
                                            const RunState &state);

// The forecast query of a field code: the initial forecast plus the
// forecast changes entered in the month M2. Same codes as above.
std::optional<SqlText> consultaPrevisaoAnexo03(const QString &campo, const QString &month,
                                               const RunState &state);

// The LC101 row (SEQ) a field code reads in the previous year's table;
// empty when the code reads none.
QString seqAnteriorAnexo03(const QString &campo);

// The current year's import; then ExportarRCLAnterior, whatever the answer
// to the replacement question.
void ImportarAnexo03(SiaiContext &ctx);

// The previous year's twelve months from "ANX3_RCL_P407_Dados.XML".
void ExportarRCLAnterior(SiaiContext &ctx, const QString &siaiPath);

} // namespace tcern
