#pragma once

#include "layouts/court_files.h"
#include "siai/siai_annexes.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace tcern {

class Workbench;

// The options of one run as the window (or the command line) has them.
struct RunOptions {
    bool fundFilter = false; // "Fundo" chosen under "Tipo de Filtro"
    QString entityLine;      // the chosen line of the entity list
    QString fundCode;        // edfundo
    int bimIndex = 0;        // 0..5
    bool regeneration = false;
    QString outputFolder; // edtLocal, ending with a separator
    // The chosen court files, in the order they are written, and the
    // chosen SIAI annexes. The window maps its ticked boxes onto them, the
    // command line its names.
    QList<const CourtFileEntry *> files;
    QList<const SiaiAnnexEntry *> annexes;

    // Chooses the court files and SIAI annexes of the program's tables
    // whose boxes are among `boxes`, in the tables' order.
    void chooseBoxes(const QSet<QString> &boxes);
    // Adds the court file or SIAI annex whose box is `box`; an unknown box
    // is passed over.
    void choose(const QString &box);
};

// The entries of `table` whose boxes are among `boxes`, in the table's order.
template <typename Entry>
QList<const Entry *> chosenEntries(const QList<Entry> &table, const QSet<QString> &boxes)
{
    QList<const Entry *> chosen;
    for (const Entry &entry : table)
        if (boxes.contains(entry.box))
            chosen << &entry;
    return chosen;
}

// What the run needs of the window besides messages: moving the focus to
// the control a failed check names, and locking the controls while it
// works. The command line and the tests leave these empty.
class RunWindow {
public:
    virtual ~RunWindow() = default;
    virtual void focusFund() { }
    virtual void focusFolder() { }
    // Disables (or re-enables) the controls that could start a second run
    // or change the options.
    virtual void lockControls(bool locked) { (void)locked; }
};

enum class RunOutcome {
    Stopped,    // a check failed; nothing was written
    Success,    // "Arquivos Gerados com Sucesso!"
    WithErrors, // "Arquivos Gerados com Erro!"
    Failed,     // a database, file or import error ended the run
};

// "&Gerar Arquivos": checks the options and the data in a fixed order,
// fixes the run state, writes the ticked court files in their order, hands
// over to the SIAI imports and reports the outcome.
class GenerationRun {
public:
    GenerationRun(Workbench &workbench, RunWindow &window);

    RunOutcome gerarClick(const RunOptions &options);

    // The text of the error that ended a Failed run.
    const QString &failure() const { return failure_; }

private:
    bool checkFund(const RunOptions &options);
    bool checkFolder(const RunOptions &options);
    bool checkCarriedOverCommitments();
    bool checkSiaiPath(const RunOptions &options);
    bool checkSources(const RunOptions &options);
    bool checkPaymentsApportioned();
    bool readOrgan(const RunOptions &options);
    void generate(const RunOptions &options);
    bool stop(const QString &message);

    Workbench &wb_;
    RunWindow &window_;
    QString failure_;
};

} // namespace tcern
