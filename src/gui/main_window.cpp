/*
 * Builds the module's main window by hand: a title bar with an exit button, a fixed navigation
 * column, and a work area that switches between a background label and the file-generation options
 * panel. The build helpers fill the widget pointer members, and the constructor wires signals only
 * after all of them have run. A ResultList feeds the tree of generated files through its signals.
 * Every close passes through closeEvent, which accepts only once closing_ is set and otherwise
 * redirects to the exit confirmation.
 */
#include "gui/main_window.h"

#include "courtfile/result_list.h"
#include "gui/message_box_port.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tcern {

namespace {

// Sets the Qt object name and hands back the same pointer, so a widget is created, named and
// stored in one expression. checkBoxesNamed later selects boxes by these names.
template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QCheckBox *checkBox(const QString &caption, const char *name)
{
    return named(new QCheckBox(caption), name);
}

// An expanding width with a fixed 32-pixel height makes each button fill the 170-pixel navigation
// column.
QToolButton *navButton(const QString &caption, const char *name)
{
    auto *b = named(new QToolButton, name);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setMinimumHeight(32);
    b->setAutoRaise(true);
    return b;
}

QLabel *groupTitle(const QString &text)
{
    auto *l = new QLabel(text);
    l->setStyleSheet(
        QStringLiteral("QLabel { background: #1f3b66; color: white; font-weight: bold; padding: 4px; }"));
    return l;
}

// Sunken framed label used for each status bar pane.
QLabel *statusPane(const QString &text, const char *name)
{
    auto *l = named(new QLabel(text), name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setContentsMargins(4, 0, 4, 0);
    return l;
}

} // namespace

// port_ reads boxes_.get(), which works only if boxes_ is declared before port_ in the class,
// since members initialise in declaration order.
TFrmPrincipaltcern::TFrmPrincipaltcern(Workbench *workbench, QWidget *parent)
    : QMainWindow(parent), boxes_(std::make_unique<MessageBoxPort>(this)), port_(boxes_.get()), wb_(workbench)
{
    setObjectName(QStringLiteral("FrmPrincipaltcern"));
    setWindowTitle(QStringLiteral("Módulo TCE - RN"));
    resize(1024, 700);

    auto *central = new QWidget;
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *titleBar = new QFrame;
    titleBar->setObjectName(QStringLiteral("PnTopo"));
    titleBar->setStyleSheet(QStringLiteral("#PnTopo { background: #1f3b66; }"
                                           "#PnTopo QLabel { color: white; font-size: 14pt; }"));
    auto *titleLayout = new QHBoxLayout(titleBar);
    titleLayout->addWidget(new QLabel(QStringLiteral("Módulo TCE/RN")));
    titleLayout->addStretch();
    SpeedButton1 = named(new QToolButton, "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("Sair"));
    SpeedButton1->setToolTip(QStringLiteral("Sair"));
    titleLayout->addWidget(SpeedButton1);
    outer->addWidget(titleBar);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(buildNavigation());

    auto *work = new QWidget;
    work->setObjectName(QStringLiteral("PnFundo"));
    auto *workLayout = new QVBoxLayout(work);
    // buildOptionsPanel creates PnGerar, bim_ref, p1, p2 and most other members used by the
    // connections below, so it must run before them.
    workLayout->addWidget(buildOptionsPanel());
    workLayout->addWidget(buildBackground(), 1);
    body->addWidget(work, 1);
    outer->addLayout(body, 1);
    setCentralWidget(central);

    buildStatusBar();
    // p1 and p2 exist only after buildOptionsPanel, so they are passed to the message-box port
    // here.
    boxes_->setProgressBars(p1, p2);

    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmPrincipaltcern::SpeedButton1Click);
    // Showing PnGerar fires its Show event, and eventFilter then hides the background label.
    connect(SmGeraTXT, &QToolButton::clicked, this, [this] { PnGerar->show(); });
    connect(fechar, &QPushButton::clicked, this, &TFrmPrincipaltcern::fecharClick);
    connect(pesp, &QToolButton::clicked, this, &TFrmPrincipaltcern::pespClick);
    connect(bim_ref, &QComboBox::currentIndexChanged, this, &TFrmPrincipaltcern::bim_refChange);
    // RbEnt and rbfundo are exclusive, so RbEnt's toggled signal fires for either choice and one
    // handler switches both panels.
    connect(RbEnt, &QRadioButton::toggled, this, [this](bool on) {
        PnEntidade->setVisible(on);
        PnFundo->setVisible(!on);
    });
    connect(edfundo, &QLineEdit::editingFinished, this, &TFrmPrincipaltcern::edfundoExit);
    // The prefix match is case-insensitive over check boxes only. "IMP" selects Imp3 through
    // Imp26, and "RB" selects rbrecbbaas, RBAnx21, RbObra and the other bimestral boxes.
    // RBOriginal and RbEnt are radio buttons, so they are never included.
    connect(CkAutTodos, &QCheckBox::clicked, this, [this] { markAll(CkAutTodos, QStringLiteral("IMP")); });
    connect(CkBimTodos, &QCheckBox::clicked, this, [this] { markAll(CkBimTodos, QStringLiteral("RB")); });
    // The annual boxes are listed explicitly. As in markAll, disabled boxes keep their state.
    connect(CkAnualTodos, &QCheckBox::clicked, this, [this] {
        for (auto *box : {CkAnx29, CkAnx30, CkAnx31, CkAnx32, CkAnx33, CkAnx35, CkAnx36, CkAnx37})
            if (box->isEnabled())
                box->setChecked(CkAnualTodos->isChecked());
    });

    // edtLocal and bim_ref are filtered for Enter and arrow-key focus moves; PnGerar is filtered
    // so the background follows its visibility.
    edtLocal->installEventFilter(this);
    PnGerar->installEventFilter(this);
    bim_ref->installEventFilter(this);

    connect(gerar, &QPushButton::clicked, this, &TFrmPrincipaltcern::gerarClick);
    connect(lstArqs, &QTreeWidget::itemDoubleClicked, this, &TFrmPrincipaltcern::lstArqsDblClick);

    // The annual tab starts invisible; bim_refChange shows it only for the sixth bimester.
    PnGerar->hide();
    PcGera->setTabVisible(PcGera->indexOf(TsAnual), false);
    wireWorkbench();
}

TFrmPrincipaltcern::~TFrmPrincipaltcern() = default;

void TFrmPrincipaltcern::setUserPort(UserPort *port)
{
    // Passing null restores the window's own message-box port.
    port_ = port ? port : boxes_.get();
}

QWidget *TFrmPrincipaltcern::buildNavigation()
{
    auto *nav = new QFrame;
    nav->setObjectName(QStringLiteral("NavBar"));
    nav->setFixedWidth(170);
    nav->setFrameShape(QFrame::StyledPanel);
    auto *l = new QVBoxLayout(nav);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(2);

    l->addWidget(groupTitle(QStringLiteral("Exportar Arquivos")));
    SmGeraTXT = navButton(QStringLiteral("Gerador  Arq.    "), "SmGeraTXT");
    l->addWidget(SmGeraTXT);

    l->addWidget(groupTitle(QStringLiteral("Parâmetros")));
    BTNREC = navButton(QStringLiteral("Classif. Receita"), "BTNREC");
    BtnObra = navButton(QStringLiteral("Cad. Obras"), "BtnObra");
    BtnDeducao = navButton(QStringLiteral("Rec. Dedução"), "BtnDeducao");
    BtnImporta = navButton(QStringLiteral("Import. Siai"), "BtnImporta");
    SbUnid = navButton(QStringLiteral("Unidade Orçam."), "SbUnid");
    SpeedButton2 = navButton(QStringLiteral("Fundos"), "SpeedButton2");
    BTNENT = navButton(QStringLiteral("Entidades          "), "BTNENT");
    for (auto *b : {BTNREC, BtnObra, BtnDeducao, BtnImporta, SbUnid, SpeedButton2, BTNENT})
        l->addWidget(b);
    l->addStretch();

    // The menu is parented to the window, so it lives as long as the window does. Its actions are
    // named after their captions.
    PopObra = named(new QMenu(this), "PopObra");
    PopObra->addAction(QStringLiteral("01 - Cadastro da Obra"))
        ->setObjectName(QStringLiteral("CadastrodaObra1"));
    PopObra->addAction(QStringLiteral("02 - Contrato de Obras"))
        ->setObjectName(QStringLiteral("ContratodeObras1"));
    PopObra->addAction(QStringLiteral("03 - Acompanhamento das Obras"))
        ->setObjectName(QStringLiteral("AcompanhamentodasObras1"));
    PopObra->addAction(QStringLiteral("04 - Aditivos da Obra"))
        ->setObjectName(QStringLiteral("AditivosdaObra1"));
    connect(BtnObra, &QToolButton::clicked, this,
            [this] { PopObra->popup(BtnObra->mapToGlobal(QPoint(0, BtnObra->height()))); });
    return nav;
}

QWidget *TFrmPrincipaltcern::buildOptionsPanel()
{
    PnGerar = named(new QFrame, "PnGerar");
    PnGerar->setFrameShape(QFrame::StyledPanel);
    auto *l = new QVBoxLayout(PnGerar);

    PnTitulo = named(new QLabel(QStringLiteral("  Gerador de Arquivos")), "PnTitulo");
    PnTitulo->setStyleSheet(
        QStringLiteral("QLabel { background: #2d5a9b; color: white; font-weight: bold; padding: 4px; }"));
    l->addWidget(PnTitulo);

    auto *top = new QHBoxLayout;
    top->addWidget(buildFilterBox(), 1);
    top->addWidget(buildImportBox(), 1);
    l->addLayout(top);

    auto *middle = new QHBoxLayout;
    auto *bimBox = new QGroupBox(QStringLiteral("Bimestre de Refêrencia"));
    auto *bimLayout = new QVBoxLayout(bimBox);
    bim_ref = named(new QComboBox, "bim_ref");
    // Combo indexes 0 to 5 stand for bimesters 1 to 6; bim_refChange treats index 5 as the last
    // bimester.
    for (int b = 1; b <= 6; ++b)
        bim_ref->addItem(QStringLiteral("%1º BIMESTRE").arg(b));
    bimLayout->addWidget(bim_ref);
    middle->addWidget(bimBox);

    auto *typeBox = new QGroupBox(QStringLiteral("Tipo do Arquivo"));
    auto *typeLayout = new QHBoxLayout(typeBox);
    RBOriginal = named(new QRadioButton(QStringLiteral("&Original")), "RBOriginal");
    RBRegeracao = named(new QRadioButton(QStringLiteral("&Regeração")), "RBRegeracao");
    RBOriginal->setChecked(true);
    typeLayout->addWidget(RBOriginal);
    typeLayout->addWidget(RBRegeracao);
    middle->addWidget(typeBox);

    auto *folderBox = new QWidget;
    auto *folderLayout = new QGridLayout(folderBox);
    folderLayout->addWidget(new QLabel(QStringLiteral("Pasta onde os arquivos serão salvos")), 0, 0, 1, 2);
    edtLocal = named(new QLineEdit, "edtLocal");
    edtLocal->setReadOnly(true);
    pesp = named(new QToolButton, "pesp");
    pesp->setText(QStringLiteral("..."));
    folderLayout->addWidget(edtLocal, 1, 0);
    folderLayout->addWidget(pesp, 1, 1);
    middle->addWidget(folderBox, 1);
    l->addLayout(middle);

    l->addWidget(buildFilesBox());

    // p1 tracks the current file and p2 the whole run, both on a 0 to 100 scale.
    auto *progress = new QGridLayout;
    p1 = named(new QProgressBar, "p1");
    p2 = named(new QProgressBar, "p2");
    for (auto *p : {p1, p2}) {
        p->setRange(0, 100);
        p->setValue(0);
    }
    progress->addWidget(new QLabel(QStringLiteral("Arquivo Atual")), 0, 0);
    progress->addWidget(p1, 1, 0);
    progress->addWidget(
        new QLabel(QStringLiteral("Progresso Geral de Criação dos Arquivos de Envio ao Tribunal de Contas")),
        2, 0);
    progress->addWidget(p2, 3, 0);
    l->addLayout(progress);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    gerar = named(new QPushButton(QStringLiteral("&Gerar Arquivos")), "gerar");
    fechar = named(new QPushButton(QStringLiteral("Fecha&r")), "fechar");
    buttons->addWidget(gerar);
    buttons->addWidget(fechar);
    l->addLayout(buttons);

    // Stretch factor 1 gives the result list whatever height is left in the panel.
    l->addWidget(buildResultBox(), 1);
    return PnGerar;
}

QWidget *TFrmPrincipaltcern::buildFilterBox()
{
    auto *box = new QGroupBox(QStringLiteral("Tipo de Filtro"));
    auto *l = new QVBoxLayout(box);
    auto *radios = new QHBoxLayout;
    RbEnt = named(new QRadioButton(QStringLiteral("Entidade")), "RbEnt");
    rbfundo = named(new QRadioButton(QStringLiteral("Fundo")), "rbfundo");
    // RbEnt's toggled handler is connected only later in the constructor, so checking it here runs
    // no handler. PnFundo is hidden below by hand to match the Entidade default.
    RbEnt->setChecked(true);
    radios->addWidget(RbEnt);
    radios->addWidget(rbfundo);
    radios->addStretch();
    l->addLayout(radios);

    PnEntidade = named(new QGroupBox(QStringLiteral("Entidade")), "PnEntidade");
    auto *el = new QVBoxLayout(PnEntidade);
    cbent = named(new QComboBox, "cbent");
    el->addWidget(cbent);
    l->addWidget(PnEntidade);

    PnFundo = named(new QGroupBox(QStringLiteral("Fundo")), "PnFundo");
    auto *fl = new QHBoxLayout(PnFundo);
    edfundo = named(new QLineEdit, "edfundo");
    edfundo->setMaxLength(3);
    edfundo->setFixedWidth(60);
    // Accepts zero to three digits, including empty text, which edfundoExit then ignores.
    edfundo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), edfundo));
    lblfundo = named(new QLabel, "lblfundo");
    fl->addWidget(edfundo);
    fl->addWidget(lblfundo, 1);
    l->addWidget(PnFundo);
    PnFundo->hide();
    return box;
}

