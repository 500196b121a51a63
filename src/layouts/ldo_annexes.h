#pragma once

#include "courtfile/generator_context.h"

namespace tcern {

// The eight annual files of the budget-guidelines law (LDO), copied record
// by record from the tables the PPA/LDO module leaves in the year's data
// folder. Each writes one complete file named after it (ANEXO29.TXT ...):
// the header, one detail line per table row in the table's key order, and
// the trailer. They log no errors; a table that cannot be read, or lacks a
// column, raises its error to the run.
void ANEXO29(GeneratorContext &ctx); // LDOMETAS.XML, fiscal targets
void ANEXO30(GeneratorContext &ctx); // LDOAVA.XML, previous year's targets met
void ANEXO31(GeneratorContext &ctx); // LDOCOMPARA.XML, targets against earlier years
void ANEXO32(GeneratorContext &ctx); // LDOPATR.XML, net worth
void ANEXO33(GeneratorContext &ctx); // LDOATIVOS.XML, disposal of assets
void ANEXO35(GeneratorContext &ctx); // LDORENUNCIA.XML, revenue waivers
void ANEXO36(GeneratorContext &ctx); // LDOMARGEM.XML, continuing mandatory expenses
void ANEXO37(GeneratorContext &ctx); // LDORISCO.XML, fiscal risks

} // namespace tcern
