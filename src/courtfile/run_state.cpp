/*
 * Derives a bimester's two-digit labels and its first and last day from the chosen index and year.
 * It also builds the SQL filter fragments, under alias B, that the layouts append.
 */
#include "courtfile/run_state.h"

#include "courtfile/formatters.h"

namespace tcern {

void RunState::setBimester(int index)
{
    bimIndex = index;
    // Each bimester covers months 2i+1 and 2i+2, zero-padded to width two: index 2 gives bim "03",
    // mes1 "05" and mes2 "06".
    bim = QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
    mes1 = QStringLiteral("%1").arg(2 * index + 1, 2, 10, QLatin1Char('0'));
    mes2 = QStringLiteral("%1").arg(2 * index + 2, 2, 10, QLatin1Char('0'));
}

SqlText RunState::filtro() const
{
    if (fundFilter)
        return SqlText().bind(QStringLiteral(" and B.FUNDO = ? "), fundo);
    return filtroEmpresa();
}

SqlText RunState::filtroEmpresa() const
{
    if (empresa.isEmpty() || empresa == QLatin1String("0"))
        return {};
    return SqlText().bind(QStringLiteral(" AND B.EMPRESA = ? "), empresa);
}

QDate RunState::inicioBimestre() const
{
    return QDate(ano.toInt(), 2 * bimIndex + 1, 1);
}

QDate RunState::fimBimestre() const
{
    const int year = ano.toInt();
    const int month = 2 * bimIndex + 2;
    // Only index 0 ends in February. Other bimesters end on the day before the first of the next
    // month: index 1 gives May 1 minus one day, so April 30.
    if (month == 2)
        return QDate(year, 2, AnoBiSexto(year) ? 29 : 28);
    return QDate(year, month, 1).addMonths(1).addDays(-1);
}

} // namespace tcern
