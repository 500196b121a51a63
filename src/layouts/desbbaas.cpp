/*
 * Writes the DESBBAAS expense file. Every classification combination is read into a list first, so
 * the frame knows the record count before the header. The programme (1), project/activity (2) and
 * unit (3) records then go out straight from their cursors, and each combination becomes one
 * type-4 record. CombinationAmounts supplies each record's amounts and its carried-over
 * unliquidated total: in the Grouped way it sums all combinations in two queries when built,
 * otherwise it prepares two parameterised statements. Both ways key on the seven texts of
 * Combination::keys(), in that order, and a blank classification is logged while its record is
 * still written.
 */
#include "layouts/desbbaas.h"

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

// One record of the file: category, source, unit, function, subfunction,
// programme and project/activity, as the combination query read them.
struct Combination {
    // Each field holds the text the cursor gave for its column. Blank ones are logged in
    // gerarDESBBAAS but kept, so they still take part in the amount lookup and in the record.
    QString catec;
    QString fonte;
    QString codlo;
    QString funcao;
    QString subfuncao;
    QString programa;
    QString projativ;

    // This order must match the enum in preparePerRecord and the first seven columns of both
    // grouped queries; otherwise a combination is looked up under a different key than the one its
    // amounts were stored or bound with.
    QStringList keys() const { return {catec, fonte, codlo, funcao, subfuncao, programa, projativ}; }
};

// The budget's combinations (lines outside the budget excluded) and those
// of the commitments carried over from earlier years, classified by their
// "_ANT" columns. Sorted on every column so that equal categories keep one
// order from run to run.
SqlText combinationQuery(const SqlText &filtro)
{
    SqlText sql(QStringLiteral(
        "SELECT  CAST(SUBSTRING(COALESCE(B.CATEC,'0.0.00.00') FROM 1 FOR 9) AS VARCHAR(9)) AS CATEC, "
        "B.foncodigo AS FONTERECURSO, B.codlo, B.funcao, B.subfuncao, B.programa, B.projativ "
        "FROM DESDIS B WHERE B.EXTRA = 'N' "));
    // The filter goes into each half on its own, because UNION carries no condition across halves.
    // Both halves alias DESDIS as B, so the bare filter fits both.
    sql += filtro;
    sql += QStringLiteral(
        "UNION "
        "SELECT "
        "CAST(COALESCE(SUBSTRING(A.CATEC_ANT FROM 1 FOR 9),'0.0.00.00') AS VARCHAR(9)) AS CATEC, "
        "coalesce(a.FRC,B.foncodigo) AS FONTERECURSO, "
        "A.codlo_ant AS CODLO, "
        "CAST(SUBSTRING(A.cfpro_ant FROM 1 FOR 2) AS VARCHAR(2)) AS FUNCAO, "
        "CAST(SUBSTRING(A.cfpro_ant FROM 4 FOR 3) AS VARCHAR(3)) AS subfuncao, "
        "CAST(SUBSTRING(A.cfpro_ant FROM 8 FOR 4) AS VARCHAR(4)) AS PROGRAMA, "
        "CAST(SUBSTRING(A.cfpro_ant FROM 13 FOR 4) AS VARCHAR(4)) AS PROJATIV "
        "FROM DESPES A "
        "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
        "WHERE SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211' "
        "AND B.EXTRA = 'S' ");
    sql += filtro;
    // UNION drops duplicate rows, so a combination found in both halves is written once.
    sql += QStringLiteral("ORDER BY 1, 2, 3, 4, 5, 6, 7");
    return sql;
}

// Programme numbers and names for the type-1 records, from budget lines and from the lines of
// carried-over commitments. The inner join means that a programme missing from tabprograma gets no
// record.
SqlText programmeQuery(const SqlText &filtro)
{
    SqlText sql(QStringLiteral(
        "SELECT distinct     B.programa, tabprograma.nome FROM DESDIS B     inner join tabprograma on "
        "tabprograma.programa = B.programa     WHERE B.EXTRA = 'N' "));
    sql += filtro;
    sql += QStringLiteral("UNION "
                          "SELECT distinct "
                          "    B.programa, tabprograma.nome FROM DESPES A "
                          "    INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                          "    inner join tabprograma on tabprograma.programa = B.programa "
                          "    WHERE SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211' "
                          "    AND B.EXTRA = 'S' ");
    sql += filtro;
    sql += QStringLiteral("    ORDER BY 1, 2 ");
    return sql;
}

