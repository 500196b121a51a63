/*
 * Builds the bimonthly revenue file in one pass over two queries. It first reads the deduction
 * scheme, then runs that scheme's revenue query and loads every row into memory, so the record
 * count is known before the header is written. A separate distinct query then writes the
 * resource-source records. After that, each revenue row is checked with validate, which logs
 * findings without stopping the record, and is written and stepped. CourtFileFrame must see
 * expectRecords, header, records and close in that order.
 */
#include "layouts/recbbaas.h"

#include "base/amount.h"
#include "base/user_port.h"
#include "courtfile/bimester_sql.h"
#include "courtfile/court_file_frame.h"
#include "courtfile/formatters.h"
#include "courtfile/run_state.h"
#include "firebird/firebird.h"
#include "firebird/sql_text.h"
#include "packets/data_packet.h"

#include <QList>

namespace tcern {

namespace {

// Table name given to every classification finding that validate logs.
const QString kTabelaClassificacao = QStringLiteral("CLASSIFICAÇÃO DA RECEITA");

// One row of the UNION query, read by column name; amounts arrive as Cents through asCents.
struct RevenueRow {
    QString receita;
    QString foncodigo;
    Cents prevInicial = 0;
    Cents prevAtual = 0;
    Cents realizBim = 0;
    Cents realizExerc = 0;
};

// Ordinary revenue from RECEITA_NIVEL, every line but the deduction lines of
// the scheme (`codigo` is "95" or "97").
SqlText ordinaryRevenue(const RunState &st, const SqlText &filtro, const QString &codigo)
{
    // The column names that readRevenue asks for come from this first SELECT, because a union
    // takes its names from its first part; the second part's ORCADA_ATUAL and REALIZA_BIM aliases
    // are therefore never seen.
    SqlText sql(QStringLiteral("SELECT CAST(C.COD_TCE AS VARCHAR(18)) AS RECEITA, B.foncodigo, "
                               "CAST(SUM(A.ORCADA_INICIAL) AS NUMERIC(18,2)) AS PREV_INICIAL, "
                               "CAST(SUM(A.ORCADA_ATUAL) AS NUMERIC(18,2)) AS PREV_ATUAL, "
                               "CAST(SUM(A.MES) AS NUMERIC(18,2)) AS REALIZ_BIM, "
                               "CAST(SUM(A.ATUAL) AS NUMERIC(18,2)) AS REALIZ_EXERC FROM RECEITA_NIVEL ("));
    // The arguments of the RECEITA_NIVEL procedure come from faixaDatas.
    sql += faixaDatas(st);
    sql += QStringLiteral(") A "
                          "INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
                          "INNER JOIN RECTAB C ON C.CODRE = B.CODRE "
                          "WHERE (B.EXTRA = 'N') ");
    sql += filtro;
    // Lines whose code starts with the scheme's two digits are left out here because the second
    // SELECT supplies them. The text ends in UNION ALL, so a caller must append a SELECT with the
    // same six columns.
    sql += QStringLiteral("AND SUBSTRING(B.CODRE FROM 1 FOR 2) <> '") + codigo
           + QStringLiteral("' "
                            "GROUP BY C.COD_TCE, B.foncodigo "
                            "UNION ALL ");
    return sql;
}

// The entries of the bimester's months are summed per account before they
// meet the account, so that an account's forecast enters its group once and
// not once per entry.
SqlText revenueQuery95(const RunState &st)
{
    const SqlText filtro = st.filtro();
    SqlText sql = ordinaryRevenue(st, filtro, QStringLiteral("95"));
    sql += QStringLiteral("SELECT "
                          "CAST(C.COD_TCE AS VARCHAR(18))  AS RECEITA, "
                          "B.foncodigo, "
                          "CAST(SUM(C.VALOR) AS NUMERIC(18,2)) AS PREV_INICIAL, "
                          "CAST(SUM(C.VALOR) AS NUMERIC(18,2)) AS ORCADA_ATUAL, "
                          "CAST(SUM(A.VAREC) AS NUMERIC(18,2)) AS REALIZA_BIM, "
                          "(SELECT "
                          "CAST(SUM(Z.VAREC) AS NUMERIC(18,2)) "
                          "FROM RECEIT Z "
                          "INNER JOIN RECDIS Y ON Y.FICHA = Z.fichadeduz "
                          "LEFT JOIN RECORC_DEDUCOES W ON W.codre = Y.codre ");
    // REALIZ_EXERC is a correlated subquery: every deduction entry up to the bimester's end for
    // the same court code and source. IS NOT DISTINCT FROM lets a null source match a null source.
    sql.bind(QStringLiteral("WHERE Z.DTLAN <= ? "), st.fimBimestre());
    sql += filtro.withAlias(QStringLiteral("Y"));
    sql += QStringLiteral("AND W.cod_tce = C.COD_TCE "
                          "AND Y.foncodigo IS NOT DISTINCT FROM B.foncodigo) AS REALIZ_EXERC "
                          "FROM (SELECT E.FICHADEDUZ, SUM(E.VAREC) AS VAREC FROM RECEIT E "
                          "WHERE EXTRACT(MONTH FROM E.DTLAN) IN ");
    // REALIZ_BIM, by contrast, covers only the entries of the bimester's months.
    sql += mesesDoBimestre(st);
    sql += QStringLiteral("GROUP BY E.FICHADEDUZ) A "
                          "INNER JOIN RECDIS B ON B.FICHA = A.fichadeduz "
                          "LEFT JOIN RECORC_DEDUCOES C ON C.codre = B.codre "
                          "WHERE A.FICHADEDUZ IS NOT NULL ");
    // Only entries that name a deduction line in FICHADEDUZ belong to this part.
    sql += filtro;
    sql += QStringLiteral("GROUP BY C.COD_TCE, B.foncodigo ");
    return sql;
}

SqlText revenueQuery97(const RunState &st)
{
    const SqlText filtro = st.filtro();
    // The same filter, but for the Y alias of the correlated subqueries.
    const SqlText filtroY = filtro.withAlias(QStringLiteral("Y"));
    SqlText sql = ordinaryRevenue(st, filtro, QStringLiteral("97"));
    sql += QStringLiteral("SELECT "
                          "CAST(B.COD_TCE AS VARCHAR(18))  AS RECEITA, "
                          "B.foncodigo, "
                          "CAST(SUM(B.TOTOR) AS NUMERIC(18,2)) AS PREV_INICIAL, "
                          "CAST(SUM(B.TOTOR) AS NUMERIC(18,2)) + "
                          "(SELECT COALESCE(SUM(Z.VALOR),0) FROM RECALP Z "
                          " INNER JOIN RECDIS Y ON Y.FICHA= Z.FICHA "
                          " WHERE Y.COD_TCE = B.COD_TCE AND Y.FONCODIGO = B.FONCODIGO ");
    // The forecast changes follow the file's entity or fund like every
    // other amount of the record.
    sql.bind(QStringLiteral(" AND EXTRACT(MONTH FROM Z.DTLAN) <= ? "), st.mes2.toInt());
    // The filter again uses the Y alias, so only changes of the file's own entity or fund are
    // added.
    sql += filtroY;
    sql += QStringLiteral(") AS ORCADA_ATUAL, "
                          " CAST(SUM(A.VAREC) AS NUMERIC(18,2)) AS REALIZA_BIM, "
                          "(SELECT CAST(SUM(Z.VAREC) AS NUMERIC(18,2)) "
                          "FROM RECEIT Z "
                          "INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA ");
    sql.bind(QStringLiteral("WHERE Z.DTLAN <= ? "), st.fimBimestre());
    sql += filtroY;
    sql += QStringLiteral("AND Y.cod_tce = B.COD_TCE "
                          "AND Y.FONCODIGO IS NOT DISTINCT FROM B.FONCODIGO) AS REALIZ_EXERC "
                          "FROM (SELECT E.FICHA, SUM(E.VAREC) AS VAREC FROM RECEIT E "
                          "WHERE EXTRACT(MONTH FROM E.DTLAN) IN ");
    sql += mesesDoBimestre(st);
    sql += QStringLiteral("GROUP BY E.FICHA) A "
                          "INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
                          "WHERE B.CODRE LIKE '97%' ");
    sql += filtro;
    sql += QStringLiteral("AND B.cod_tce IS NOT NULL "
                          "GROUP BY B.COD_TCE, B.foncodigo ");
    return sql;
}

// The sources of both parts, each once: a source used by ordinary revenue
// and by a deduction is still one record.
SqlText sourceQuery(const RunState &st, DeductionScheme scheme)
{
    const SqlText filtro = st.filtro();
    const bool is95 = scheme == DeductionScheme::Table95;
    // UNION, not UNION ALL, removes the duplicates. The query has no ORDER BY, so the source
    // records come in the database's order.
    SqlText sql(QStringLiteral(
        "SELECT distinct B.foncodigo AS FONTERECURSO, (SELECT Z.foncodigodesc FROM FONCODIGO Z "
        "WHERE Z.foncodigo = B.foncodigo) AS FONCODIGODESCR   FROM RECEITA_NIVEL ("));
    sql += faixaDatas(st);
    sql += QStringLiteral(") A "
                          "  INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
                          "  INNER JOIN RECTAB C ON C.CODRE = B.CODRE "
                          "  WHERE (B.EXTRA = 'N') ");
    sql += filtro;
    sql += is95 ? QStringLiteral("  AND SUBSTRING(B.CODRE FROM 1 FOR 2) <> 95 ")
                : QStringLiteral("  AND SUBSTRING(B.CODRE FROM 1 FOR 2) <> 97 ");
    sql += QStringLiteral("  UNION "
                          "  SELECT distinct B.foncodigo AS FONTERECURSO, "
                          "  (SELECT Z.foncodigodesc FROM FONCODIGO Z WHERE Z.foncodigo = "
                          "B.foncodigo) AS FONCODIGODESCR "
                          "  FROM RECEIT A ");
    // In the deduction part, only entries dated in the bimester's months bring a source in. A
    // deduction source with no such entries appears only if ordinary revenue also uses it.
    if (is95)
        sql += QStringLiteral("  INNER JOIN RECDIS B ON B.FICHA = A.fichadeduz "
                              "  LEFT JOIN RECORC_DEDUCOES C ON C.codre = B.codre "
                              "WHERE EXTRACT(MONTH FROM A.DTLAN) IN ");
    else
        sql += QStringLiteral("  INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
                              "  WHERE B.CODRE LIKE '97%' AND EXTRACT(MONTH FROM A.DTLAN) IN ");
    sql += mesesDoBimestre(st);
    sql += filtro;
    return sql;
}

// All rows are read before anything is written, because the frame needs the count up front. The
// unquoted foncodigo reaches the cursor as FONCODIGO.
QList<RevenueRow> readRevenue(fb::Database &db, const SqlText &sql)
{
    QList<RevenueRow> rows;
    fb::Cursor c = sql.open(db);
    while (c.next()) {
        RevenueRow r;
        r.receita = c.asString(QStringLiteral("RECEITA"));
        r.foncodigo = c.asString(QStringLiteral("FONCODIGO"));
        r.prevInicial = c.asCents(QStringLiteral("PREV_INICIAL"));
        r.prevAtual = c.asCents(QStringLiteral("PREV_ATUAL"));
        r.realizBim = c.asCents(QStringLiteral("REALIZ_BIM"));
        r.realizExerc = c.asCents(QStringLiteral("REALIZ_EXERC"));
        rows << r;
    }
    return rows;
}

void validate(CourtFileFrame &file, DataPacket &codes, const RevenueRow &r)
{
    const QString reg = QStringLiteral("1");
    const QString r9 = QStringLiteral("CODIGO DA RECEITA TCE: ") + r.receita;
    if (r.receita.trimmed().isEmpty())
        file.log(reg, kTabelaClassificacao, QStringLiteral("RECEITA TCE"), 1);
    // locate also moves the code table to the matching row, so the mov field read next belongs to
    // this code. Kind 7 means the code was not found; kind 5 is the found-but-mov-"0" case.
    if (!codes.locate(QStringLiteral("codre"), r.receita))
        file.log(reg, kTabelaClassificacao, QStringLiteral("CODIGO DA RECEITA: ") + r.receita, 7);
    else if (codes.field(QStringLiteral("mov")).asString() == QLatin1String("0"))
        file.log(reg, kTabelaClassificacao, r9, 5);
    // Deductions are stored as negative amounts, so their year lies at or
    // below their bimester; every other revenue's lies at or above it.
    const bool deducao = r.receita.startsWith(QLatin1Char('9'));
    // Example: a deduction with -300 in the bimester and -1000 in the year passes. With -200 in
    // the year, -200 > -300, so kind 6 is logged.
    if ((deducao && r.realizExerc > r.realizBim) || (!deducao && r.realizBim > r.realizExerc))
        file.log(reg, kTabelaClassificacao, r9, 6);
    if (r.foncodigo.trimmed().isEmpty())
        file.log(reg, QStringLiteral("RECEITA"), QStringLiteral("FONTE DE RECURSO DA RECEITA: ") + r.receita,
                 1);
}

} // namespace

DeductionScheme esquemaDeducao(fb::Database &conexao)
{
    fb::Cursor c = conexao.query(QStringLiteral(
        "select distinct SUBSTRING(A.codre_ref FROM 1 FOR 2) AS \"REC\" from recorc_deducoes a "
        "order by codre"));
    // Only the first row is read, and rows are ordered by codre, so a table mixing prefixes is
    // decided by that first row alone.
    if (c.next() && c.asString(QStringLiteral("REC")) == QLatin1String("95"))
        return DeductionScheme::Table95;
    return DeductionScheme::Lines97;
}

void TXTRECBBAAS(GeneratorContext &ctx)
{
    RunState &st = ctx.state;
    CourtFileFrame file(ctx, {kRECBBAAS, QStringLiteral("RECEITA")});

    const DeductionScheme scheme = esquemaDeducao(ctx.Conexao);
    const QList<RevenueRow> revenue = readRevenue(
        ctx.Conexao, scheme == DeductionScheme::Table95 ? revenueQuery95(st) : revenueQuery97(st));
    // The count covers revenue rows only. The source records are neither counted nor stepped; step
    // is called once per revenue row in the loop below.
    file.expectRecords(int(revenue.size()));
    file.header();

    {
        // The block ends the source cursor's lifetime before the revenue records are written.
        fb::Cursor c = sourceQuery(st, scheme).open(ctx.Conexao);
        while (c.next())
            file.record(QStringLiteral("1") + TamString(c.asString(QStringLiteral("FONTERECURSO")), 3)
                        + TamString(c.asString(QStringLiteral("FONCODIGODESCR")), 255) + Vazio(11));
    }

    for (const RevenueRow &r : revenue) {
        // validate runs before the record is written and never stops it, so a row with findings is
        // still written as read.
        validate(file, ctx.QrAux1, r);
        file.record(QStringLiteral("2 ") + TamString(r.receita, 9) + moneyField(r.prevInicial)
                    + moneyField(r.prevAtual) + moneyField(r.realizBim) + moneyField(r.realizExerc)
                    + TamString(r.foncodigo, 3) + Vazio(80));
        file.step();
    }

    file.close();
}

} // namespace tcern
