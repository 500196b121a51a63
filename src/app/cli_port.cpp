/*
 * Implements the command-line user port: each message, question and wait caption is written to the
 * error stream as plain text, with messages and questions tagged by a word for their icon, and
 * questions are answered from the answerYes flag fixed at construction. Two progress counters are
 * redrawn in place with a carriage return, and only when the stream is a terminal. Every other
 * kind of output first ends that progress line, so text never lands on top of the counters.
 */
#include "app/cli_port.h"

#include <unistd.h>

namespace tcern {

namespace {

// Maps an icon to the tag printed in brackets; None, and any value the switch does not list, falls
// through to "mensagem".
const char *iconWord(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return "info";
    case MessageIcon::Warning:
        return "aviso";
    case MessageIcon::Error:
        return "erro";
    case MessageIcon::Question:
        return "pergunta";
    case MessageIcon::None:
        break;
    }
    return "mensagem";
}

} // namespace

// CRLF is turned into one newline before lone CRs are replaced, so "a\r\nb" gives "a\nb" rather
// than two line breaks.
QString plainMessage(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// The terminal test is made once here, so the decision whether progress is drawn is fixed for the
// life of the port.
CliPort::CliPort(bool answerYes, FILE *err)
    : answerYes_(answerYes), err_(err), terminal_(isatty(fileno(err)) != 0)
{
}

void CliPort::showMessage(const QString &text, const QString &caption, MessageIcon icon)
{
    endProgressLine();
    // errorCount() counts only messages shown with the Error icon; questions asked with that icon
    // are not counted.
    if (icon == MessageIcon::Error)
        ++errors_;
    err_ << "[" << iconWord(icon) << "] " << caption << ": " << plainMessage(text) << "\n";
    err_.flush();
}

// The default-answer argument is ignored: the reply is always answerYes_, and it is printed after
// the question.
bool CliPort::ask(const QString &text, const QString &caption, MessageIcon icon, bool)
{
    endProgressLine();
    err_ << "[" << iconWord(icon) << "] " << caption << ": " << plainMessage(text) << "\n"
         << "  resposta: " << (answerYes_ ? "Sim" : "Não") << (answerYes_ ? " (--yes)" : " (sem --yes)")
         << "\n";
    err_.flush();
    return answerYes_;
}

void CliPort::setProgressMaximum(ProgressBar bar, int maximum)
{
    // The bar's integer value indexes two-element arrays, so it must be 0 or 1.
    maximum_[int(bar)] = maximum;
    drawProgress();
}

void CliPort::setProgress(ProgressBar bar, int position)
{
    position_[int(bar)] = position;
    drawProgress();
}

void CliPort::stepProgress(ProgressBar bar)
{
    ++position_[int(bar)];
    drawProgress();
}

void CliPort::beginWait(const QString &caption)
{
    endProgressLine();
    err_ << caption << "...\n";
    err_.flush();
}

void CliPort::drawProgress()
{
    if (!terminal_)
        return;
    // Index 0 is shown as the file counter and index 1 as the overall one; the trailing spaces
    // blank leftovers of a longer previous line.
    err_ << "\rarquivo " << position_[0] << "/" << maximum_[0] << "  geral " << position_[1] << "/"
         << maximum_[1] << "   ";
    err_.flush();
    progressShown_ = true;
}

void CliPort::endProgressLine()
{
    // A newline is written only after a drawn progress line, so consecutive messages get no blank
    // lines between them.
    if (!progressShown_)
        return;
    err_ << "\n";
    progressShown_ = false;
}

} // namespace tcern
