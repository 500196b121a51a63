/*
 * Drives one generation run. gerarClick reloads the court's revenue code table into QrAux1, then
 * runs the option and data checks in a fixed order. It then fixes the bimester, year and organ in
 * the workbench's RunState, writes each available court file and passes the ticked annexes to the
 * SIAI import. A failed check reports through stop, which shows a warning and returns false, so
 * the run ends as Stopped before any file is written. Any exception thrown inside the try abandons
 * the writer, unlocks the window if it was locked, keeps the error text in failure_ and ends the
 * run as Failed.
 */
#include "run/generation_run.h"

#include "base/user_port.h"
#include "config/local_path.h"
#include "layouts/court_files.h"
#include "run/workbench.h"
#include "siai/siai_annexes.h"
#include "siai/siai_location.h"

#include <algorithm>

namespace tcern {

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// True when the query yields at least one row; only the first row is fetched.
bool hasRow(fb::Database &db, const QString &sql)
{
    fb::Cursor c = db.query(sql);
    return c.next();
}

// The entity code of a line of the entity list: its first four characters
// as a number.
QString entityCode(const QString &line)
{
    // Leading zeros and spaces drop out: "0012 - X" gives "12", and "0000 - CONSOLIDADO" gives
    // "0", which readOrgan takes as the entity of CADCLI. A prefix that is not a number also gives
    // "0", since toLongLong returns 0 when the conversion fails.
    return QString::number(line.left(4).trimmed().toLongLong());
}

} // namespace

void RunOptions::chooseBoxes(const QSet<QString> &boxes)
{
    // Both lists are replaced, so boxes chosen before and absent from `boxes` are dropped.
    files = chosenEntries(courtFiles(), boxes);
    annexes = chosenEntries(siaiAnnexes(), boxes);
}

void RunOptions::choose(const QString &box)
{
    // The set is rebuilt from the boxes already chosen plus the new one, so the lists keep the
    // tables' order rather than the order of the calls; a repeated box changes nothing.
    QSet<QString> boxes{box};
    for (const CourtFileEntry *f : std::as_const(files))
        boxes.insert(f->box);
    for (const SiaiAnnexEntry *a : std::as_const(annexes))
        boxes.insert(a->box);
    chooseBoxes(boxes);
}

GenerationRun::GenerationRun(Workbench &workbench, RunWindow &window) : wb_(workbench), window_(window) { }

bool GenerationRun::stop(const QString &message)
{
    // Every check ends through here, so the user always sees the reason before a Stopped outcome.
    wb_.port().showMessage(message, kAtencao, MessageIcon::Warning);
    return false;
}

bool GenerationRun::checkFund(const RunOptions &options)
{
    // Only checked with the fund filter on. An empty code and a code missing from CADFUNDO each
    // move the focus to the fund field before the warning.
    if (!options.fundFilter)
        return true;
    if (options.fundCode.trimmed().isEmpty()) {
        window_.focusFund();
        return stop(QStringLiteral("Informe o Fundo!"));
    }
    fb::Statement s = wb_.Conexao().prepare(QStringLiteral("SELECT * FROM CADFUNDO WHERE FUNDO = ? "));
    // The trimmed code is bound, matching the emptiness test above.
    s.setText(0, options.fundCode.trimmed());
    fb::Cursor c = s.openCursor();
    if (!c.next()) {
        window_.focusFund();
        return stop(QStringLiteral("Fundo não Cadastrado!"));
    }
    return true;
}

bool GenerationRun::checkFolder(const RunOptions &options)
{
    // Whitespace alone counts as no folder.
    if (!options.outputFolder.trimmed().isEmpty())
        return true;
    window_.focusFolder();
    return stop(QStringLiteral("Caminho onde os Arquivos serão gerados Obrigatório!"));
}

bool GenerationRun::checkCarriedOverCommitments()
{
    // Two separate queries so that the message names which field is missing. Rows of DESPES whose
    // DESDIS account begins with 3211 must have both CFPRO_ANT and CATEC_ANT; the first query that
    // finds a row stops the run.
    if (hasRow(wb_.Conexao(),
               QStringLiteral("SELECT A.* FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                              "WHERE SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211' AND A.CFPRO_ANT IS "
                              "NULL ")))
        return stop(QStringLiteral("Existem empenhos de Restos à Pagar sem a Funcional!!!"));
    if (hasRow(wb_.Conexao(),
               QStringLiteral("SELECT A.* FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                              "WHERE SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211' AND A.CATEC_ANT IS "
                              "NULL ")))
        return stop(QStringLiteral("Existem empenhos de Restos à Pagar sem a Categoria Econômica!!!"));
    return true;
}