// Project/activity, name and programme for the type-2 records. For carried-over commitments the
// project is cfpro_ant characters 13–16, falling back to the line's PROJATIV, and the same
// expression picks the name. The programme is characters 8–11, with no fallback. Rows are sorted
// by project, then programme, then name.
SqlText projectQuery(const SqlText &filtro)
{
    SqlText sql(QStringLiteral(
        "SELECT distinct     B.Projativ, c.nome, B.PROGRAMA FROM DESDIS B     inner join TabProjAtiv c "
        "on c.projativ = B.projativ     WHERE B.EXTRA = 'N' "));
    sql += filtro;
    sql += QStringLiteral(
        "UNION "
        "SELECT distinct "
        "    COALESCE(CAST(SUBSTRING(A.cfpro_ant FROM 13 FOR 4) AS VARCHAR(4)), B.PROJATIV), "
        "    c.nome, CAST(SUBSTRING(A.cfpro_ant FROM 8 FOR 4) AS VARCHAR(4)) AS PROGRAMA "
        " FROM DESPES A "
        "    INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
        "    inner join TabProjativ c on c.Projativ = COALESCE(CAST(SUBSTRING(A.cfpro_ant FROM 13 FOR 4) "
        "AS VARCHAR(4)), B.PROJATIV) "
        "    WHERE SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211' "
        "    AND B.EXTRA = 'S' ");
    sql += filtro;
    sql += QStringLiteral("    ORDER BY 1, 3, 2 ");
    return sql;
}

// Units for the type-3 records. For budget lines the unit is poder, orgao and unidade
// concatenated. For carried-over commitments it is codlo_ant, matched against the same
// concatenation in tabunidade, so both halves give codes of one shape.
SqlText unitQuery(const SqlText &filtro)
{
    SqlText sql(QStringLiteral(
        "SELECT distinct B.poder||B.orgao||B.unidade as Unidade, c.nome FROM DESDIS B inner join "
        "tabunidade c on c.poder = b.poder and c.orgao = b.orgao and c.unidade = B.unidade WHERE "
        "B.EXTRA = 'N' "));
    sql += filtro;
    sql += QStringLiteral(" "
                          "UNION "
                          " "
                          "SELECT distinct a.codlo_ant as Unidade, c.nome "
                          "FROM DESPES A "
                          "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                          "inner join tabunidade c on c.poder||c.orgao||c.unidade = a.codlo_ant "
                          "WHERE "
                          "SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211' "
                          "AND B.EXTRA = 'S' ");
    sql += filtro;
    sql += QStringLiteral("ORDER BY 1, 2 ");
    return sql;
}

// A line whose category is null takes part as 0.0.00.00, the category the
// combination query gives it, so its amounts reach its record; the same
// holds for a carried-over commitment without its old category.
const QString kCategoriaLinha = QStringLiteral("SUBSTRING(COALESCE(A.CATEC,'0.0.00.00') FROM 1 FOR 9)");
const QString kCategoriaAnterior =
    QStringLiteral("COALESCE(SUBSTRING(%1.CATEC_ANT FROM 1 FOR 9),'0.0.00.00')");

// The carried-over commitment's classification, its account's where the
// commitment has none.
const QString kClassificacaoAnterior =
    QStringLiteral("COALESCE(Z.FRC, H.foncodigo), "
                   "COALESCE(Z.codlo_ant, H.CODLO), "
                   "COALESCE(CAST(SUBSTRING(Z.cfpro_ant FROM 1 FOR 2) AS VARCHAR(2)), H.FUNCAO), "
                   "COALESCE(CAST(SUBSTRING(Z.cfpro_ant FROM 4 FOR 3) AS VARCHAR(3)), H.SUBFUNCAO), "
                   "COALESCE(CAST(SUBSTRING(Z.cfpro_ant FROM 8 FOR 4) AS VARCHAR(4)), H.PROGRAMA), "
                   "COALESCE(CAST(SUBSTRING(Z.cfpro_ant FROM 13 FOR 4) AS VARCHAR(4)), H.PROJATIV)");

