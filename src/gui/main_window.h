#pragma once

#include "run/generation_run.h"

#include <QIcon>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QWidget;
class QFrame;
class QTimer;

namespace tcern {

class MessageBoxPort;
class Workbench;
class ResultList;
enum class FileState;
class UserPort;

// The program's main window: the options of the generation run, the list of
// generated files, the navigation bar that opens the register screens and
// the status bar.
class TFrmPrincipaltcern : public QMainWindow, public RunWindow {
    Q_OBJECT

public:
    // Without a workbench the window only lays out its controls (used by
    // tests of the controls alone).
    explicit TFrmPrincipaltcern(Workbench *workbench = nullptr, QWidget *parent = nullptr);
    ~TFrmPrincipaltcern() override;

    // Messages and questions go through this port: message boxes by
    // default, a script in tests.
    UserPort &port() { return *port_; }
    void setUserPort(UserPort *port);

    // The list of generated files the window shows in lstArqs.
    void setResultList(ResultList *results);
    static QIcon stateImage(FileState state);

    // Options panel.
    QFrame *PnGerar = nullptr;
    QLabel *PnTitulo = nullptr;
    QRadioButton *RbEnt = nullptr;
    QRadioButton *rbfundo = nullptr;
    QWidget *PnEntidade = nullptr;
    QWidget *PnFundo = nullptr;
    QComboBox *cbent = nullptr;
    QLineEdit *edfundo = nullptr;
    QLabel *lblfundo = nullptr;
    QCheckBox *Imp3 = nullptr, *Imp5 = nullptr, *Imp6 = nullptr, *Imp7 = nullptr, *Imp11 = nullptr,
              *Imp12 = nullptr, *Imp15 = nullptr, *Imp16 = nullptr, *Imp26 = nullptr;
    QCheckBox *CkAutTodos = nullptr;
    QComboBox *bim_ref = nullptr;
    QRadioButton *RBOriginal = nullptr;
    QRadioButton *RBRegeracao = nullptr;
    QLineEdit *edtLocal = nullptr;
    QToolButton *pesp = nullptr;
    QTabWidget *PcGera = nullptr;
    QWidget *TsBim = nullptr;
    QWidget *TsAnual = nullptr;
    QCheckBox *rbrecbbaas = nullptr, *rbdesbbaas = nullptr, *rbdpfbbaas = nullptr, *rblicbbaa = nullptr,
              *rbempbbaa = nullptr, *RBAnx21 = nullptr, *RbObra = nullptr, *rbsupbbaa = nullptr,
              *RBAnx42 = nullptr;
    QCheckBox *CkBimTodos = nullptr;
    QCheckBox *CkAnx29 = nullptr, *CkAnx30 = nullptr, *CkAnx31 = nullptr, *CkAnx32 = nullptr,
              *CkAnx33 = nullptr, *CkAnx35 = nullptr, *CkAnx36 = nullptr, *CkAnx37 = nullptr;
    QCheckBox *CkAnualTodos = nullptr;
    QProgressBar *p1 = nullptr;
    QProgressBar *p2 = nullptr;
    QPushButton *gerar = nullptr;
    QPushButton *fechar = nullptr;
    QTreeWidget *lstArqs = nullptr;

    // Navigation bar.
    QToolButton *SmGeraTXT = nullptr;
    QToolButton *BTNREC = nullptr;
    QToolButton *BtnObra = nullptr;
    QToolButton *BtnDeducao = nullptr;
    QToolButton *BtnImporta = nullptr;
    QToolButton *SbUnid = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QToolButton *BTNENT = nullptr;
    QMenu *PopObra = nullptr;

    // Title bar exit button.
    QToolButton *SpeedButton1 = nullptr;

    // Status bar panes.
    QLabel *StTribunal = nullptr;
    QLabel *vr = nullptr;
    QLabel *Exerc = nullptr;
    QLabel *StRelogio = nullptr;
    QLabel *StLayout = nullptr;
    QLabel *VsCliente = nullptr;

    // The boxes a "Marcar Todos" box acts on: every check box of the window
    // whose object name starts with the prefix, letter case ignored.
    QList<QCheckBox *> checkBoxesNamed(const QString &prefix) const;

    void bim_refChange(int index);
    void edfundoExit();
    void fecharClick();
    void SpeedButton1Click();
    void pespClick();

    // Caption and version pane, before the window shows.
    void FormCreate();
    // The start-up: court code table, connections, client name, entity
    // list. False when the program must end.
    bool FormShow();
    void gerarClick();
    void lstArqsDblClick();
    RunOptions runOptions() const;

    // RunWindow
    void focusFund() override;
    void focusFolder() override;
    void lockControls(bool locked) override;

    // Opens a log in the desktop's text editor; replaced by tests.
    std::function<void(const QString &path, bool maximised)> openLog;

    // Fills "Fundo" abbreviation lookups; set by the owner of the database.
    std::function<QString(const QString &fundo)> lookupFundName;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildNavigation();
    QWidget *buildOptionsPanel();
    QWidget *buildFilterBox();
    QWidget *buildImportBox();
    QWidget *buildFilesBox();
    QWidget *buildResultBox();
    QWidget *buildBackground();
    void buildStatusBar();
    void markAll(QCheckBox *source, const QString &prefix);
    void updateClock();
    void scrollCourtName();
    void wireWorkbench();
    void applyAvailability();

    std::unique_ptr<MessageBoxPort> boxes_;
    UserPort *port_ = nullptr;
    QLabel *background_ = nullptr;
    QTimer *clock_ = nullptr;
    QTimer *scroller_ = nullptr;
    QString courtName_;
    int scrollOffset_ = 0;
    bool closing_ = false;
    QPointer<ResultList> results_;
    Workbench *wb_ = nullptr;
    bool running_ = false;
};

} // namespace tcern
