// The town of Vila Nova/RN: the rows of one financial year, one function per
// table group. Amounts are in cents and follow fixed arithmetic:
//
// - Revenue line L has one entry per month m, dated the 10th, of
//   monthly(L) + m x R$ 1,00. The FUNDEB deductions (codes 97, negative)
//   take a fifth of the FPM and ICMS entries of the same day. The capital
//   transfer line 19 has entries only in March, June and September.
// - Expense line E has, in every month of its month list, a commitment
//   dated the 5th of monthly(E) + m x R$ 1,00, liquidated on the 15th
//   (months 1 to 11) and paid on the 25th (months 1 to 10). Estimated
//   commitments ("ES") of March lose R$ 1.000,00 to an annulment dated 10 May
//   and those of June R$ 500,00 on 28 June; their liquidation is the rest.
// - The previous year's database has the same rows with nine tenths of
//   every amount (Build::amount).
//
// Keys are fixed: revenue lines 1 to 21, expense lines 1 to 15 and 20, 21
// (kept in the tables below); commitments, orders and the other entries are
// numbered in the order they are written.

#include "db/fixture_parts.h"

#include <QList>

namespace tcern::db::fixture {

namespace {

// Turns whole reais into the cents that every amount column holds, so R(1500) is 150000; being
// constexpr, it can build the constant tables below.
constexpr qint64 R(qint64 reais)
{
    return reais * 100;
}

// The year as plain decimal text; the public-works tables store their ANO column as text, not as a
// number.
QString yearText(const Build &b)
{
    return QString::number(b.year);
}
// Pads n to three digits and appends the year, so numbered(12, b) gives "012/<year>". Process,
// tender and contract codes in different tables match only when they come from the same n.
QString numbered(int n, const Build &b)
{
    return QStringLiteral("%1/%2").arg(n, 3, 10, QLatin1Char('0')).arg(b.year);
}

// ------------------------------------------------------------ revenue lines

struct RevenueLine {
    // Revenue key. The list keeps fichas 1 to 19 in order, so ficha N sits at index N - 1;
    // addRevenue finds the source of each deduction by that position.
    int ficha;
    // Entity key of TABEMPRESA; this list uses 1 and 3.
    int empresa;
    int fundo; // 0: none
    const char *codre;
    const char *nome;
    // The first eight digits of codre without its dots: "1112.02.00.00" gives "11120200".
    const char *tce;
    // Written unchanged to RECDIS.TIPO: "OR" on most lines, and "CS", "CP" or "CF" on the pension
    // lines.
    const char *tipo;
    // Must be one of the FONCODIGO rows that addRevenue writes. It goes both to FONCODIGO and to
    // VINCODIGO.
    const char *fonte;
    // Yearly forecast in cents, before Build::amount scales it.
    qint64 totor;
    // Monthly base in cents: the entry of month m is this plus R(m). It is zero on ficha 19, whose
    // entries follow revenueEntry's own rule.
    qint64 monthly;
};

// Function-local static: built once on first use and returned by reference. Every caller walks the
// same list in the same order, and that order also fixes the NUMLAN order of entries.
const QList<RevenueLine> &revenueLines()
{
    static const QList<RevenueLine> lines = {
        {1, 1, 0, "1112.02.00.00", "IMPOSTO PREDIAL E TERRITORIAL URBANO - IPTU", "11120200", "OR", "001",
         R(120000), R(9000)},
        {2, 1, 0, "1112.04.31.00", "IMPOSTO DE RENDA RETIDO NA FONTE - TRABALHO", "11120431", "OR", "001",
         R(60000), R(5000)},
        {3, 1, 0, "1112.08.00.00", "IMPOSTO SOBRE TRANSMISSAO INTER VIVOS - ITBI", "11120800", "OR", "001",
         R(36000), R(3000)},
        {4, 1, 0, "1113.05.00.00", "IMPOSTO SOBRE SERVICOS DE QUALQUER NATUREZA - ISS", "11130500", "OR",
         "001", R(240000), R(20000)},
        {5, 1, 0, "1121.25.00.00", "TAXA DE LICENCA PARA FUNCIONAMENTO", "11212500", "OR", "001", R(12000),
         R(1000)},
        {6, 3, 0, "1210.29.07.00", "CONTRIBUICAO DO SERVIDOR ATIVO CIVIL PARA O RPPS", "12102907", "CS",
         "050", R(180000), R(15000)},
        {7, 3, 0, "1210.29.01.00", "CONTRIBUICAO PATRONAL PARA O RPPS", "12102901", "CP", "050", R(120000),
         R(10000)},
        {8, 1, 0, "1325.01.00.00", "REMUNERACAO DE DEPOSITOS BANCARIOS", "13250100", "OR", "001", R(24000),
         R(2000)},
        {9, 1, 0, "1600.13.00.00", "SERVICOS ADMINISTRATIVOS", "16001300", "OR", "001", R(12000), R(1000)},
        {10, 1, 0, "1721.01.02.00", "COTA-PARTE DO FUNDO DE PARTICIPACAO DOS MUNICIPIOS", "17210102", "OR",
         "001", R(3600000), R(300000)},
        {11, 1, 0, "1721.01.05.00", "COTA-PARTE DO ITR", "17210105", "OR", "001", R(6000), R(500)},
        {12, 1, 0, "1721.36.00.00", "TRANSFERENCIA FINANCEIRA DO ICMS - DESONERACAO", "17213600", "OR", "001",
         R(12000), R(1000)},
        {13, 1, 1, "1721.33.00.00", "TRANSFERENCIAS DE RECURSOS DO SUS", "17213300", "OR", "014", R(960000),
         R(80000)},
        {14, 1, 0, "1722.01.01.00", "COTA-PARTE DO ICMS", "17220101", "OR", "001", R(1800000), R(150000)},
        {15, 1, 0, "1722.01.02.00", "COTA-PARTE DO IPVA", "17220102", "OR", "001", R(120000), R(10000)},
        {16, 1, 2, "1724.01.00.00", "TRANSFERENCIAS DO FUNDEB", "17240100", "OR", "019", R(2400000),
         R(200000)},
        {17, 1, 0, "1911.38.00.00", "MULTAS E JUROS DE MORA DE TRIBUTOS", "19113800", "OR", "001", R(6000),
         R(500)},
        {18, 3, 0, "1922.10.00.00", "COMPENSACAO FINANCEIRA ENTRE O RGPS E O RPPS", "19221000", "CF", "050",
         R(24000), R(2000)},
        {19, 1, 0, "2472.01.00.00", "TRANSFERENCIA DE CONVENIO DA UNIAO", "24720100", "OR", "092", R(600000),
         0},
    };
    return lines;
}

// A 97-code revenue line that takes away a fifth of another line's forecast and a fifth of each of
// its monthly entries.
struct DeductionLine {
    // Revenue keys go on after 19 (20 and 21); expense fichas 20 and 21 are a different table.
    int ficha;
    int deducts; // revenue line whose entries it reduces by a fifth
    const char *codre;
    const char *nome;
    const char *tce;
};

// Function-local static like revenueLines(), so both deduction passes in addRevenue see the same
// two rows.
const QList<DeductionLine> &deductionLines()
{
    static const QList<DeductionLine> lines = {
        {20, 10, "9721.01.02.00", "DEDUCAO DO FPM PARA FORMACAO DO FUNDEB", "97210102"},
        {21, 14, "9722.01.01.00", "DEDUCAO DO ICMS PARA FORMACAO DO FUNDEB", "97220101"},
    };
    return lines;
}

// Returns the cents of the entry for line in month 1 to 12, already scaled by Build::amount. Ficha
// 1 in May gives R(9000) + R(5) = 900500 cents before scaling.
qint64 revenueEntry(const Build &b, const RevenueLine &line, int month)
{
    // Ficha 19 posts R$ 200.000,00 before scaling only when month % 3 == 0 and month <= 9, that is
    // in months 3, 6 and 9; the second test keeps December out. Every other month gives 0, which
    // addRevenue skips.
    if (line.ficha == 19)
        return month % 3 == 0 && month <= 9 ? b.amount(R(200000)) : 0;
    return b.amount(line.monthly + R(month));
}

// ------------------------------------------------------------ expense lines

struct ExpenseLine {
    // Key of the DESDIS row and of every commitment on the line. expenseLine() searches by it.
    int ficha;
    // Checked before fundo when choosing the paying account: 1 is the town hall, 2 the chamber and
    // 3 the institute.
    int empresa;
    int fundo; // 0: none
    // poder, orgao and unidade are joined into CODLO, so "02" + "03" + "01" gives "020301", the
    // key that TABUNIDADE and TABAUTORIZADOR use.
    const char *poder;
    const char *orgao;
    const char *unidade;
    const char *funcao;
    const char *subfuncao;
    // Must match a TABPROGRAMA row; projativ must likewise match a TABPROJATIV row.
    const char *programa;
    const char *projativ;
    // Fixed d.d.dd.dd layout. addExpenseLines cuts it by character position, and hasInvoice tests
    // its prefix.
    const char *catec;
    const char *fonte;
    // Goes only to DESDIS.TIPO; each commitment's TIPO comes from CommitmentData instead.
    const char *tipo;
    // Appropriation in cents, before scaling.
    qint64 dotac;
    // The commitment of month m is this plus R(m). It is zero on fichas 14 and 15, whose
    // commitments other groups write.
    qint64 monthly;
    // Commitment type copied into DESPES.TPEM. addCommitments gives "ES" lines their March and
    // June annulments.
    const char *tpem;
    // Supplier key in DESFOR. The invoice key also takes a number derived from it.
    int codif;
    // Months in which addCommitments writes a commitment. An empty list means none.
    QList<int> months;
};

// Month list shared by every line that commits in each month of the year.
const QList<int> kEveryMonth = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// Function-local static. Its order decides the order of PKEMP and NEMPG values, and of the
// reversals list in addCommitments.
const QList<ExpenseLine> &expenseLines()
{
    static const QList<ExpenseLine> lines = {
        {1, 2, 0, "01", "01", "01", "01", "031", "0001", "2001", "3.1.90.11", "001", "NO", R(600000),
         R(45000), "OR", 9, kEveryMonth},
        {2, 2, 0, "01", "01", "01", "01", "031", "0001", "2001", "3.3.90.39", "001", "NO", R(200000),
         R(12000), "ES", 5, kEveryMonth},
        {3, 1, 0, "02", "02", "01", "04", "122", "0002", "2002", "3.1.90.11", "001", "NO", R(900000),
         R(70000), "OR", 9, kEveryMonth},
        {4, 1, 0, "02", "02", "01", "04", "122", "0002", "2002", "3.3.90.30", "001", "NO", R(150000), R(9000),
         "ES", 1, kEveryMonth},
        {5, 1, 0, "02", "03", "01", "04", "122", "0002", "2003", "3.3.90.39", "001", "NO", R(300000),
         R(20000), "GL", 5, kEveryMonth},
        {6, 1, 0, "02", "03", "01", "04", "122", "0002", "2003", "3.1.91.13", "001", "NO", R(80000), R(6000),
         "OR", 13, kEveryMonth},
        {7, 1, 2, "02", "04", "01", "12", "361", "0003", "2004", "3.1.90.11", "019", "NO", R(1200000),
         R(95000), "FM", 9, kEveryMonth},
        {8,
         1,
         2,
         "02",
         "04",
         "01",
         "12",
         "361",
         "0003",
         "1001",
         "4.4.90.51",
         "019",
         "NO",
         R(500000),
         R(150000),
         "GL",
         3,
         {4, 8}},
        {9, 1, 1, "02", "05", "01", "10", "301", "0004", "2005", "3.3.90.30", "014", "NO", R(400000),
         R(30000), "ES", 10, kEveryMonth},
        {10, 1, 1, "02", "05", "01", "10", "301", "0004", "2005", "3.3.90.36", "014", "NO", R(60000), R(4000),
         "OR", 14, kEveryMonth},
        {11, 3, 0, "02", "06", "01", "09", "272", "0005", "2006", "3.1.90.01", "050", "PR", R(700000),
         R(55000), "OR", 13, kEveryMonth},
        {12, 1, 0, "02", "03", "01", "04", "122", "0002", "2003", "3.1.90.34", "001", "NO", R(50000), R(3500),
         "ES", 5, kEveryMonth},
        {13,
         1,
         0,
         "02",
         "03",
         "01",
         "04",
         "122",
         "0002",
         "2003",
         "3.1.90.94",
         "001",
         "NO",
         R(20000),
         R(8000),
         "OR",
         9,
         {7}},
        // Advances and agreements: their commitments are written by their
        // own groups (addCommitments, addAgreements).
        {14,
         1,
         0,
         "02",
         "02",
         "01",
         "04",
         "122",
         "0002",
         "2002",
         "3.3.90.39",
         "001",
         "NO",
         R(30000),
         0,
         "AD",
         11,
         {}},
        {15,
         1,
         0,
         "02",
         "03",
         "01",
         "08",
         "244",
         "0006",
         "2007",
         "3.3.50.43",
         "001",
         "NO",
         R(50000),
         0,
         "OR",
         7,
         {}},
    };
    return lines;
}

// Linear search by ficha. A ficha that is not in the list, such as 20 or 21, gets the first line
// (ficha 1).
const ExpenseLine &expenseLine(int ficha)
{
    for (const ExpenseLine &line : expenseLines())
        if (line.ficha == ficha)
            return line;
    return expenseLines().front();
}

// Bank account paying a line's commitments.
QString accountOf(const ExpenseLine &line)
{
    // The entity decides first, so chamber and institute lines pay from their entity's account
    // whatever their fund. Ficha 11 (entity 3) pays from 7001-4, ficha 7 (entity 1, fund 2) from
    // 9002-8, and ficha 3 from 8001-1.
    if (line.empresa == 2)
        return QStringLiteral("8002-0");
    if (line.empresa == 3)
        return QStringLiteral("7001-4");
    if (line.fundo == 1)
        return QStringLiteral("9001-0");
    if (line.fundo == 2)
        return QStringLiteral("9002-8");
    return QStringLiteral("8001-1");
}

// Only these two accounts get a cheque number on their orders in flush(); orders on every other
// account leave CHEQN NULL.
bool paysByCheque(const QString &conta)
{
    return conta == QLatin1String("8002-0") || conta == QLatin1String("7001-4");
}

// Prefix test on catec that decides whether liquidate() writes a NOTA row. Among the monthly lines
// it holds for fichas 2, 4, 5, 8 and 9.
bool hasInvoice(const QString &catec)
{
    return catec.startsWith(QLatin1String("3.3.90.30")) || catec.startsWith(QLatin1String("3.3.90.39"))
           || catec.startsWith(QLatin1String("4.4.90.51"));
}

// Maps the tables' 0 ("no fund") to a NULL column and keeps any other number.
Value orNull(int v)
{
    return v == 0 ? Value() : Value(v);
}

// ------------------------------------------------ commitment bookkeeping

struct Commitment {
    // Key of the DESPES row. DESSUB, NOTA, SUBORD, RATEIO and follow rows (through PKEMPA) all
    // point at it.
    qint64 pkemp;
    // Commitment number. Follow rows repeat it while taking a new pkemp.
    qint64 nempg;
    int empresa;
    int ficha;
    int codif;
    // Account fixed when the commitment is made: from accountOf for budget lines, passed in for
    // carried ones. flush() groups payments by it.
    QString conta;
    // Commitment date. reversePayment reuses it as the date of the reversal row.
    QDate date;
};

// Writes DESPES rows and everything hanging from them; one payment order
// per bank account and day pays every liquidation due that day.
class Ledger {
public:
    // Opens one Rows writer per table; each add must give its values in the column order listed
    // here. Holds a reference to b, so the Build must outlive the ledger.
    explicit Ledger(Build &b)
        : b_(b), despes_(b, QStringLiteral("DESPES"),
                         {"PKEMP", "NEMPG",    "EMPRESA",  "FICHA",     "CODIF",     "DATAE",     "VADEM",
                          "TPEM",  "TIPO",     "CATEC",    "PROC",      "NUMLIC",    "PKEMPA",    "HISTO",
                          "PRODU", "CONVENIO", "CONTRATO", "CFPRO_ANT", "CATEC_ANT", "CODLO_ANT", "FRC"}),
          dessub_(b, QStringLiteral("DESSUB"), {"PKEMP", "NUMSUB", "NUMLIQ", "DATAE", "VADEM", "HISTO"}),
          nota_(b, QStringLiteral("NOTA"),
                {"ID", "PKEMP", "NUMSUB", "NOTA", "SERIE", "DTLAN", "CHAVE_NOTA", "VALOR"}),
          ordpag_(b, QStringLiteral("ORDPAG"),
                  {"ORDPG", "ORDPGSEQ", "EMPRESA", "COMP", "DTPAG", "VALOR", "CONTA", "CHEQN"}),
          subord_(b, QStringLiteral("SUBORD"), {"PKEMP", "NUMSUB", "ORDPG"}),
          rateio_(b, QStringLiteral("RATEIO_PAGAMENTO"),
                  {"ID", "ORDPG", "PKEMP", "NUMSUB", "NEMPG", "CONTA", "CHEQN", "DTLAN", "VALOR"}),
          ordcai_(b, QStringLiteral("ORDCAI"), {"ID", "CONTA", "DTLAN", "VALOR", "HISTO"})
    {
    }

