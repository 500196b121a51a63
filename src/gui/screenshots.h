#pragma once

#include <QString>

#include <cstdio>

namespace tcern {

// Saves pictures of the main window on the installation of `config`:
// main-window.png (options panel hidden) and options-panel.png (panel shown,
// sixth bimester chosen). Returns the exit status.
int saveScreenshots(const QString &folder, const QString &config, FILE *err);

} // namespace tcern