bool GenerationRun::checkSiaiPath(const RunOptions &options)
{
    // Without ticked annexes the SIAI database is not needed at all.
    if (options.annexes.isEmpty())
        return true;

    // Declining returns false without a further message, so the run ends as Stopped silently.
    if (!wb_.port().ask(
            QStringLiteral("Para efetuar a importação dos anexos para o Siai é necessário gerar os "
                           "anexos da RGF e RREO!!!\rCaso já tenha efetuado continue, caso "
                           "contrário, efetue a geração!!!\rDeseja Continuar?"),
            QStringLiteral("Aviso"), MessageIcon::Question, true))
        return false;

    fb::Cursor c = wb_.Conexao().query(QStringLiteral("SELECT * FROM CADCLI"));
    // With CADCLI empty, cgc and mexer keep whatever the state held before.
    if (c.next()) {
        wb_.state().cgc = c.asTrimmed(QStringLiteral("CGC"));
        wb_.state().mexer = c.asTrimmed(QStringLiteral("MEXER"));
    }
    // The path is stored in the run state even when the checks below reject it.
    wb_.state().siaiPath = siaiDatabasePath(wb_.paths().iniPath(), wb_.state().mexer, wb_.state().cgc);
    if (wb_.state().siaiPath.trimmed().isEmpty())
        return stop(QStringLiteral("Caminho do banco do Siai não informado!!!Clique no botão "
                                   "\"Import.Siai\" e informe!!!"));
    if (!localFileExists(wb_.state().siaiPath))
        return stop(QStringLiteral("Caminho do banco do Siai Inválido!!!Clique no botão "
                                   "\"Import.Siai\" e informe!!!"));
    return true;
}

// The SIAI annexes' report files, then the annual annexes' tables, each in
// its rank; the first failure stops the run.
bool GenerationRun::checkSources(const RunOptions &options)
{
    // The context carries the bimester so each source check can judge the chosen period.
    const SourceCheckContext context{wb_.paths(), wb_.port(), options.bimIndex};
    // The list is taken by value and the copy is stable-sorted, so entries of equal checkRank keep
    // their chosen order and options stays untouched.
    const auto ranked = [](auto list) {
        std::stable_sort(list.begin(), list.end(),
                         [](const auto *a, const auto *b) { return a->checkRank < b->checkRank; });
        return list;
    };
    for (const SiaiAnnexEntry *annex : ranked(options.annexes))
        if (annex->checkSources && annex->runsIn(options.bimIndex) && !annex->checkSources(context))
            return false;
    for (const CourtFileEntry *file : ranked(options.files))
        if (file->checkSources && !file->checkSources(context))
            return false;
    return true;
}

bool GenerationRun::checkPaymentsApportioned()
{
    RunState &st = wb_.state();
    // Paid orders (COMP = 'S') of the run year up to the bimester's last month that have no
    // RATEIO_PAGAMENTO row. The parameters come from mes2 and mexer, which gerarClick sets just
    // before this check.
    fb::Statement s = wb_.Conexao().prepare(QStringLiteral(
        "SELECT ORDPAG.ORDPG, ORDPAG.ORDPGSEQ, ORDPAG.EMPRESA FROM ORDPAG LEFT JOIN "
        "RATEIO_PAGAMENTO RP ON RP.ORDPG=ORDPAG.ORDPG WHERE ID IS NULL AND ORDPAG.COMP='S' AND "
        "EXTRACT(MONTH FROM ORDPAG.DTPAG) <= ? AND EXTRACT(YEAR FROM ORDPAG.DTPAG)=?"));
    s.setInt64(0, st.mes2.toInt());
    s.setInt64(1, st.mexer.toLongLong());
    fb::Cursor c = s.openCursor();
    QString list;
    bool any = false;
    while (c.next()) {
        any = true;
        // Each order adds an entry such as 'EMPRESA: 3 OP:15'; so the message lists them all on
        // one line.
        list += QStringLiteral("'EMPRESA: ") + c.asTrimmed(QStringLiteral("EMPRESA")) + QStringLiteral(" OP:")
                + c.asTrimmed(QStringLiteral("ORDPGSEQ")) + QStringLiteral("';");
    }
    if (!any)
        return true;
    wb_.port().showMessage(
        QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre "
                       "no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                       "\"6-Efetuar Rateio dos cheques p/ empenhos\"\rPode haver problema com as "
                       "seguintes Ordens de Pagamento: \r")
            + list + QLatin1Char('\r')
            + QStringLiteral("Portanto, verifique se não há algo de errado com os movimentos dessas "
                             "Ordens de Pagamento."),
        QStringLiteral("Geração Interrompida!!!"), MessageIcon::Error);
    return false;
}

