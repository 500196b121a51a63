/*
 * Implements UserPort by recording everything. Messages and questions both go into messages,
 * marked by the question flag. The progress calls keep only the last maximum and position of each
 * bar, indexed by the bar's numeric value.
 */
#include "support/scripted_port.h"

namespace tcern::test {

void ScriptedPort::showMessage(const QString &text, const QString &caption, MessageIcon icon)
{
    messages.append({text, caption, icon, false});
}

bool ScriptedPort::ask(const QString &text, const QString &caption, MessageIcon icon, bool defaultYes)
{
    messages.append({text, caption, icon, true});
    // takeFirst consumes the answer, so each scripted answer serves one question. With answers
    // {false} and two questions, the first gets false and the second gets its defaultYes.
    return answers.isEmpty() ? defaultYes : answers.takeFirst();
}

void ScriptedPort::setProgressMaximum(ProgressBar bar, int maximum)
{
    progressMaximum[int(bar)] = maximum;
}

void ScriptedPort::setProgress(ProgressBar bar, int position)
{
    progressPosition[int(bar)] = position;
}

void ScriptedPort::stepProgress(ProgressBar bar)
{
    ++progressPosition[int(bar)];
}

QStringList ScriptedPort::texts() const
{
    QStringList out;
    for (const auto &m : messages)
        out << m.text;
    return out;
}

} // namespace tcern::test
