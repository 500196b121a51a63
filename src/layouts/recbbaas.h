#pragma once

#include "courtfile/court_file_name.h"
#include "courtfile/generator_context.h"

namespace tcern {

namespace fb {
class Database;
}

// How the accounting database keeps its revenue deductions: as revenue
// lines of their own whose codes begin with 97, or as the "95" deduction
// table RECORC_DEDUCOES with entries that name the deduction line in
// FICHADEDUZ.
enum class DeductionScheme { Lines97, Table95 };

// The scheme the first reference of RECORC_DEDUCOES names: Table95 when it
// begins with "95", Lines97 for anything else, an empty table included.
DeductionScheme esquemaDeducao(fb::Database &conexao);

// The bimonthly revenue file RECBBAAS ("REC" + bim + year digits + "S.TXT"):
// header, one record per resource source, one record per court revenue code
// and source with forecasts and realised amounts, trailer. Every revenue row
// is checked against the court's revenue code table (ctx.QrAux1); findings
// go to the error log and the record is written as read.
inline const CourtFileName kRECBBAAS{QStringLiteral("REC"), true, QStringLiteral("S")};

void TXTRECBBAAS(GeneratorContext &ctx);

} // namespace tcern