// The amounts of every combination, read by one of the two ways.
class CombinationAmounts : public expense::KeyedAmounts {
public:
    // Chooses the way once. For Grouped, every amount is read here; for any other value, only the
    // two statements are prepared.
    CombinationAmounts(fb::Database &db, const RunState &st, AmountQueries how) : KeyedAmounts(how)
    {
        const SqlText filtro = st.filtro();
        if (how == AmountQueries::Grouped)
            readGrouped(db, st, filtro);
        else
            preparePerRecord(db, st, filtro);
    }

private:
    // First sums DESPESA_NIVEL over the run's date range (faixaDatas) per seven-column key into
    // amounts_. Then it sums the VADEM of the carried-over commitments that kNaoLiquidadoAntes
    // selects into unprocessed_. A row is stored only when chaveDe builds its key from the first
    // seven columns; the amounts start at column 7.
    void readGrouped(fb::Database &db, const RunState &st, const SqlText &filtro)
    {
        SqlText sql(QStringLiteral("SELECT ") + kCategoriaLinha
                    + QStringLiteral(", B.foncodigo, B.CODLO, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, "
                                     "B.PROJATIV, ")
                    + QLatin1String(expense::kSomasDespesaNivel) + QStringLiteral("FROM DESPESA_NIVEL("));
        sql += faixaDatas(st);
        sql += QStringLiteral(" ) A INNER JOIN DESDIS B ON B.FICHA = A.FICHA AND B.EXTRA = 'N' ");
        sql += filtro;
        sql += QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7");
        fb::Cursor c = sql.open(db);
        QString key;
        while (c.next())
            if (expense::chaveDe(c, 7, key))
                amounts_[key] += expense::somasDe(c, 7);

        // The key columns come from kCategoriaAnterior and kClassificacaoAnterior, the same
        // expressions the per-record statement compares, so both ways put a commitment under one
        // key. Column 7 is the sum, read as cents.
        SqlText rp(QStringLiteral("SELECT ") + kCategoriaAnterior.arg(QStringLiteral("Z"))
                   + QStringLiteral(", ") + kClassificacaoAnterior
                   + QStringLiteral(", CAST(SUM(Z.VADEM) AS NUMERIC(18,2)) FROM DESPES Z "
                                    "INNER JOIN DESDIS H ON H.FICHA = Z.FICHA WHERE ")
                   + QLatin1String(expense::kNaoLiquidadoAntes)
                   + QStringLiteral("AND SUBSTRING(H.BALCO FROM 1 FOR 4) = '3211' "));
        // DESDIS is aliased H here, so the filter, which is used bare where DESDIS is B, is
        // rebased to H.
        rp += filtro.withAlias(QStringLiteral("H"));
        rp += QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7");
        fb::Cursor r = rp.open(db);
        while (r.next())
            if (expense::chaveDe(r, 7, key))
                unprocessed_[key] += r.asCents(7);
    }

