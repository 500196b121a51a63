/*
 * Builds a workbench and a main window on the given configuration, runs the same start-up as the
 * program, and grabs the window into PNG files. Messages go to the error stream through
 * PrintingPort instead of boxes. The exit status is 0 on success, 2 when the folder cannot be
 * created, and 3 when start-up ends, throws, or a picture cannot be saved.
 */
#include "gui/screenshots.h"

#include "base/error.h"
#include "base/user_port.h"
#include "gui/main_window.h"
#include "run/workbench.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QPixmap>
#include <QTextStream>

namespace tcern {

namespace {

// Messages of a screenshot run are printed, never shown.
class PrintingPort : public SilentPort {
public:
    explicit PrintingPort(FILE *err) : err_(err) { }
    void showMessage(const QString &text, const QString &caption, MessageIcon) override
    {
        // Each carriage return becomes a newline, and the stream is flushed at once so messages
        // interleave with the saved paths.
        err_ << caption << ": " << QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')) << "\n";
        err_.flush();
    }

private:
    QTextStream err_;
};

bool save(QWidget &window, const QString &path, QTextStream &err)
{
    // Pending layout and paint events are handled first, so the grab shows the window's current
    // state.
    QApplication::processEvents();
    if (!window.grab().save(path, "PNG")) {
        err << "tcern screenshot: não é possível gravar " << path << "\n";
        return false;
    }
    err << path << "\n";
    return true;
}

} // namespace

int saveScreenshots(const QString &folder, const QString &config, FILE *errFile)
{
    QTextStream err(errFile);
    const QString dir = QDir(folder).absolutePath();
    if (!QDir().mkpath(dir)) {
        err << "tcern screenshot: não é possível criar a pasta " << dir << "\n";
        return 2;
    }
    PrintingPort port(errFile);
    Workbench workbench(config, port);
    TFrmPrincipaltcern window(&workbench);
    // The printing port is installed before FormShow, so start-up messages are printed rather than
    // shown.
    window.setUserPort(&port);
    window.resize(1200, 780);
    window.FormCreate();
    try {
        if (!window.FormShow())
            return 3;
    } catch (const Error &e) {
        err << "tcern screenshot: " << e.message() << "\n";
        return 3;
    }
    window.show();
    if (!save(window, dir + QStringLiteral("/main-window.png"), err))
        return 3;
    window.PnGerar->show();
    // Index 5 is the sixth entry of bim_ref.
    window.bim_ref->setCurrentIndex(5);
    window.edtLocal->setText(QStringLiteral("C:\\TCE\\2012\\"));
    if (!save(window, dir + QStringLiteral("/options-panel.png"), err))
        return 3;
    return 0;
}

} // namespace tcern
