// The main window's start-up, generation run and log viewer: thin glue
// between the controls and the workbench.

#include "gui/main_window.h"

#include "base/build_info.h"
#include "base/user_port.h"
#include "config/local_path.h"
#include "firebird/firebird.h"
#include "layouts/court_files.h"
#include "run/workbench.h"
#include "siai/siai_annexes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

namespace tcern {

// Each court file and each SIAI annex finds its check box by object name; an entry whose box is
// not in the window is skipped. This runs at wiring time and again whenever lockControls unlocks,
// so that the blanket enable there cannot reopen an unavailable box.
void TFrmPrincipaltcern::applyAvailability()
{
    // Files and annexes not yet available keep their boxes disabled.
    for (const CourtFileEntry &file : courtFiles())
        if (auto *box = findChild<QCheckBox *>(file.box))
            box->setEnabled(file.available());
    for (const SiaiAnnexEntry &annex : siaiAnnexes())
        if (auto *box = findChild<QCheckBox *>(annex.box))
            box->setEnabled(annex.available());
    // Register screens arrive one by one; until then their buttons rest.
    for (auto *b : {BTNREC, BtnObra, BtnDeducao, BtnImporta, SbUnid, SpeedButton2, BTNENT})
        b->setEnabled(false);
}

void TFrmPrincipaltcern::wireWorkbench()
{
    applyAvailability();
    // The default log viewer is set before the workbench check, so a window built without a
    // workbench still has one. Tests replace it after construction.
    openLog = [](const QString &path, bool) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };

    if (!wb_)
        return;
    // The results shown in lstArqs belong to the workbench's writer, so files written during a run
    // appear without further wiring.
    setResultList(&wb_->writer().results());
    // The connections report the exercise year's text here, and it goes straight into the Exerc
    // status pane.
    wb_->conexoes().setExercicioListener([this](const QString &text) { Exerc->setText(text); });
    lookupFundName = [this](const QString &fundo) { return wb_->fundAbbreviation(fundo); };
}

void TFrmPrincipaltcern::FormCreate()
{
    const QString vokar = QCoreApplication::applicationDirPath() + QStringLiteral("/vokar8.exe");
    if (QFileInfo::exists(vokar)) {
        const QLocale locale;
        const QDateTime stamp = QFileInfo(vokar).lastModified();
        setWindowTitle(QStringLiteral("VESK 8.0 - MODULO TCE - RN - Atualizado dia ")
                       + locale.toString(stamp.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                       + locale.toString(stamp.time(), QLocale::LongFormat) + QStringLiteral(" - Versão: ")
                       + GetBuildInfo());
    }
    vr->setText(QStringLiteral("Versão: ") + GetBuildInfo());
}

bool TFrmPrincipaltcern::FormShow()
{
    if (!wb_)
        return true;
    // Generate stays disabled through start-up and is re-enabled only on the full success path.
    // After a caught Error, the window returns true but the button remains off.
    gerar->setEnabled(false);
    try {
        // A false result from the workbench means the program must end. It is passed on with the
        // button still disabled.
        if (!wb_->FormShow())
            return false;
    } catch (const Error &e) {
        // The current year's database could not be opened: the user sees
        // the engine's message and the window stays without data.
        port_->showMessage(e.message(), QStringLiteral("Erro"), MessageIcon::Error);
        return true;
    }
    VsCliente->setText(QStringLiteral("Liberado para ") + wb_->clientName());
    cbent->clear();
    cbent->addItems(wb_->entityLines());
    cbent->setCurrentIndex(0);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("TCE/RN (Vrs: ") + GetBuildInfo()
                                               + QLatin1Char(')'));
    // The annual tab is hidden after every successful start-up, so only the bimonthly files can be
    // chosen from the tabs.
    PcGera->setTabVisible(PcGera->indexOf(TsAnual), false);
    gerar->setEnabled(true);
    return true;
}

RunOptions TFrmPrincipaltcern::runOptions() const
{
    RunOptions o;
    o.fundFilter = rbfundo->isChecked();
    o.entityLine = cbent->currentText();
    o.fundCode = edfundo->text();
    o.bimIndex = bim_ref->currentIndex();
    o.regeneration = RBRegeracao->isChecked();
    o.outputFolder = edtLocal->text();
    // Only boxes that are both checked and enabled count. A box left checked while disabled as
    // unavailable is not passed to chooseBoxes.
    QSet<QString> ticked;
    for (const auto *box : findChildren<QCheckBox *>())
        if (box->isChecked() && box->isEnabled())
            ticked.insert(box->objectName());
    o.chooseBoxes(ticked);
    return o;
}

void TFrmPrincipaltcern::gerarClick()
{
    // lockControls pumps events during a run, so a second click on Generate can arrive while the
    // first run is still going. running_ drops it.
    if (!wb_ || running_)
        return;
    running_ = true;
    // The run gets this window as its RunWindow and calls back into focusFund, focusFolder and
    // lockControls while it works.
    GenerationRun run(*wb_, *this);
    run.gerarClick(runOptions());
    running_ = false;
}

void TFrmPrincipaltcern::focusFund()
{
    edfundo->setFocus();
}

void TFrmPrincipaltcern::focusFolder()
{
    edtLocal->setFocus();
}

void TFrmPrincipaltcern::lockControls(bool locked)
{
    const bool on = !locked;
    // The listed controls toggle together. Because applyAvailability runs right after enabling, a
    // box or button that is not available yet stays off.
    for (QWidget *w : std::initializer_list<QWidget *>{
             edfundo,    cbent,      pesp,      bim_ref,    BtnDeducao, RBOriginal, RBRegeracao, rbdesbbaas,
             rbrecbbaas, rbdpfbbaas, rblicbbaa, rbempbbaa,  RbObra,     rbsupbbaa,  gerar,       fechar,
             BTNENT,     BTNREC,     BtnObra,   BtnImporta, RBAnx21,    RBAnx42})
        w->setEnabled(on);
    if (on)
        applyAvailability(); // what is not available yet stays disabled
    // Qt stacks override cursors, so each lock must be matched by exactly one unlock, or the wait
    // cursor remains.
    if (locked)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    // Pumping events lets the disabled controls and the cursor repaint before the long work
    // begins.
    port_->processEvents();
}

void TFrmPrincipaltcern::lstArqsDblClick()
{
    if (!wb_ || lstArqs->topLevelItemCount() == 0 || !lstArqs->currentItem())
        return;
    const QString fileName = lstArqs->currentItem()->text(0);
    // Column 0 holds the file name as the writer produced it. A file with no log viewer gives
    // nullopt, and the double-click then does nothing.
    const auto target = logForResultFile(fileName, wb_->state(), edtLocal->text());
    if (!target)
        return;
    if (!localFileExists(target->path)) {
        port_->showMessage(QStringLiteral("Arquivo de Log não Encontrado!"), QStringLiteral("Erro"),
                           MessageIcon::Warning);
        return;
    }
    if (openLog)
        openLog(localPath(target->path), target->maximised);
}

} // namespace tcern
