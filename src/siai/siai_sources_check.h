#pragma once

namespace tcern {

struct SourceCheckContext;

// Before anything is written, the fiscal-report file that a ticked SIAI
// annex reads must be in the year's data folder, for the chosen bimester
// and in units (not thousands). Each shows its failure and returns false.
bool fonteAnexo05(const SourceCheckContext &ctx);
bool fonteAnexo06(const SourceCheckContext &ctx);
bool fonteAnexo07(const SourceCheckContext &ctx);
bool fonteAnexo11(const SourceCheckContext &ctx);
bool fonteAnexo12(const SourceCheckContext &ctx);
// Run only at the end of a semester (third and sixth bimesters).
bool fonteAnexo16(const SourceCheckContext &ctx);

} // namespace tcern
