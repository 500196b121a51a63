/*
 * Builds the frameless, always-on-top tool window showing "Aguarde..." between a caption line and
 * a thin gauge. If an owner is given, it is centred on the owner's top-level window. The gauge
 * starts hidden with maximum 1, and setGaugeMaximum shows it for any other maximum.
 */
#include "gui/waiting_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tcern {

TfrmAguardeVista::TfrmAguardeVista(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmAguardeVista"));
    // The opacity is 220 of 255, about 0.86.
    setWindowOpacity(220.0 / 255.0);
    setFixedSize(260, 110);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#frmAguardeVista { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                 " stop:0 #2d5a9b, stop:1 #1f3b66); border: 1px solid #0d1d33; }"
                                 "QLabel { color: white; }"));

    auto *l = new QVBoxLayout(this);
    LbCaption = new QLabel;
    LbCaption->setObjectName(QStringLiteral("LbCaption"));
    LbCaption->setAlignment(Qt::AlignCenter);
    Label = new QLabel(QStringLiteral("Aguarde..."));
    Label->setObjectName(QStringLiteral("Label1"));
    Label->setAlignment(Qt::AlignCenter);
    QFont f = Label->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    Label->setFont(f);
    Gauge = new QProgressBar;
    Gauge->setObjectName(QStringLiteral("Gauge"));
    Gauge->setTextVisible(false);
    Gauge->setFixedHeight(6);
    Gauge->setMaximum(1);
    Gauge->hide();
    l->addWidget(LbCaption);
    l->addWidget(Label, 1);
    l->addWidget(Gauge);

    if (owner) {
        // Geometry is in screen coordinates and rect() in local ones. For an owner at 0,0 sized
        // 1000x800, the centres are (499,399) and (129,54), so the window moves to (370,345).
        const QRect r = owner->window()->geometry();
        move(r.center() - rect().center());
    }
}

void TfrmAguardeVista::setCaption(const QString &caption)
{
    // The caption is stored as the window title, which caption() reads back, and is also shown in
    // the label.
    setWindowTitle(caption);
    LbCaption->setText(caption);
}

QString TfrmAguardeVista::caption() const
{
    return windowTitle();
}

void TfrmAguardeVista::setGaugeMaximum(int maximum)
{
    Gauge->setMaximum(maximum);
    // A maximum of 1 hides the gauge. For example, 0 shows it, and 12 shows it with twelve steps.
    Gauge->setVisible(maximum != 1);
}

void TfrmAguardeVista::setGaugePosition(int position)
{
    Gauge->setValue(position);
}

} // namespace tcern