QWidget *TFrmPrincipaltcern::buildImportBox()
{
    auto *box = new QGroupBox(QStringLiteral("Importação Automática"));
    auto *l = new QGridLayout(box);
    Imp3 = checkBox(QStringLiteral("Anexo 03"), "Imp3");
    Imp5 = checkBox(QStringLiteral("Anexo 05"), "Imp5");
    Imp6 = checkBox(QStringLiteral("Anexo 06"), "Imp6");
    Imp7 = checkBox(QStringLiteral("Anexo 07"), "Imp7");
    Imp11 = checkBox(QStringLiteral("Anexo 11"), "Imp11");
    Imp12 = checkBox(QStringLiteral("Anexo 12"), "Imp12");
    Imp15 = checkBox(QStringLiteral("Anexo 15"), "Imp15");
    Imp16 = checkBox(QStringLiteral("Anexo 16"), "Imp16");
    Imp26 = checkBox(QStringLiteral("Anexo 26"), "Imp26");
    int i = 0;
    for (auto *b : {Imp3, Imp5, Imp6, Imp7, Imp11, Imp12, Imp15, Imp16, Imp26}) {
        // Row is i/3 and column i%3, so the nine boxes fill a 3 by 3 grid; for example, Imp26 at
        // i=8 goes to row 2, column 2. The mark-all box takes row 3.
        l->addWidget(b, i / 3, i % 3);
        ++i;
    }
    CkAutTodos = checkBox(QString(), "CkAutTodos");
    CkAutTodos->setToolTip(QStringLiteral("Marcar Todos"));
    l->addWidget(CkAutTodos, 3, 0);
    return box;
}

