/*
 * Holds the result lines of the run. Each change emits a signal naming the row touched, so the
 * window can redraw only that row.
 */
#include "courtfile/result_list.h"

namespace tcern {

QString fileStateLegend(FileState state)
{
    switch (state) {
    case FileState::WithErrors:
        return QStringLiteral("Arquivo Criado com Erros");
    case FileState::Success:
        return QStringLiteral("Arquivo Gerado com Sucesso");
    case FileState::DataProblem:
        return QStringLiteral("Problemas ao Recuperar os Dados");
    case FileState::Writing:
        return QStringLiteral("Arquivo sendo Preenchido");
    }
    // Reached only for a value outside the enumeration.
    return QString();
}

int ResultList::append(const ResultLine &line)
{
    lines_.append(line);
    // The new line is the last one, and the signal and the return value both report that row.
    const int row = count() - 1;
    emit lineAdded(row);
    return row;
}

void ResultList::update(int row, const ResultLine &line)
{
    // A row outside the list, such as -1, is ignored without a signal.
    if (row < 0 || row >= count())
        return;
    lines_[row] = line;
    emit lineChanged(row);
}

void ResultList::clear()
{
    lines_.clear();
    emit cleared();
}

} // namespace tcern
