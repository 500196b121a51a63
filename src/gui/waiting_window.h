#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace tcern {

// The small please-wait window shown while a SIAI annex is imported.
class TfrmAguardeVista : public QWidget {
    Q_OBJECT

public:
    explicit TfrmAguardeVista(QWidget *owner = nullptr);

    void setCaption(const QString &caption);
    QString caption() const;
    // The gauge shows only when its maximum is not 1.
    void setGaugeMaximum(int maximum);
    void setGaugePosition(int position);

    QLabel *Label = nullptr;
    QLabel *LbCaption = nullptr;
    QProgressBar *Gauge = nullptr;
};

} // namespace tcern