QWidget *TFrmPrincipaltcern::buildFilesBox()
{
    auto *box = new QGroupBox(QStringLiteral("Selecione o(s) Arquivo(s) a ser(em) Gerado(s)"));
    auto *l = new QVBoxLayout(box);
    PcGera = named(new QTabWidget, "PcGera");

    TsBim = named(new QWidget, "TsBim");
    auto *bl = new QGridLayout(TsBim);
    rbrecbbaas = checkBox(QStringLiteral("Anexo 01 (RECBBAAS)"), "rbrecbbaas");
    rbdesbbaas = checkBox(QStringLiteral("Anexo 01 (DESBBAAS)"), "rbdesbbaas");
    rbdpfbbaas = checkBox(QStringLiteral("Anexo 02 (DPFBBAAS)"), "rbdpfbbaas");
    rblicbbaa = checkBox(QStringLiteral("Anexo 13 (LICBBAA)"), "rblicbbaa");
    rbempbbaa = checkBox(QStringLiteral("Anexo 14 (EMPBBAA)"), "rbempbbaa");
    RBAnx21 = checkBox(QStringLiteral("Anexo 21"), "RBAnx21");
    RbObra = checkBox(QStringLiteral("Anexo 23 (OBRAS)"), "RbObra");
    rbsupbbaa = checkBox(QStringLiteral("Anexo 25 (SUPBBAA)"), "rbsupbbaa");
    RBAnx42 = checkBox(QStringLiteral("Anexo 42"), "RBAnx42");
    int i = 0;
    for (auto *b :
         {rbrecbbaas, rbdesbbaas, rbdpfbbaas, rblicbbaa, rbempbbaa, RBAnx21, RbObra, rbsupbbaa, RBAnx42}) {
        bl->addWidget(b, i / 3, i % 3);
        ++i;
    }
    CkBimTodos = checkBox(QString(), "CkBimTodos");
    CkBimTodos->setToolTip(QStringLiteral("Marcar Todos"));
    bl->addWidget(CkBimTodos, 3, 0);
    PcGera->addTab(TsBim, QStringLiteral("Bimestral"));

    TsAnual = named(new QWidget, "TsAnual");
    auto *al = new QGridLayout(TsAnual);
    CkAnx29 = checkBox(QStringLiteral("Anexo 29"), "CkAnx29");
    CkAnx30 = checkBox(QStringLiteral("Anexo 30"), "CkAnx30");
    CkAnx31 = checkBox(QStringLiteral("Anexo 31"), "CkAnx31");
    CkAnx32 = checkBox(QStringLiteral("Anexo 32"), "CkAnx32");
    CkAnx33 = checkBox(QStringLiteral("Anexo 33"), "CkAnx33");
    CkAnx35 = checkBox(QStringLiteral("Anexo 35"), "CkAnx35");
    CkAnx36 = checkBox(QStringLiteral("Anexo 36"), "CkAnx36");
    CkAnx37 = checkBox(QStringLiteral("Anexo 37"), "CkAnx37");
    // The counter is reused. The eight annual boxes leave row 2, column 2 empty, and their
    // mark-all box also sits at row 3.
    i = 0;
    for (auto *b : {CkAnx29, CkAnx30, CkAnx31, CkAnx32, CkAnx33, CkAnx35, CkAnx36, CkAnx37}) {
        al->addWidget(b, i / 3, i % 3);
        ++i;
    }
    CkAnualTodos = checkBox(QString(), "CkAnualTodos");
    CkAnualTodos->setToolTip(QStringLiteral("Marcar Todos"));
    al->addWidget(CkAnualTodos, 3, 0);
    PcGera->addTab(TsAnual, QStringLiteral("Anual"));

    l->addWidget(PcGera);
    return box;
}