bool GenerationRun::readOrgan(const RunOptions &options)
{
    RunState &st = wb_.state();
    // "R" for a regeneration, "O" otherwise.
    st.tipo = options.regeneration ? QStringLiteral("R") : QStringLiteral("O");
    st.empresa = entityCode(options.entityLine);
    st.fundFilter = options.fundFilter;
    st.fundo = options.fundCode.trimmed();

    fb::Statement s;
    // With the fund filter the organ is the fund. Otherwise it is the chosen entity, or CADCLI's
    // entity when the consolidated line (code "0") is chosen.
    if (options.fundFilter) {
        s = wb_.Conexao().prepare(QStringLiteral("SELECT * FROM CADFUNDO WHERE FUNDO = ?"));
        s.setText(0, st.fundo);
    } else if (st.empresa != QLatin1String("0")) {
        s = wb_.Conexao().prepare(QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = ?"));
        s.setText(0, st.empresa);
    } else {
        s = wb_.Conexao().prepare(
            QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = (SELECT EMPRESA FROM CADCLI)"));
    }
    fb::Cursor organ = s.openCursor();
    const bool found = organ.next();
    const QString name =
        found ? organ.asTrimmed(options.fundFilter ? QStringLiteral("nomeFUNDO") : QStringLiteral("nome"))
              : QString();
    st.codorgao = found ? organ.asTrimmed(QStringLiteral("cod_tce")) : QString();
    if (st.codorgao.trimmed().isEmpty()) {
        if (options.fundFilter)
            return stop(QStringLiteral("Código do Orgão TCE/RN não definido para o Fundo ") + name
                        + QStringLiteral("!") + QLatin1Char('\r')
                        + QStringLiteral("Clique no botão Fundos e defina!!!"));
        return stop(QStringLiteral("Código do Orgão TCE/RN não definido para a entidade ") + name
                    + QStringLiteral("!"));
    }
    // The organ's name is stored only once its court code is known.
    st.nomeorgao = name;
    return true;
}

void GenerationRun::generate(const RunOptions &options)
{
    UserPort &port = wb_.port();
    // The generators share the revenue code table loaded at the start of gerarClick.
    GeneratorContext context{wb_.state(), wb_.Conexao(), wb_.writer(), port, wb_.paths(), wb_.QrAux1()};
    for (const CourtFileEntry *file : options.files) {
        // Unavailable files neither generate nor step the Run bar, matching the maximum counted in
        // gerarClick.
        if (!file->available())
            continue;
        file->generate(context);
        port.stepProgress(ProgressBar::Run);
    }
}

RunOutcome GenerationRun::gerarClick(const RunOptions &options)
{
    UserPort &port = wb_.port();
    RunState &st = wb_.state();
    CourtWriter &writer = wb_.writer();
    // Cleared so that the text of an earlier failure does not outlive this run.
    failure_.clear();
    // Tells the catch whether the window must be unlocked; an error before step 13 leaves it
    // unlocked.
    bool locked = false;
    try {
        // 1. The court's revenue code table, read afresh for every run.
        wb_.QrAux1().close();
        wb_.QrAux1().load(wb_.codeTablePath());
        wb_.QrAux1().open();
        // Reset before the checks, so the outcome reflects only this run's files.
        writer.setError2(0);

        // Short-circuit order: each check runs only when every earlier one passed.
        if (!checkFund(options) || !checkFolder(options) || !checkCarriedOverCommitments()
            || !checkSiaiPath(options) || !checkSources(options))
            return RunOutcome::Stopped;

        // 9. The run's bimester, months and year.
        writer.results().clear();
        // Sets mes1 and mes2, which checkPaymentsApportioned and the imports read.
        st.setBimester(options.bimIndex);
        {
            // Read here even when checkSiaiPath already set mexer, because that only happens when
            // annexes are ticked.
            fb::Cursor c = wb_.Conexao().query(QStringLiteral("select mexer from cadcli"));
            if (c.next())
                st.mexer = c.asTrimmed(0);
        }
        if (!checkPaymentsApportioned() || !readOrgan(options))
            return RunOutcome::Stopped;

        // 12. Progress: one step per court file.
        int files = 0;
        for (const CourtFileEntry *file : options.files)
            if (file->available())
                ++files;
        port.setProgress(ProgressBar::File, 0);
        port.setProgress(ProgressBar::Run, 0);
        port.setProgressMaximum(ProgressBar::Run, files);

        // 13. Lock the window while the files are written.
        window_.lockControls(true);
        locked = true;
        // Lets the window repaint its locked controls before the long work starts.
        port.processEvents();

        writer.setOutputFolder(options.outputFolder);
        generate(options);

        // 15. The SIAI imports of the ticked annexes.
        SiaiContext siai{st, wb_.Conexao(), port, wb_.paths()};
        ImportarAnexosSiai(siai, options.annexes);
    } catch (const std::exception &e) {
        // The partial output of the failed run is dropped.
        writer.abandon();
        failure_ = QString::fromStdString(e.what());
        // The Error subclass's own message replaces what(), so the user sees the database's or
        // importer's text.
        if (const auto *error = dynamic_cast<const Error *>(&e))
            failure_ = error->message();
        if (locked)
            window_.lockControls(false);
        port.showMessage(failure_, QStringLiteral("Erro"), MessageIcon::Error);
        return RunOutcome::Failed;
    }

    // 16. Unlock.
    window_.lockControls(false);
    port.processEvents();

    // 17. The outcome.
    if (writer.error2() == 1) {
        port.showMessage(QStringLiteral("Arquivos Gerados com Erro!"), QStringLiteral("ERRO"),
                         MessageIcon::Error);
        return RunOutcome::WithErrors;
    }
    port.showMessage(QStringLiteral("Arquivos Gerados com Sucesso!"), kAtencao, MessageIcon::Information);
    return RunOutcome::Success;
}

} // namespace tcern
