/*
 * Writes the DPFBBAAS expense-by-function file. The function, subfunction and kind triples of
 * budget lines and carried-over commitments are read into a list first, so the record count is
 * known before the header. Each triple then becomes one record, with its amounts from
 * FunctionAmounts. FunctionAmounts either sums every triple up front (Grouped) or prepares two
 * parameterised statements, both keyed on funcao, subfuncao and tipo in that order.
 */
#include "layouts/dpfbbaas.h"

#include "base/user_port.h"
#include "courtfile/bimester_sql.h"
#include "courtfile/court_file_frame.h"
#include "courtfile/formatters.h"
#include "courtfile/run_state.h"
#include "firebird/firebird.h"

#include <QHash>
#include <QList>

namespace tcern {

namespace {

using expense::Amounts;

struct FunctionRow {
    QString funcao;
    QString subfuncao;
    QString tipo; // "2" modality 91, "1" any other

    // This order must match the enum in preparePerRecord and the first three columns of both
    // grouped queries.
    QStringList keys() const { return {funcao, subfuncao, tipo}; }
};

// Function, subfunction and kind of a budget line B, and of a carried-over
// commitment Z (its old classification says both).
const QString kChaveLinha = QStringLiteral(
    "CAST(COALESCE(B.FUNCAO,'00') AS VARCHAR(2)), CAST(COALESCE(B.SUBFUNCAO,'000') AS VARCHAR(3)), "
    "CAST (CASE WHEN B.MODALIDADE = '91' THEN '2' ELSE '1' END AS VARCHAR(1))");
// %1 is the DESPES alias ('Z' or 'DES'). A null CFPRO_ANT counts as function '00' here, and as
// subfunction '000' in kSubfuncaoAnterior.
const QString kFuncaoAnterior =
    QStringLiteral("CAST(COALESCE(SUBSTRING(%1.CFPRO_ANT FROM 1 FOR 2),'00') AS VARCHAR(2))");
const QString kSubfuncaoAnterior =
    QStringLiteral("CAST(COALESCE(SUBSTRING(%1.CFPRO_ANT FROM 4 FOR 3),'000') AS VARCHAR(3))");
const QString kTipoAnterior = QStringLiteral(
    "CAST (CASE WHEN SUBSTRING(%1.CATEC_ANT FROM 5 FOR 2) = '91' THEN '2' ELSE '1' END AS VARCHAR(1))");

// In the carried-over half the aliases are swapped (DESPES is B, DESDIS is A), which is why the
// filter there is rebased to A.
SqlText mainQuery(const SqlText &filtro)
{
    SqlText sql(QStringLiteral(
        "SELECT  CAST(COALESCE(B.FUNCAO,'00') AS VARCHAR(2)) AS FUNCAO, CAST(COALESCE(B.SUBFUNCAO,'000') "
        "AS VARCHAR(3)) AS SUBFUNCAO, CAST (CASE WHEN B.MODALIDADE = '91' THEN '2' ELSE '1' END AS "
        "VARCHAR(1)) AS TIPO FROM DESDIS B WHERE B.EXTRA = 'N' "));
    sql += filtro;
    sql += QStringLiteral(
        "UNION "
        "SELECT "
        "CAST(COALESCE(SUBSTRING(B.CFPRO_ANT FROM 1 FOR 2),'00') AS VARCHAR(2)) AS FUNCAO, "
        "CAST(COALESCE(SUBSTRING(B.CFPRO_ANT FROM 4 FOR 3),'000') AS VARCHAR(3)) AS SUBFUNCAO, "
        "CAST (CASE "
        "WHEN SUBSTRING(B.CATEC_ANT FROM 5 FOR 2) = '91' THEN '2' "
        "ELSE '1' END AS VARCHAR(1)) AS TIPO "
        "FROM DESPES B "
        "INNER JOIN DESDIS A ON A.FICHA = B.FICHA "
        "WHERE SUBSTRING(A.BALCO FROM 1 FOR 4) = '3211' "
        "AND A.EXTRA = 'S' ");
    sql += filtro.withAlias(QStringLiteral("A"));
    sql += QStringLiteral("ORDER BY 1, 2, 3");
    return sql;
}

class FunctionAmounts : public expense::KeyedAmounts {
public:
    FunctionAmounts(fb::Database &db, const RunState &st, AmountQueries how) : KeyedAmounts(how)
    {
        const SqlText filtro = st.filtro();
        if (how == AmountQueries::Grouped)
            readGrouped(db, st, filtro);
        else
            preparePerRecord(db, st, filtro);
    }

private:
    // Fills amounts_ per triple from DESPESA_NIVEL over the run's date range. It fills
    // unprocessed_ from the VADEM sums of the commitments on '3211' lines that kNaoLiquidadoAntes
    // selects. Keys come from the first three columns and sums from column 3 on.
    void readGrouped(fb::Database &db, const RunState &st, const SqlText &filtro)
    {
        SqlText sql(QStringLiteral("SELECT ") + kChaveLinha + QStringLiteral(", ")
                    + QLatin1String(expense::kSomasDespesaNivel) + QStringLiteral("FROM DESPESA_NIVEL("));
        sql += faixaDatas(st);
        sql += QStringLiteral(") A INNER JOIN DESDIS B ON B.FICHA = A.FICHA AND B.EXTRA = 'N' ");
        sql += filtro;
        sql += QStringLiteral("GROUP BY 1, 2, 3");
        fb::Cursor c = sql.open(db);
        QString key;
        while (c.next())
            if (expense::chaveDe(c, 3, key))
                amounts_[key] += expense::somasDe(c, 3);

        const QString z = QStringLiteral("Z");
        SqlText rp(QStringLiteral("SELECT ") + kFuncaoAnterior.arg(z) + QStringLiteral(", ")
                   + kSubfuncaoAnterior.arg(z) + QStringLiteral(", ") + kTipoAnterior.arg(z)
                   + QStringLiteral(", CAST(SUM(Z.VADEM) AS NUMERIC(18,2)) FROM DESPES Z "
                                    "INNER JOIN DESDIS H ON H.FICHA = Z.FICHA WHERE ")
                   + QLatin1String(expense::kNaoLiquidadoAntes)
                   + QStringLiteral("AND SUBSTRING(H.BALCO FROM 1 FOR 4) = '3211' "));
        rp += filtro.withAlias(QStringLiteral("H"));
        rp += QStringLiteral("GROUP BY 1, 2, 3");
        fb::Cursor r = rp.open(db);
        while (r.next())
            if (expense::chaveDe(r, 3, key))
                unprocessed_[key] += r.asCents(3);
    }