QWidget *TFrmPrincipaltcern::buildResultBox()
{
    auto *box = new QGroupBox(QStringLiteral("Lista de Arquivos Gerados"));
    auto *l = new QVBoxLayout(box);
    lstArqs = named(new QTreeWidget, "lstArqs");
    lstArqs->setRootIsDecorated(false);
    lstArqs->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstArqs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstArqs->setHeaderLabels({QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"),
                              QStringLiteral("Data"), QStringLiteral("Tamanho")});
    lstArqs->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    l->addWidget(lstArqs);

    auto *legend = new QHBoxLayout;
    // Draws one coloured dot and its caption for each state, in the same colours stateImage gives
    // the list rows.
    for (FileState state :
         {FileState::Writing, FileState::Success, FileState::WithErrors, FileState::DataProblem}) {
        auto *image = new QLabel;
        image->setPixmap(stateImage(state).pixmap(14, 14));
        legend->addWidget(image);
        legend->addWidget(new QLabel(fileStateLegend(state)));
        legend->addSpacing(12);
    }
    legend->addStretch();
    l->addLayout(legend);
    return box;
}

// Paints a 14 by 14 transparent pixmap with a 12-pixel circle inset by one pixel. It is filled
// with the state's colour and outlined in a darker shade of it.
QIcon TFrmPrincipaltcern::stateImage(FileState state)
{
    QColor colour;
    switch (state) {
    case FileState::WithErrors:
        colour = QColor(0xC6, 0x28, 0x28);
        break;
    case FileState::Success:
        colour = QColor(0x2E, 0x7D, 0x32);
        break;
    case FileState::DataProblem:
        colour = QColor(0xEF, 0x6C, 0x00);
        break;
    case FileState::Writing:
        colour = QColor(0x15, 0x65, 0xC0);
        break;
    }
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker());
    painter.drawEllipse(1, 1, 12, 12);
    return QIcon(pixmap);
}