    // Builds amountsQuery_ and unprocessedQuery_ with one '?' per key condition, each tied to its
    // key position through the enum, and prepares both once.
    void preparePerRecord(fb::Database &db, const RunState &st, const SqlText &filtro)
    {
        enum { Catec, Fonte, Codlo, Funcao, Subfuncao, Programa, Projativ };

        KeyedStatement &sql = amountsQuery_;
        sql += QStringLiteral(
            "SELECT CAST(SUM(A.DOTAC) AS numeric(18,2)) AS DOT_INICIAL, CAST(SUM(A.DOTAC) + "
            "SUM(A.ALTDO)  AS numeric(18,2)) AS DOT_ATUAL, CAST(SUM(A.EMPMES) AS numeric(18,2)) AS "
            "EMP_BIM, CAST(SUM(A.EMPATUAL) AS numeric(18,2)) AS EMP_EXERC, CAST(SUM(A.LIQMES) AS "
            "numeric(18,2)) AS LIQ_BIM, CAST(SUM(A.LIQATUAL) AS numeric(18,2)) AS LIQ_EXERC FROM "
            "DESPESA_NIVEL(");
        sql += faixaDatas(st);
        sql += QStringLiteral(" ) A INNER JOIN DESDIS B ON B.FICHA = A.FICHA AND B.EXTRA = 'N' ");
        sql += filtro;
        sql.key(QStringLiteral("AND ") + kCategoriaLinha + QStringLiteral(" = ? "), Catec);
        sql.key(QStringLiteral("AND B.foncodigo = ? "), Fonte);
        sql.key(QStringLiteral("AND B.CODLO = ? "), Codlo);
        sql.key(QStringLiteral("AND B.FUNCAO = ? "), Funcao);
        sql.key(QStringLiteral("AND B.SUBFUNCAO = ? "), Subfuncao);
        sql.key(QStringLiteral("AND B.PROGRAMA = ? "), Programa);
        sql.key(QStringLiteral("AND B.PROJATIV = ? "), Projativ);
        sql.prepare(db);

        // The category key is bound twice: inside the NOT IN subquery against the DES row, and in
        // the outer query against Z.
        KeyedStatement &rp = unprocessedQuery_;
        rp += QStringLiteral(
            "SELECT CAST(COALESCE(SUM(Z.VADEM),0) AS NUMERIC(18,2)) as rpnproc FROM DESPES Z INNER "
            "JOIN DESDIS H ON H.FICHA = Z.FICHA WHERE Z.PKEMP NOT IN (SELECT VIEWLIQ.PKEMP FROM "
            "VIEWLIQ                       INNER JOIN DESPES DES ON DES.PKEMP = VIEWLIQ.PKEMP           "
            "            INNER JOIN DESDIS G ON G.FICHA = DES.FICHA                       WHERE ");
        // The subquery gathers commitments of this category on '3211' lines that have a VIEWLIQ
        // row dated in a year below CADCLI.MEXER; those commitments are left out of the sum.
        rp.key(kCategoriaAnterior.arg(QStringLiteral("DES")) + QStringLiteral(" = ? "), Catec);
        rp += filtro.withAlias(QStringLiteral("G"));
        rp += QStringLiteral(
            "                      AND SUBSTRING(G.BALCO FROM 1 FOR 4) = '3211' "
            "                      AND EXTRACT(YEAR FROM VIEWLIQ.DATAE) < (SELECT CADCLI.MEXER FROM "
            "CADCLI)) "
            "AND SUBSTRING(H.BALCO FROM 1 FOR 4) = '3211' ");
        // Outside the subquery, each key is compared with the same COALESCE expression that
        // kClassificacaoAnterior uses. A commitment without an old classification therefore counts
        // under its line's values, as in the grouped way.
        rp.key(QStringLiteral("AND ") + kCategoriaAnterior.arg(QStringLiteral("Z")) + QStringLiteral(" = ? "),
               Catec);
        rp += filtro.withAlias(QStringLiteral("H"));
        rp.key(QStringLiteral("AND COALESCE(Z.FRC, H.foncodigo) = ? "), Fonte);
        rp.key(QStringLiteral("AND COALESCE(Z.codlo_ant, H.CODLO) = ? "), Codlo);
        rp.key(QStringLiteral("AND COALESCE(CAST(SUBSTRING(Z.cfpro_ant FROM 1 FOR 2) "
                              "AS VARCHAR(2)), H.FUNCAO) = ? "),
               Funcao);
        rp.key(QStringLiteral("AND COALESCE(CAST(SUBSTRING(Z.cfpro_ant FROM 4 FOR 3) "
                              "AS VARCHAR(3)), H.SUBFUNCAO) = ? "),
               Subfuncao);
        rp.key(QStringLiteral("AND COALESCE(CAST(SUBSTRING(Z.cfpro_ant FROM 8 FOR 4) "
                              "AS VARCHAR(4)), H.PROGRAMA) = ? "),
               Programa);
        rp.key(QStringLiteral("AND COALESCE(CAST(SUBSTRING(Z.cfpro_ant FROM 13 FOR 4) "
                              "AS VARCHAR(4)), H.PROJATIV) = ? "),
               Projativ);
        rp.prepare(db);
    }
};

// True for empty text and for text made only of blanks, such as a field padded to width with
// nothing in it.
bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

} // namespace

// Entry point for the file; it passes the Grouped way.
void TXTDESBBAAS(GeneratorContext &ctx)
{
    gerarDESBBAAS(ctx, AmountQueries::Grouped);
}