    // The constructor takes the five values every commitment needs. The other members default to
    // empty or NULL, and callers set them before commit().
    struct CommitmentData {
        CommitmentData(int ficha_, int codif_, const QDate &date_, qint64 cents_, const QString &tpem_)
            : ficha(ficha_), codif(codif_), date(date_), cents(cents_), tpem(tpem_)
        {
        }
        int ficha;
        int codif;
        QDate date;
        qint64 cents;
        QString tpem;
        // Defaults to "NO"; addCommitments sets "CE" only on ficha 1 in July.
        QString tipo = QStringLiteral("NO");
        // Written as given rather than taken from the expense line, so the caller keeps it in step
        // with the line.
        QString catec;
        Value proc;
        Value numlic;
        QString histo;
        QString produ;
        Value convenio;
        Value contrato;
    };

    // Takes the next PKEMP and NEMPG from the Build's shared counters, so keys follow call order
    // across every ledger built on the same b. Entity and account come from the expense line of
    // d.ficha, not from d. PKEMPA and the four carry-over columns stay NULL.
    Commitment commit(const CommitmentData &d)
    {
        const ExpenseLine &line = expenseLine(d.ficha);
        Commitment c{b_.next(QStringLiteral("PKEMP")),
                     b_.next(QStringLiteral("NEMPG")),
                     line.empresa,
                     d.ficha,
                     d.codif,
                     accountOf(line),
                     d.date};
        despes_.add({c.pkemp, c.nempg,    c.empresa,  d.ficha, d.codif,  d.date,  Money{d.cents},
                     d.tpem,  d.tipo,     d.catec,    d.proc,  d.numlic, Value(), d.histo,
                     d.produ, d.convenio, d.contrato, Value(), Value(),  Value(), Value()});
        // Callers keep the returned value to liquidate, pay, follow or reverse the commitment.
        return c;
    }

    // A row tied to commitment c: annulment (AN), advance returned (DA) or
    // payment reversal (EP). Repeats the commitment's number.
    qint64 follow(const Commitment &c, const QString &tpem, const QDate &date, qint64 cents,
                  const QString &histo, const Value &proc = Value())
    {
        // A new PKEMP but no new NEMPG, so an annulment or return shares the commitment's number;
        // PKEMPA set to c.pkemp links the row back to it.
        const qint64 pkemp = b_.next(QStringLiteral("PKEMP"));
        // CATEC is read from the expense line of c.ficha, not from the commitment's data. The sign
        // is the caller's: annulments and returns pass negative cents, and the payment reversal
        // passes 0.
        despes_.add({pkemp,
                     c.nempg,
                     c.empresa,
                     c.ficha,
                     c.codif,
                     date,
                     Money{cents},
                     tpem,
                     QStringLiteral("NO"),
                     expenseLine(c.ficha).catec,
                     proc,
                     Value(),
                     c.pkemp,
                     histo,
                     Value(),
                     Value(),
                     Value(),
                     Value(),
                     Value(),
                     Value(),
                     Value()});
        // The new row's key. addCommitments uses it to key the DESPESAD row of a returned advance.
        return pkemp;
    }

