#pragma once

#include "base/user_port.h"
#include "support/qt_printers.h"

#include <QList>
#include <QString>

namespace tcern::test {

// Records every message and question and answers questions from a script.
class ScriptedPort : public UserPort {
public:
    struct Message {
        QString text;
        QString caption;
        MessageIcon icon;
        bool question = false;
        bool operator==(const Message &) const = default;
    };

    // Answers given to the next questions, in order; when the script runs
    // out the question's default answer is used.
    QList<bool> answers;
    QList<Message> messages;
    int progressMaximum[2] = {0, 0};
    int progressPosition[2] = {0, 0};

    void showMessage(const QString &text, const QString &caption, MessageIcon icon) override;
    bool ask(const QString &text, const QString &caption, MessageIcon icon, bool defaultYes) override;
    void setProgressMaximum(ProgressBar bar, int maximum) override;
    void setProgress(ProgressBar bar, int position) override;
    void stepProgress(ProgressBar bar) override;
    void processEvents() override { }

    QStringList texts() const;
};

inline void PrintTo(const ScriptedPort::Message &m, std::ostream *os)
{
    *os << (m.question ? "question " : "message ") << '"' << m.caption.toStdString() << "\" " << int(m.icon)
        << " \"" << m.text.toStdString() << '"';
}

} // namespace tcern::test
