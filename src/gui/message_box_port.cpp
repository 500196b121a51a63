/*
 * Carries the user port's calls to Qt widgets. Messages and yes/no questions become modal message
 * boxes parented to the owner window. Progress calls go to the two bars given to setProgressBars,
 * and beginWait and endWait show and close a TfrmAguardeVista. The owner, the bars and the waiting
 * window are held through QPointer, so a bar destroyed after it was set turns the progress calls
 * into no-ops.
 */
#include "gui/message_box_port.h"

#include "gui/waiting_window.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

namespace tcern {

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    // MessageIcon::None, and any value not listed in the switch, shows no icon.
    return QMessageBox::NoIcon;
}

// Message texts use "\r" as the line break.
QString boxText(const QString &text)
{
    QString t = text;
    // Pairs are replaced before lone carriage returns. For example, "a\r\nb" becomes "a\nb"; in
    // the opposite order it would become "a\n\nb".
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

} // namespace

void MessageBoxPort::setProgressBars(QProgressBar *file, QProgressBar *run)
{
    file_ = file;
    run_ = run;
}

void MessageBoxPort::showMessage(const QString &text, const QString &caption, MessageIcon icon)
{
    QMessageBox box(boxIcon(icon), caption, boxText(text), QMessageBox::Ok, owner_);
    box.exec();
}

bool MessageBoxPort::ask(const QString &text, const QString &caption, MessageIcon icon, bool defaultYes)
{
    QMessageBox box(boxIcon(icon), caption, boxText(text), QMessageBox::NoButton, owner_);
    QPushButton *yes = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
    box.setDefaultButton(defaultYes ? yes : no);
    // Escape, and closing the box, both pick Não. Anything other than a click on Sim therefore
    // returns false.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

QProgressBar *MessageBoxPort::bar(ProgressBar which) const
{
    return which == ProgressBar::File ? file_.data() : run_.data();
}

void MessageBoxPort::setProgressMaximum(ProgressBar which, int maximum)
{
    if (auto *b = bar(which))
        b->setMaximum(maximum);
}

void MessageBoxPort::setProgress(ProgressBar which, int position)
{
    if (auto *b = bar(which))
        b->setValue(position);
}

void MessageBoxPort::stepProgress(ProgressBar which)
{
    if (auto *b = bar(which))
        b->setValue(qMin(b->value() + 1, b->maximum()));
}

void MessageBoxPort::processEvents()
{
    QApplication::processEvents();
}

void MessageBoxPort::beginWait(const QString &caption)
{
    // Any earlier waiting window is closed first, so no more than one is open through this port.
    endWait();
    auto *w = new TfrmAguardeVista(owner_);
    // Closing the window deletes it, and waiting_ then becomes null on its own. A second endWait
    // therefore does nothing.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setCaption(caption);
    w->show();
    waiting_ = w;
    // The window is painted before the caller's work blocks the event loop.
    QApplication::processEvents();
}

void MessageBoxPort::endWait()
{
    if (waiting_)
        waiting_->close();
}

} // namespace tcern
