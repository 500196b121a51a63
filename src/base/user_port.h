#pragma once

#include <QString>

namespace tcern {

enum class MessageIcon { None, Information, Warning, Error, Question };

// The two progress bars of the main window: p1 follows the file being
// written, p2 counts the files of the run.
enum class ProgressBar { File, Run };

// The one way core code talks to the user. The desktop window answers with
// message boxes, the command line with standard error and its options, the
// tests with a script. In message texts "\r" is a line break.
class UserPort {
public:
    virtual ~UserPort() = default;

    virtual void showMessage(const QString &text, const QString &caption, MessageIcon icon) = 0;

    // Yes/No question; returns true for Yes.
    virtual bool ask(const QString &text, const QString &caption, MessageIcon icon, bool defaultYes) = 0;

    virtual void setProgressMaximum(ProgressBar bar, int maximum) = 0;
    virtual void setProgress(ProgressBar bar, int position) = 0;
    virtual void stepProgress(ProgressBar bar) = 0;

    // Lets the window repaint and handle pending input during long loops.
    virtual void processEvents() = 0;

    // The please-wait window shown while a SIAI annex is imported.
    virtual void beginWait(const QString &caption) { (void)caption; }
    virtual void endWait() { }
};

// A port that shows nothing and answers every question with its default.
class SilentPort : public UserPort {
public:
    void showMessage(const QString &, const QString &, MessageIcon) override { }
    bool ask(const QString &, const QString &, MessageIcon, bool defaultYes) override { return defaultYes; }
    void setProgressMaximum(ProgressBar, int) override { }
    void setProgress(ProgressBar, int) override { }
    void stepProgress(ProgressBar) override { }
    void processEvents() override { }
};

} // namespace tcern