void TFrmPrincipaltcern::setResultList(ResultList *results)
{
    // Signals from the previous list are cut first, so it can no longer write into the tree once
    // the tree is cleared and rebuilt from the new list.
    if (results_)
        disconnect(results_, nullptr, this, nullptr);
    results_ = results;
    lstArqs->clear();
    if (!results)
        return;
    // Updates the item at row, or appends a new one when there is none. An appended item lands at
    // index row only when every earlier row already has an item.
    auto show = [this](int row) {
        const ResultLine &line = results_->at(row);
        QTreeWidgetItem *item = lstArqs->topLevelItem(row);
        if (!item)
            item = new QTreeWidgetItem(lstArqs);
        item->setText(0, line.fileName);
        // The line count stays blank while the file is still being written.
        item->setText(1, line.state == FileState::Writing ? QString() : QString::number(line.lines));
        item->setText(2, line.date);
        item->setText(3, line.size);
        item->setIcon(0, stateImage(line.state));
        lstArqs->scrollToItem(item);
    };
    for (int row = 0; row < results->count(); ++row)
        show(row);
    // The show lambda is captured by copy, so it outlives this call.
    connect(results, &ResultList::lineAdded, this, [this, show](int row) {
        show(row);
        lstArqs->setCurrentItem(lstArqs->topLevelItem(row));
        lstArqs->setFocus();
    });
    connect(results, &ResultList::lineChanged, this, show);
    // A cleared list empties the tree directly; later rows are appended again from index 0.
    connect(results, &ResultList::cleared, lstArqs, &QTreeWidget::clear);
}

