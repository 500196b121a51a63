/*
 * Drives GenerationRun::gerarClick against a RunFixture, which supplies the database, the message
 * port, the window and the output folder. A table of failing preconditions checks that each one
 * stops the run with its exact message sequence and window calls, and leaves the output empty.
 * Other tests check that checks which do not apply are skipped, and that the run state is derived
 * from the entity or fund choice. With fake generators, they check the fixed order in which ticked
 * files are written, error and failure handling with lock and unlock, and the box order of the
 * courtFiles table. Helpers put one-row packets in the data folder and create a file for the SIAI
 * path.
 */
#include "run/generation_run.h"

#include "courtfile/court_writer.h"
#include "packets/data_packet.h"
#include "support/run_fixture.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <stdexcept>

using namespace tcern;
using namespace tcern::test;

namespace {

using Msg = ScriptedPort::Message;

// A one-row packet of the fiscal-report modules in the year's data folder.
void writePacket(const RunFixture &f, const QString &name, const QList<std::pair<QString, QVariant>> &fields)
{
    // Every column is 20 wide. A QString value gives a "string" column and any other value gives
    // "i4", so callers pass only strings and integers.
    DataPacket p;
    for (const auto &[column, value] : fields)
        p.defineColumn(column,
                       value.typeId() == QMetaType::QString ? QStringLiteral("string") : QStringLiteral("i4"),
                       20);
    p.createTable();
    p.append();
    for (const auto &[column, value] : fields)
        p.setField(column, value);
    p.post();
    p.save(f.install.dataFolder() + QLatin1Char('/') + name);
}

QString existingSiaiFile(RunFixture &f)
{
    // Opening for writing creates an empty file. The checks below compare this path against one
    // that does not exist, so the file only needs to exist.
    const QString path = f.install.folder() + QStringLiteral("/siai.mdb");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the SIAI stand-in");
    return path;
}

// arrange changes the fresh fixture or the options before the run. expected is the full list of
// port messages in order, and windowCalls is the exact list of calls on the window.
struct CheckCase {
    const char *name;
    std::function<void(RunFixture &, RunOptions &)> arrange;
    QList<Msg> expected;
    QStringList windowCalls;
};

Msg warn(const QString &text)
{
    // All warnings share this caption and icon and have the last field false; only kAsk sets it to
    // true.
    return {text, QStringLiteral("Atenção"), MessageIcon::Warning, false};
}

const QString kSiaiQuestion =
    QStringLiteral("Para efetuar a importação dos anexos para o Siai é necessário gerar os anexos da RGF e "
                   "RREO!!!\rCaso já tenha efetuado continue, caso contrário, efetue a geração!!!\rDeseja "
                   "Continuar?");
const Msg kAsk{kSiaiQuestion, QStringLiteral("Aviso"), MessageIcon::Question, true};

QString anexo(const char *annex, const char *report)
{
    // %1 is the SIAI annex and %2 the RREO annex. Callers append either "!!!" or the units suffix.
    return QStringLiteral("Para efetuar a importação para o Anexo %1 do Siai é necessário efetuar "
                          "a Geração do Anexo %2 do RREO (Port.462) para o Bimestre de Referência")
        .arg(QLatin1String(annex), QLatin1String(report));
}

} // namespace

