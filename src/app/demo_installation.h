#pragma once

#include <QString>

#include <cstdio>

namespace tcern {

constexpr int kDemoYear = 2012;

// A complete local installation made from nothing in `folder`: vesk.ini
// (local installation, year 2012), the year folders with the current and
// previous year's databases, and the TABDEF folder with the court's code
// tables. Throws tcern::Error when the folder already holds an installation
// or cannot be written.
void createDemoInstallation(const QString &folder);

// `tcern demo DIR`: creates the installation and says where it is.
int runDemoCommand(const QString &folder, FILE *out, FILE *err);

} // namespace tcern
