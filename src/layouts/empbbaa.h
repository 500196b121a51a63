#pragma once

#include "courtfile/court_file_name.h"
#include "courtfile/generator_context.h"

namespace tcern {

// The court's commitments file EMP<bim><yy>.TXT: every commitment of the
// bimester (record 1), each followed by its payments (2), annulments (3)
// and annulled payments (4) in the bimester; then the payments, annulments
// and annulled payments of the bimester that belong to commitments of
// earlier months of the year; header and trailer. Supplier documents that
// are missing or fail the CPF/CNPJ check are logged, never fatal. A
// database error propagates to the run.
inline const CourtFileName kEMPBBAA{QStringLiteral("EMP"), true, QString()};

void TXTEMPBBAA(GeneratorContext &context);

} // namespace tcern