TEST(GenerationRun, EveryFailedCheckStopsWithItsMessageBeforeAnythingIsWrittenOrLocked)
{
    const QList<CheckCase> cases = {
        {"blank fund",
         [](RunFixture &, RunOptions &o) {
             o.fundFilter = true;
             // A code of spaces only counts as blank and moves focus to the fund field, like the
             // unknown code 99 below.
             o.fundCode = QStringLiteral("  ");
         },
         {warn(QStringLiteral("Informe o Fundo!"))},
         {QStringLiteral("focusFund")}},
        {"unknown fund",
         [](RunFixture &, RunOptions &o) {
             o.fundFilter = true;
             o.fundCode = QStringLiteral("99");
         },
         {warn(QStringLiteral("Fundo não Cadastrado!"))},
         {QStringLiteral("focusFund")}},
        {"blank folder",
         [](RunFixture &, RunOptions &o) { o.outputFolder.clear(); },
         {warn(QStringLiteral("Caminho onde os Arquivos serão gerados Obrigatório!"))},
         {QStringLiteral("focusFolder")}},
        {"carried-over commitment without programme",
         [](RunFixture &f, RunOptions &) {
             // Clearing CFPRO_ANT only for commitments whose BALCO starts with 3211 is enough to
             // stop the run.
             f.sql(QStringLiteral("UPDATE DESPES SET CFPRO_ANT = NULL WHERE FICHA IN (SELECT FICHA "
                                  "FROM DESDIS WHERE SUBSTRING(BALCO FROM 1 FOR 4) = '3211')"));
         },
         {warn(QStringLiteral("Existem empenhos de Restos à Pagar sem a Funcional!!!"))},
         {}},
        {"carried-over commitment without category",
         [](RunFixture &f, RunOptions &) {
             f.sql(QStringLiteral("UPDATE DESPES SET CATEC_ANT = NULL WHERE FICHA IN (SELECT FICHA "
                                  "FROM DESDIS WHERE SUBSTRING(BALCO FROM 1 FOR 4) = '3211')"));
         },
         {warn(QStringLiteral("Existem empenhos de Restos à Pagar sem a Categoria Econômica!!!"))},
         {}},
        {"SIAI question answered No",
         [](RunFixture &f, RunOptions &o) {
             o.choose(QStringLiteral("Imp3"));
             // The scripted answer is consumed by the question; answering No stops the run with no
             // further message.
             f.port.answers << false;
         },
         {kAsk},
         {}},
        {"SIAI path not recorded",
         [](RunFixture &f, RunOptions &o) {
             o.choose(QStringLiteral("Imp3"));
             f.port.answers << true;
         },
         {kAsk, warn(QStringLiteral("Caminho do banco do Siai não informado!!!Clique no botão "
                                    "\"Import.Siai\" e informe!!!"))},
         {}},
        {"SIAI path of a missing file",
         [](RunFixture &f, RunOptions &o) {
             o.choose(QStringLiteral("Imp26"));
             f.port.answers << true;
             f.recordSiaiPath(f.install.folder() + QStringLiteral("/nao-existe.mdb"));
         },
         {kAsk, warn(QStringLiteral("Caminho do banco do Siai Inválido!!!Clique no botão "
                                    "\"Import.Siai\" e informe!!!"))},
         {}},
        {"Annex 05 without its RREO file",
         [](RunFixture &f, RunOptions &o) {
             o.choose(QStringLiteral("Imp5"));
             f.port.answers << true;
             f.recordSiaiPath(existingSiaiFile(f));
         },
         {kAsk, warn(anexo("05", "06") + QStringLiteral("!!!"))},
         {}},
        {"Annex 05 of another bimester",
         [](RunFixture &f, RunOptions &o) {
             o.choose(QStringLiteral("Imp5"));
             // bimIndex counts from zero, so index 2 is the third bimester and the file's bimestre
             // 2 does not match. In the next case, bimestre 3 passes and the unit 1000 fails
             // instead.
             o.bimIndex = 2;
             f.port.answers << true;
             f.recordSiaiPath(existingSiaiFile(f));
             writePacket(f, QStringLiteral("RREO_ANX6.XML"),
                         {{QStringLiteral("bimestre"), 2}, {QStringLiteral("unidade"), 1}});
         },
         {kAsk, warn(anexo("05", "06") + QStringLiteral("!!!"))},
         {}},
        {"Annex 05 in thousands",
         [](RunFixture &f, RunOptions &o) {
             o.choose(QStringLiteral("Imp5"));
             o.bimIndex = 2;
             f.port.answers << true;
             f.recordSiaiPath(existingSiaiFile(f));
             writePacket(f, QStringLiteral("RREO_ANX6.XML"),
                         {{QStringLiteral("bimestre"), 3}, {QStringLiteral("unidade"), 1000}});
         },
         {kAsk, warn(anexo("05", "06") + QStringLiteral(" em Unidade (R$ 1)!!!"))},
         {}},
        {"Annex 06 from an older module goes on to the unit test",
         [](RunFixture &f, RunOptions &o) {
             o.choose(QStringLiteral("Imp6"));
             f.port.answers << true;
             f.recordSiaiPath(existingSiaiFile(f));
             // This packet has no bimestre column. The expected messages show a warning to update
             // the module, after which the run still reaches the unit check and fails on 1000.
             writePacket(f, QStringLiteral("RREO_ANX07_462.XML"), {{QStringLiteral("unidade"), 1000}});
         },
         {kAsk, warn(QStringLiteral("Efetue a atualização do Módulo RREO e gere o Anexo VII novamente!!!")),
          warn(anexo("06", "07") + QStringLiteral(" em Unidade (R$ 1)!!!"))},
         {}},
        {"Annex 12 file holding its second bimester",
         [](RunFixture &f, RunOptions &o) {
             o.choose(QStringLiteral("Imp12"));
             o.bimIndex = 5;
             f.port.answers << true;
             f.recordSiaiPath(existingSiaiFile(f));
             // bimIndex 5 is the sixth bimester, and this file holds bim 2.
             writePacket(f, QStringLiteral("RREO_ANX16.XML"),
                         {{QStringLiteral("bim"), 2}, {QStringLiteral("unidade"), 1}});
         },
         {kAsk, warn(anexo("12", "16") + QStringLiteral("!!!"))},
         {}},
        {"Annex 16 of the wrong semester",
         [](RunFixture &f, RunOptions &o) {
             o.choose(QStringLiteral("Imp16"));
             o.bimIndex = 5;
             f.port.answers << true;
             f.recordSiaiPath(existingSiaiFile(f));
             // At bimIndex 5, Annex 16 needs a semester file. tipogeracao S with semestre 1 does
             // not match, so the semester wording of the message is used.
             writePacket(f, QStringLiteral("P632AX02BMA.XML"),
                         {{QStringLiteral("tipogeracao"), QStringLiteral("S")},
                          {QStringLiteral("semestre"), 1},
                          {QStringLiteral("unidade"), 1}});
         },
         {kAsk, warn(QStringLiteral("Para efetuar a importação para o Anexo 16 do Siai é "
                                    "necessário efetuar a Geração do Anexo 02 do RREO (Port.462) "
                                    "para o Semestre de Referência!!!"))},
         {}},
        {"Annex 07 without its file says \"da RREO\"",
         [](RunFixture &f, RunOptions &o) {
             o.choose(QStringLiteral("Imp7"));
             f.port.answers << true;
             f.recordSiaiPath(existingSiaiFile(f));
         },
         {kAsk, warn(QStringLiteral("Para efetuar a importação para o Anexo 07 do Siai é "
                                    "necessário efetuar a Geração do Anexo 09 da RREO (Port.462) "
                                    "para o Bimestre de Referência!!!"))},
         {}},
        {"LDO file of an annual annex missing",
         [](RunFixture &, RunOptions &o) {
             o.bimIndex = 5;
             // CkAnx32 is not a SIAI import, so no question is asked. The missing LDO data gives
             // an Error with the annex as caption.
             o.choose(QStringLiteral("CkAnx32"));
         },
         {{QStringLiteral("\"Evolução do Patrimônio Líquido\" não encontrado\rMódulo PPA/LDO - "
                          "Digitação da LDO - Aba Patrimônio"),
           QStringLiteral("Anexo 32"), MessageIcon::Error, false}},
         {}},
        {"payment order without apportionment up to the bimester",
         [](RunFixture &f, RunOptions &o) {
             o.bimIndex = 1;
             // With bimIndex 1 the cut-off falls between 30.04 and 02.05, so orders 77 and 78 are
             // listed and 79 is not. The message names each order by EMPRESA and ORDPGSEQ, not by
             // ORDPG.
             f.sql(QStringLiteral("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, VALOR)"
                                  " VALUES (90001, 77, 2, 'S', '10.01.2012', 10)"));
             f.sql(QStringLiteral("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, VALOR)"
                                  " VALUES (90002, 78, 1, 'S', '30.04.2012', 10)"));
             // After the bimester, not yet a problem.
             f.sql(QStringLiteral("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, VALOR)"
                                  " VALUES (90003, 79, 1, 'S', '02.05.2012', 10)"));
         },
         {{QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\r"
                          "Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de "
                          "pagamento\" - \"6-Efetuar Rateio dos cheques p/ empenhos\"\rPode haver "
                          "problema com as seguintes Ordens de Pagamento: \r'EMPRESA: 2 OP:77';"
                          "'EMPRESA: 1 OP:78';\rPortanto, verifique se não há algo de errado com "
                          "os movimentos dessas Ordens de Pagamento."),
           QStringLiteral("Geração Interrompida!!!"), MessageIcon::Error, false}},
         {}},
        {"fund without its TCE/RN code",
         [](RunFixture &, RunOptions &o) {
             o.fundFilter = true;
             o.fundCode = QStringLiteral("3");
         },
         {warn(QStringLiteral("Código do Orgão TCE/RN não definido para o Fundo FUNDO MUNICIPAL "
                              "DE ASSISTENCIA SOCIAL DE VILA NOVA!\rClique no botão Fundos e "
                              "defina!!!"))},
         {}},
        {"entity without its TCE/RN code",
         [](RunFixture &f, RunOptions &o) {
             // The entity line is followed by its name after " - ", and the expected message uses
             // that name.
             f.sql(QStringLiteral("UPDATE TABEMPRESA SET COD_TCE = '' WHERE EMPRESA = 3"));
             o.entityLine = QStringLiteral("0003 - INSTITUTO DE PREVIDENCIA DE VILA NOVA");
         },
         {warn(QStringLiteral("Código do Orgão TCE/RN não definido para a entidade INSTITUTO DE "
                              "PREVIDENCIA DE VILA NOVA!"))},
         {}},
    };

    for (const CheckCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case keeps one case's SQL changes and files from reaching the
        // next.
        RunFixture f;
        ASSERT_TRUE(f.started);
        RunOptions options = f.options();
        c.arrange(f, options);
        GenerationRun run(*f.wb, f.window);
        EXPECT_EQ(run.gerarClick(options), RunOutcome::Stopped);
        EXPECT_EQ(f.port.messages, c.expected);
        EXPECT_EQ(f.window.calls, c.windowCalls);
        // outputEmpty confirms the stop happened before any file was written to the output folder.
        EXPECT_TRUE(f.outputEmpty());
    }
}

