#pragma once

#include "courtfile/court_file_name.h"
#include "courtfile/generator_context.h"
#include "layouts/expense_queries.h"

namespace tcern {

// The bimonthly expense-by-function file DPFBBAAS ("DPF" + bim + year
// digits + "S.TXT"): header; one record per function, subfunction and kind
// of application (2: intra-budget, modality 91; 1: any other) with the
// appropriations, the commitments and liquidations of the bimester and of
// the year, and the commitments of earlier years not yet liquidated;
// trailer. Nothing goes to the error log.
//
// A carried-over commitment's kind is read from its old category
// (CATEC_ANT), for its record and for its amount alike; a line or
// commitment without function or subfunction counts under "00" and "000".
inline const CourtFileName kDPFBBAAS{QStringLiteral("DPF"), true, QStringLiteral("S")};

void TXTDPFBBAAS(GeneratorContext &ctx);

// The same file with its amounts read as `how` says.
void gerarDPFBBAAS(GeneratorContext &ctx, AmountQueries how);

} // namespace tcern
