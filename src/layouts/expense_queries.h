#pragma once

// What the two expense files DESBBAAS and DPFBBAAS share: the bimester's
// six amounts of a record, the statements run once per record, and the
// grouping keys that stand in for them.

#include "base/amount.h"
#include "firebird/firebird.h"
#include "firebird/keyed_statement.h"
#include "firebird/sql_text.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace tcern {

struct RunState;

// How the amounts of each record are read.
enum class AmountQueries {
    // One pass of DESPESA_NIVEL and one of the carried-over commitments for
    // the whole file, grouped by the record's keys: the program's way.
    Grouped,
    // One amounts query and one carried-over query per record, with the
    // record's keys bound. Far slower (DESPESA_NIVEL runs over every line
    // for each record); kept as the reference the grouped pass must match
    // byte for byte.
    PerRecord,
};

namespace expense {

// Appropriations, commitments and liquidations of one record.
struct Amounts {
    Cents dotInicial = 0;
    Cents dotAtual = 0;
    Cents empBim = 0;
    Cents empExerc = 0;
    Cents liqBim = 0;
    Cents liqExerc = 0;

    Amounts &operator+=(const Amounts &other);
    // The six money fields of 14 in record order.
    QString fields() const;
};

// The select list of the grouped pass over DESPESA_NIVEL rows aliased A:
// the sums of DOTAC, ALTDO, EMPMES, EMPATUAL, LIQMES and LIQATUAL, each as
// NUMERIC(18,2).
extern const char kSomasDespesaNivel[];

// The amounts from six columns laid out as kSomasDespesaNivel, from
// `first` on; the updated appropriation is DOTAC + ALTDO. Nulls are zero.
Amounts somasDe(const fb::Cursor &c, int first);

// The amounts of a per-record query, by the column names DOT_INICIAL,
// DOT_ATUAL, EMP_BIM, EMP_EXERC, LIQ_BIM and LIQ_EXERC. Nulls are zero.
Amounts valoresDe(const fb::Cursor &c);

// The condition that keeps a carried-over commitment Z unprocessed: no
// liquidation of it dated before the current year (CADCLI.MEXER).
extern const char kNaoLiquidadoAntes[];

// Keys compare as Firebird compares texts: trailing blanks do not count.
QString chave(const QStringList &parts);

// Group keys read from columns 0..count-1; false when one of them is null
// (a null never equals a bound key, so such a group reaches no record).
bool chaveDe(const fb::Cursor &c, int count, QString &key);

// The amounts and the unprocessed carried-over commitments of each record
// key, read one of the two ways: grouped in one pass (a subclass fills the
// two tables) or per record (a subclass prepares the two queries).
class KeyedAmounts {
public:
    Amounts amounts(const QStringList &keys);
    Cents rpnproc(const QStringList &keys);

protected:
    explicit KeyedAmounts(AmountQueries how) : how_(how) { }

    AmountQueries how_;
    QHash<QString, Amounts> amounts_;
    QHash<QString, Cents> unprocessed_;
    KeyedStatement amountsQuery_;
    KeyedStatement unprocessedQuery_;
};

} // namespace expense

} // namespace tcern
