#pragma once

#include "courtfile/court_file_name.h"
#include "courtfile/generator_context.h"
#include "layouts/expense_queries.h"

namespace tcern {

// The bimonthly expense file DESBBAAS ("DES" + bim + year digits + "S.TXT"):
// header; the programmes, projects/activities and budget units of the
// filtered budget and of the commitments carried over from earlier years;
// one record per category, source, unit, function and subfunction,
// programme and project/activity, with the appropriations, the commitments
// and liquidations of the bimester and of the year, and the commitments of
// earlier years not yet liquidated; trailer. A blank classification goes to
// the error log and the record is written as read.
inline const CourtFileName kDESBBAAS{QStringLiteral("DES"), true, QStringLiteral("S")};

void TXTDESBBAAS(GeneratorContext &ctx);

// The same file with its amounts read as `how` says.
void gerarDESBBAAS(GeneratorContext &ctx, AmountQueries how);

} // namespace tcern
