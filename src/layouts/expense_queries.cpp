/*
 * Adds up and formats a record's six expense amounts, reads them from a cursor by column position
 * (grouped pass) or by column name (per-record query), and builds text keys from key parts.
 * KeyedAmounts answers per-record lookups from the hash tables a subclass fills, or by running the
 * subclass's prepared statements with the keys bound. Grouped lookups work only because the tables
 * and the lookups both build keys with chave.
 */
#include "layouts/expense_queries.h"

#include "courtfile/formatters.h"

namespace tcern::expense {

Amounts &Amounts::operator+=(const Amounts &other)
{
    dotInicial += other.dotInicial;
    dotAtual += other.dotAtual;
    empBim += other.empBim;
    empExerc += other.empExerc;
    liqBim += other.liqBim;
    liqExerc += other.liqExerc;
    return *this;
}

QString Amounts::fields() const
{
    return moneyField(dotInicial) + moneyField(dotAtual) + moneyField(empBim) + moneyField(empExerc)
           + moneyField(liqBim) + moneyField(liqExerc);
}

const char kSomasDespesaNivel[] =
    "CAST(SUM(A.DOTAC) AS NUMERIC(18,2)), CAST(SUM(A.ALTDO) AS NUMERIC(18,2)), "
    "CAST(SUM(A.EMPMES) AS NUMERIC(18,2)), CAST(SUM(A.EMPATUAL) AS NUMERIC(18,2)), "
    "CAST(SUM(A.LIQMES) AS NUMERIC(18,2)), CAST(SUM(A.LIQATUAL) AS NUMERIC(18,2)) ";

Amounts somasDe(const fb::Cursor &c, int first)
{
    Amounts a;
    a.dotInicial = c.asCents(first);
    // ALTDO holds the change to the appropriation, so the updated figure is their sum: a DOTAC of
    // 100000 cents and an ALTDO of 25000 give dotAtual 125000.
    a.dotAtual = a.dotInicial + c.asCents(first + 1);
    a.empBim = c.asCents(first + 2);
    a.empExerc = c.asCents(first + 3);
    a.liqBim = c.asCents(first + 4);
    a.liqExerc = c.asCents(first + 5);
    return a;
}

Amounts valoresDe(const fb::Cursor &c)
{
    Amounts a;
    a.dotInicial = c.asCents(QStringLiteral("DOT_INICIAL"));
    a.dotAtual = c.asCents(QStringLiteral("DOT_ATUAL"));
    a.empBim = c.asCents(QStringLiteral("EMP_BIM"));
    a.empExerc = c.asCents(QStringLiteral("EMP_EXERC"));
    a.liqBim = c.asCents(QStringLiteral("LIQ_BIM"));
    a.liqExerc = c.asCents(QStringLiteral("LIQ_EXERC"));
    return a;
}

// A commitment liquidated in an earlier year was processed then; one
// liquidation is enough. VIEWLIQ.PKEMP is never null, so this keeps the
// rows that "Z.PKEMP NOT IN (liquidations before MEXER)" keeps.
const char kNaoLiquidadoAntes[] = "NOT EXISTS (SELECT 1 FROM VIEWLIQ L WHERE L.PKEMP = Z.PKEMP "
                                  "AND EXTRACT(YEAR FROM L.DATAE) < (SELECT CADCLI.MEXER FROM CADCLI)) ";

namespace {

QString semBrancosFinais(const QString &text)
{
    qsizetype n = text.size();
    // Only spaces are dropped, so "12  " becomes "12"; a trailing tab stays part of the key.
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

} // namespace

QString chave(const QStringList &parts)
{
    QString key;
    for (const QString &part : parts) {
        key += semBrancosFinais(part);
        // The separator follows every part, including the last, so {"A","BC"} and {"AB","C"} give
        // different keys.
        key += QChar(0x1F);
    }
    return key;
}

bool chaveDe(const fb::Cursor &c, int count, QString &key)
{
    QStringList parts;
    for (int i = 0; i < count; ++i) {
        if (c.isNull(i))
            return false;
        parts << c.asString(i);
    }
    key = chave(parts);
    return true;
}

Amounts KeyedAmounts::amounts(const QStringList &keys)
{
    // A key absent from the table yields an all-zero Amounts, the same result as a per-record
    // query that returns no row.
    if (how_ == AmountQueries::Grouped)
        return amounts_.value(chave(keys));
    fb::Cursor cursor = amountsQuery_.run(keys);
    return cursor.next() ? valoresDe(cursor) : Amounts();
}

Cents KeyedAmounts::rpnproc(const QStringList &keys)
{
    if (how_ == AmountQueries::Grouped)
        return unprocessed_.value(chave(keys));
    fb::Cursor cursor = unprocessedQuery_.run(keys);
    // With no row, the unprocessed carried-over amount is zero.
    return cursor.next() ? cursor.asCents(QStringLiteral("rpnproc")) : 0;
}

} // namespace tcern::expense
