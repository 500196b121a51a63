/*
 * Switches a register screen between browsing and editing. It walks every descendant widget once
 * and sets its enabled state, and for editors and grids its base colour, according to the widget's
 * kind. Editors, check, radio and tool buttons, and the OK and Cancel push buttons open for
 * editing; item views and the other push buttons open for browsing. Both modes set every spin box
 * to zero.
 */
#include "gui/screen_modes.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

namespace tcern {

namespace {

// Editors show the button-face colour behind their text while locked and
// the window colour while open; grids the other way round.
void paintBase(QWidget *w, bool windowColour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base,
               QApplication::palette().color(windowColour ? QPalette::Base : QPalette::Button));
    w->setPalette(p);
}

bool isEditor(QWidget *w)
{
    if (qobject_cast<QDateTimeEdit *>(w))
        return true;
    if (qobject_cast<QAbstractSpinBox *>(w))
        return true;
    // A line edit inside a spin box or combo box is handled through its parent, so it is not
    // switched or painted on its own.
    if (qobject_cast<QLineEdit *>(w))
        return !qobject_cast<QAbstractSpinBox *>(w->parentWidget())
               && !qobject_cast<QComboBox *>(w->parentWidget());
    return qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QComboBox *>(w);
}

void zeroNumeric(QWidget *w)
{
    if (auto *spin = qobject_cast<QSpinBox *>(w))
        spin->setValue(0);
    else if (auto *dspin = qobject_cast<QDoubleSpinBox *>(w))
        dspin->setValue(0);
}

void setMode(QWidget *screen, bool editing)
{
    // findChildren is recursive, so boxes nested in frames and group boxes are reached as well.
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        // Zeroing happens in both directions, so entering and leaving edit mode both clear numeric
        // fields.
        zeroNumeric(w);
        if (isEditor(w)) {
            w->setEnabled(editing);
            paintBase(w, editing);
        } else if (qobject_cast<QRadioButton *>(w) || qobject_cast<QCheckBox *>(w)
                   || qobject_cast<QToolButton *>(w)) {
            w->setEnabled(editing);
        } else if (auto *grid = qobject_cast<QAbstractItemView *>(w)) {
            // A combo box's popup list lives in its own top-level window. Skipping it leaves the
            // popup usable whenever its combo is.
            if (grid->window() != screen->window())
                continue; // a combo box's drop-down list
            grid->setEnabled(!editing);
            paintBase(grid, !editing);
        } else if (qobject_cast<QPushButton *>(w)) {
            const QString name = w->objectName().toLower();
            // Names are compared in lower case, so "BtnOk" and "btnOK" both count as confirm.
            // Every other push button takes the opposite state.
            const bool confirmOrCancel = name == QLatin1String("btnok") || name == QLatin1String("btncancel");
            w->setEnabled(confirmOrCancel ? editing : !editing);
        }
    }
}

} // namespace

void desabilita(QWidget *screen)
{
    setMode(screen, false);
}

void abilita(QWidget *screen)
{
    setMode(screen, true);
}

} // namespace tcern