    // A commitment of an earlier year carried into this one.
    Commitment carried(int ficha, int codif, const QDate &date, qint64 cents, const QString &cfpro,
                       const QString &catec, const QString &codlo, const Value &frc, const QString &conta)
    {
        // The entity follows from the ficha alone: 21 gives entity 2 and any other ficha gives 1.
        // The account is passed in because fichas 20 and 21 are not in expenseLines.
        Commitment c{b_.next(QStringLiteral("PKEMP")),
                     b_.next(QStringLiteral("NEMPG")),
                     ficha == 21 ? 2 : 1,
                     ficha,
                     codif,
                     conta,
                     date};
        // PROC is numbered(nempg) over the current year, so NEMPG 7 gives "007/<year>". CATEC
        // stays NULL, and the earlier year's programme, classification, unit and source go to
        // CFPRO_ANT, CATEC_ANT, CODLO_ANT and FRC.
        despes_.add({c.pkemp,
                     c.nempg,
                     c.empresa,
                     ficha,
                     codif,
                     date,
                     Money{cents},
                     QStringLiteral("OR"),
                     QStringLiteral("NO"),
                     Value(),
                     numbered(int(c.nempg), b_),
                     Value(),
                     Value(),
                     QStringLiteral("RESTOS A PAGAR INSCRITOS"),
                     Value(),
                     Value(),
                     Value(),
                     cfpro,
                     catec,
                     codlo,
                     frc});
        return c;
    }

    // Writes one DESSUB row with NUMSUB and NUMLIQ both 1, so each commitment has a single
    // liquidation; SUBORD and RATEIO rows written later also refer to NUMSUB 1.
    void liquidate(const Commitment &c, const QDate &date, qint64 cents, bool invoice)
    {
        dessub_.add({c.pkemp, 1, 1, date, Money{cents}, QStringLiteral("LIQUIDACAO")});
        if (!invoice)
            return;
        // Invoice ids come from their own NOTA counter. The invoice number is 1000 + pkemp, so
        // pkemp 57 gives "1057"; the key also embeds that number padded to nine digits.
        const qint64 id = b_.next(QStringLiteral("NOTA"));
        // The key also takes the liquidation date as yyMM, digitsOnly(cnpj(10000000 + codif)) and
        // the id padded to twelve digits, with fixed text in between.
        const QString number = QString::number(1000 + c.pkemp);
        // 44-digit electronic invoice key built from the invoice's numbers.
        const QString key = QStringLiteral("24%1%2550010000%3%4")
                                .arg(date.toString(QStringLiteral("yyMM")))
                                .arg(digitsOnly(cnpj(10000000 + c.codif)))
                                .arg(number.rightJustified(9, QLatin1Char('0')))
                                .arg(id, 12, 10, QLatin1Char('0'));
        // left(44) caps the key at 44 characters whatever the helpers return. SERIE is always "1",
        // and VALOR repeats the liquidated cents.
        nota_.add({id, c.pkemp, 1, number, QStringLiteral("1"), date, key.left(44), Money{cents}});
    }

    // Queues the payment of commitment c's liquidation; flush() writes the
    // orders.
    void pay(const Commitment &c, const QDate &date, qint64 cents) { due_.append({c, date, cents}); }

    // For each account and day, first sums the group's dues, then writes one ORDPAG row, then one
    // SUBORD and one RATEIO row per due, each recorded in paid_. Dues queued in another Ledger
    // object are never merged with these. In January, fichas 3, 4, 5, 6 and 12 all pay from 8001-1
    // on the 25th, so a single order holds R$ 70.001 + 9.001 + 20.001 + 6.001 + 3.501 = R$ 108.505
    // before scaling.
    void flush()
    {
        // Group by account and day, keeping the order in which they came.
        QList<QPair<QString, QDate>> keys;
        // Keys are kept in first-seen order, so order numbers follow the order in which payments
        // were queued.
        for (const Due &d : std::as_const(due_)) {
            const QPair<QString, QDate> key{d.c.conta, d.date};
            if (!keys.contains(key))
                keys.append(key);
        }
        for (const auto &key : std::as_const(keys)) {
            qint64 total = 0;
            // Taken from the dues of the group. The accounts used here each belong to one entity,
            // so any due gives the same value.
            int empresa = 0;
            for (const Due &d : std::as_const(due_))
                if (d.c.conta == key.first && d.date == key.second) {
                    total += d.cents;
                    empresa = d.c.empresa;
                }
            const qint64 ordpg = b_.next(QStringLiteral("ORDPG"));
            // The counter name ends in the entity number ("ORDPGSEQ1", "ORDPGSEQ2", ...), so each
            // entity has its own sequence while ORDPG is shared by all.
            const qint64 seq = b_.next(QStringLiteral("ORDPGSEQ") + QString::number(empresa));
            // Cheque number is 100000 + ordpg as text, so order 12 gets "100012".
            const Value cheque = paysByCheque(key.first) ? Value(QString::number(100000 + ordpg)) : Value();
            ordpag_.add(
                {ordpg, seq, empresa, QStringLiteral("S"), key.second, Money{total}, key.first, cheque});
            for (const Due &d : std::as_const(due_))
                if (d.c.conta == key.first && d.date == key.second) {
                    subord_.add({d.c.pkemp, 1, ordpg});
                    // Each RATEIO row carries its own due's share, so the shares of one order add
                    // up to that order's VALOR.
                    rateio_.add({b_.next(QStringLiteral("RATEIO")), ordpg, d.c.pkemp, 1, d.c.nempg, key.first,
                                 cheque, key.second, Money{d.cents}});
                    // Keeps order, cheque and amount, which reversePayment needs later.
                    paid_.append({d.c, ordpg, cheque, d.cents});
                }
            // One cash row per order, negative because the money leaves the account.
            cash(key.first, key.second, -total, QStringLiteral("PAGAMENTO OP %1").arg(ordpg));
        }
        // Clearing due_ means a later flush writes only new payments; paid_ is kept for reversals.
        due_.clear();
    }

    // Reverses the payment of commitment c (already flushed) on a date: a
    // reversal row (TPEM 'EP', no amount) tied to c and a negative
    // allocation on the same order.
    void reversePayment(const Commitment &c, const QDate &date)
    {
        // Takes the first flushed payment of c. If c was never paid, or its payment is still
        // queued, nothing is written.
        for (const Paid &p : std::as_const(paid_)) {
            if (p.c.pkemp != c.pkemp)
                continue;
            // The reversal row keeps the commitment's date; the
            // allocation carries the reversal's.
            const qint64 pkemp =
                follow(c, QStringLiteral("EP"), c.date, 0, QStringLiteral("ESTORNO DE PAGAMENTO"));
            // Same order and cheque as the payment, the reversal row's own pkemp, NUMSUB NULL, and
            // the negative share dated on the reversal day.
            rateio_.add({b_.next(QStringLiteral("RATEIO")), p.ordpg, pkemp, Value(), c.nempg, c.conta,
                         p.cheque, date, Money{-p.cents}});
            // Positive cash row: the amount comes back into the account.
            cash(c.conta, date, p.cents, QStringLiteral("ESTORNO OP %1").arg(p.ordpg));
            return;
        }
    }

    // A payment order outside the budget (COMP = 'N'), with no apportionment.
    void extraBudgetOrder(int empresa, const QString &conta, const QDate &date, qint64 cents)
    {
        // Written at once instead of queued, so it takes its ORDPG before any order that a later
        // flush writes.
        const qint64 ordpg = b_.next(QStringLiteral("ORDPG"));
        // CHEQN stays NULL even on a cheque account.
        ordpag_.add({ordpg, b_.next(QStringLiteral("ORDPGSEQ") + QString::number(empresa)), empresa,
                     QStringLiteral("N"), date, Money{cents}, conta, Value()});
        cash(conta, date, -cents, QStringLiteral("PAGAMENTO EXTRA-ORCAMENTARIO OP %1").arg(ordpg));
    }

    // One ORDCAI movement. Positive cents are money in (deposits, reversals); negative cents are
    // money out (orders).
    void cash(const QString &conta, const QDate &date, qint64 cents, const QString &histo)
    {
        ordcai_.add({b_.next(QStringLiteral("ORDCAI")), conta, date, Money{cents}, histo});
    }

private:
    // A payment queued by pay() and waiting for flush().
    struct Due {
        Commitment c;
        QDate date;
        qint64 cents;
    };
    // A payment already written, with its order and cheque, so it can be reversed.
    struct Paid {
        Commitment c;
        qint64 ordpg;
        Value cheque;
        qint64 cents;
    };

