#pragma once

class QWidget;

namespace tcern {

// The register screens switch between browsing their rows (grid active,
// edits locked) and editing one row (edits open, grid locked).
void desabilita(QWidget *screen); // browse
void abilita(QWidget *screen);    // edit

} // namespace tcern
