/*
 * Tests the main window TFrmPrincipaltcern, the screen-mode helpers abilita and desabilita, and
 * the waiting window TfrmAguardeVista. Tests that need real data use WindowFixture, which builds
 * the window on the fixture's started workbench and sends its messages to a ScriptedPort. Each
 * expected dialog is then compared as text, caption, icon and whether it asked a question. The
 * window's openLog hook is replaced, so log files are recorded instead of opened. The other tests
 * build a bare window and drive its widgets directly.
 */
#include "gui/main_window.h"

#include "courtfile/court_writer.h"
#include "gui/screen_modes.h"
#include "gui/waiting_window.h"
#include "support/run_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace tcern;
using namespace tcern::test;

namespace {

// The window on a started workbench, messages through the fixture's port.
struct WindowFixture : RunFixture {
    // frm takes wb from the RunFixture base, which is fully constructed before any member of this
    // struct, so wb.get() is valid here.
    WindowFixture() : RunFixture(false), frm(wb.get())
    {
        frm.setUserPort(&port);
        // The hook is replaced so no viewer starts. Each request is recorded as its path, with "
        // (max)" appended when it asks for a maximised window, so a test can check both order and
        // mode.
        frm.openLog = [this](const QString &path, bool maximised) {
            opened << path + (maximised ? QStringLiteral(" (max)") : QString());
        };
    }
    // Declared before frm, so it exists before the window can call openLog.
    QStringList opened;
    TFrmPrincipaltcern frm;
};

} // namespace

// A complete start returns true. It lists the consolidated entry 0000 first and selects it, and
// fills the client and year labels. It leaves the annual tab and the generation panel hidden and
// sends no message.
TEST(MainWindow, StartUpFillsTheClientTheEntitiesAndTheYear)
{
    WindowFixture f;
    ASSERT_TRUE(f.frm.FormShow());
    QStringList lines;
    for (int i = 0; i < f.frm.cbent->count(); ++i)
        lines << f.frm.cbent->itemText(i);
    EXPECT_EQ(lines, QStringList({"0000 - CONSOLIDADO", "0001 - PREFEITURA MUNICIPAL DE VILA NOVA",
                                  "0002 - CAMARA MUNICIPAL DE VILA NOVA",
                                  "0003 - INSTITUTO DE PREVIDENCIA DE VILA NOVA"}));
    EXPECT_EQ(f.frm.cbent->currentIndex(), 0);
    EXPECT_EQ(f.frm.VsCliente->text(), QStringLiteral("Liberado para PREFEITURA MUNICIPAL DE VILA NOVA"));
    EXPECT_EQ(f.frm.Exerc->text(), QStringLiteral("Exerc.: 2012"));
    EXPECT_FALSE(f.frm.PcGera->isTabVisible(f.frm.PcGera->indexOf(f.frm.TsAnual)));
    EXPECT_FALSE(f.frm.PnGerar->isVisibleTo(&f.frm));
    EXPECT_TRUE(f.port.messages.isEmpty());
}

// Codes are zero-padded to four digits and never cut: 1 becomes "0001", and 12345 keeps all five
// digits.
TEST(MainWindow, EntityCodesTakeAtLeastFourDigits)
{
    EXPECT_EQ(entityLine(1, QStringLiteral("A")), QStringLiteral("0001 - A"));
    EXPECT_EQ(entityLine(12, QStringLiteral("B")), QStringLiteral("0012 - B"));
    EXPECT_EQ(entityLine(1234, QStringLiteral("C")), QStringLiteral("1234 - C"));
    EXPECT_EQ(entityLine(12345, QStringLiteral("D")), QStringLiteral("12345 - D"));
}

