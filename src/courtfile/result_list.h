#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace tcern {

// State image of a line of the list of generated files. The numbers are the
// image indexes the window shows.
enum class FileState {
    WithErrors = 0,  // "Arquivo Criado com Erros"
    Success = 1,     // "Arquivo Gerado com Sucesso"
    DataProblem = 2, // "Problemas ao Recuperar os Dados" (legend only)
    Writing = 3,     // "Arquivo sendo Preenchido"
};

// The legend text of a state image.
QString fileStateLegend(FileState state);

// One line of the list: the columns "Arquivo Gerado", "Linhas", "Data" and
// "Tamanho", and the state image. Lines, date and size are filled when the
// file is closed; until then `lines` is 0 and the texts are empty.
struct ResultLine {
    QString fileName; // with ".TXT"
    int lines = 0;
    QString date; // dd/mm/yyyy
    QString size; // "N Kb"
    FileState state = FileState::Writing;

    bool operator==(const ResultLine &) const = default;
};

// The list of files written by the current run. The window shows it and
// follows its signals; the command line reads it at the end of the run.
class ResultList : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    int count() const { return int(lines_.size()); }
    const ResultLine &at(int row) const { return lines_.at(row); }
    const QList<ResultLine> &lines() const { return lines_; }

    // Returns the row of the new line.
    int append(const ResultLine &line);
    void update(int row, const ResultLine &line);
    void clear();

signals:
    void lineAdded(int row);
    void lineChanged(int row);
    void cleared();

private:
    QList<ResultLine> lines_;
};

} // namespace tcern
