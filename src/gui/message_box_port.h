/*
 * Declares the desktop UserPort: message boxes and the wait window owned by one widget, plus the
 * two progress bars. All four widget fields are QPointer, so each empties itself when its widget
 * is destroyed, and the methods that use them skip a null field instead of reaching freed memory.
 */
#pragma once

#include "base/user_port.h"

#include <QPointer>

class QProgressBar;
class QWidget;

namespace tcern {

// The desktop's user port: message boxes owned by a window, and the window's
// two progress bars.
class MessageBoxPort : public UserPort {
public:
    explicit MessageBoxPort(QWidget *owner = nullptr) : owner_(owner) { }

    void setOwner(QWidget *owner) { owner_ = owner; }
    void setProgressBars(QProgressBar *file, QProgressBar *run);

    void showMessage(const QString &text, const QString &caption, MessageIcon icon) override;
    bool ask(const QString &text, const QString &caption, MessageIcon icon, bool defaultYes) override;
    void setProgressMaximum(ProgressBar bar, int maximum) override;
    void setProgress(ProgressBar bar, int position) override;
    void stepProgress(ProgressBar bar) override;
    void processEvents() override;
    void beginWait(const QString &caption) override;
    void endWait() override;

private:
    // ProgressBar::File selects the file bar, and every other value selects the run bar.
    QProgressBar *bar(ProgressBar which) const;

    QPointer<QWidget> owner_;
    QPointer<QProgressBar> file_;
    QPointer<QProgressBar> run_;
    QPointer<QWidget> waiting_;
};

} // namespace tcern