// The table is removed after the fixture's own start. A second workbench and window are then built
// on the same installation, so FormShow runs without the file. The only message is a warning that
// names the file under the workbench's "TD" folder.
TEST(MainWindow, StartUpEndsWithoutTheCourtCodeTable)
{
    WindowFixture f;
    QFile::remove(f.install.tableFolder() + QStringLiteral("/CODRE_TCE_RN.XML"));
    Workbench wb(f.install.iniPath(), f.port);
    TFrmPrincipaltcern window(&wb);
    window.setUserPort(&f.port);
    EXPECT_FALSE(window.FormShow());
    const QString folder = f.wb->paths().Retorna_Caminho(QStringLiteral("TD"));
    ASSERT_EQ(f.port.messages.size(), 1);
    EXPECT_EQ(f.port.messages.at(0),
              (ScriptedPort::Message{QStringLiteral("Arquivo ") + folder
                                         + QStringLiteral("CODRE_TCE_RN.XML não Encontrado!!!\rO "
                                                          "Sistema será Finalizado!!!"),
                                     QStringLiteral("Atenção"), MessageIcon::Warning, false}));
}

// Index 5 is the sixth entry of bim_ref, which shows the annual tab. Choosing index 4 hides the
// tab and moves the current tab to TsBim. It also unchecks every annual box, including those the
// test never checked.
TEST(MainWindow, TheAnnualTabFollowsTheSixthBimester)
{
    TFrmPrincipaltcern w;
    const int anual = w.PcGera->indexOf(w.TsAnual);
    w.bim_ref->setCurrentIndex(5);
    EXPECT_TRUE(w.PcGera->isTabVisible(anual));
    w.CkAnualTodos->setChecked(true);
    w.CkAnx29->setChecked(true);
    w.CkAnx37->setChecked(true);
    w.PcGera->setCurrentWidget(w.TsAnual);

    w.bim_ref->setCurrentIndex(4);
    EXPECT_FALSE(w.PcGera->isTabVisible(anual));
    EXPECT_EQ(w.PcGera->currentWidget(), w.TsBim);
    for (auto *box : {w.CkAnualTodos, w.CkAnx29, w.CkAnx30, w.CkAnx31, w.CkAnx32, w.CkAnx33, w.CkAnx35,
                      w.CkAnx36, w.CkAnx37})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
}

// These boxes are enabled first, as they would be once every file is available. The rb prefix
// notwithstanding, all nine are QCheckBox.
TEST(MainWindow, MarkAllActsOnCheckBoxesByNameAndLeavesRadioButtonsAlone)
{
    TFrmPrincipaltcern w;
    const QList<QCheckBox *> bimonthly = {w.rbrecbbaas, w.rbdesbbaas, w.rbdpfbbaas, w.rblicbbaa, w.rbempbbaa,
                                          w.RBAnx21,    w.RbObra,     w.rbsupbbaa,  w.RBAnx42};
    for (auto *box : bimonthly)
        box->setEnabled(true); // as once every file is available
    // One click checks every listed box, and a second click clears them. The radio buttons keep
    // their defaults throughout: RbEnt and RBOriginal stay on, the others stay off.
    w.CkBimTodos->click();
    for (auto *box : bimonthly)
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_TRUE(w.RbEnt->isChecked());
    EXPECT_FALSE(w.rbfundo->isChecked());
    EXPECT_TRUE(w.RBOriginal->isChecked());
    EXPECT_FALSE(w.RBRegeracao->isChecked());
    EXPECT_FALSE(w.Imp3->isChecked());

    w.CkBimTodos->click();
    for (auto *box : bimonthly)
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();

    // Nine check boxes match "IMP".
    EXPECT_EQ(w.checkBoxesNamed(QStringLiteral("IMP")).size(), 9);
}

// Each courtFiles entry names its box by objectName. That box must exist and be enabled exactly
// when the entry's generate flag is set.
TEST(MainWindow, BoxesOfFilesNotYetAvailableStayDisabled)
{
    TFrmPrincipaltcern w;
    for (const CourtFileEntry &file : courtFiles()) {
        auto *box = w.findChild<QCheckBox *>(file.box);
        ASSERT_NE(box, nullptr) << file.box.toStdString();
        EXPECT_EQ(box->isEnabled(), bool(file.generate)) << file.box.toStdString();
    }
}

