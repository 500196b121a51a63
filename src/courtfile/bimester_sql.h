#pragma once

#include "firebird/sql_text.h"

#include <QString>

namespace tcern {

struct RunState;

// The pieces of SQL that put a query in the run's bimester, with their
// values bound.

// "?,?": the bimester's first and last day, the arguments of RECEITA_NIVEL
// and DESPESA_NIVEL.
SqlText faixaDatas(const RunState &st);

// "(?,?) ": the bimester's two months, for "EXTRACT(MONTH FROM ...) IN".
SqlText mesesDoBimestre(const RunState &st);

// "AND EXTRACT(MONTH FROM column) IN (?,?) AND EXTRACT(YEAR FROM column) = ? ":
// dated in the bimester of the run's year.
SqlText noBimestre(const RunState &st, const QString &column);

// "AND EXTRACT(MONTH FROM column) < ? AND EXTRACT(YEAR FROM column) = ? ":
// dated in the run's year before the bimester.
SqlText antesDoBimestre(const RunState &st, const QString &column);

} // namespace tcern
