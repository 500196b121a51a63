#pragma once

#include <QString>

namespace tcern {

// A SIAI database of our own making for development, tests and the demo: a
// SQLite file with every SIAI table and column this program touches and
// their field catalogues filled with plausible codes. Throws tcern::Error
// when the file exists already or cannot be written.
void createSiaiStandIn(const QString &path);

// The previous year's net current revenue table that the LC101 module
// leaves in the data folder, "ANX3_RCL_P407_Dados.XML", with plausible
// amounts: one row per SEQ 1 to 28 (text), VALOR01 to VALOR12.
QString rclPreviousYearFileName();

} // namespace tcern