TEST(GenerationRun, ChecksThatDoNotApplyArePassedOver)
{
    RunFixture f;
    RunOptions options = f.options();
    // Annex 16 outside the third and sixth bimesters needs no semester file;
    // Annex 06 of the right bimester and in units passes.
    options.bimIndex = 1;
    options.choose(QStringLiteral("Imp16"));
    options.choose(QStringLiteral("Imp6"));
    f.port.answers << true;
    f.recordSiaiPath(existingSiaiFile(f));
    writePacket(f, QStringLiteral("RREO_ANX07_462.XML"),
                {{QStringLiteral("bimestre"), 2}, {QStringLiteral("unidade"), 1}});
    GenerationRun run(*f.wb, f.window);
    EXPECT_EQ(run.gerarClick(options), RunOutcome::Success);
    EXPECT_EQ(f.port.texts(), QStringList({kSiaiQuestion, QStringLiteral("Arquivos Gerados com Sucesso!")}));
}

TEST(GenerationRun, FixesTheRunStateForEntityFundAndConsolidatedSet)
{
    struct Case {
        bool fund;
        const char *line;
        const char *fundCode;
        const char *empresa;
        const char *codorgao;
        const char *nomeorgao;
    };
    // The entity code loses its leading zeros ("0002" gives "2"). In the fund case, codorgao and
    // nomeorgao come from fund 2, not from entity 3.
    const Case cases[] = {
        {false, "0000 - CONSOLIDADO", "", "0", "1001", "PREFEITURA MUNICIPAL DE VILA NOVA"},
        {false, "0002 - CAMARA MUNICIPAL DE VILA NOVA", "", "2", "2001", "CAMARA MUNICIPAL DE VILA NOVA"},
        {true, "0003 - INSTITUTO DE PREVIDENCIA DE VILA NOVA", "2", "3", "4002",
         "FUNDO DE MANUTENCAO E DESENVOLVIMENTO DA EDUCACAO BASICA"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        RunFixture f;
        RunOptions options = f.options();
        options.fundFilter = c.fund;
        options.entityLine = QString::fromLatin1(c.line);
        options.fundCode = QString::fromLatin1(c.fundCode);
        options.bimIndex = 5;
        // fund and regeneration are set together in each case, so the tipo check covers R for both
        // set and O for both clear.
        options.regeneration = c.fund;
        GenerationRun run(*f.wb, f.window);
        ASSERT_EQ(run.gerarClick(options), RunOutcome::Success);
        const RunState &st = f.wb->state();
        EXPECT_EQ(st.empresa, QLatin1String(c.empresa));
        EXPECT_EQ(st.codorgao, QLatin1String(c.codorgao));
        EXPECT_EQ(st.nomeorgao, QLatin1String(c.nomeorgao));
        // bimIndex 5 gives bimester "06" and months 11 and 12 in the fixture's year 2012.
        EXPECT_EQ(st.bim, QStringLiteral("06"));
        EXPECT_EQ(st.mes1 + st.mes2, QStringLiteral("1112"));
        EXPECT_EQ(st.mexer, QStringLiteral("2012"));
        EXPECT_EQ(st.tipo, c.fund ? QStringLiteral("R") : QStringLiteral("O"));
    }
}

namespace {

// A table of court files whose generators write a one-line file, or fail.
QList<CourtFileEntry> fakeFiles(QStringList &order, const QString &failing = {})
{
    QList<CourtFileEntry> files;
    for (const CourtFileEntry &real : courtFiles()) {
        CourtFileEntry e = real;
        const QString name = real.cliName;
        // order is captured by reference, so the list passed in must outlive every call to the
        // generators.
        e.generate = [&order, name, failing](GeneratorContext &ctx) {
            order << name;
            ctx.writer.CRIAR_ARQ(name);
            ctx.writer.writeRecord(QStringLiteral("0") + name);
            // The throw comes before FECHA_ARQ, which leaves the failing file open in the writer's
            // results.
            if (name == failing)
                throw Error(QStringLiteral("falha simulada em ") + name);
            // Logging an error here makes a run that includes REC finish with errors rather than
            // success.
            if (name == QLatin1String("REC"))
                ctx.writer.Log_erro(name, QStringLiteral("1"), 1, QString(), QStringLiteral("X"), 1);
            ctx.writer.FECHA_ARQ();
        };
        files << e;
    }
    return files;
}

} // namespace

TEST(GenerationRun, WritesTheTickedFilesInTheFixedOrderAndReportsErrors)
{
    RunFixture f;
    QStringList order;
    const QList<CourtFileEntry> files = fakeFiles(order);
    RunOptions options = f.options();
    options.bimIndex = 5;
    for (const char *ldo : {"LDOMETAS.XML", "LDORISCO.XML"})
        writePacket(f, QLatin1String(ldo), {{QStringLiteral("DESCRICAO"), QStringLiteral("x")}});
    options.files =
        chosenEntries(files, {"RbObra", "rbrecbbaas", "CkAnx29", "RBAnx42", "rbdesbbaas", "CkAnx37"});
    GenerationRun run(*f.wb, f.window);
    EXPECT_EQ(run.gerarClick(options), RunOutcome::WithErrors);
    EXPECT_EQ(order, QStringList({"ANEXO37", "ANEXO29", "ANEXO42", "DES", "REC", "OBRAS"}));
    // The window is locked for generation and unlocked at the end, with no focus calls.
    EXPECT_EQ(f.window.calls, QStringList({"lock", "unlock"}));
    // The run bar counts one step per ticked file, so both maximum and position end at 6.
    EXPECT_EQ(f.port.progressMaximum[int(ProgressBar::Run)], 6);
    EXPECT_EQ(f.port.progressPosition[int(ProgressBar::Run)], 6);
    EXPECT_EQ(f.port.messages.last(), (Msg{QStringLiteral("Arquivos Gerados com Erro!"),
                                           QStringLiteral("ERRO"), MessageIcon::Error, false}));
    EXPECT_EQ(f.wb->writer().results().count(), 6);
}

TEST(GenerationRun, AFailingGeneratorEndsTheRunUnlocksAndLeavesNoFinishedFile)
{
    RunFixture f;
    QStringList order;
    const QList<CourtFileEntry> files = fakeFiles(order, QStringLiteral("DES"));
    RunOptions options = f.options();
    options.files = chosenEntries(files, {"rbdesbbaas", "rbrecbbaas"});
    GenerationRun run(*f.wb, f.window);
    EXPECT_EQ(run.gerarClick(options), RunOutcome::Failed);
    // REC comes after DES in the table, so it never runs once DES throws.
    EXPECT_EQ(order, QStringList({"DES"}));
    EXPECT_EQ(f.window.calls, QStringList({"lock", "unlock"}));
    // The generator's Error text becomes the message, with caption "Erro".
    EXPECT_EQ(f.port.messages.last(), (Msg{QStringLiteral("falha simulada em DES"), QStringLiteral("Erro"),
                                           MessageIcon::Error, false}));
    ASSERT_EQ(f.wb->writer().results().count(), 1);
    // The only result is the file that was never closed, and no finished file is left in the
    // output folder.
    EXPECT_EQ(f.wb->writer().results().at(0).state, FileState::Writing);
    EXPECT_TRUE(f.outputEmpty());
}

TEST(GenerationRun, TheTableWiresEachBoxToItsFileInTheRunOrder)
{
    QStringList boxes;
    for (const CourtFileEntry &f : courtFiles())
        boxes << f.box;
    // All 17 boxes are listed in table order, which is also the order the run writes the files.
    EXPECT_EQ(boxes, QStringList({"CkAnx37", "CkAnx36", "CkAnx35", "CkAnx33", "CkAnx32", "CkAnx31", "CkAnx30",
                                  "CkAnx29", "RBAnx42", "RBAnx21", "rbdesbbaas", "rbrecbbaas", "rbdpfbbaas",
                                  "rblicbbaa", "rbempbbaa", "rbsupbbaa", "RbObra"}));
}
