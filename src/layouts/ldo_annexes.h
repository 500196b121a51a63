#pragma once

#include "courtfile/court_file_name.h"
#include "courtfile/generator_context.h"

namespace tcern {

// The eight annual files of the budget-guidelines law (LDO), copied record
// by record from the tables the PPA/LDO module leaves in the year's data
// folder. Each writes one complete file named after it (ANEXO29.TXT ...):
// the header, one detail line per table row in the table's key order, and
// the trailer. They log no errors; a table that cannot be read, or lacks a
// column, raises its error to the run.
inline const CourtFileName kANEXO29{QStringLiteral("ANEXO29"), false, QString()};
inline const CourtFileName kANEXO30{QStringLiteral("ANEXO30"), false, QString()};
inline const CourtFileName kANEXO31{QStringLiteral("ANEXO31"), false, QString()};
inline const CourtFileName kANEXO32{QStringLiteral("ANEXO32"), false, QString()};
inline const CourtFileName kANEXO33{QStringLiteral("ANEXO33"), false, QString()};
inline const CourtFileName kANEXO35{QStringLiteral("ANEXO35"), false, QString()};
inline const CourtFileName kANEXO36{QStringLiteral("ANEXO36"), false, QString()};
inline const CourtFileName kANEXO37{QStringLiteral("ANEXO37"), false, QString()};

void ANEXO29(GeneratorContext &ctx); // LDOMETAS.XML, fiscal targets
void ANEXO30(GeneratorContext &ctx); // LDOAVA.XML, previous year's targets met
void ANEXO31(GeneratorContext &ctx); // LDOCOMPARA.XML, targets against earlier years
void ANEXO32(GeneratorContext &ctx); // LDOPATR.XML, net worth
void ANEXO33(GeneratorContext &ctx); // LDOATIVOS.XML, disposal of assets
void ANEXO35(GeneratorContext &ctx); // LDORENUNCIA.XML, revenue waivers
void ANEXO36(GeneratorContext &ctx); // LDOMARGEM.XML, continuing mandatory expenses
void ANEXO37(GeneratorContext &ctx); // LDORISCO.XML, fiscal risks

// Before the run: each annex's table must be in the year's data folder;
// when it is missing the user is told where the module keeps it and the
// run stops.
bool ANEXO29_Fonte(const SourceCheckContext &ctx);
bool ANEXO30_Fonte(const SourceCheckContext &ctx);
bool ANEXO31_Fonte(const SourceCheckContext &ctx);
bool ANEXO32_Fonte(const SourceCheckContext &ctx);
bool ANEXO33_Fonte(const SourceCheckContext &ctx);
bool ANEXO35_Fonte(const SourceCheckContext &ctx);
bool ANEXO36_Fonte(const SourceCheckContext &ctx);
bool ANEXO37_Fonte(const SourceCheckContext &ctx);

} // namespace tcern