// Four files are written. Every file except REC0112S gets an error-log entry, so REC0112S has no
// log. lstArqs rows follow the writing order: DES0112S, EMP0112, REC0112S, OBRAS.
TEST(MainWindow, LogViewerOpensTheLogTheWriterCreated)
{
    WindowFixture f;
    ASSERT_TRUE(f.frm.FormShow());
    f.wb->state().setBimester(0);
    f.frm.edtLocal->setText(f.out.path() + QLatin1Char('\\'));
    CourtWriter &writer = f.wb->writer();
    writer.setOutputFolder(f.frm.edtLocal->text());
    for (const char *name : {"DES0112S", "EMP0112", "REC0112S", "OBRAS"}) {
        writer.CRIAR_ARQ(QLatin1String(name));
        writer.writeRecord(QStringLiteral("0"));
        if (QLatin1String(name) != QLatin1String("REC0112S"))
            writer.Log_erro(QString(), QStringLiteral("1"), 1, QString(), QStringLiteral("X"), 1);
        writer.FECHA_ARQ();
    }
    auto doubleClick = [&](int row) {
        f.frm.lstArqs->setCurrentItem(f.frm.lstArqs->topLevelItem(row));
        f.frm.lstArqsDblClick();
    };
    doubleClick(0);
    doubleClick(1);
    // The first two double-clicks open the logs of rows 0 and 1. Only the EMP0112 log is asked for
    // maximised.
    EXPECT_EQ(f.opened, QStringList({f.out.path() + QStringLiteral("/log_erro_DES0112S.dat"),
                                     f.out.path() + QStringLiteral("/log_erro_EMP0112.dat (max)")}));
    doubleClick(3); // OBRAS.TXT has no viewer, even with a log
    EXPECT_EQ(f.opened.size(), 2);
    EXPECT_TRUE(f.port.messages.isEmpty());
    doubleClick(2); // generated without errors: no log
    ASSERT_EQ(f.port.messages.size(), 1);
    EXPECT_EQ(f.port.messages.at(0),
              (ScriptedPort::Message{QStringLiteral("Arquivo de Log não Encontrado!"), QStringLiteral("Erro"),
                                     MessageIcon::Warning, false}));
}

// With the panel shown, SpeedButton1Click only hides it. With the panel hidden, it asks before
// closing. fecharClick also hides a shown panel first, but once the panel is hidden it closes
// without asking, so the message count stays at one.
TEST(MainWindow, ExitAsksOnlyFromTheTitleBarWithThePanelHidden)
{
    ScriptedPort port;
    TFrmPrincipaltcern w;
    w.setUserPort(&port);
    w.show();
    w.PnGerar->show();
    w.SpeedButton1Click(); // hides the panel, no question
    EXPECT_FALSE(w.PnGerar->isVisible());
    EXPECT_TRUE(port.messages.isEmpty());

    // The queued answer is taken by the question. A "no" leaves the window visible.
    port.answers << false;
    w.SpeedButton1Click();
    ASSERT_EQ(port.messages.size(), 1);
    EXPECT_EQ(port.messages.at(0),
              (ScriptedPort::Message{QStringLiteral("Deseja Finalizar o Módulo TCE/RN?"),
                                     QStringLiteral("Atenção"), MessageIcon::Question, true}));
    EXPECT_TRUE(w.isVisible());

    w.PnGerar->show();
    w.fecharClick(); // hides the panel
    EXPECT_TRUE(w.isVisible());
    w.fecharClick(); // closes without a question
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(port.messages.size(), 1);
}