    // Every SUM is wrapped in COALESCE, so a triple with no matching lines reads zeros rather than
    // nulls.
    void preparePerRecord(fb::Database &db, const RunState &st, const SqlText &filtro)
    {
        enum { Funcao, Subfuncao, Tipo };

        KeyedStatement &sql = amountsQuery_;
        sql += QStringLiteral(
            "SELECT CAST(COALESCE(SUM(A.DOTAC),0) AS NUMERIC(18,2)) AS DOT_INICIAL, "
            "CAST(COALESCE(SUM(A.DOTAC),0) + COALESCE(SUM(A.ALTDO),0) AS NUMERIC(18,2)) AS DOT_ATUAL, "
            "CAST(COALESCE(SUM(A.EMPMES),0) AS NUMERIC(18,2)) AS EMP_BIM, "
            "CAST(COALESCE(SUM(A.EMPATUAL),0) AS NUMERIC(18,2)) AS EMP_EXERC, "
            "CAST(COALESCE(SUM(A.LIQMES),0) AS NUMERIC(18,2)) AS LIQ_BIM, "
            "CAST(COALESCE(SUM(A.LIQATUAL),0) AS NUMERIC(18,2)) AS LIQ_EXERC FROM DESPESA_NIVEL(");
        sql += faixaDatas(st);
        sql += QStringLiteral(") A INNER JOIN DESDIS B ON B.FICHA = A.FICHA AND B.EXTRA = 'N' ");
        sql += filtro;
        // Each condition carries the key position it is bound to, so the kind can be tested before
        // the function and subfunction.
        sql.key(QStringLiteral("AND CASE WHEN B.MODALIDADE = '91' THEN '2' ELSE '1' END = ? "), Tipo);
        sql.key(QStringLiteral("AND COALESCE(B.FUNCAO,'00') = ? "), Funcao);
        sql.key(QStringLiteral("AND COALESCE(B.SUBFUNCAO,'000') = ? "), Subfuncao);
        sql.prepare(db);

        const QString des = QStringLiteral("DES");
        const QString z = QStringLiteral("Z");
        KeyedStatement &rp = unprocessedQuery_;
        // The NOT IN subquery leaves out commitments of the same triple on '3211' lines that have
        // a VIEWLIQ row dated in a year below CADCLI.MEXER. All three keys are bound there against
        // DES and again in the outer query against Z, six parameters in all.
        rp += QStringLiteral(
            "SELECT CAST(COALESCE(SUM(Z.VADEM),0) AS NUMERIC(18,2)) as rpnproc FROM DESPES Z INNER "
            "JOIN DESDIS H ON H.FICHA = Z.FICHA WHERE Z.PKEMP NOT IN (SELECT VIEWLIQ.PKEMP FROM "
            "VIEWLIQ                       INNER JOIN DESPES DES ON DES.PKEMP = VIEWLIQ.PKEMP           "
            "            INNER JOIN DESDIS G ON G.FICHA = DES.FICHA                       WHERE ");
        rp.key(kFuncaoAnterior.arg(des) + QStringLiteral(" = ? "), Funcao);
        rp.key(QStringLiteral("                      AND ") + kSubfuncaoAnterior.arg(des)
                   + QStringLiteral(" = ? "),
               Subfuncao);
        rp += filtro.withAlias(QStringLiteral("G"));
        rp += QStringLiteral("                      AND SUBSTRING(G.BALCO FROM 1 FOR 4) = '3211' ");
        rp.key(QStringLiteral("AND ") + kTipoAnterior.arg(des) + QStringLiteral(" = ? "), Tipo);
        rp += QStringLiteral(
            "                      AND EXTRACT(YEAR FROM VIEWLIQ.DATAE) < (SELECT CADCLI.MEXER FROM "
            "CADCLI)) "
            "AND SUBSTRING(H.BALCO FROM 1 FOR 4) = '3211' ");
        rp.key(QStringLiteral("AND ") + kFuncaoAnterior.arg(z) + QStringLiteral(" = ? "), Funcao);
        rp.key(QStringLiteral("AND ") + kSubfuncaoAnterior.arg(z) + QStringLiteral(" = ? "), Subfuncao);
        // The filter is rebased to H for the outer query, as it was to G inside the subquery; the
        // kind condition follows it.
        rp += filtro.withAlias(QStringLiteral("H"));
        rp.key(QStringLiteral("AND ") + kTipoAnterior.arg(z) + QStringLiteral(" = ? "), Tipo);
        rp.prepare(db);
    }
};

} // namespace

// Entry point for the file; it passes the Grouped way.
void TXTDPFBBAAS(GeneratorContext &ctx)
{
    gerarDPFBBAAS(ctx, AmountQueries::Grouped);
}

void gerarDPFBBAAS(GeneratorContext &ctx, AmountQueries how)
{
    RunState &st = ctx.state;
    CourtFileFrame file(ctx, {kDPFBBAAS, QStringLiteral("DESPFUNC")});

    QList<FunctionRow> rows;
    {
        fb::Cursor c = mainQuery(st.filtro()).open(ctx.Conexao);
        while (c.next())
            rows.append({c.asString(0), c.asString(1), c.asString(2)});
    }
    // The count matches the loop below, which steps once per triple.
    file.expectRecords(int(rows.size()));
    file.header();

    FunctionAmounts source(ctx.Conexao, st, how);
    for (const FunctionRow &row : std::as_const(rows)) {
        const Amounts amounts = source.amounts(row.keys());
        const Cents rpnproc = source.rpnproc(row.keys());
        // Layout: '1 ', function and subfunction (widths from the query's casts, e.g. '00000' when
        // both are null), blank, the amounts' fields, the carried-over unliquidated total, the
        // kind, and 43 blanks.
        file.record(QStringLiteral("1 ") + row.funcao + row.subfuncao + QLatin1Char(' ') + amounts.fields()
                    + moneyField(rpnproc) + row.tipo + Vazio(43));
        file.step();
    }

    file.close();
}

} // namespace tcern
