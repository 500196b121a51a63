#pragma once

#include <QString>

namespace tcern {

// The previous year's net current revenue table that the LC101 module
// leaves in the data folder (rclPreviousYearFileName()), with plausible
// amounts: one row per SEQ 1 to 28 (text), VALOR01 to VALOR12.
void writeRclPreviousYearFile(const QString &path);
// The amount in cents of a row and month of that file (month 1 to 12).
qint64 rclPreviousYearCents(int seq, int month);

// What a demo installation needs to import SIAI annexes: the stand-in at
// <base>/SIAI/SIAI<mexer>.sqlite, its path in the configuration file
// (section "SIAI" + mexer + " " + cgc, key "Caminho"), and the LC101 file
// in the data folder.
void installSiaiDemo(const QString &iniPath, const QString &mexer, const QString &cgc, const QString &base,
                     const QString &dataFolder);
// The same for a demo installation in `base` (vesk.ini, ARQ<year> and the
// accounting database of the year, whose client row gives MEXER and CGC).
void installSiaiDemo(const QString &base, int year);

} // namespace tcern
