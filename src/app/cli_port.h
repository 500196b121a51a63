#pragma once

#include "base/user_port.h"

#include <QTextStream>

#include <cstdio>

namespace tcern {

// The command line's user port: messages and questions go to standard
// error as plain text; a question is answered Yes only when the user said
// so beforehand (--yes), and both question and answer are printed. Progress
// shows on standard error when it is a terminal.
class CliPort : public UserPort {
public:
    explicit CliPort(bool answerYes, FILE *err = stderr);

    void showMessage(const QString &text, const QString &caption, MessageIcon icon) override;
    bool ask(const QString &text, const QString &caption, MessageIcon icon, bool defaultYes) override;
    void setProgressMaximum(ProgressBar bar, int maximum) override;
    void setProgress(ProgressBar bar, int position) override;
    void stepProgress(ProgressBar bar) override;
    void processEvents() override { }
    void beginWait(const QString &caption) override;

    // Messages shown so far with an error icon.
    int errorCount() const { return errors_; }

private:
    void drawProgress();
    void endProgressLine();

    bool answerYes_;
    QTextStream err_;
    bool terminal_;
    bool progressShown_ = false;
    int maximum_[2] = {0, 0};
    int position_[2] = {0, 0};
    int errors_ = 0;
};

// "\r" inside a message is its line break.
QString plainMessage(const QString &text);

} // namespace tcern