// Every check box and SpeedButton2 are enabled first, so any control left disabled after the lock
// was disabled by lockControls itself. The annual boxes, Imp3, SpeedButton2 and CkAutTodos must
// stay enabled. Unlocking enables the main controls again.
TEST(MainWindow, LockingTheRunDisablesExactlyItsControls)
{
    TFrmPrincipaltcern w;
    for (auto *box : w.findChildren<QCheckBox *>())
        box->setEnabled(true);
    w.SpeedButton2->setEnabled(true);
    w.lockControls(true);
    const QList<QWidget *> locked = {w.edfundo,    w.cbent,       w.pesp,       w.bim_ref,    w.BtnDeducao,
                                     w.RBOriginal, w.RBRegeracao, w.rbdesbbaas, w.rbrecbbaas, w.rbdpfbbaas,
                                     w.rblicbbaa,  w.rbempbbaa,   w.RbObra,     w.rbsupbbaa,  w.gerar,
                                     w.fechar,     w.BTNENT,      w.BTNREC,     w.BtnObra,    w.BtnImporta,
                                     w.RBAnx21,    w.RBAnx42};
    for (QWidget *c : locked)
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    for (QWidget *c : std::initializer_list<QWidget *>{w.CkAnx29, w.Imp3, w.SpeedButton2, w.CkAutTodos})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    w.lockControls(false);
    for (QWidget *c : {static_cast<QWidget *>(w.edfundo), static_cast<QWidget *>(w.cbent),
                       static_cast<QWidget *>(w.gerar), static_cast<QWidget *>(w.fechar)})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
}

// The layout parents every widget to screen, so the helpers find them as children. abilita enables
// the editors and the buttons named btnOK and btncancel. It disables the grid and any other
// button, and keeps the application's Base colour on editors. desabilita reverses each of these,
// and its editors take the Button colour as their Base.
TEST(ScreenModes, BrowseAndEditSwitchEditorsGridAndButtons)
{
    QWidget screen;
    auto *layout = new QVBoxLayout(&screen);
    auto *edit = new QLineEdit;
    auto *combo = new QComboBox;
    auto *date = new QDateEdit;
    auto *number = new QSpinBox;
    auto *check = new QCheckBox;
    auto *grid = new QTableView;
    auto *ok = new QPushButton;
    ok->setObjectName(QStringLiteral("btnOK"));
    auto *cancel = new QPushButton;
    cancel->setObjectName(QStringLiteral("btncancel"));
    auto *other = new QPushButton;
    other->setObjectName(QStringLiteral("btnAlterar"));
    for (QWidget *w :
         std::initializer_list<QWidget *>{edit, combo, date, number, check, grid, ok, cancel, other})
        layout->addWidget(w);
    // The spin box holds 7 so the later 0 shows that abilita resets it.
    number->setValue(7);

    abilita(&screen);
    for (QWidget *w : std::initializer_list<QWidget *>{edit, combo, date, number, check, ok, cancel})
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_FALSE(other->isEnabled());
    EXPECT_EQ(number->value(), 0);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));

    desabilita(&screen);
    for (QWidget *w : std::initializer_list<QWidget *>{edit, combo, date, number, check, ok, cancel})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_TRUE(other->isEnabled());
    EXPECT_EQ(edit->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Button));
}

// The caption is separate from Label, which keeps "Aguarde...". The gauge is hidden at the start
// and whenever its maximum is 1; a maximum of 10 shows it.
TEST(WaitingWindow, CaptionAndGaugeShownOnlyWhenItsMaximumIsNotOne)
{
    TfrmAguardeVista w;
    w.setCaption(QStringLiteral("Importando Anx.03"));
    w.show();
    EXPECT_EQ(w.caption(), QStringLiteral("Importando Anx.03"));
    EXPECT_EQ(w.Label->text(), QStringLiteral("Aguarde..."));
    EXPECT_FALSE(w.Gauge->isVisible());
    w.setGaugeMaximum(10);
    EXPECT_TRUE(w.Gauge->isVisible());
    w.setGaugeMaximum(1);
    EXPECT_FALSE(w.Gauge->isVisible());
}
