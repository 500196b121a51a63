/*
 * Builds the SQL fragments that confine a query to the run's bimester. The month and year values
 * are bound through SqlText in the order their question marks appear, and only column names are
 * written into the text itself.
 */
#include "courtfile/bimester_sql.h"

#include "courtfile/run_state.h"

namespace tcern {

SqlText faixaDatas(const RunState &st)
{
    SqlText range;
    range.bind(QStringLiteral("?"), st.inicioBimestre());
    range.bind(QStringLiteral(",?"), st.fimBimestre());
    return range;
}

SqlText mesesDoBimestre(const RunState &st)
{
    SqlText months(QStringLiteral("("));
    // mes1 and mes2 are texts. toInt gives 0 for text that is not a number, and month 0 matches no
    // row.
    months.bind(QStringLiteral("?"), st.mes1.toInt());
    months.bind(QStringLiteral(",?"), st.mes2.toInt());
    months += QStringLiteral(") ");
    return months;
}

SqlText noBimestre(const RunState &st, const QString &column)
{
    SqlText sql;
    // With mes1 = 5, mes2 = 6 and ano = 2012, the values bound are 5, 6 and 2012, in that order.
    sql.bind(QStringLiteral("AND EXTRACT(MONTH FROM ") + column + QStringLiteral(") IN (?"), st.mes1.toInt());
    sql.bind(QStringLiteral(",?) "), st.mes2.toInt());
    sql.bind(QStringLiteral("AND EXTRACT(YEAR FROM ") + column + QStringLiteral(") = ? "), st.ano.toInt());
    return sql;
}

SqlText antesDoBimestre(const RunState &st, const QString &column)
{
    SqlText sql;
    // The comparison is strictly less than mes1 in the same year. For mes1 = 5 this takes January
    // to April; for mes1 = 1 it matches nothing.
    sql.bind(QStringLiteral("AND EXTRACT(MONTH FROM ") + column + QStringLiteral(") < ? "), st.mes1.toInt());
    sql.bind(QStringLiteral("AND EXTRACT(YEAR FROM ") + column + QStringLiteral(") = ? "), st.ano.toInt());
    return sql;
}

} // namespace tcern
