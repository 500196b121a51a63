/*
 * Fills SIAI Annex 03 from the accounting database. For each field code of the SIAI catalogue, one
 * query sums the month's revenues (RECEIT) and another sums the forecast: RECDIS totals plus the
 * month's RECALP changes. The conditions table maps each field code to the account-code filters
 * those queries end with. Code 2 is built by its own functions, and code 3 is written as code 1
 * minus code 2. ImportarAnexo03 fills the first month, the second month and the forecast month in
 * one SIAI session, writes each back keyed by CAMPO and ANOMES and commits, then offers
 * ExportarRCLAnterior, which writes the previous year's twelve months from a local file.
 */
#include "siai/anexo03.h"

#include "base/user_port.h"
#include "config/local_path.h"
#include "config/paths.h"
#include "courtfile/run_state.h"
#include "firebird/firebird.h"
#include "packets/data_packet.h"
#include "siai/siai_context.h"
#include "siai/siai_import.h"

#include <QHash>

namespace tcern {

namespace {

const QString kTabela = QStringLiteral("tabanexo03movimento");
// Ordered by CAMPO so the loops meet codes 1 and 2 before 3; codes of sphere E are left out.
const QString kCatalogo =
    QStringLiteral("select * from tabanexo03campos WHERE ESFERA <> 'E' ORDER BY CAMPO ASC");

// The conditions of one field code: under alias B for the value query
// (`cond`, and `cond2` in the second month's), under alias E for the
// forecast changes (`condE`) and the WHERE of the forecast's accounts
// (`condB`). `negated` codes sum with the sign turned.
struct Conditions {
    QString cond;
    QString cond2;
    QString condE;
    QString condB;
    // negatedValue picks kValorNegado, negatedForecast picks kPrevisaoNegada; both turn every
    // sum's sign.
    bool negatedValue = false;
    bool negatedForecast = false;
};

Conditions prefix(const char *p)
{
    // The pattern goes into all four texts as is: "11%" gives cond "AND B.CODRE LIKE '11%' " and
    // condB "WHERE B.CODRE LIKE '11%' ".
    const QString text = QLatin1String(p);
    Conditions c;
    c.cond = QStringLiteral("AND B.CODRE LIKE '") + text + QStringLiteral("' ");
    c.cond2 = c.cond;
    c.condE = QStringLiteral("AND E.CODRE LIKE '") + text + QStringLiteral("' ");
    c.condB = QStringLiteral("WHERE B.CODRE LIKE '") + text + QStringLiteral("' ");
    return c;
}

QString joined(std::initializer_list<const char *> fragments)
{
    // No separator is added, so each fragment carries its own spaces.
    QString out;
    for (const char *f : fragments)
        out += QLatin1String(f);
    return out;
}

const QHash<QString, Conditions> &conditions()
{
    // Built once, on the first call, and shared by every later query.
    static const QHash<QString, Conditions> table = [] {
        QHash<QString, Conditions> t;
        const std::pair<const char *, const char *> prefixes[] = {
            {"1", "1%"},
            {"11", "11%"},
            {"116", "1112.02%"},
            {"117", "1112.08%"},
            {"118", "1113.05%"},
            {"119", "1112.04%"},
            {"12", "12%"},
            {"13", "13%"},
            {"14", "14%"},
            {"15", "15%"},
            {"16", "16%"},
            {"17", "17%"},
            {"1706", "1721.01.02%"},
            {"1707", "1722.01.01%"},
            {"1708", "1722.01.02%"},
            {"1709", "1722.01.05%"},
            {"1710", "1721.36%"},
            {"1711", "1722.01.04%"},
            {"1712", "1724%"},
        };
        for (const auto &[code, p] : prefixes)
            t.insert(QLatin1String(code), prefix(p));

        Conditions c1191;
        // Codes under 11 other than the four prefixes that have fields 116 to 119, compared on
        // their first seven characters.
        c1191.cond = joined({"AND B.CODRE LIKE '11%' ", "AND SUBSTRING(B.CODRE FROM 1 FOR 7) NOT IN "
                                                        "('1112.02','1112.08','1113.05', '1112.04') "});
        c1191.cond2 = c1191.cond;
        c1191.condE = joined({"AND e.CODRE LIKE '11%' ", "AND SUBSTRING(e.CODRE FROM 1 FOR 7) NOT IN "
                                                         "('1112.02','1112.08','1113.05', '1112.04')  "});
        c1191.condB = joined({"WHERE B.CODRE LIKE '11%' ", "AND SUBSTRING(B.CODRE FROM 1 FOR 7) NOT IN "
                                                           "('1112.02','1112.08','1113.05', '1112.04')  "});
        t.insert(QStringLiteral("1191"), c1191);

        // Transfers other than those with a field of their own.
        const char *const others[] = {"1724%",       "1722.01.04%", "1721.36%",   "1722.01.05%",
                                      "1722.01.02%", "1722.01.01%", "1721.01.02%"};
        Conditions c1713;
        // Codes under 17 that fall under none of the prefixes in `others`, which are fields 1706
        // to 1712.
        c1713.cond = QStringLiteral("AND B.CODRE LIKE '17%' ");
        c1713.condE = QStringLiteral("AND E.CODRE LIKE '17%' ");
        c1713.condB = QStringLiteral("WHERE B.CODRE LIKE '17%' ");
        for (const char *p : others) {
            c1713.cond += QStringLiteral("AND B.CODRE NOT LIKE '") + QLatin1String(p) + QStringLiteral("' ");
            c1713.condE += QStringLiteral("AND E.CODRE NOT LIKE '") + QLatin1String(p) + QStringLiteral("' ");
            c1713.condB += QStringLiteral("AND B.CODRE NOT LIKE '") + QLatin1String(p) + QStringLiteral("' ");
        }
        // Copied after the loop so the second month gets the same exclusions.
        c1713.cond2 = c1713.cond;
        t.insert(QStringLiteral("1713"), c1713);

        Conditions c18;
        // Field 18 sums the codes under 19.
        c18.cond = QStringLiteral("AND (B.CODRE LIKE '19%')");
        c18.cond2 = c18.cond;
        c18.condE = QStringLiteral("AND E.CODRE LIKE '19%' ");
        c18.condB = QStringLiteral("WHERE B.CODRE LIKE '19%' ");
        t.insert(QStringLiteral("18"), c18);

        // Four alternatives joined by OR under the given alias; the callers wrap them in
        // parentheses.
        auto rpps = [](const char *a) {
            const QString x = QLatin1String(a);
            return QStringLiteral("(") + x + QStringLiteral(".CODRE LIKE '1210.29.07%') OR ")
                   + QStringLiteral("(") + x + QStringLiteral(".CODRE LIKE '1210.29.09') OR ")
                   + QStringLiteral("(") + x + QStringLiteral(".CODRE LIKE '1210.29.11%') OR ")
                   + QStringLiteral("(") + x + QStringLiteral(".CODRE LIKE '12%' AND ") + x
                   + QStringLiteral(".TIPO = 'CS') ");
        };
        Conditions c22;
        c22.cond = QStringLiteral("AND ( ") + rpps("B") + QStringLiteral(") ");
        c22.cond2 = c22.cond;
        c22.condE = QStringLiteral("AND  ( ") + rpps("E") + QStringLiteral(") ");
        c22.condB = QStringLiteral("WHERE  ( ") + rpps("B") + QStringLiteral(") ");
        t.insert(QStringLiteral("22"), c22);

        Conditions c24;
        c24.cond = joined(
            {"AND ( ", "(B.CODRE LIKE '1922.10%') ", "OR (B.CODRE LIKE '12%' AND B.TIPO='CF') ", ") "});
        // The same filter as cond apart from one space.
        c24.cond2 = joined(
            {"AND ( ", "(B.CODRE LIKE '1922.10%') ", " OR (B.CODRE LIKE '12%' AND B.TIPO='CF') ", ") "});
        c24.condE = joined(
            {"AND ( ", "(E.CODRE LIKE '1922.10%') ", " OR (E.CODRE LIKE '12%' AND E.TIPO='CF') ", ") "});
        c24.condB = joined(
            {"WHERE ( ", "(B.CODRE LIKE '1922.10%') ", " OR (B.CODRE LIKE '12%' AND B.TIPO='CF') ", ") "});
        t.insert(QStringLiteral("24"), c24);

        Conditions c25;
        c25.cond = joined({"AND ( ", "(B.CODRE LIKE '97%') OR ", "(B.CODRE LIKE '95%') ", ") "});
        c25.cond2 = c25.cond;
        c25.condE = joined({"AND ( ", "(E.CODRE LIKE '97%') OR ", "(E.CODRE LIKE '95%') ", ") "});
        c25.condB = joined({"WHERE ( ", "(B.CODRE LIKE '97%') OR ", "(B.CODRE LIKE '95%') ", ") "});
        // Both the value and the forecast of field 25 are summed with the sign turned.
        c25.negatedValue = true;
        c25.negatedForecast = true;
        t.insert(QStringLiteral("25"), c25);

        Conditions c26;
        c26.cond = QStringLiteral("AND B.CODRE LIKE '-1%' ");
        c26.cond2 = c26.cond;
        c26.condE = joined({"AND ( ", "(E.CODRE LIKE '-1') OR ", "(E.CODRE LIKE '-1') ", ") "});
        c26.condB = joined({"WHERE ( ", "(B.CODRE LIKE '-1') OR ", "(B.CODRE LIKE '-1') ", ") "});
        // Only the forecast is negated; the value query keeps its sign.
        c26.negatedForecast = true;
        t.insert(QStringLiteral("26"), c26);
        return t;
    }();
    return table;
}

// Ends inside "IN (", so the month, the closing parenthesis, the filter and the field's cond are
// appended after it.
const QString kValor = QStringLiteral(
    "SELECT COALESCE(SUM(A.VAREC),0) AS VALOR FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = "
    "A.FICHA INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA WHERE EXTRACT(MONTH FROM A.DTLAN) "
    "IN (");
const QString kValorNegado = QStringLiteral(
    "SELECT COALESCE(SUM(A.VAREC),0) * -1 AS VALOR FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA "
    "= A.FICHA INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA WHERE EXTRACT(MONTH FROM A.DTLAN) "
    "IN (");
// Ends after the month "=" of the RECALP subquery. consultaPrevisaoAnexo03 then adds condE and the
// filter under E, closes the subquery as SALDO, and appends the outer FROM RECDIS B with condB.
const QString kPrevisao = QStringLiteral(
    "SELECT COALESCE(SUM(B.TOTOR),0) + (SELECT COALESCE(SUM(D.VALOR),0) FROM RECALP D INNER JOIN "
    "RECDIS E ON E.FICHA = D.FICHA INNER JOIN TABEMPRESA F ON F.EMPRESA = E.EMPRESA WHERE "
    "EXTRACT(MONTH FROM D.DTLAN) = ");
// Both the totals and the changes carry the sign turned, so the whole balance is negated.
const QString kPrevisaoNegada = QStringLiteral(
    "SELECT (COALESCE(SUM(B.TOTOR),0) * -1) + (SELECT COALESCE(SUM(D.VALOR),0) * -1 FROM RECALP D "
    "INNER JOIN RECDIS E ON E.FICHA = D.FICHA INNER JOIN TABEMPRESA F ON F.EMPRESA = E.EMPRESA "
    "WHERE EXTRACT(MONTH FROM D.DTLAN) = ");

// The deduction base of code 2 under an alias: pension contributions of
// the servers, compensations between pension schemes and contributions of
// the CS and CF kinds.
QString baseDeducao(const char *alias)
{
    const QString x = QLatin1String(alias);
    // Opens with "AND ( " so that previsaoDeducoes can strip it and open a WHERE instead.
    return QStringLiteral("AND ( ") + QStringLiteral("(") + x
           + QStringLiteral(".CODRE LIKE '1210.29.07%') OR ") + QStringLiteral("(") + x
           + QStringLiteral(".CODRE LIKE '1210.29.09') OR ") + QStringLiteral("(") + x
           + QStringLiteral(".CODRE LIKE '1210.29.11%') OR ") + QStringLiteral("(") + x
           + QStringLiteral(".CODRE LIKE '12%' AND ") + x + QStringLiteral(".TIPO = 'CS') OR ")
           + QStringLiteral("(") + x + QStringLiteral(".CODRE LIKE '1922.10%') ") + QStringLiteral("OR (") + x
           + QStringLiteral(".CODRE LIKE '12%' AND ") + x + QStringLiteral(".TIPO='CF') ")
           + QStringLiteral(") ");
}

SqlText valorDeducoes(const QString &month, const RunState &st)
{
    // Code 2's value: the month's revenues over the deduction base, plus a scalar subquery under
    // aliases AA, BB and CC with the negated sum of codes under 97 and 95.
    SqlText q(QStringLiteral(
        "SELECT COALESCE(SUM(A.VAREC),0) + (SELECT COALESCE(SUM(AA.VAREC),0) * -1 AS VALOR FROM "
        "RECEIT AA INNER JOIN RECDIS BB ON BB.FICHA = AA.FICHA INNER JOIN TABEMPRESA CC ON "
        "CC.EMPRESA = BB.EMPRESA WHERE EXTRACT(MONTH FROM AA.DTLAN) IN ("));
    // The month goes in twice, once for the subquery and once for the outer query.
    q.bind(QStringLiteral("?"), month);
    q += QStringLiteral(") ");
    q += filtroSiai(st, QStringLiteral("BB"));
    q += joined({"AND ( ", "(BB.CODRE LIKE '97%') OR ", "(BB.CODRE LIKE '95%') ", ")) "});
    q += joined({"AS VALOR FROM RECEIT A ", "INNER JOIN RECDIS B ON B.FICHA = A.FICHA ",
                 "INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA ",
                 "WHERE EXTRACT(MONTH FROM A.DTLAN) IN ("});
    q.bind(QStringLiteral("?"), month);
    q += QStringLiteral(") ");
    q += filtroSiai(st);
    q += baseDeducao("B");
    return q;
}

SqlText previsaoDeducoes(const QString &month, const RunState &st)
{
    // Code 2's forecast. It adds the outer totals over the deduction base and the month's changes
    // over the base under E. To these it adds a subquery with the negated totals and changes of
    // codes under 97 and 95, under aliases BB, DD and EE.
    SqlText q(kPrevisao);
    q.bind(QStringLiteral("?"), month);
    q += QStringLiteral(" ");
    q += baseDeducao("E");
    q += filtroSiai(st, QStringLiteral("E"));
    q += joined({") + ", "(SELECT (COALESCE(SUM(BB.TOTOR),0) * -1) + ",
                 "(SELECT COALESCE(SUM(DD.VALOR),0) * -1 FROM RECALP DD ",
                 "INNER JOIN RECDIS EE ON EE.FICHA = DD.FICHA ",
                 "INNER JOIN TABEMPRESA FF ON FF.EMPRESA = EE.EMPRESA ",
                 "WHERE EXTRACT(MONTH FROM DD.DTLAN) = "});
    q.bind(QStringLiteral("?"), month);
    q += QStringLiteral(" ");
    q += joined({"AND ( ", "(EE.CODRE LIKE '97%') OR ", "(EE.CODRE LIKE '95%') ", ") "});
    q += filtroSiai(st, QStringLiteral("EE"));
    q += joined({") AS SALDO ", "FROM RECDIS BB ", "INNER JOIN TABEMPRESA CC ON CC.EMPRESA = BB.EMPRESA ",
                 "WHERE ( ", "(BB.CODRE LIKE '97%') OR ", "(BB.CODRE LIKE '95%') ", ") "});
    q += filtroSiai(st, QStringLiteral("BB"));
    q += joined(
        {") AS SALDO ", "FROM RECDIS B ", "INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA ", "WHERE ( "});
    // The base again, under B and opened by WHERE instead of AND.
    q += baseDeducao("B").mid(QStringLiteral("AND ( ").size());
    q += filtroSiai(st);
    return q;
}

qint64 runCents(fb::Database &db, const SqlText &sql, const QString &column)
{
    // The aggregate queries yield one row, and COALESCE turns an empty sum into 0; no row at all
    // also gives 0.
    fb::Cursor cursor = sql.open(db);
    if (!cursor.next())
        return 0;
    return cursor.asCents(column);
}

// Finds the code's row in a target ordered by CAMPO, or appends one, and
// sets its keys.
void placeRow(DataPacket &target, const QString &campo, const QString &anomes)
{
    // locate relies on the target being indexed by CAMPO, which queryMonth sets. An existing row
    // is edited rather than duplicated, so a repeated import replaces the month's values; the
    // caller sets VALOR and posts.
    if (target.locate(QStringLiteral("CAMPO"), campo))
        target.edit();
    else
        target.append();
    target.setField(QStringLiteral("CAMPO"), campo);
    target.setField(QStringLiteral("ANOMES"), anomes);
}

void queryMonth(SiaiLink &link, DataPacket &target, const QString &anomes)
{
    link.query(target, QStringLiteral("select * from tabanexo03movimento where anomes = ?"), {anomes});
    // The index is needed by placeRow's locate.
    target.setIndexFieldNames(QStringLiteral("CAMPO"));
}

WritebackOptions porChave()
{
    WritebackOptions o;
    // A row is found by its code and month, so each UPDATE touches one stored row.
    o.keyColumns = {QStringLiteral("CAMPO"), QStringLiteral("ANOMES")};
    return o;
}

QString campoOf(const DataPacket &catalogo)
{
    // Trimmed so that padded catalogue codes match the keys of the conditions table.
    return catalogo.field(QStringLiteral("CAMPO")).asString().trimmed();
}

const QString kArquivoAnterior = QStringLiteral("ANX3_RCL_P407_Dados.XML");

} // namespace

std::optional<SqlText> consultaValorAnexo03(const QString &campo, const QString &month, bool secondMonth,
                                            const RunState &state)
{
    // Code 2 is built apart. Any code not in the table, 3 included, gives no query, and the caller
    // writes 0.
    if (campo == QLatin1String("2"))
        return valorDeducoes(month, state);
    const auto it = conditions().constFind(campo);
    if (it == conditions().constEnd())
        return std::nullopt;
    SqlText q(it->negatedValue ? kValorNegado : kValor);
    q.bind(QStringLiteral("?"), month);
    q += QStringLiteral(") ");
    q += filtroSiai(state);
    // The second month's conditions differ from the first only for field 24, by a space.
    q += secondMonth ? it->cond2 : it->cond;
    return q;
}

std::optional<SqlText> consultaPrevisaoAnexo03(const QString &campo, const QString &month,
                                               const RunState &state)
{
    // As with values: code 2 has its own query, and unknown codes give nullopt and a balance of 0.
    if (campo == QLatin1String("2"))
        return previsaoDeducoes(month, state);
    const auto it = conditions().constFind(campo);
    if (it == conditions().constEnd())
        return std::nullopt;
    SqlText q(it->negatedForecast ? kPrevisaoNegada : kPrevisao);
    q.bind(QStringLiteral("?"), month);
    q += QStringLiteral(" ");
    q += it->condE;
    q += filtroSiai(state, QStringLiteral("E"));
    q += QStringLiteral(") AS SALDO ");
    q += QStringLiteral("FROM RECDIS B ");
    q += QStringLiteral("INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA ");
    q += it->condB;
    q += filtroSiai(state);
    return q;
}

// Maps a field code to its SEQ row in the previous-year file. An unknown code gives an empty
// string, which ExportarRCLAnterior writes as 0.
QString seqAnteriorAnexo03(const QString &campo)
{
    static const QHash<QString, QString> seq = {
        {"1", "1"},     {"11", "2"},    {"116", "3"},   {"117", "5"},   {"118", "4"},   {"119", "6"},
        {"1191", "7"},  {"12", "8"},    {"13", "9"},    {"14", "10"},   {"15", "11"},   {"16", "12"},
        {"17", "13"},   {"1706", "14"}, {"1707", "15"}, {"1708", "16"}, {"1709", "17"}, {"1710", "18"},
        {"1711", "19"}, {"1712", "20"}, {"1713", "21"}, {"18", "22"},   {"2", "23"},    {"22", "25"},
        {"24", "27"},   {"25", "28"},   {"26", "-1"},
    };
    return seq.value(campo);
}

void ImportarAnexo03(SiaiContext &ctx)
{
    const RunState &st = ctx.state;
    // mes1 and mes2 are the bimester's months joined to the SIAI year; previsao is the ANOMES the
    // forecast is stored under.
    const QString year = siaiYear(st);
    const QString mes1 = anoMes(st.mes1, year);
    const QString mes2 = anoMes(st.mes2, year);
    const QString previsao = anoMesPrevisao(st);
    fb::Database &db = ctx.Conexao;

    {
        // Scoped so this session ends before ExportarRCLAnterior opens its own.
        SiaiAnnexSession session(ctx, QStringLiteral("03"), kTabela);
        SiaiLink &link = session.link();
        bool importar = true;
        // If either month already has rows the user decides; declining skips the computation, but
        // the session is still committed.
        if (link.hasRows(QStringLiteral("select * from tabanexo03movimento where (ANOMES = ?) OR "
                                        "(ANOMES = ?)"),
                         {mes1, mes2}))
            importar = session.askReplace();

        if (importar) {
            AguardeVista aguarde(ctx.port, QStringLiteral("03"));
            DataPacket campos;
            link.query(campos, kCatalogo);

            // The first month.
            DataPacket alvo;
            queryMonth(link, alvo, mes1);
            // rec and ded hold codes 1 and 2 so that code 3 can be their difference: a rec of
            // 150000 cents and a ded of 20000 write 130000.
            qint64 rec = 0;
            qint64 ded = 0;
            for (campos.first(); !campos.eof(); campos.next()) {
                const QString c = campoOf(campos);
                placeRow(alvo, c, mes1);
                qint64 valor = 0;
                // Code 3 is never queried; its value comes from rec and ded.
                if (c != QLatin1String("3"))
                    if (const auto q = consultaValorAnexo03(c, st.mes1, false, st))
                        valor = runCents(db, *q, QStringLiteral("VALOR"));
                if (c == QLatin1String("1"))
                    rec = valor;
                if (c == QLatin1String("2"))
                    ded = valor;
                alvo.setCents(QStringLiteral("VALOR"), c == QLatin1String("3") ? rec - ded : valor);
                alvo.post();
                ctx.port.processEvents();
            }
            // The first month is written back before the second is computed; a refused row throws
            // out of the import.
            session.writeBack(alvo, porChave(), QStringLiteral("CAMPO"));

            // The second month, with the bimester's forecast.
            DataPacket alvo2;
            DataPacket alvoPrevisao;
            queryMonth(link, alvo2, mes2);
            queryMonth(link, alvoPrevisao, previsao);
            // Reset so the second month's code 3 uses only the second month's values.
            rec = ded = 0;
            qint64 recPrevisao = 0;
            qint64 dedPrevisao = 0;
            for (campos.first(); !campos.eof(); campos.next()) {
                const QString c = campoOf(campos);
                placeRow(alvo2, c, mes2);
                // The forecast row is placed for every code alongside the month's row, so both
                // targets get the same codes.
                placeRow(alvoPrevisao, c, previsao);
                qint64 valor = 0;
                qint64 saldo = 0;
                if (c != QLatin1String("3")) {
                    if (const auto q = consultaValorAnexo03(c, st.mes2, true, st))
                        valor = runCents(db, *q, QStringLiteral("VALOR"));
                    if (const auto q = consultaPrevisaoAnexo03(c, st.mes2, st))
                        saldo = runCents(db, *q, QStringLiteral("SALDO"));
                }
                if (c == QLatin1String("1")) {
                    rec = valor;
                    recPrevisao = saldo;
                }
                if (c == QLatin1String("2")) {
                    ded = valor;
                    dedPrevisao = saldo;
                }
                // Code 3 is derived separately for the value and for the forecast.
                const bool rcl = c == QLatin1String("3");
                alvo2.setCents(QStringLiteral("VALOR"), rcl ? rec - ded : valor);
                alvoPrevisao.setCents(QStringLiteral("VALOR"), rcl ? recPrevisao - dedPrevisao : saldo);
                alvo2.post();
                alvoPrevisao.post();
                ctx.port.processEvents();
            }
            session.writeBack(alvo2, porChave(), QStringLiteral("CAMPO"));
            session.writeBack(alvoPrevisao, porChave(), QStringLiteral("CAMPO"));
            aguarde.free();
        }
        // Reached whether or not the user chose to replace.
        session.commit();
    }

    // Runs after the session has ended and asks the user first.
    ExportarRCLAnterior(ctx, st.siaiPath);
}

void ExportarRCLAnterior(SiaiContext &ctx, const QString &siaiPath)
{
    UserPort &port = ctx.port;
    // Declining returns before anything is read or opened.
    if (!port.ask(QStringLiteral("Deseja Exportar a Receita Corrente Líquida do Exercício Anterior "
                                 "Digitada na LC101?"),
                  QString(), MessageIcon::Question, true))
        return;

    const QString arquivo = ctx.paths.Retorna_Caminho(QStringLiteral("D")) + kArquivoAnterior;
    if (!localFileExists(arquivo)) {
        port.showMessage(QStringLiteral("Dados para Receita Corrente Líquida não encontrado. Acesse "
                                        "o módulo LC101 e digite os dados do Anexo 3"),
                         QStringLiteral("AVISO"), MessageIcon::Error);
        return;
    }
    DataPacket anterior;
    // The file is indexed by SEQ, which seqAnteriorAnexo03 supplies for each code.
    anterior.load(localPath(arquivo));
    anterior.setIndexFieldNames(QStringLiteral("SEQ"));
    // The previous year is ano minus one; a non-numeric ano converts to 0.
    const QString anoAnterior = QString::number(ctx.state.ano.toInt() - 1);

    SiaiAnnexSession session(ctx, QStringLiteral("03"), kTabela, siaiPath);
    SiaiLink &link = session.link();
    // Rows with ANOMES up to "12" plus the previous year count as that year's data. Declining
    // returns without writing or committing anything.
    if (link.hasRows(QStringLiteral("select * from tabanexo03movimento where anomes <= ? "),
                     {QStringLiteral("12") + anoAnterior})
        && !session.askReplace(QStringLiteral("Existem valores informados do exercício anterior no "
                                              "Anexo 03 do Siai para o Bimestre ")
                               + QStringLiteral("!!!") + QLatin1Char('\r')
                               + QStringLiteral("Deseja substituir?")))
        return;

    // Months 1 to 12 are padded to two digits; each month reloads the catalogue and its rows and
    // is written back on its own, with one commit after all twelve.
    for (int m = 1; m <= 12; ++m) {
        const QString mm = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        const QString anomes = anoMes(mm, anoAnterior);
        AguardeVista aguarde(port, QStringLiteral("03"));
        DataPacket campos;
        link.query(campos, kCatalogo);
        DataPacket alvo;
        queryMonth(link, alvo, anomes);
        qint64 rec = 0;
        qint64 ded = 0;
        // The file keeps one column per month: month 3 reads VALOR03.
        const QString coluna = QStringLiteral("VALOR") + mm;
        for (campos.first(); !campos.eof(); campos.next()) {
            const QString c = campoOf(campos);
            placeRow(alvo, c, anomes);
            // A code without its row in the file is written as 0.
            const QString seq = seqAnteriorAnexo03(c);
            qint64 x = 0;
            if (!seq.isEmpty() && anterior.locate(QStringLiteral("SEQ"), seq))
                x = anterior.field(coluna).asCents();
            if (c == QLatin1String("1"))
                rec = x;
            if (c == QLatin1String("2"))
                ded = x;
            // Code 3 is again code 1 minus code 2, now taken from the file's values.
            alvo.setCents(QStringLiteral("VALOR"), c == QLatin1String("3") ? rec - ded : x);
            alvo.post();
            port.processEvents();
        }
        session.writeBack(alvo, porChave(), QStringLiteral("CAMPO"));
        aguarde.free();
    }
    session.commit();
}

} // namespace tcern