void TFrmPrincipaltcern::buildStatusBar()
{
    // The name is kept in courtName_ so scrollCourtName can rotate it on each tick.
    courtName_ = QStringLiteral("Tribunal de Contas do Estado do Rio Grande do Norte");
    StTribunal = statusPane(courtName_, "StTribunal");
    StTribunal->setMinimumWidth(230);
    StTribunal->setMaximumWidth(230);
    vr = statusPane(QStringLiteral("Versão: "), "vr");
    Exerc = statusPane(QStringLiteral("Exerc.: "), "Exerc");
    StRelogio = statusPane(QString(), "StRelogio");
    StLayout = statusPane(QStringLiteral("Layout vs. 2012/2013"), "StLayout");
    VsCliente = statusPane(QStringLiteral("Liberado para "), "VsCliente");
    for (auto *pane : {StTribunal, vr, Exerc, StRelogio, StLayout})
        statusBar()->addWidget(pane);
    // Stretch 1 lets the client pane take the remaining width; the other panes keep their natural
    // or fixed sizes.
    statusBar()->addWidget(VsCliente, 1);

    clock_ = new QTimer(this);
    connect(clock_, &QTimer::timeout, this, &TFrmPrincipaltcern::updateClock);
    clock_->start(1000);
    // Filled once immediately, so the clock pane is not empty during the first second.
    updateClock();
    scroller_ = new QTimer(this);
    connect(scroller_, &QTimer::timeout, this, &TFrmPrincipaltcern::scrollCourtName);
    scroller_->start(250);
}

void TFrmPrincipaltcern::updateClock()
{
    StRelogio->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy - HH:mm:ss")));
}

void TFrmPrincipaltcern::scrollCourtName()
{
    // Five trailing spaces separate the end of the name from its start as it wraps. For a name
    // "ABC", padded is 8 characters; offset 1 shows "BC     A", and offset 8 wraps back to 0.
    const QString padded = courtName_ + QStringLiteral("     ");
    scrollOffset_ = (scrollOffset_ + 1) % padded.size();
    StTribunal->setText(padded.mid(scrollOffset_) + padded.left(scrollOffset_));
}

QList<QCheckBox *> TFrmPrincipaltcern::checkBoxesNamed(const QString &prefix) const
{
    QList<QCheckBox *> out;
    // findChildren searches the whole window tree, so a box on any tab or panel whose name starts
    // with the prefix is included.
    for (auto *box : findChildren<QCheckBox *>())
        if (box->objectName().startsWith(prefix, Qt::CaseInsensitive))
            out << box;
    return out;
}