    // Shared with every other writer, so all counters run across groups.
    Build &b_;
    Rows despes_, dessub_, nota_, ordpag_, subord_, rateio_, ordcai_;
    // Filled by pay() and emptied by flush().
    QList<Due> due_;
    // Filled by flush() and read by reversePayment().
    QList<Paid> paid_;
};

} // namespace

// --------------------------------------------------------------- the client

void addClient(Build &b)
{
    // A single client row; MEXER holds the year.
    Rows cadcli(b, QStringLiteral("CADCLI"),
                {"MEXER", "CGC", "CLNT1", "EMPRESA", "CID", "EST", "AUTORIZN", "AUTORIZC", "BLOQBANCO",
                 "BLOQNOME", "BLOQMSG", "RREO_RCL_FUNDEB"});
    // CGC is built from the same cnpj argument as entity 1 in addEntitiesAndFunds.
    cadcli.add({b.year, cnpj(8123456), "PREFEITURA MUNICIPAL DE VILA NOVA", 1, "VILA NOVA", "RN",
                "JOAO BATISTA SOUZA", "PREFEITO MUNICIPAL", "N", "", "", "S"});
}

void addEntitiesAndFunds(Build &b)
{
    // Entity keys 1 to 3 written here are the empresa values that the revenue, expense, account
    // and commitment rows refer to.
    Rows entities(b, QStringLiteral("TABEMPRESA"),
                  {"EMPRESA", "NOME", "COD_TCE", "TIPO", "ADM", "CGC", "ENDERECO", "BAIRRO", "CEP",
                   "NOME_ORDENA", "CARGO_ORDENA", "CPF_ORDENA", "INIMANDATO_ORDENA", "FIMMANDATO_ORDENA",
                   "END_ORDENA", "BAIRRO_ORDENA", "CEP_ORDENA", "CIDADE_ORDENA", "UF_ORDENA"});
    entities.add({1, "PREFEITURA MUNICIPAL DE VILA NOVA", "1001", 1, "D", cnpj(8123456),
                  "PRACA DA MATRIZ, 100", "CENTRO", "59300-000", "JOAO BATISTA SOUZA", "PREFEITO",
                  cpf(111222333), "2009", "2012", "RUA DO COMERCIO, 45", "CENTRO", "59300-000", "VILA NOVA",
                  "RN"});
    entities.add({2, "CAMARA MUNICIPAL DE VILA NOVA", "2001", 2, "D", cnpj(8234567), "RUA JOAO PESSOA, 12",
                  "CENTRO", "59300-000", "MARIA DAS GRACAS LIMA", "PRESIDENTE DA CAMARA", cpf(222333444),
                  "2011", "2012", "RUA DAS FLORES, 8", "SAO JOSE", "59300-010", "VILA NOVA", "RN"});
    // The institute's officer columns are empty strings, not NULL.
    entities.add({3, "INSTITUTO DE PREVIDENCIA DE VILA NOVA", "3001", 3, "I", cnpj(8345678),
                  "AVENIDA RIO BRANCO, 230", "CENTRO", "59300-000", "", "", "", "", "", "", "", "", "", ""});

    // Funds 1 and 2 carry their TCE/RN code; fund 3 has none yet.
    Rows funds(
        b, QStringLiteral("CADFUNDO"),
        {"FUNDO", "EMPRESA", "NOMEABREVIADO", "NOMEFUNDO", "CGC", "ENDERECO", "BAIRRO", "CEP", "COD_TCE"});
    // All three funds belong to entity 1. Fund keys 1 and 2 are the fundo values of the SUS and
    // FUNDEB lines.
    funds.add({1, 1, "FMS", "FUNDO MUNICIPAL DE SAUDE DE VILA NOVA", cnpj(11456789), "RUA DA SAUDE, 50",
               "CENTRO", "59300-000", "4001"});
    funds.add({2, 1, "FUNDEB", "FUNDO DE MANUTENCAO E DESENVOLVIMENTO DA EDUCACAO BASICA", cnpj(11567890),
               "RUA DA EDUCACAO, 10", "CENTRO", "59300-000", "4002"});
    funds.add({3, 1, "FMAS", "FUNDO MUNICIPAL DE ASSISTENCIA SOCIAL DE VILA NOVA", cnpj(11678901),
               "RUA DA ASSISTENCIA, 7", "CENTRO", "59300-000", Value()});
}

// ------------------------------------------------------------------ revenue

void addRevenue(Build &b)
{
    // Covers every fonte used by revenueLines and expenseLines: 001, 014, 019, 050 and 092.
    Rows sources(b, QStringLiteral("FONCODIGO"), {"FONCODIGO", "FONCODIGODESC"});
    sources.add({"001", "RECURSOS ORDINARIOS"});
    sources.add({"014", "TRANSFERENCIAS DO SUS"});
    sources.add({"019", "TRANSFERENCIAS DO FUNDEB"});
    sources.add({"050", "RECURSOS DO RPPS"});
    sources.add({"092", "CONVENIOS COM A UNIAO"});

    Rows rectab(b, QStringLiteral("RECTAB"), {"CODRE", "CODRE_ORIGEM", "NOMRE", "COD_TCE"});
    Rows recdis(b, QStringLiteral("RECDIS"),
                {"FICHA", "EMPRESA", "FUNDO", "CODRE", "EXTRA", "TIPO", "FONCODIGO", "COD_TCE", "VINGRUPO",
                 "VINCODIGO", "TOTOR"});
    // Each line gets one RECTAB row (code and name, no CODRE_ORIGEM) and one RECDIS row. VINGRUPO
    // is always "001" and VINCODIGO repeats the source.
    for (const RevenueLine &l : revenueLines()) {
        rectab.add({l.codre, Value(), l.nome, l.tce});
        recdis.add({l.ficha, l.empresa, orNull(l.fundo), l.codre, "N", l.tipo, l.fonte, l.tce, "001", l.fonte,
                    Money{b.amount(l.totor)}});
    }
    for (const DeductionLine &d : deductionLines()) {
        // Found by position, so deducts 10 reads index 9, the FPM line.
        const RevenueLine &source = revenueLines().at(d.deducts - 1);
        rectab.add({d.codre, Value(), d.nome, d.tce});
        // Entity 1, fund 2, type "DF", source 019, and a forecast of minus a fifth of the source's
        // scaled forecast. The FPM's R$ 3.600.000 gives -R$ 720.000 and the ICMS's R$ 1.800.000
        // gives -R$ 360.000, both before scaling.
        recdis.add({d.ficha, 1, 2, d.codre, "N", "DF", "019", d.tce, "001", "019",
                    Money{-b.amount(source.totor) / 5}});
    }

    // The deductions are kept as revenue lines of their own (97 codes); the
    // deduction table names them with references of that kind.
    Rows deductions(b, QStringLiteral("RECORC_DEDUCOES"),
                    {"CODRE", "CODRE_REF", "VINGRUPO", "VINCODIGO", "VALOR", "COD_TCE"});
    for (const DeductionLine &d : deductionLines()) {
        const RevenueLine &source = revenueLines().at(d.deducts - 1);
        // VALOR equals the RECDIS forecast above, and CODRE_REF repeats the line's own 97 code.
        deductions.add({d.codre, d.codre, "001", "019", Money{-b.amount(source.totor) / 5}, d.tce});
    }

    Rows receit(b, QStringLiteral("RECEIT"), {"NUMLAN", "FICHA", "FICHADEDUZ", "DTLAN", "VAREC", "HISTO"});
    // Months outer, revenue before deductions, so NUMLAN follows that order: 20 entries a month,
    // or 21 in months 3, 6 and 9 when ficha 19 posts, for 243 in all.
    for (int month = 1; month <= 12; ++month) {
        for (const RevenueLine &l : revenueLines()) {
            const qint64 value = revenueEntry(b, l, month);
            // Only ficha 19 gives 0, outside months 3, 6 and 9.
            if (value != 0)
                receit.add({b.next(QStringLiteral("NUMLAN")), l.ficha, Value(), b.date(month, 10),
                            Money{value}, QStringLiteral("ARRECADACAO DO MES")});
        }
        for (const DeductionLine &d : deductionLines()) {
            // Calls revenueEntry again, so each deduction matches the source entry of the same
            // day. Integer division then takes the fifth: an entry of 30000100 cents gives
            // -6000020.
            const qint64 value = revenueEntry(b, revenueLines().at(d.deducts - 1), month);
            receit.add({b.next(QStringLiteral("NUMLAN")), d.ficha, Value(), b.date(month, 10),
                        Money{-value / 5}, QStringLiteral("DEDUCAO PARA O FUNDEB")});
        }
    }

    // Forecast changes are numbered 1 to 4 and scaled like the forecasts; change 3 lowers the ISS
    // line.
    Rows recalp(b, QStringLiteral("RECALP"), {"NUMALT", "FICHA", "DTLAN", "VALOR"});
    recalp.add({1, 1, b.date(3, 15), Money{b.amount(R(6000))}});
    recalp.add({2, 10, b.date(5, 10), Money{b.amount(R(120000))}});
    recalp.add({3, 4, b.date(8, 20), Money{b.amount(R(-12000))}});
    recalp.add({4, 16, b.date(11, 5), Money{b.amount(R(240000))}});
}

// --------------------------------------------------------- budget structure

void addBudgetStructure(Build &b)
{
    // Budget law "1.234/<previous year>", dated 15 December of the previous year.
    Rows param(b, QStringLiteral("PARAMORC"), {"LEI", "DTLEI"});
    param.add({QStringLiteral("1.234/%1").arg(b.year - 1), QDate(b.year - 1, 12, 15)});

    Rows organs(b, QStringLiteral("TABORGAO"), {"PODER", "ORGAO", "NOME"});
    organs.add({"01", "01", "CAMARA MUNICIPAL"});
    organs.add({"02", "02", "GABINETE DO PREFEITO"});
    organs.add({"02", "03", "SECRETARIA MUNICIPAL DE ADMINISTRACAO"});
    organs.add({"02", "04", "SECRETARIA MUNICIPAL DE EDUCACAO"});
    organs.add({"02", "05", "SECRETARIA MUNICIPAL DE SAUDE"});
    organs.add({"02", "06", "INSTITUTO DE PREVIDENCIA"});
    organs.add({"99", "99", "RESERVA DE CONTINGENCIA"});

    // The pension institute's unit has no law date; the reserve (power 99)
    // is never reported.
    Rows units(b, QStringLiteral("TABUNIDADE"),
               {"PODER", "ORGAO", "UNIDADE", "NOME", "CODLO", "CODAUDESP", "DT_INSERIR", "DT_ALTERAR",
                "LEI_NUMERO", "DT_LEI"});
    // Five years before the fixture year. Units use it both as DT_INSERIR and as DT_LEI.
    const QDate law(b.year - 5, 3, 10);
    // CODLO repeats the joined poder, orgao and unidade, the same string that addExpenseLines
    // builds for DESDIS. CODAUDESP runs from 1 to 7.
    units.add({"01", "01", "01", "CAMARA MUNICIPAL DE VILA NOVA", "010101", 1, law, Value(), 101, law});
    units.add({"02", "02", "01", "GABINETE DO PREFEITO", "020201", 2, law, Value(), 102, law});
    units.add(
        {"02", "03", "01", "SECRETARIA MUNICIPAL DE ADMINISTRACAO", "020301", 3, law, Value(), 103, law});
    units.add({"02", "04", "01", "SECRETARIA MUNICIPAL DE EDUCACAO", "020401", 4, law, Value(), 104, law});
    units.add({"02", "05", "01", "FUNDO MUNICIPAL DE SAUDE", "020501", 5, law, Value(), 105, law});
    units.add({"02", "06", "01", "INSTITUTO DE PREVIDENCIA DE VILA NOVA", "020601", 6, law, Value(), Value(),
               Value()});
    units.add({"99", "99", "99", "RESERVA DE CONTINGENCIA", "999999", 7, law, Value(), Value(), Value()});

    // Codes 0001 to 0006 cover every programa of expenseLines.
    Rows programmes(b, QStringLiteral("TABPROGRAMA"), {"PROGRAMA", "NOME"});
    programmes.add({"0001", "PROCESSO LEGISLATIVO"});
    programmes.add({"0002", "GESTAO ADMINISTRATIVA"});
    programmes.add({"0003", "ENSINO FUNDAMENTAL DE QUALIDADE"});
    programmes.add({"0004", "ATENCAO BASICA A SAUDE"});
    programmes.add({"0005", "PREVIDENCIA DO SERVIDOR"});
    programmes.add({"0006", "ASSISTENCIA SOCIAL"});

    Rows projects(b, QStringLiteral("TABPROJATIV"), {"PROJATIV", "NOME"});
    projects.add({"1001", "CONSTRUCAO DE ESCOLA MUNICIPAL"});
    projects.add({"2001", "MANUTENCAO DA CAMARA MUNICIPAL"});
    projects.add({"2002", "MANUTENCAO DO GABINETE DO PREFEITO"});
    projects.add({"2003", "MANUTENCAO DA SECRETARIA DE ADMINISTRACAO"});
    projects.add({"2004", "MANUTENCAO DO ENSINO FUNDAMENTAL"});
    projects.add({"2005", "MANUTENCAO DA ATENCAO BASICA"});
    projects.add({"2006", "PAGAMENTO DE APOSENTADORIAS E PENSOES"});
    projects.add({"2007", "APOIO A ENTIDADES ASSISTENCIAIS"});
}

void addOfficers(Build &b)
{
    // The mayor's period runs on; the chamber's row has no name, so the
    // unit's own officer is the one found for it.
    Rows ordenper(b, QStringLiteral("ORDENPER"),
                  {"ID", "EMPRESA", "PERINICI", "PERFINAL", "AUTORIZADOR_NOME", "AUTORIZADOR_CARGO", "CPF"});
    // Entity 1's officer period starts on 1 January of the year and ends far in the future.
    ordenper.add(
        {1, 1, QDate(b.year, 1, 1), QDate(2099, 12, 31), "JOAO BATISTA SOUZA", "PREFEITO", cpf(111222333)});
    ordenper.add({2, 2, QDate(b.year, 1, 1), QDate(2099, 12, 31), "", "", ""});

    // Keyed by CODLO; only units 010101 and 020501 have their own officer.
    Rows unitOfficers(b, QStringLiteral("TABAUTORIZADOR"), {"CODLO", "NOME", "CARGO", "CPF"});
    unitOfficers.add({"010101", "MARIA DAS GRACAS LIMA", "PRESIDENTE DA CAMARA", cpf(222333444)});
    unitOfficers.add({"020501", "ANA PAULA COSTA", "SECRETARIA DE SAUDE", cpf(333444555)});
}

// ------------------------------------------------------------------ expense

void addExpenseLines(Build &b)
{
    Rows desdis(b, QStringLiteral("DESDIS"),
                {"FICHA", "EMPRESA",    "FUNDO",     "EXTRA",     "BALCO",    "PODER", "ORGAO", "UNIDADE",
                 "CODLO", "FUNCAO",     "SUBFUNCAO", "PROGRAMA",  "PROJATIV", "ACAO",  "CATEC", "CATEGORIA",
                 "GRUPO", "MODALIDADE", "ELEMENTO",  "FONCODIGO", "TIPO",     "DOTAC"});
    // One DESDIS row per expense line. Fichas 14 and 15 get their row here even though they commit
    // nothing in addCommitments.
    for (const ExpenseLine &l : expenseLines()) {
        const QString catec = QString::fromLatin1(l.catec);
        desdis.add({l.ficha,
                    l.empresa,
                    orNull(l.fundo),
                    "N",
                    "33310100",
                    l.poder,
                    l.orgao,
                    l.unidade,
                    QString::fromLatin1(l.poder) + l.orgao + l.unidade,
                    l.funcao,
                    l.subfuncao,
                    l.programa,
                    l.projativ,
                    "0001",
                    catec,
                    catec.mid(0, 1),
                    catec.mid(2, 1),
                    catec.mid(4, 2),
                    catec.mid(7, 2),
                    l.fonte,
                    l.tipo,
                    Money{b.amount(l.dotac)}});
    }
    // Lines that carry the commitments of earlier years.
    desdis.add({20,       1,       Value(), "S",    "32110100", "02",    "03",    "01",
                "020301", "04",    "122",   "0002", "2003",     "0001",  Value(), Value(),
                Value(),  Value(), Value(), "001",  "NO",       Money{0}});
    desdis.add({21,       2,       Value(), "S",    "32110100", "01",    "01",    "01",
                "010101", "01",    "031",   "0001", "2001",     "0001",  Value(), Value(),
                Value(),  Value(), Value(), "001",  "NO",       Money{0}});

    // Appropriation changes, scaled: +R$ 50.000 on ficha 5 and -R$ 20.000 on ficha 4 on 15 April,
    // and +R$ 30.000 on ficha 9 in September.
    Rows desalt(b, QStringLiteral("DESALT"), {"NUMALT", "FICHA", "DTLAN", "VALOR"});
    desalt.add({1, 5, b.date(4, 15), Money{b.amount(R(50000))}});
    desalt.add({2, 4, b.date(4, 15), Money{b.amount(R(-20000))}});
    desalt.add({3, 9, b.date(9, 10), Money{b.amount(R(30000))}});
}

void addSuppliersAndBanks(Build &b)
{
    // Supplier keys 1 to 14 cover every codif used by expense lines, tenders, contracts and
    // transfers. CODTIP "01" rows carry a cnpj, "02" rows a cpf, and the "03" row no document.
    Rows desfor(b, QStringLiteral("DESFOR"),
                {"CODIF", "NOME", "CODTIP", "INSMF", "MATRICULA", "CARGO", "ENDERECO"});
    desfor.add({1, "PAPELARIA CENTRAL LTDA", "01", cnpj(12345678), Value(), Value(), "RUA DO COMERCIO, 10"});
    desfor.add({2, "COMERCIAL NORDESTE LTDA", "01", cnpj(23456789), Value(), Value(),
                "AV. PRESIDENTE BANDEIRA, 200"});
    desfor.add(
        {3, "CONSTRUTORA POTIGUAR LTDA", "01", cnpj(34567890), Value(), Value(), "RUA DOS ENGENHEIROS, 5"});
    desfor.add({4, "ENGENHARIA SERIDO LTDA", "01", cnpj(45678901), Value(), Value(), "RUA DO SERIDO, 77"});
    desfor.add({5, "SERVICOS GERAIS ALVES ME", "01", cnpj(56789012), Value(), Value(), "RUA NOVA, 3"});
    desfor.add({6, "JOSE CARLOS PEREIRA", "02", cpf(123456789), Value(), Value(), "SITIO SANTA RITA"});
    desfor.add(
        {7, "ASSOCIACAO COMUNITARIA DO BAIRRO NOVO", "01", cnpj(67890123), Value(), Value(), "RUA A, 1"});
    desfor.add(
        {8, "HOSPITAL SAO VICENTE DE PAULO", "01", cnpj(78901234), Value(), Value(), "RUA DO HOSPITAL, 90"});
    desfor.add({9, "FOLHA DE PAGAMENTO DOS SERVIDORES", "03", Value(), Value(), Value(), Value()});
    desfor.add(
        {10, "MEDICAMENTOS DO RN LTDA", "01", cnpj(89012345), Value(), Value(), "AV. SALGADO FILHO, 1500"});
    desfor.add(
        {11, "FRANCISCO DAS CHAGAS SILVA", "02", cpf(234567890), "1023", "TESOUREIRO", "RUA DO SOL, 12"});
    desfor.add({12, "MARIA JOSE OLIVEIRA", "02", cpf(345678901), "1187", "AUXILIAR ADMINISTRATIVO",
                "RUA DA LUA, 4"});
    // Built from the same cnpj argument as entity 3.
    desfor.add({13, "INSTITUTO DE PREVIDENCIA DE VILA NOVA", "01", cnpj(8345678), Value(), Value(),
                "AVENIDA RIO BRANCO, 230"});
    desfor.add({14, "ANTONIO MARCOS DE LIMA", "02", cpf(456789012), Value(), Value(), "RUA DO CAMPO, 21"});

    // 3111 accounts pay by bank order, the others by cheque. 7500-0 has a
    // blank agency and moves only in December.
    Rows descon(b, QStringLiteral("DESCON"),
                {"CONTA", "BANCO", "AGENCIA", "RECUR", "EMPRESA", "FUNDO", "BALCO"});
    // The accounts accountOf returns, plus 7500-0; their EMPRESA and FUNDO columns follow the same
    // mapping.
    descon.add({"8001-1", "001", "1234-5", "PREFEITURA - MOVIMENTO", 1, Value(), "31110100"});
    descon.add({"8002-0", "104", "0567", "CAMARA MUNICIPAL - MOVIMENTO", 2, Value(), "11111900"});
    descon.add({"9001-0", "001", "1234-5", "FMS - RECURSOS DO SUS", 1, 1, "31110200"});
    descon.add({"9002-8", "001", "1234-5", "FUNDEB - 60 POR CENTO", 1, 2, "31110300"});
    descon.add({"7001-4", "001", "3456-0", "IPREV - PREVIDENCIA", 3, Value(), "11112000"});
    descon.add({"7500-0", "001", "    ", "PREFEITURA - APLICACAO", 1, Value(), "11113000"});
}

void addCommitments(Build &b)
{
    // One ledger for the whole group, so the payments of every line and both advances are grouped
    // into orders by one final flush.
    Ledger ledger(b);
    // Filled in expenseLines order, so ficha 4's May commitment comes before ficha 9's February
    // one; the reversePayment calls below index them that way.
    QList<Commitment> reversals;

    for (const ExpenseLine &l : expenseLines()) {
        const QString catec = QString::fromLatin1(l.catec);
        const QString tpem = QString::fromLatin1(l.tpem);
        // Empty for fichas 14 and 15, so they get no commitments in this loop.
        for (int month : l.months) {
            // Ficha 8 commits on the 15th, liquidates on the 20th and pays on the 30th. The 30th
            // exists only because that line runs in April and August.
            const int day = l.ficha == 8 ? 15 : 5;
            // Ficha 2 in March gives R$ 12.000 + R$ 3 = R$ 12.003 before scaling.
            const qint64 value = b.amount(l.monthly + R(month));
            Ledger::CommitmentData d{l.ficha, l.codif, b.date(month, day), value, tpem};
            d.tipo = l.ficha == 1 && month == 7 ? QStringLiteral("CE") : QStringLiteral("NO");
            d.catec = catec;
            // "ficha.month/year", so ficha 3 in April gives "3.04/<year>".
            if (l.ficha != 10) // the person's services carry no process number
                d.proc =
                    QStringLiteral("%1.%2/%3").arg(l.ficha).arg(month, 2, 10, QLatin1Char('0')).arg(b.year);
            // Fichas 4 and 8 point at tenders 1 and 2 and at contracts "001/<year>" and
            // "012/<year>", which addTendersAndContracts writes.
            if (l.ficha == 4) {
                d.numlic = 1;
                d.contrato = numbered(1, b);
            } else if (l.ficha == 8) {
                d.numlic = 2;
                d.contrato = numbered(12, b);
            }
            d.histo = QStringLiteral("EMPENHO DO MES %1").arg(month, 2, 10, QLatin1Char('0'));
            d.produ = QStringLiteral("DESPESA DE ") + catec + QStringLiteral(" NO MES");
            const Commitment c = ledger.commit(d);

            // Starts at the full value. After an annulment it is the rest, and both liquidation
            // and payment use it.
            qint64 liquidated = value;
            // "ES" lines (fichas 2, 4, 9 and 12) lose R$ 1.000 in March and R$ 500 in June. Ficha
            // 2's March commitment of R$ 12.003 is annulled by -R$ 1.000 and liquidated and paid
            // at R$ 11.003.
            if (tpem == QLatin1String("ES") && month == 3) {
                ledger.follow(c, QStringLiteral("AN"), b.date(5, 10), -b.amount(R(1000)),
                              QStringLiteral("ANULACAO PARCIAL DE SALDO"));
                liquidated -= b.amount(R(1000));
            } else if (tpem == QLatin1String("ES") && month == 6) {
                ledger.follow(c, QStringLiteral("AN"), b.date(6, 28), -b.amount(R(500)),
                              QStringLiteral("ANULACAO PARCIAL DE SALDO"));
                liquidated -= b.amount(R(500));
            }
            // Months 1 to 11 are liquidated, so December stays open. November is liquidated but
            // not paid, since payments stop at month 10.
            if (month <= 11)
                ledger.liquidate(c, b.date(month, l.ficha == 8 ? 20 : 15), liquidated, hasInvoice(catec));
            if (month <= 10)
                ledger.pay(c, b.date(month, l.ficha == 8 ? 30 : 25), liquidated);
            // Both commitments are paid in the loop, so flush() records them and reversePayment
            // can find them.
            if ((l.ficha == 4 && month == 5) || (l.ficha == 9 && month == 2))
                reversals.append(c);
        }
    }

    // Advances to officials: March's is partly returned in April; the
    // September one is not.
    const Value proc1 = QStringLiteral("SF 001/%1").arg(b.year);
    // Ficha 14, supplier 11, R$ 2.000. It is liquidated on the day of the commitment without an
    // invoice and paid the next day from 8001-1.
    Ledger::CommitmentData ad1{14, 11, b.date(3, 8), b.amount(R(2000)), QStringLiteral("AD")};
    ad1.catec = QStringLiteral("3.3.90.39");
    ad1.proc = proc1;
    ad1.histo = QStringLiteral("SUPRIMENTO DE FUNDOS");
    ad1.produ =
        QStringLiteral("SUPRIMENTO DE FUNDOS PARA AQUISICAO DE MATERIAL DE PEQUENO VULTO E PRONTO PAGAMENTO");
    const Commitment advance1 = ledger.commit(ad1);
    ledger.liquidate(advance1, b.date(3, 8), b.amount(R(2000)), false);
    ledger.pay(advance1, b.date(3, 9), b.amount(R(2000)));
    // A return row of -R$ 300 that carries the same process as the advance. Its key is kept for
    // DESPESAD.
    const qint64 returned = ledger.follow(advance1, QStringLiteral("DA"), b.date(4, 20), -b.amount(R(300)),
                                          QStringLiteral("DEVOLUCAO DE SALDO DE SUPRIMENTO"), proc1);
    // The accounts-rendering date is keyed by the return row, not by the advance itself.
    Rows rendering(b, QStringLiteral("DESPESAD"), {"PKEMP", "DTPRESTACAO"});
    rendering.add({returned, b.date(4, 25)});

    // Supplier 12. No return row and no DESPESAD row follow this advance.
    Ledger::CommitmentData ad2{14, 12, b.date(9, 12), b.amount(R(1500)), QStringLiteral("AD")};
    ad2.catec = QStringLiteral("3.3.90.39");
    ad2.proc = QStringLiteral("SF 002/%1").arg(b.year);
    ad2.histo = QStringLiteral("SUPRIMENTO DE FUNDOS");
    ad2.produ = QStringLiteral("SUPRIMENTO DE FUNDOS PARA DESPESAS MIUDAS DO GABINETE");
    const Commitment advance2 = ledger.commit(ad2);
    ledger.liquidate(advance2, b.date(9, 12), b.amount(R(1500)), false);
    ledger.pay(advance2, b.date(9, 13), b.amount(R(1500)));

    // Monthly deposits, so that every account moves in every bimester; the
    // application account moves only in December.
    for (int month = 1; month <= 12; ++month) {
        // Deposits on the 10th are positive cash rows, and none of them is tied to an order.
        const QDate day = b.date(month, 10);
        ledger.cash(QStringLiteral("8001-1"), day, b.amount(R(480000)), QStringLiteral("ARRECADACAO"));
        ledger.cash(QStringLiteral("9001-0"), day, b.amount(R(80000)), QStringLiteral("REPASSE SUS"));
        ledger.cash(QStringLiteral("9002-8"), day, b.amount(R(200000)), QStringLiteral("REPASSE FUNDEB"));
        ledger.cash(QStringLiteral("7001-4"), day, b.amount(R(27000)), QStringLiteral("CONTRIBUICOES"));
        ledger.cash(QStringLiteral("8002-0"), day, b.amount(R(60000)), QStringLiteral("DUODECIMO"));
    }
    // The only movement of 7500-0.
    ledger.cash(QStringLiteral("7500-0"), b.date(12, 20), b.amount(R(100000)), QStringLiteral("APLICACAO"));
    // Written before flush(), so it takes its ORDPG before this group's flushed orders.
    ledger.extraBudgetOrder(1, QStringLiteral("8001-1"), b.date(4, 12), b.amount(R(1500)));

    // Must come before the reversals, because reversePayment only sees payments that flush() has
    // recorded.
    ledger.flush();

    // Payments reversed: May's office material (in the same bimester) and
    // February's medicines (in March).
    ledger.reversePayment(reversals.at(0), b.date(5, 28));
    // 10 March, after the payment of 25 February.
    ledger.reversePayment(reversals.at(1), b.date(3, 10));
}

void addCarriedOver(Build &b)
{
    // Commitments of the year before: the first was liquidated then
    // (processed), the others were not; the second is liquidated and paid
    // this year. The last one's classification exists in no budget line of
    // this year.
    Ledger ledger(b);
    // Dates before the year use prev directly; b.date builds dates of the current year.
    const int prev = b.year - 1;
    // Ficha 20, supplier 5, from 8001-1. It was liquidated with an invoice in November of the
    // previous year and is paid on 16 January.
    const Commitment rp1 =
        ledger.carried(20, 5, QDate(prev, 11, 10), b.amount(R(15000)), QStringLiteral("04.122.0002.2003"),
                       QStringLiteral("3.3.90.39"), QStringLiteral("020301"), QStringLiteral("001"),
                       QStringLiteral("8001-1"));
    ledger.liquidate(rp1, QDate(prev, 11, 20), b.amount(R(15000)), true);
    ledger.pay(rp1, b.date(1, 16), b.amount(R(15000)));
    // Paid from the SUS account 9001-0. It is liquidated on 15 February and paid on 20 March of
    // this year.
    const Commitment rp2 =
        ledger.carried(20, 10, QDate(prev, 12, 5), b.amount(R(8000)), QStringLiteral("10.301.0004.2005"),
                       QStringLiteral("3.3.90.30"), QStringLiteral("020501"), QStringLiteral("014"),
                       QStringLiteral("9001-0"));
    ledger.liquidate(rp2, b.date(2, 15), b.amount(R(8000)), true);
    ledger.pay(rp2, b.date(3, 20), b.amount(R(8000)));
    const Commitment rp3 = ledger.carried(21, 5, QDate(prev, 12, 12), b.amount(R(3000)),
                                          QStringLiteral("01.031.0001.2001"), QStringLiteral("3.3.90.39"),
                                          QStringLiteral("010101"), Value(), QStringLiteral("8002-0"));
    // rp4 and rp5 stay unliquidated and unpaid.
    const Commitment rp4 =
        ledger.carried(20, 13, QDate(prev, 12, 20), b.amount(R(2500)), QStringLiteral("04.122.0002.2003"),
                       QStringLiteral("3.1.91.13"), QStringLiteral("020301"), QStringLiteral("001"),
                       QStringLiteral("8001-1"));
    const Commitment rp5 =
        ledger.carried(20, 7, QDate(prev, 12, 18), b.amount(R(4000)), QStringLiteral("08.244.0006.2007"),
                       QStringLiteral("3.3.90.48"), QStringLiteral("020301"), QStringLiteral("001"),
                       QStringLiteral("8001-1"));
    // Writes only rp1's and rp2's orders; this ledger's dues are never grouped with those of
    // addCommitments.
    ledger.flush();

    // One row per carried amount, split into processed and unprocessed cents. Only rp1 is
    // processed.
    Rows frespa(b, QStringLiteral("FRESPA"),
                {"ID", "EMPRESA", "PKEMP", "CATEC_ANT", "PROCESSADO", "NPROCESSADO"});
    frespa.add({1, 1, rp1.pkemp, "3.3.90.39", Money{b.amount(R(15000))}, Money{0}});
    frespa.add({2, 1, rp2.pkemp, "3.3.90.30", Money{0}, Money{b.amount(R(8000))}});
    frespa.add({3, 2, rp3.pkemp, "3.3.90.39", Money{0}, Money{b.amount(R(3000))}});
    frespa.add({4, 1, rp4.pkemp, "3.1.91.13", Money{0}, Money{b.amount(R(2500))}});
    frespa.add({5, 1, rp5.pkemp, "3.3.90.48", Money{0}, Money{b.amount(R(4000))}});
    // An unprocessed amount with no DESPES row behind it, so PKEMP is NULL.
    frespa.add({6, 1, Value(), "3.1.90.11", Money{0}, Money{b.amount(R(1200))}});
}

// -------------------------------------------------- tenders and contracts

void addTendersAndContracts(Build &b)
{
    // Tender 1's description is longer than the 145 characters the court
    // takes; tender 3 has no publication date; tender 4's modality code is
    // one the court does not know.
    Rows cadlic(b, QStringLiteral("CADLIC"),
                {"NUMLIC", "EMPRESA", "PROCESSO", "PROCLIC", "DISCR", "MODLIC", "DATAE", "DTPUB", "VALOR"});
    // PROCESSO is numbered(1) and PROCLIC adds the modality prefix to it. Each modality numbers
    // its own tenders from 001.
    cadlic.add({1, 1, numbered(1, b), QStringLiteral("PP ") + numbered(1, b),
                "AQUISICAO DE MATERIAL DE EXPEDIENTE E DE CONSUMO PARA ATENDER AS NECESSIDADES DAS "
                "SECRETARIAS MUNICIPAIS DE ADMINISTRACAO, EDUCACAO E SAUDE DURANTE TODO O EXERCICIO "
                "FINANCEIRO",
                "PP01", b.date(1, 10), b.date(1, 12), Money{b.amount(R(90000))}});
    // PROCESSO "012/<year>" is also the code of the works contract and of ficha 8's commitments.
    cadlic.add({2, 1, numbered(12, b), QStringLiteral("TP ") + numbered(1, b),
                "CONSTRUCAO DE ESCOLA MUNICIPAL DE ENSINO FUNDAMENTAL NO BAIRRO NOVO", "TOM3", b.date(3, 5),
                b.date(3, 6), Money{b.amount(R(300000))}});
    // The chamber's tender (entity 2).
    cadlic.add({3, 2, numbered(20, b), QStringLiteral("DL ") + numbered(1, b),
                "SERVICOS DE MANUTENCAO PREDIAL DA CAMARA MUNICIPAL", "DIS1", b.date(5, 14), Value(),
                Money{b.amount(R(7500))}});
    cadlic.add({4, 1, numbered(25, b), QStringLiteral("CC ") + numbered(1, b),
                "AQUISICAO DE MEDICAMENTOS PARA A FARMACIA BASICA", "XX01", b.date(9, 20), b.date(9, 22),
                Money{b.amount(R(45000))}});

    // NLICITACAO equals NUMLIC, and LICITACAO repeats the PROCLIC text of the same tender.
    Rows licitacao(b, QStringLiteral("CADLICITACAO"), {"NUMLIC", "NLICITACAO", "LICITACAO"});
    licitacao.add({1, 1, QStringLiteral("PP ") + numbered(1, b)});
    licitacao.add({2, 2, QStringLiteral("TP ") + numbered(1, b)});
    licitacao.add({3, 3, QStringLiteral("DL ") + numbered(1, b)});
    licitacao.add({4, 4, QStringLiteral("CC ") + numbered(1, b)});

    // Suppliers taking part in each tender. Every winner and loser in CADPRO appears here.
    Rows bidders(b, QStringLiteral("PROLIC"), {"NUMLIC", "CODIF"});
    for (const auto &[numlic, codif] :
         QList<QPair<int, int>>{{1, 1}, {1, 2}, {2, 3}, {2, 4}, {3, 5}, {4, 10}})
        bidders.add({numlic, codif});

    // Bidder 1 wins items 1, 2, 3, 5, 7 and 8 of tender 1 (written 1-3;5;7-8).
    Rows items(b, QStringLiteral("CADPRO"), {"NUMLIC", "ITEM", "CODIF", "SUBEM", "DESCR", "VATO1"});
    // Bidder 1's winning items are worth item x R$ 1.000, so item 7 is R$ 7.000 and the six items
    // total R$ 26.000.
    for (int item : {1, 2, 3, 5, 7, 8})
        items.add({1, item, 1, 1, QStringLiteral("ITEM %1").arg(item), Money{b.amount(R(1000) * item)}});
    // SUBEM 1 marks the winning bid; item 4 goes to bidder 2.
    items.add({1, 4, 2, 1, "ITEM 4", Money{b.amount(R(4000))}});
    // SUBEM 0 marks losing bids, each priced above bidder 1's winning bid (R$ 1.100 against R$
    // 1.000).
    items.add({1, 1, 2, 0, "ITEM 1", Money{b.amount(R(1100))}});
    items.add({1, 2, 2, 0, "ITEM 2", Money{b.amount(R(2100))}});
    // R$ 298.000 beats the R$ 305.000 bid and equals contract 012's value.
    items.add({2, 1, 3, 1, "OBRA COMPLETA", Money{b.amount(R(298000))}});
    items.add({2, 1, 4, 0, "OBRA COMPLETA", Money{b.amount(R(305000))}});
    items.add({3, 1, 5, 1, "SERVICOS", Money{b.amount(R(7500))}});
    items.add({4, 4, 10, 1, "MEDICAMENTOS A", Money{b.amount(R(20000))}});
    items.add({4, 5, 10, 1, "MEDICAMENTOS B", Money{b.amount(R(25000))}});

    // CONTRATOS is also written by addAgreements (codes 040 and 041).
    Rows contracts(b, QStringLiteral("CONTRATOS"),
                   {"CODIGO", "EMPRESA", "CODIF", "NUMLIC", "NPROLI", "MODALI", "VALCON", "VIGENI", "VIGENF",
                    "DTASSI", "DTPUBL"});
    // Contracts 001 and 002 go to tender 1's two winners, suppliers 1 and 2.
    contracts.add({numbered(1, b), 1, 1, 1, numbered(1, b), "PREGAO PRESENCIAL", Money{b.amount(R(60000))},
                   b.date(2, 1), b.date(12, 31), b.date(1, 25), b.date(1, 27)});
    contracts.add({numbered(2, b), 1, 2, 1, numbered(1, b), "PREGAO PRESENCIAL", Money{b.amount(R(4000))},
                   b.date(2, 1), b.date(12, 31), b.date(1, 26), b.date(1, 27)});
    contracts.add({numbered(12, b), 1, 3, 2, numbered(12, b), "TOMADA DE PRECOS", Money{b.amount(R(298000))},
                   b.date(4, 15), b.date(12, 15), b.date(4, 10), b.date(4, 12)});
    // The chamber's contract under tender 3.
    contracts.add({numbered(21, b), 2, 5, 3, numbered(21, b), "DISPENSA DE LICITACAO",
                   Money{b.amount(R(7500))}, b.date(5, 20), b.date(12, 31), b.date(5, 20), b.date(5, 21)});
    // No tender, so NUMLIC is NULL.
    contracts.add({numbered(30, b), 1, 6, Value(), numbered(30, b), "DISPENSA DE LICITACAO",
                   Money{b.amount(R(7000))}, b.date(5, 15), b.date(11, 15), b.date(5, 15), b.date(5, 16)});

    // IDs are explicit, 1 to 3 here; addAgreements goes on with 4.
    Rows addenda(b, QStringLiteral("CONTRATOSADITAMENTO"),
                 {"ID", "CONTRATO", "TERMO", "DESCRICAO", "VALOR", "DTLAN", "DATAENCERRAMENTO"});
    addenda.add({1, numbered(1, b), "1", "ACRESCIMO DE 25 POR CENTO NO QUANTITATIVO",
                 Money{b.amount(R(15000))}, b.date(6, 10), b.date(12, 31)});
    // A zero-value extension whose closing date falls in the next year.
    addenda.add({2, numbered(12, b), "1", "PRORROGACAO DE PRAZO DE EXECUCAO", Money{0}, b.date(11, 10),
                 QDate(b.year + 1, 2, 15)});
    // No closing date.
    addenda.add({3, numbered(12, b), "2", "REEQUILIBRIO ECONOMICO-FINANCEIRO", Money{b.amount(R(20000))},
                 b.date(11, 20), Value()});
}

void addAgreements(Build &b)
{
    Rows agreements(b, QStringLiteral("CADCONV"),
                    {"CONVENIO", "EMPRESA", "PROCESSO", "NUMERO", "ESPECIF", "FONCODIGO", "VALOR", "DATA",
                     "DTVENC", "DTPUB", "CONTA", "BALCO"});
    // PROCESSO "101/<year>" matches the PROC of its transfers, which is built as 100 + convenio.
    agreements.add({1, 1, QStringLiteral("101/%1").arg(b.year), "ASSOCIACAO COMUNITARIA DO BAIRRO NOVO",
                    "APOIO A PROJETOS DE INCLUSAO SOCIAL", "001", Money{b.amount(R(24000))}, b.date(3, 10),
                    b.date(12, 31), b.date(3, 12), "8001-1", "31110100"});
    // No publication date, and its contract 041 has no DTPUBL either.
    agreements.add({2, 1, QStringLiteral("102/%1").arg(b.year), "HOSPITAL SAO VICENTE DE PAULO",
                    "MANUTENCAO DE LEITOS DO SUS", "014", Money{b.amount(R(16000))}, b.date(4, 20),
                    b.date(10, 20), Value(), "9001-0", "31110200"});

    Rows contracts(b, QStringLiteral("CONTRATOS"),
                   {"CODIGO", "EMPRESA", "CODIF", "NUMLIC", "NPROLI", "MODALI", "VALCON", "VIGENI", "VIGENF",
                    "DTASSI", "DTPUBL"});
    // Suppliers 7 and 8 are the two entities named in CADCONV.
    contracts.add({numbered(40, b), 1, 7, Value(), numbered(40, b), "CONVENIO", Money{b.amount(R(24000))},
                   b.date(3, 10), b.date(12, 31), b.date(3, 10), b.date(3, 12)});
    contracts.add({numbered(41, b), 1, 8, Value(), numbered(41, b), "CONVENIO", Money{b.amount(R(16000))},
                   b.date(4, 20), b.date(10, 20), b.date(4, 20), Value()});

    Rows addenda(b, QStringLiteral("CONTRATOSADITAMENTO"),
                 {"ID", "CONTRATO", "TERMO", "DESCRICAO", "VALOR", "DTLAN", "DATAENCERRAMENTO"});
    // ID 4 follows the three addenda written by addTendersAndContracts.
    addenda.add({4, numbered(40, b), "1", "ACRESCIMO DE VALOR AO CONVENIO", Money{b.amount(R(6000))},
                 b.date(7, 10), b.date(12, 31)});

    // Settles R$ 12.000 of agreement 1 on 30 April.
    Rows settled(b, QStringLiteral("CADCONVQUITADO"), {"ID", "CONVENIO", "VALOR", "DTLAN"});
    settled.add({1, 1, Money{b.amount(R(12000))}, b.date(4, 30)});

    // Transfers under the agreements, committed on line 15: the
    // association's in two parts (March and July), the hospital's once, not
    // yet paid.
    Ledger ledger(b);
    // One transfer under an agreement: supplier, agreement, contract number, day, amount in
    // unscaled cents, and whether it is paid.
    struct Transfer {
        int codif;
        int convenio;
        int contrato;
        int month;
        int day;
        qint64 cents;
        bool paid;
    };
    // The association gets two paid transfers, on 10 March and 10 July; the hospital gets one on
    // 20 April, which stays unpaid.
    for (const Transfer &t :
         {Transfer{7, 1, 40, 3, 10, R(12000), true}, Transfer{7, 1, 40, 7, 10, R(12000), true},
          Transfer{8, 2, 41, 4, 20, R(8000), false}}) {
        // Ficha 15 has no months, so these are its only commitments; its entity 1 and no fund send
        // them to 8001-1.
        Ledger::CommitmentData d{15, t.codif, b.date(t.month, t.day), b.amount(t.cents),
                                 QStringLiteral("OR")};
        d.catec = QStringLiteral("3.3.50.43");
        // "101/<year>" or "102/<year>", the PROCESSO of the matching CADCONV row.
        d.proc = QStringLiteral("%1/%2").arg(100 + t.convenio).arg(b.year);
        d.histo = QStringLiteral("REPASSE DE CONVENIO");
        d.produ = QStringLiteral("TRANSFERENCIA A ENTIDADE SEM FINS LUCRATIVOS");
        d.convenio = t.convenio;
        d.contrato = numbered(t.contrato, b);
        const Commitment c = ledger.commit(d);
        // Liquidated five days and paid ten days after the commitment, so 10 March gives the 15th
        // and the 20th. Adding ten to these days stays inside each month.
        ledger.liquidate(c, b.date(t.month, t.day + 5), b.amount(t.cents), false);
        if (t.paid)
            ledger.pay(c, b.date(t.month, t.day + 10), b.amount(t.cents));
    }
    // The two association payments fall on different days, so they become two orders.
    ledger.flush();
}

// ------------------------------------------------------------ public works

void addPublicWorks(Build &b)
{
    // Keys come from the database (CODIGO 0 on insert): works 1 to 3,
    // contracts 1 and 2, in the order written. Work 2's reference month is
    // stored with one digit.
    const QString y = yearText(b);
    // Unlike most groups, these amounts skip Build::amount.
    Rows works(b, QStringLiteral("TCERN_OBRA"),
               {"CODIGO", "EMPRESA", "DESCRICAO", "OBJETIVO", "LOCALIZACAO", "CODCIDADE", "FONTE1",
                "VLR_FONTE1", "FONTE2", "VLR_FONTE2", "FONTE3", "VLR_FONTE3", "VLRORCAMENTO",
                "PROJETOEXISTENTE", "OBS", "MES", "ANO"});
    // VLR_FONTE1 + VLR_FONTE2 = VLRORCAMENTO: R$ 250.000 + R$ 50.000 = R$ 300.000.
    works.add({0, 1, "CONSTRUCAO DA ESCOLA MUNICIPAL DE ENSINO FUNDAMENTAL NO BAIRRO NOVO",
               "AMPLIAR A OFERTA DE VAGAS DO ENSINO FUNDAMENTAL", "RUA PROJETADA, S/N - BAIRRO NOVO",
               "240810", "019", Money{R(250000)}, "001", Money{R(50000)}, Value(), Value(), Money{R(300000)},
               "PROJETO BASICO APROVADO PELO CONSELHO MUNICIPAL DE EDUCACAO", "OBRA PRIORITARIA", "03", y});
    works.add({0, 1, "PAVIMENTACAO A PARALELEPIPEDO DA RUA DO CAMPO", "MELHORAR O ACESSO AO BAIRRO",
               "RUA DO CAMPO", "240810", "001", Money{R(80000)}, Value(), Value(), Value(), Value(),
               Money{R(80000)}, "", "", "3", y});
    // The chamber's work (entity 2).
    works.add({0, 2, "REFORMA DO PLENARIO DA CAMARA MUNICIPAL", "ADEQUAR O PLENARIO", "RUA JOAO PESSOA, 12",
               "240810", "001", Money{R(7500)}, Value(), Value(), Value(), Value(), Money{R(7500)}, "", "",
               "11", y});

    Rows contracts(b, QStringLiteral("TCERN_CONTOBRA"),
                   {"CODIGO", "CODOBRA", "SERVICO", "EMPRESA", "CNPJ", "PROCLICIT", "NUMEROCONTRATO",
                    "VALORCONTRATO", "EXECUTADOEXERCICIO", "AEXECUTAR", "INICIOCONTRATO", "FIMCONTRATO",
                    "ART", "ISS", "CMA", "INSS", "FISCALCONTRATO", "MES", "ANO"});
    // CODOBRA 1 is the first work written. VALORCONTRATO R$ 298.000 = executed R$ 150.000 + to
    // execute R$ 148.000; ISS R$ 5.960 and INSS R$ 32.780 are 2% and 11% of the contract value.
    contracts.add({0, 1, "EXECUCAO DOS SERVICOS DE CONSTRUCAO DA ESCOLA MUNICIPAL",
                   "CONSTRUTORA POTIGUAR LTDA", digitsOnly(cnpj(34567890)), numbered(12, b), numbered(12, b),
                   Money{R(298000)}, Money{R(150000)}, Money{R(148000)}, b.date(4, 15), b.date(12, 15),
                   "ART 2012-0456", Money{R(5960)}, "001", Money{R(32780)}, "ENG. CARLOS ALBERTO DANTAS",
                   "04", y});
    // CODOBRA 3 is the third work written. All R$ 7.500 is executed and nothing is left; ISS R$
    // 150 and INSS R$ 825 are again 2% and 11%. CNPJ is empty.
    contracts.add({0, 3, "REFORMA DO PLENARIO", "SERVICOS GERAIS ALVES ME", "", numbered(21, b),
                   numbered(21, b), Money{R(7500)}, Money{R(7500)}, Money{0}, b.date(11, 20), b.date(12, 20),
                   "", Money{R(150)}, "", Money{R(825)}, "ARQ. LUCIA MENDES", "11", y});

    // CODCONTOBRA 1 and 2 are the two contracts above, in the order written.
    Rows events(b, QStringLiteral("TCERN_ACOMPOBRA"),
                {"CODIGO", "CODCONTOBRA", "RESPONSAVEIS", "DATAEVENTO", "SITOBRA", "JUSTIFICATIVA"});
    events.add({0, 1, "ENG. CARLOS ALBERTO DANTAS", b.date(4, 20), "2", "ORDEM DE SERVICO EMITIDA"});
    // The only event with an empty justification.
    events.add({0, 1, "ENG. CARLOS ALBERTO DANTAS", b.date(8, 10), "3", ""});
    events.add({0, 2, "ARQ. LUCIA MENDES", b.date(12, 5), "6", "OBRA CONCLUIDA"});

    Rows addenda(b, QStringLiteral("TCERN_ADITOBRA"),
                 {"CODIGO", "CODCONTOBRA", "NUMEROADITIVO", "DATAADITIVO", "PRAZO", "PRAZOADITADO", "VALOR",
                  "VALORADITADO", "ART", "MOTIVO"});
    // Addendum to contract 1. VALOR repeats the contract's R$ 298.000, and VALORADITADO adds R$
    // 20.000.
    addenda.add({0, 1, QStringLiteral("01/") + y, b.date(11, 10), "240 DIAS", "60 DIAS", Money{R(298000)},
                 Money{R(20000)}, "ART 2012-0456", "ACRESCIMO DE SERVICOS DE FUNDACAO"});
}

} // namespace tcern::db::fixture