void gerarDESBBAAS(GeneratorContext &ctx, AmountQueries how)
{
    RunState &st = ctx.state;
    CourtFileFrame file(ctx, {kDESBBAAS, QStringLiteral("DESPESA")});

    const SqlText filtro = st.filtro();
    QList<Combination> combinations;
    {
        // The combinations are read to the end before the header, because expectRecords needs
        // their count. The block ends this cursor before the next query opens.
        fb::Cursor c = combinationQuery(filtro).open(ctx.Conexao);
        while (c.next())
            combinations.append({c.asString(0), c.asString(1), c.asString(2), c.asString(3), c.asString(4),
                                 c.asString(5), c.asString(6)});
    }
    // The count covers only the type-4 records, matching the single step() per combination below;
    // the type 1–3 records are not part of it.
    file.expectRecords(int(combinations.size()));
    file.header();

    {
        fb::Cursor c = programmeQuery(filtro).open(ctx.Conexao);
        while (c.next())
            file.record(QStringLiteral("1") + TamString(c.asString(0), 10) + TamString(c.asString(1), 255)
                        + Vazio(5));
    }
    {
        // Record 2 puts the programme (column 2) before the project (column 0), the reverse of the
        // query's column order.
        fb::Cursor c = projectQuery(filtro).open(ctx.Conexao);
        while (c.next())
            file.record(QStringLiteral("2") + TamString(c.asString(2), 10) + TamString(c.asString(0), 10)
                        + TamString(c.asString(1), 255) + Vazio(5));
    }
    {
        fb::Cursor c = unitQuery(filtro).open(ctx.Conexao);
        while (c.next())
            file.record(QStringLiteral("3") + TamString(c.asString(0), 10) + TamString(c.asString(1), 255)
                        + Vazio(5));
    }

    // Built after the type 1–3 records, so in the Grouped way its two summing queries run only at
    // this point.
    CombinationAmounts source(ctx.Conexao, st, how);
    const QString empenhoFicha = QStringLiteral("EMPENHO/FICHA");
    // Every blank classification is logged with register "1" and error 1, whatever table and field
    // text is passed.
    const auto logBlank = [&file](const QString &tabela, const QString &campo) {
        file.log(QStringLiteral("1"), tabela, campo, 1);
    };
    for (const Combination &c : std::as_const(combinations)) {
        const QString categoria = QString(c.catec).remove(QLatin1Char('.'));
        const Amounts amounts = source.amounts(c.keys());
        if (blank(categoria))
            logBlank(QStringLiteral("DESPESA_NIVEL"), QStringLiteral("CODIGO DA DESPESA"));
        const Cents rpnproc = source.rpnproc(c.keys());

        if (blank(c.fonte))
            logBlank(empenhoFicha, QStringLiteral("EMPENHO/FICHA - FONTE DE RECURSO NÃO INFORMADA"));
        if (blank(c.programa))
            logBlank(empenhoFicha, QStringLiteral("EMPENHO/FICHA - PROGRAMA NÃO INFORMADO"));
        if (blank(c.projativ))
            logBlank(empenhoFicha, QStringLiteral("EMPENHO/FICHA - PROJETO/ATIVIDADE NÃO INFORMADO"));
        if (blank(c.funcao))
            logBlank(empenhoFicha, QStringLiteral("EMPENHO/FICHA - FUNCÃO NÃO INFORMADO"));
        if (blank(c.subfuncao))
            logBlank(empenhoFicha, QStringLiteral("EMPENHO/FICHA - SUBFUNCAO NÃO INFORMADO"));

        // Layout: '4 ', category, blank, source 3, unit 10, function and subfunction together in 5
        // (e.g. '04' + '122' = '04122'), programme 10, project 10, the amounts' fields, the
        // unliquidated carried-over total, and 45 blanks.
        file.record(QStringLiteral("4 ") + categoria + QLatin1Char(' ') + TamString(c.fonte, 3)
                    + TamString(c.codlo, 10) + TamString(c.funcao + c.subfuncao, 5)
                    + TamString(c.programa, 10) + TamString(c.projativ, 10) + amounts.fields()
                    + moneyField(rpnproc) + Vazio(45));
        // One step per combination, matching the count given to expectRecords.
        file.step();
    }

    file.close();
}

} // namespace tcern
