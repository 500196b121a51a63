/*
 * Writes the EMPBBAA commitments file. The bimester's commitments are read into a list first, so
 * their count is known before the header. Each commitment then gets its type-1 record, followed by
 * its payments (2), annulments (3) and reversed payments (4), read by three statements that are
 * prepared once and run with its PKEMP. After that loop, three plain queries add the payments,
 * annulments and reversals made in the bimester for commitments dated before it. Records formats
 * every fixed-width line and sends missing or invalid data to the error log.
 */
#include "layouts/empbbaa.h"

#include "base/amount.h"
#include "base/user_port.h"
#include "courtfile/bimester_sql.h"
#include "courtfile/court_file_frame.h"
#include "courtfile/formatters.h"
#include "courtfile/run_state.h"
#include "firebird/firebird.h"
#include "firebird/keyed_statement.h"
#include "layouts/documents.h"

#include <QList>

namespace tcern {

namespace {

// Payment number: the year of the payment, "OB" and the order when the
// paying account is a 3111 account, else "CH" and the cheque.
QString paymentNumber(const QString &r, const QString &c)
{
    // %1 is the payment allocation alias and %2 the account alias. A null BALCO matches neither
    // WHEN, so the number is null; a null ORDPG or CHEQN also makes the concatenation null.
    return QStringLiteral("CASE WHEN SUBSTRING(%2.BALCO FROM 1 FOR 4) = '3111' THEN EXTRACT(YEAR FROM "
                          "%1.DTLAN)||'OB'||%1.ORDPG WHEN SUBSTRING(%2.BALCO FROM 1 FOR 4) <> '3111' THEN "
                          "'CH'||%1.CHEQN END")
        .arg(r, c);
}

// An invoice column of a payment: the first invoice of the liquidations of
// the commitment that the payment order paid, else the commitment's first
// invoice. Written as
//   invoiceOfOrder(column) + <commitment> + invoiceOfCommitment(column)
//   + <commitment> + "))"
// An order may pay several commitments; without the commitment in the
// first subquery a payment would carry another supplier's invoice. ("+ 0"
// sends the optimizer to the commitment's links alone instead of every
// liquidation the order paid.)
QString invoiceOfOrder(const QString &column)
{
    // The text ends at 'S.PKEMP = ', so the caller must append the commitment next. It refers to
    // R.ORDPG, so the outer query must alias the payment allocation as R.
    return QStringLiteral("COALESCE((SELECT FIRST 1 N.") + column
           + QStringLiteral(" FROM NOTA N INNER JOIN VIEWLIQ Z ON Z.PKEMP = N.PKEMP AND N.NUMSUB = Z.NUMSUB "
                            "INNER JOIN DESSUB Y ON Y.PKEMP = Z.PKEMP AND Y.NUMLIQ = Z.NUMSUB "
                            "INNER JOIN SUBORD S ON S.PKEMP = Y.PKEMP AND S.NUMSUB = Y.NUMSUB "
                            "WHERE S.ORDPG + 0 = R.ORDPG AND S.PKEMP = ");
}

QString invoiceOfCommitment(const QString &column)
{
    // Its leading ')' closes invoiceOfOrder's subquery, so it must come right after the commitment
    // appended there. The caller then appends the commitment again, followed by '))'.
    return QStringLiteral("), (SELECT FIRST 1 N.") + column + QStringLiteral(" FROM NOTA N WHERE N.PKEMP = ");
}

// Each NOTA column is paired with the alias that Records::payment reads it under; because that
// method reads by alias, a renamed alias must be changed there too.
const QList<QPair<QString, QString>> kInvoiceColumns = {{"NOTA", "NOTAFISCAL"},
                                                        {"SERIE", "SERIENOTAFISCAL"},
                                                        {"DTLAN", "DATANOTAFISCAL"},
                                                        {"CHAVE_NOTA", "CODIGOVALIDACAONOTA"}};

// Starts in the middle of a select list, so the caller must end its own list with a comma. It has
// no WHERE; each caller adds one.
const QString kPaymentFrom =
    QStringLiteral("SUM(R.VALOR) AS VALOR,D.INSMF AS DOCUMENTO,C.BANCO,C.AGENCIA,R.CONTA AS CONTA_CORRENTE "
                   "FROM RATEIO_PAGAMENTO R INNER JOIN DESPES A ON A.PKEMP = R.PKEMP "
                   "INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESCON C ON C.CONTA = R.CONTA "
                   "INNER JOIN DESFOR D ON D.CODIF = A.CODIF ");

// annulledPaymentsQuery rewrites two joins by exact text match ('B.FICHA = A.FICHA', 'D.CODIF =
// A.CODIF'). Changing their spelling here would make that replace do nothing.
const QString kAnnulledPaymentFrom =
    QStringLiteral("FROM RATEIO_PAGAMENTO R INNER JOIN DESPES A ON A.PKEMP = R.PKEMP "
                   "INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESCON C ON C.CONTA = R.CONTA "
                   "INNER JOIN DESFOR D ON D.CODIF = A.CODIF WHERE B.EXTRA = 'N' ");

// The commitments of the bimester.
SqlText commitmentsQuery(const SqlText &filter, const RunState &p)
{
    // One row per commitment with positive VADEM dated in the bimester. TPEM OR, ES and GL map to
    // O, E and G, and anything else maps to O. CODTIP '01' gives supplier kind '0', '02' gives
    // '1', other values give '3', and a null gives null. A null INSMF becomes fourteen zeros.
    // FUNDEF is '60' for TPEM FM, '40' for FO, and '00' otherwise; ROYALTIES is the constant '00'.
    SqlText sql(QStringLiteral(
        "SELECT A.NEMPG AS EMPENHO,A.PKEMP, COALESCE(A.PROC,NEMPG) AS PROCESSO,CASE WHEN A.TPEM = 'OR' "
        "THEN 'O' WHEN A.TPEM = 'ES' THEN 'E' WHEN A.TPEM = 'GL' THEN 'G' ELSE 'O' END AS "
        "TIPOEMPENHO,LIC.LICITACAO AS PROC_LICIT,B.CATEGORIA||B.GRUPO||B.MODALIDADE||B.ELEMENTO AS "
        "ELEMENTO_DESPESA,B.FONCODIGO AS FONTE_REC,CASE WHEN D.CODTIP = '01' THEN '0' WHEN D.CODTIP = "
        "'02' THEN '1' WHEN D.CODTIP <> '01' AND D.CODTIP <> '02' THEN '3' END AS "
        "TIPOFOR,COALESCE(D.INSMF,'00000000000000') AS N_DOCUMENTO,D.NOME AS NOME_CREDOR,A.DATAE AS "
        "DATA_EMP,SUM(A.VADEM) AS VALOR_EMP,CASE WHEN A.TPEM = 'FM' THEN '60' WHEN A.TPEM = 'FO' THEN "
        "'40' ELSE '00' END AS FUNDEF,CAST('00' AS VARCHAR(2)) AS "
        "ROYALTIES,B.PODER||'0'||B.ORGAO AS CLASS_INSTITUCIONAL,B.FUNCAO||'.'||SUBFUNCAO AS "
        "CLASS_FUNCIONAL,B.PROGRAMA||B.PROJATIV||B.ACAO AS CLASS_PROGRAMATICA FROM DESPES A INNER JOIN "
        "DESFOR D ON D.CODIF = A.CODIF INNER JOIN DESDIS B ON B.FICHA = A.FICHA LEFT JOIN cadlicitacao "
        "LIC ON LIC.NUMLIC = A.NUMLIC WHERE B.EXTRA = 'N' "));
    sql += filter;
    // Negative VADEM rows are annulments, which the annulment queries read for record 3.
    sql += QStringLiteral("AND A.VADEM > 0 ");
    sql += noBimestre(p, QStringLiteral("A.DATAE"));
    sql += QStringLiteral(
        "GROUP BY A.NEMPG,A.PKEMP, A.PROC,A.TPEM,B.PODER,B.ORGAO,B.FUNCAO,SUBFUNCAO,B.PROGRAMA,"
        "B.PROJATIV,B.ACAO,LIC.LICITACAO,B.CATEGORIA,B.GRUPO,B.MODALIDADE,B.ELEMENTO,B.FONCODIGO,"
        "D.CODTIP,D.INSMF,D.NOME,A.DATAE ");
    return sql;
}

// The commitment's payments in the bimester, tied to its liquidations.
KeyedStatement paymentsQuery(const SqlText &filter, const RunState &p)
{
    // Each of the four invoice columns adds two '?', and the commitment test adds one more, nine
    // in all. run() is given only the commitment's PKEMP for all of them.
    KeyedStatement sql;
    sql += QStringLiteral("SELECT R.ORDPG, R.NEMPG AS EMPENHO,") + paymentNumber("R", "C")
           + QStringLiteral(" AS NUMEROOBCHEQUE,R.DTLAN AS DATAPAGAMENTO,");
    for (const auto &[column, alias] : kInvoiceColumns) {
        sql += invoiceOfOrder(column);
        sql.key(QStringLiteral("?"));
        sql += invoiceOfCommitment(column);
        sql.key(QStringLiteral("?))  AS ") + alias + QLatin1Char(','));
    }
    sql += kPaymentFrom;
    // These joins tie each allocation to its liquidation through DESSUB and VIEWLIQ, so an
    // allocation without such a link yields no row.
    sql += QStringLiteral("INNER JOIN DESSUB E ON E.PKEMP = R.PKEMP AND E.NUMSUB = R.NUMSUB "
                          "INNER JOIN VIEWLIQ F ON F.PKEMP = E.PKEMP AND F.NUMSUB = E.NUMLIQ "
                          "WHERE B.EXTRA = 'N' ");
    sql += filter;
    sql.key(QStringLiteral("AND R.PKEMP = ? "));
    // Only positive allocations are read here; negative ones are reversals, which
    // annulledPaymentsQuery reads.
    sql += QStringLiteral("AND R.VALOR > 0 ");
    sql += noBimestre(p, QStringLiteral("R.DTLAN"));
    // Grouping by order, cheque, account and date sums R.VALOR over a payment's allocation rows.
    // R.PKEMP appears only in WHERE here, so it is not grouped.
    sql += QStringLiteral("GROUP BY R.NEMPG,R.ORDPG,R.CHEQN,C.BALCO,R.DTLAN,D.INSMF,C.BANCO, C.AGENCIA, "
                          "R.CONTA ");
    return sql;
}

// %1 aliases the annulled commitment, reached from the annulment row D through PKEMPA, and both
// number columns take its NEMPG. The sum is negated, so rows totalling -150.00 give 150.00.
const QString kAnnulmentSelect = QStringLiteral(
    "SELECT %1.NEMPG AS EMPENHO_ANULACAO,%1.NEMPG AS NOTA_ANULACAO,SUM(D.VADEM) * -1 AS "
    "VALOR_ANULACAO,D.HISTO as MOTIVO_ANULACAO,D.DATAE AS DATA_ANULACAO FROM DESPES D INNER JOIN "
    "DESDIS A ON A.FICHA = D.FICHA INNER JOIN DESPES %1 ON %1.PKEMP = D.PKEMPA WHERE A.EXTRA = 'N' "
    "AND D.VADEM < 0 ");

// The commitment's annulments (and returned advances) in the bimester.
KeyedStatement annulmentsQuery(const SqlText &filter, const RunState &p)
{
    KeyedStatement sql;
    // Takes annulment rows of type AN and DA. DESDIS is A here, so the filter is rebased to A.
    sql += kAnnulmentSelect.arg(QLatin1String("Z")) + QStringLiteral("AND D.TPEM in ('AN','DA') ");
    sql += filter.withAlias(QStringLiteral("A"));
    sql.key(QStringLiteral("AND Z.PKEMP = ? "));
    sql += noBimestre(p, QStringLiteral("d.datae"));
    // One row per date and reason of this commitment's annulments.
    sql += QStringLiteral("GROUP BY Z.NEMPG,D.DATAE,D.HISTO ");
    return sql;
}

// The commitment's payments reversed in the bimester. The reversal rows
// belong to reversal commitments tied to it by PKEMPA. The payment number is
// the commitment's payment on the order the reversal is booked on (a
// commitment paid by several orders has several allocation rows, and a
// subquery that returned all of them would stop the file); the first
// payment when no allocation of the commitment is on that order.
KeyedStatement annulledPaymentsQuery(const SqlText &filter, const RunState &p)
{
    // There are four '?' in all: in the payment-number subquery, in the two invoice subqueries and
    // in the PKEMPA test, each taking the commitment's PKEMP from run(). A is the reversal
    // commitment, tied to the run's commitment by A.PKEMPA, and R is its allocation row.
    KeyedStatement sql;
    sql += QStringLiteral("SELECT (SELECT FIRST 1 ") + paymentNumber("Z", "X")
           + QStringLiteral(" FROM RATEIO_PAGAMENTO Z INNER JOIN DESCON X ON X.CONTA = Z.CONTA INNER "
                            "JOIN DESPES W ON W.pkemp = Z.pkemp WHERE W.pkemp = ");
    // The ORDER BY puts an allocation on the reversal's own order first, then the earliest by date
    // and ID, so FIRST 1 yields a single number.
    sql.key(QStringLiteral("? ORDER BY CASE WHEN Z.ORDPG = R.ORDPG THEN 0 ELSE 1 END, Z.DTLAN, Z.ID) "
                           "AS \"NUMEROOBCHEQUE\", CAST(R.DTLAN AS DATE) AS DATAANULA,"));
    sql += invoiceOfOrder(QStringLiteral("NOTA"));
    sql.key(QStringLiteral("?"));
    sql += invoiceOfCommitment(QStringLiteral("NOTA"));
    sql.key(QStringLiteral("?))    AS notaanula,   A.nempg AS NUMEROEMPENHO, SUM(R.VALOR) * -1 AS "
                           "VALORANULA "));
    // "+ 0" keeps the optimizer on the PKEMPA index: through the lines' or
    // the suppliers' index it would read every commitment of a line or a
    // supplier for each commitment of the file.
    sql += QString(kAnnulledPaymentFrom)
               .replace(QStringLiteral("B.FICHA = A.FICHA"), QStringLiteral("B.FICHA = A.FICHA + 0"))
               .replace(QStringLiteral("D.CODIF = A.CODIF"), QStringLiteral("D.CODIF = A.CODIF + 0"));
    // DESDIS is B here, so the filter applies without rebasing.
    sql += filter;
    sql += noBimestre(p, QStringLiteral("R.DTLAN"));
    sql.key(QStringLiteral("AND A.PKEMPA = ? "));
    sql += QStringLiteral("AND R.VALOR < 0 GROUP BY A.nempg, R.ORDPG, R.CHEQN, C.BALCO, R.DTLAN ");
    return sql;
}

// Payments in the bimester of commitments of earlier months.
SqlText earlierPaymentsQuery(const SqlText &filter, const RunState &p)
{
    // The invoice subqueries use R.PKEMP instead of a parameter, which is why R.PKEMP is grouped
    // below. This query has no join to the liquidation.
    SqlText sql(QStringLiteral("SELECT R.NEMPG AS EMPENHO,") + paymentNumber("R", "C")
                + QStringLiteral(" AS NUMEROOBCHEQUE,R.DTLAN AS DATAPAGAMENTO,"));
    for (const auto &[column, alias] : kInvoiceColumns)
        sql += invoiceOfOrder(column) + QStringLiteral("R.PKEMP") + invoiceOfCommitment(column)
               + QStringLiteral("R.PKEMP))  AS ") + alias + QLatin1Char(',');
    sql += kPaymentFrom + QStringLiteral("WHERE B.EXTRA = 'N' ");
    sql += filter;
    // The commitment is dated before the bimester and the payment inside it; only positive
    // allocations are read.
    sql += antesDoBimestre(p, QStringLiteral("A.DATAE"));
    sql += QStringLiteral("AND R.VALOR > 0 ");
    sql += noBimestre(p, QStringLiteral("R.DTLAN"));
    sql += QStringLiteral("GROUP BY R.NEMPG,R.ORDPG,R.CHEQN,C.BALCO,R.DTLAN,D.INSMF,C.BANCO, C.AGENCIA, "
                          "R.CONTA, R.PKEMP ");
    return sql;
}

// Annulments in the bimester of commitments of earlier months.
SqlText earlierAnnulmentsQuery(const SqlText &filter, const RunState &p)
{
    // Here %1 is B, the annulled commitment: the annulment D falls in the bimester and B falls
    // before it. DESDIS is A, so the filter is rebased to A.
    SqlText sql(kAnnulmentSelect.arg(QLatin1String("B")) + QStringLiteral("AND D.TPEM = 'AN' "));
    sql += filter.withAlias(QStringLiteral("A"));
    sql += noBimestre(p, QStringLiteral("D.DATAE"));
    sql += antesDoBimestre(p, QStringLiteral("B.DATAE"));
    sql += QStringLiteral("GROUP BY B.NEMPG,D.DATAE,D.HISTO ");
    return sql;
}

// Payments of commitments of earlier months reversed in the bimester.
// The invoice fallback is the reversed commitment's own (A.PKEMPA), which
// therefore has to be grouped.
SqlText earlierAnnulledPaymentsQuery(const SqlText &filter, const RunState &p)
{
    SqlText sql(QStringLiteral("SELECT ") + paymentNumber("R", "C")
                + QStringLiteral(" AS NUMEROOBCHEQUE,R.DTLAN AS DATAANULA,") + invoiceOfOrder("NOTA")
                + QStringLiteral("A.PKEMPA") + invoiceOfCommitment("NOTA")
                + QStringLiteral("A.PKEMPA))    AS notaanula,   A.nempg AS NUMEROEMPENHO, SUM(R.VALOR) AS "
                                 "VALORANULA "));
    // Reads negative allocations dated in the bimester whose reversal commitment A is dated before
    // it.
    sql += kAnnulledPaymentFrom;
    sql += filter;
    sql += noBimestre(p, QStringLiteral("R.DTLAN"));
    sql += antesDoBimestre(p, QStringLiteral("A.DATAE"));
    sql += QStringLiteral("AND R.VALOR < 0 GROUP BY A.nempg, A.PKEMPA, R.ORDPG, R.CHEQN, C.BALCO, R.DTLAN ");
    return sql;
}

// A null or invalid date gives an empty text; a valid one is written as dd/MM/yyyy, ten
// characters.
QString dateText(const fb::Cursor &c, const QString &column)
{
    const QDate date = c.asDate(column);
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Removes only '.', '-' and '/', so '123.456-7' gives '1234567'; blanks stay.
QString withoutSeparators(QString text)
{
    return text.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
}

bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// One commitment of the bimester, kept until its payments, annulments and annulled payments
// have been written.
struct Commitment {
    // The commitment's key, passed to run() of each of the three per-commitment statements.
    qint64 pkemp = 0;
    QString empenho;
    QString processo;
    QString tipoempenho;
    QString procLicit;
    QString elemento;
    QString fonte;
    QString tipofor;
    QString documento;
    QString nome;
    // Already formatted by dateText.
    QString data;
    Cents valor = 0;
    QString fundef;
    QString royalties;
    QString institucional;
    QString funcional;
    QString programatica;
};

// Reads by the aliases commitmentsQuery gives, so renaming a column alias there needs the same
// change here.
Commitment readCommitment(const fb::Cursor &c)
{
    Commitment r;
    r.pkemp = c.asInt64(QStringLiteral("PKEMP"));
    r.empenho = c.asString(QStringLiteral("EMPENHO"));
    r.processo = c.asString(QStringLiteral("PROCESSO"));
    r.tipoempenho = c.asString(QStringLiteral("TIPOEMPENHO"));
    r.procLicit = c.asString(QStringLiteral("PROC_LICIT"));
    r.elemento = c.asString(QStringLiteral("ELEMENTO_DESPESA"));
    r.fonte = c.asString(QStringLiteral("FONTE_REC"));
    r.tipofor = c.asString(QStringLiteral("TIPOFOR"));
    r.documento = c.asString(QStringLiteral("N_DOCUMENTO"));
    r.nome = c.asString(QStringLiteral("NOME_CREDOR"));
    r.data = dateText(c, QStringLiteral("DATA_EMP"));
    r.valor = c.asCents(QStringLiteral("VALOR_EMP"));
    r.fundef = c.asString(QStringLiteral("FUNDEF"));
    r.royalties = c.asString(QStringLiteral("ROYALTIES"));
    r.institucional = c.asString(QStringLiteral("CLASS_INSTITUCIONAL"));
    r.funcional = c.asString(QStringLiteral("CLASS_FUNCIONAL"));
    r.programatica = c.asString(QStringLiteral("CLASS_PROGRAMATICA"));
    return r;
}

// The records of the file, with the checks that go to its error log.
class Records {
public:
    Records(const RunState &st, CourtFileFrame &file) : st_(st), file_(file) { }

    // Writes record 1 after three checks. A blank process is logged and replaced by the commitment
    // number padded to 20. A blank source is logged but written as is. The document, stripped of
    // separators and padded to 14, is logged when blank; otherwise it is checked as a CNPJ for
    // kind '0' and a CPF for kind '1' (error 7), and kind '3' is not checked. The padding blanks
    // do not upset the check, because the validators skip blanks.
    void commitment(const Commitment &c)
    {
        QString processo = TamString(c.processo, 20);
        if (blank(processo)) {
            log(QStringLiteral("1"), QStringLiteral("EMPENHO"),
                QStringLiteral("PROCESSO DO EMPENHO: ") + TamString(c.empenho, 12), 1);
            processo = TamString(c.empenho, 20);
        }
        const QString fonte = TamValor(c.fonte, 3);
        if (blank(fonte))
            log(QStringLiteral("1"), QStringLiteral("FICHA DE DESPESA"),
                QStringLiteral("FONTE DE RECURSO DA FICHA DO EMPENHO: ") + c.empenho, 1);
        const QString documento = TamString(withoutSeparators(c.documento), 14);
        if (blank(documento)) {
            log(QStringLiteral("1"), QStringLiteral("FORNECEDOR"),
                QStringLiteral("DOCUMENTO DO FORNECEDOR DO EMPENHO: ") + c.empenho, 1);
        } else if (c.tipofor == QLatin1String("0") && !cnpjValido(documento)) {
            log(QStringLiteral("1"), documento, QStringLiteral(" CNPJ"), 7);
        } else if (c.tipofor == QLatin1String("1") && !cpfValido(documento)) {
            log(QStringLiteral("1"), documento, QStringLiteral(" CPF"), 7);
        }
        // Layout: '1', bimester, year, commitment 12, blank, process 20, type 1, tender 30,
        // element 6, source, supplier kind 1, document 14, name 50, date 10, amount, FUNDEF 2,
        // royalties 2, institutional 20, functional 20, programmatic 50, and 7 blanks.
        write(QLatin1Char('1') + st_.bim + st_.ano + TamString(c.empenho, 12) + QLatin1Char(' ') + processo
              + TamString(c.tipoempenho, 1) + TamString(c.procLicit, 30) + TamString(c.elemento, 6) + fonte
              + TamString(c.tipofor, 1) + documento + TamString(c.nome, 50) + TamString(c.data, 10)
              + moneyField(c.valor) + TamString(c.fundef, 2) + TamString(c.royalties, 2)
              + TamString(c.institucional, 20) + TamString(c.funcional, 20) + TamString(c.programatica, 50)
              + Vazio(7));
    }

    // Record 2: a payment of the bimester's commitment (`ofCommitment`) or of
    // an earlier one.
    void payment(const fb::Cursor &c, bool ofCommitment)
    {
        // For both kinds of payment, a blank order or cheque number, a blank date and a blank
        // supplier document are logged, and the record is written anyway. Only for the bimester's
        // own commitments are dots removed from the invoice number and the number checked with
        // Verif_AlfaNum, which is logged with error 0.
        const QString empenho = c.asString(QStringLiteral("EMPENHO"));
        const QString numero = TamString(c.asString(QStringLiteral("NUMEROOBCHEQUE")), 30);
        const QString data = TamString(dateText(c, QStringLiteral("DATAPAGAMENTO")), 10);
        QString nota = c.asString(QStringLiteral("NOTAFISCAL"));
        if (ofCommitment)
            nota.remove(QLatin1Char('.'));
        nota = TamString(nota, 12);
        const QString documento = TamString(withoutSeparators(c.asString(QStringLiteral("DOCUMENTO"))), 14);

        if (blank(numero))
            log(QStringLiteral("2"), QStringLiteral("RATEIO_PAGAMENTO"), QStringLiteral("CHEQUE"), 1);
        if (blank(data))
            log(QStringLiteral("2"), QStringLiteral("RATEIO_PAGAMENTO"), QStringLiteral("DATA DE PAGAMENTO"),
                1);
        if (ofCommitment && Verif_AlfaNum(nota))
            log(QStringLiteral("2"), QStringLiteral("LIQUIDAÇÃO"),
                QStringLiteral("NÚMERO DA NOTA COM CARACTER INVÁLIDO"), 0);
        if (blank(documento))
            log(QStringLiteral("2"), QStringLiteral("DESFOR"),
                QStringLiteral("DOCUMENTO DO FORNECEDOR DO EMPENHO N.º ") + TamString(empenho, 12), 1);

        // Layout: '2', bimester, year, commitment 12, order or cheque 30, blank, date 10, invoice
        // series 12, invoice number 12, invoice date 10, validation code 50, amount, document 14,
        // account 50, and 48 blanks.
        write(QLatin1Char('2') + st_.bim + st_.ano + TamString(empenho, 12) + numero + QLatin1Char(' ') + data
              + TamString(c.asString(QStringLiteral("SERIENOTAFISCAL")), 12) + nota
              + TamString(dateText(c, QStringLiteral("DATANOTAFISCAL")), 10)
              + TamString(c.asString(QStringLiteral("CODIGOVALIDACAONOTA")), 50)
              + moneyField(c.asCents(QStringLiteral("VALOR"))) + documento
              + TamString(c.asString(QStringLiteral("CONTA_CORRENTE")), 50) + Vazio(48));
    }

    // Record 3: an annulment.
    void annulment(const fb::Cursor &c)
    {
        // Layout: '3', bimester, year, annulled commitment 12, its number again as the annulment
        // note 12, blank, amount, reason 50, date 10, and 164 blanks. Nothing is checked.
        write(QLatin1Char('3') + st_.bim + st_.ano
              + TamString(c.asString(QStringLiteral("EMPENHO_ANULACAO")), 12)
              + TamString(c.asString(QStringLiteral("NOTA_ANULACAO")), 12) + QLatin1Char(' ')
              + moneyField(c.asCents(QStringLiteral("VALOR_ANULACAO")))
              + TamString(c.asString(QStringLiteral("MOTIVO_ANULACAO")), 50)
              + TamString(dateText(c, QStringLiteral("DATA_ANULACAO")), 10) + Vazio(164));
    }

    // Record 4: a reversed payment.
    void annulledPayment(const fb::Cursor &c)
    {
        // Layout: '4', bimester, year, payment number 30, invoice 12, blank, amount, date 10, the
        // reversal commitment's number 12, and 184 blanks.
        write(QLatin1Char('4') + st_.bim + st_.ano
              + TamString(c.asString(QStringLiteral("NUMEROOBCHEQUE")), 30)
              + TamString(c.asString(QStringLiteral("NOTAANULA")), 12) + QLatin1Char(' ')
              + moneyField(c.asCents(QStringLiteral("VALORANULA")))
              + TamString(dateText(c, QStringLiteral("DATAANULA")), 10)
              + TamString(c.asString(QStringLiteral("NUMEROEMPENHO")), 12) + Vazio(184));
    }

private:
    void write(const QString &fields) { file_.record(fields); }

    void log(const QString &reg, const QString &tabela, const QString &campo, int erro)
    {
        file_.log(reg, tabela, campo, erro);
    }

    // Both are references, so a Records must not outlive the run state or the frame it writes to.
    const RunState &st_;
    CourtFileFrame &file_;
};

} // namespace

void TXTEMPBBAA(GeneratorContext &context)
{
    RunState &st = context.state;
    fb::Database &db = context.Conexao;

    CourtFileFrame file(context, {kEMPBBAA, QStringLiteral("EMPENHO"), 130, HeaderStamp::TimeThenDate, 269});
    const SqlText filter = st.filtro();

    QList<Commitment> commitments;
    // Read to the end first, because expectRecords needs the count before the header is written.
    for (fb::Cursor c = commitmentsQuery(filter, st).open(db); c.next();)
        commitments << readCommitment(c);
    // Counts commitments only. step() runs once per commitment, and the records written after the
    // loop take no step.
    file.expectRecords(int(commitments.size()));

    Records out(st, file);
    file.header();

    // Built and prepared once before the loop, then run once per commitment.
    KeyedStatement payments = paymentsQuery(filter, st);
    KeyedStatement annulments = annulmentsQuery(filter, st);
    KeyedStatement annulledPayments = annulledPaymentsQuery(filter, st);
    payments.prepare(db);
    annulments.prepare(db);
    annulledPayments.prepare(db);

    // Each commitment's record 1 comes first, then its payments, annulments and reversed payments,
    // so every group follows its own commitment.
    for (const Commitment &commitment : std::as_const(commitments)) {
        out.commitment(commitment);
        for (fb::Cursor c = payments.run(commitment.pkemp); c.next();)
            out.payment(c, true);
        for (fb::Cursor c = annulments.run(commitment.pkemp); c.next();)
            out.annulment(c);
        for (fb::Cursor c = annulledPayments.run(commitment.pkemp); c.next();)
            out.annulledPayment(c);
        file.step();
    }

    // Records for earlier commitments come after all of the bimester's commitments, in the order
    // payments, annulments, reversed payments.
    for (fb::Cursor c = earlierPaymentsQuery(filter, st).open(db); c.next();)
        out.payment(c, false);
    for (fb::Cursor c = earlierAnnulmentsQuery(filter, st).open(db); c.next();)
        out.annulment(c);
    for (fb::Cursor c = earlierAnnulledPaymentsQuery(filter, st).open(db); c.next();)
        out.annulledPayment(c);

    file.close();
}

} // namespace tcern