void TFrmPrincipaltcern::markAll(QCheckBox *source, const QString &prefix)
{
    // Enabled boxes copy the source's checked state; disabled ones keep theirs.
    for (auto *box : checkBoxesNamed(prefix))
        if (box->isEnabled())
            box->setChecked(source->isChecked());
}

void TFrmPrincipaltcern::bim_refChange(int index)
{
    // Showing the annual tab leaves the current tab and the annual boxes' states as they are.
    const int anual = PcGera->indexOf(TsAnual);
    if (index == 5) {
        PcGera->setTabVisible(anual, true);
        return;
    }
    // Leaving the last bimester clears every annual box and the mark-all box. It also switches to
    // the bimestral tab so the hidden annual tab is not left current.
    CkAnualTodos->setChecked(false);
    for (auto *box : {CkAnx29, CkAnx30, CkAnx31, CkAnx32, CkAnx33, CkAnx35, CkAnx36, CkAnx37})
        box->setChecked(false);
    PcGera->setTabVisible(anual, false);
    PcGera->setCurrentWidget(TsBim);
}

void TFrmPrincipaltcern::edfundoExit()
{
    // Nothing happens when the text is blank or no lookup function is set, so the label keeps its
    // previous name.
    if (edfundo->text().trimmed().isEmpty() || !lookupFundName)
        return;
    lblfundo->setText(lookupFundName(edfundo->text()));
}

void TFrmPrincipaltcern::fecharClick()
{
    // While the options panel is open, the first press only closes the panel; the next press
    // closes the window without asking.
    if (PnGerar->isVisible()) {
        PnGerar->hide();
        return;
    }
    // closing_ must be set before close(), or closeEvent would ignore the close and ask for
    // confirmation.
    closing_ = true;
    close();
}

void TFrmPrincipaltcern::SpeedButton1Click()
{
    if (PnGerar->isVisible()) {
        PnGerar->hide();
        return;
    }
    // Declining the question leaves closing_ unset and the window open.
    if (port_->ask(QStringLiteral("Deseja Finalizar o Módulo TCE/RN?"), QStringLiteral("Atenção"),
                   MessageIcon::Question, false)) {
        closing_ = true;
        close();
    }
}

void TFrmPrincipaltcern::pespClick()
{
    const QString dir = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Selecione a Pasta onde os Arquivos Serão Gerados"), edtLocal->text());
    if (dir.isEmpty())
        return;
    // The chosen folder is stored with native separators and a trailing backslash.
    edtLocal->setText(QDir::toNativeSeparators(dir) + QLatin1Char('\\'));
}

void TFrmPrincipaltcern::closeEvent(QCloseEvent *event)
{
    // The window manager's close button behaves as the title-bar exit button.
    if (closing_) {
        event->accept();
        return;
    }
    // The event is ignored first; SpeedButton1Click then sets closing_ and calls close() again
    // only if the user confirms.
    event->ignore();
    SpeedButton1Click();
}

QWidget *TFrmPrincipaltcern::buildBackground()
{
    // What the window shows while the options panel is closed.
    background_ = new QLabel;
    // eventFilter shows this label only while PnGerar is hidden.
    background_->setObjectName(QStringLiteral("ImgFundo"));
    background_->setAlignment(Qt::AlignCenter);
    background_->setTextFormat(Qt::RichText);
    background_->setText(QStringLiteral(
        "<div style='color:#8a9bb5'><p style='font-size:28pt; font-weight:bold'>Módulo TCE/RN</p>"
        "<p style='font-size:13pt'>Tribunal de Contas do Estado do Rio Grande do Norte</p>"
        "<p style='font-size:11pt'>Arquivos bimestrais e anuais &middot; Importação para o "
        "SIAI</p><p style='font-size:10pt'>Clique em \"Gerador Arq.\" para gerar os "
        "arquivos</p></div>"));
    return background_;
}

bool TFrmPrincipaltcern::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PnGerar && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        background_->setVisible(event->type() == QEvent::Hide);
    if ((watched == edtLocal || watched == bim_ref) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return, Enter and Down move focus forward, and Up moves it back. The keys are consumed,
        // so in bim_ref the arrows move focus instead of changing the bimester.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (key == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tcern
