// The capital scale: bulk lines and entries on top of the town, for
// benchmarks. Pseudo-random amounts come from a fixed-seed generator, so
// two builds are equal.

#include "db/fixture_parts.h"

#include <QHash>
#include <QList>

namespace tcern::db::fixture {

namespace {

constexpr int kRevenueLines = 1500;
// Entries go to the revenue lines in turn: 200,000 = 133 × 1,500 + 500, so FICHAs 1000 to 1499 get
// 134 entries each and the rest get 133.
constexpr int kRevenueEntries = 200000;
constexpr int kExpenseLines = 5000;
constexpr int kCommitmentsPerLine = 10; // 50,000 commitments
// Every fifth commitment is paid in four instalments, the others in two:
// 120,000 payment allocations.

class Random {
public:
    // A 64-bit linear congruential generator: the same seed gives the same sequence of draws.
    explicit Random(quint64 seed) : state_(seed) { }
    // Uniform enough in [0, bound).
    qint64 below(qint64 bound)
    {
        // The multiply and add wrap modulo 2^64 in unsigned arithmetic. Only the bits above bit 33
        // are used, reduced modulo bound, which must be positive.
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return qint64((state_ >> 33) % quint64(bound));
    }

private:
    quint64 state_;
};

// Pattern that the bulk revenue lines cycle through. fundo 0 is written as NULL, fonte fills both
// FONCODIGO and VINCODIGO, and tce fills COD_TCE in RECTAB and RECDIS.
struct RevenueTemplate {
    const char *prefix; // first 11 characters of the code
    int empresa;
    int fundo;
    const char *tipo;
    const char *fonte;
    const char *tce;
};

// Each tce code here appears in kCourtRevenues as a revenue with MOV "1".
const QList<RevenueTemplate> kRevenue = {
    {"1112.02.00.", 1, 0, "OR", "001", "11120200"}, {"1112.04.31.", 1, 0, "OR", "001", "11120431"},
    {"1112.08.00.", 1, 0, "OR", "001", "11120800"}, {"1113.05.00.", 1, 0, "OR", "001", "11130500"},
    {"1121.25.00.", 1, 0, "OR", "001", "11212500"}, {"1210.29.07.", 3, 0, "CS", "050", "12102907"},
    {"1325.01.00.", 1, 0, "OR", "001", "13250100"}, {"1600.13.00.", 1, 0, "OR", "001", "16001300"},
    {"1721.01.02.", 1, 0, "OR", "001", "17210102"}, {"1721.33.00.", 1, 1, "OR", "014", "17213300"},
    {"1722.01.01.", 1, 0, "OR", "001", "17220101"}, {"1724.01.00.", 1, 2, "OR", "019", "17240100"},
    {"1911.38.00.", 1, 0, "OR", "001", "19113800"}, {"1922.10.00.", 3, 0, "CF", "050", "19221000"},
};

// Pattern for the bulk expense lines. conta is the account that the line's payment allocations and
// orders carry, and fundo 0 is written as NULL.
struct ExpenseTemplate {
    int empresa;
    int fundo;
    const char *poder, *orgao, *unidade, *funcao, *subfuncao, *programa, *projativ, *fonte, *conta;
};

const QList<ExpenseTemplate> kExpense = {
    {2, 0, "01", "01", "01", "01", "031", "0001", "2001", "001", "8002-0"},
    {1, 0, "02", "02", "01", "04", "122", "0002", "2002", "001", "8001-1"},
    {1, 0, "02", "03", "01", "04", "122", "0002", "2003", "001", "8001-1"},
    {1, 2, "02", "04", "01", "12", "361", "0003", "2004", "019", "9002-8"},
    {1, 2, "02", "04", "01", "12", "361", "0003", "1001", "019", "9002-8"},
    {1, 1, "02", "05", "01", "10", "301", "0004", "2005", "014", "9001-0"},
    {3, 0, "02", "06", "01", "09", "272", "0005", "2006", "050", "7001-4"},
    {1, 0, "02", "03", "01", "08", "244", "0006", "2007", "001", "8001-1"},
};

// Categories in the form C.G.MM.EE, which DESDIS splits by position into CATEGORIA, GRUPO,
// MODALIDADE and ELEMENTO.
const QStringList kCategories = {"3.1.90.11", "3.1.90.13", "3.1.90.16", "3.3.90.14", "3.3.90.30",
                                 "3.3.90.33", "3.3.90.36", "3.3.90.39", "4.4.90.51", "4.4.90.52"};

const QList<int> kSuppliers = {1, 2, 3, 4, 5, 6, 10, 14};

void addBulkRevenue(Build &b, Random &random)
{
    Rows rectab(b, QStringLiteral("RECTAB"), {"CODRE", "CODRE_ORIGEM", "NOMRE", "COD_TCE"});
    Rows recdis(b, QStringLiteral("RECDIS"),
                {"FICHA", "EMPRESA", "FUNDO", "CODRE", "EXTRA", "TIPO", "FONCODIGO", "COD_TCE", "VINGRUPO",
                 "VINCODIGO", "TOTOR"});
    for (int i = 0; i < kRevenueLines; ++i) {
        const RevenueTemplate &t = kRevenue.at(i % kRevenue.size());
        const QString code = QString::fromLatin1(t.prefix)
                             + QStringLiteral("%1").arg(10 + i / kRevenue.size(), 2, 10, QLatin1Char('0'));
        rectab.add({code, Value(), QStringLiteral("RECEITA DESDOBRADA ") + code, t.tce});
        recdis.add({1000 + i, t.empresa, t.fundo == 0 ? Value() : Value(t.fundo), code, "N", t.tipo, t.fonte,
                    t.tce, "001", t.fonte, Money{b.amount(100000000 + random.below(100000000))}});
    }

    Rows receit(b, QStringLiteral("RECEIT"), {"NUMLAN", "FICHA", "FICHADEDUZ", "DTLAN", "VAREC", "HISTO"});
    for (int j = 0; j < kRevenueEntries; ++j) {
        // Entry 20,000 has FICHA 1500, month 2 ((20,000 / 1,500) % 12 + 1) and day 2 (20,000 /
        // 18,000 + 1); with 200,000 entries the day never passes 12.
        const int month = 1 + (j / kRevenueLines) % 12;
        const int day = 1 + (j / (kRevenueLines * 12)) % 28;
        receit.add({b.next(QStringLiteral("NUMLAN")), 1000 + j % kRevenueLines, Value(), b.date(month, day),
                    Money{b.amount(1000 + random.below(1000000))}, Value()});
    }
}

void addBulkExpense(Build &b, Random &random)
{
    Rows desdis(b, QStringLiteral("DESDIS"),
                {"FICHA", "EMPRESA",    "FUNDO",     "EXTRA",     "BALCO",    "PODER", "ORGAO", "UNIDADE",
                 "CODLO", "FUNCAO",     "SUBFUNCAO", "PROGRAMA",  "PROJATIV", "ACAO",  "CATEC", "CATEGORIA",
                 "GRUPO", "MODALIDADE", "ELEMENTO",  "FONCODIGO", "TIPO",     "DOTAC"});
    Rows despes(b, QStringLiteral("DESPES"),
                {"PKEMP", "NEMPG", "EMPRESA", "FICHA", "CODIF", "DATAE", "VADEM", "TPEM", "TIPO", "CATEC",
                 "PROC", "HISTO"});
    Rows dessub(b, QStringLiteral("DESSUB"), {"PKEMP", "NUMSUB", "NUMLIQ", "DATAE", "VADEM"});
    Rows subord(b, QStringLiteral("SUBORD"), {"PKEMP", "NUMSUB", "ORDPG"});
    Rows rateio(b, QStringLiteral("RATEIO_PAGAMENTO"),
                {"ID", "ORDPG", "PKEMP", "NUMSUB", "NEMPG", "CONTA", "CHEQN", "DTLAN", "VALOR"});

    struct Order {
        qint64 ordpg;
        int empresa;
        QString conta;
        QDate date;
        qint64 total;
    };
    QList<Order> orders;
    QHash<QString, int> orderIndex;

    qint64 commitment = 0;
    // Line i takes template i % 8 and category (i / 8) % 10, so the 80 combinations repeat every
    // 80 lines; FICHA starts at 10000.
    for (int i = 0; i < kExpenseLines; ++i) {
        const ExpenseTemplate &t = kExpense.at(i % kExpense.size());
        const QString catec = kCategories.at((i / kExpense.size()) % kCategories.size());
        const int ficha = 10000 + i;
        desdis.add({ficha,
                    t.empresa,
                    t.fundo == 0 ? Value() : Value(t.fundo),
                    "N",
                    "33310100",
                    t.poder,
                    t.orgao,
                    t.unidade,
                    QString::fromLatin1(t.poder) + t.orgao + t.unidade,
                    t.funcao,
                    t.subfuncao,
                    t.programa,
                    t.projativ,
                    "0001",
                    catec,
                    catec.mid(0, 1),
                    catec.mid(2, 1),
                    catec.mid(4, 2),
                    catec.mid(7, 2),
                    t.fonte,
                    "NO",
                    Money{b.amount(1000000 + 100000 * qint64(i % 97))}});

        // Ten commitments per line, one for each of months 1 to 10, each dated the 5th with a
        // random value. commitment counts across all lines.
        for (int k = 0; k < kCommitmentsPerLine; ++k, ++commitment) {
            const int month = 1 + k;
            const qint64 pkemp = b.next(QStringLiteral("PKEMP"));
            const qint64 nempg = b.next(QStringLiteral("NEMPG"));
            const qint64 value = b.amount(50000 + random.below(5000000));
            despes.add({pkemp, nempg, t.empresa, ficha, kSuppliers.at(int(random.below(kSuppliers.size()))),
                        b.date(month, 5), Money{value}, "OR", "NO", catec,
                        QStringLiteral("C%1/%2").arg(nempg).arg(b.year), "EMPENHO"});
            // Each commitment gets one liquidation, NUMSUB 1 and NUMLIQ 1, for its whole value on
            // the 15th of the same month.
            dessub.add({pkemp, 1, 1, b.date(month, 15), Money{value}});

            // Since the counter runs across lines, commitments 0, 5, 10 and so on are split in
            // four: 10,000 of them, leaving 40,000 split in two.
            const int parts = commitment % 5 == 0 ? 4 : 2;
            qint64 left = value;
            for (int p = 0; p < parts; ++p) {
                // Every part but the last is value / parts, and the last takes what is left, so
                // the parts always add up to the value. For example, 1001 in four parts gives 250,
                // 250, 250 and 251, on the 18th, 20th, 22nd and 24th.
                const qint64 part = p == parts - 1 ? left : value / parts;
                left -= part;
                const QDate day = b.date(month, 18 + 2 * p);
                // One payment order per account and day: every allocation with the same conta and
                // date joins that order and adds to its total, whatever line it comes from, and
                // the order keeps the empresa of the allocation that created it.
                const QString key =
                    QStringLiteral("%1|%2").arg(QString::fromLatin1(t.conta), day.toString(Qt::ISODate));
                auto found = orderIndex.find(key);
                if (found == orderIndex.end()) {
                    found = orderIndex.insert(key, int(orders.size()));
                    orders.append(
                        {b.next(QStringLiteral("ORDPG")), t.empresa, QString::fromLatin1(t.conta), day, 0});
                }
                Order &order = orders[*found];
                order.total += part;
                subord.add({pkemp, 1, order.ordpg});
                rateio.add({b.next(QStringLiteral("RATEIO")), order.ordpg, pkemp, 1, nempg, order.conta,
                            Value(), day, Money{part}});
            }
        }
    }

    // Orders are written only after all allocations, once their totals are final, in the order in
    // which they were first met; ORDPGSEQ is drawn under the key "ORDPGSEQ" followed by the
    // empresa, for example "ORDPGSEQ3".
    Rows ordpag(b, QStringLiteral("ORDPAG"),
                {"ORDPG", "ORDPGSEQ", "EMPRESA", "COMP", "DTPAG", "VALOR", "CONTA", "CHEQN"});
    for (const Order &o : std::as_const(orders))
        ordpag.add({o.ordpg, b.next(QStringLiteral("ORDPGSEQ") + QString::number(o.empresa)), o.empresa, "S",
                    o.date, Money{o.total}, o.conta, Value()});
}

} // namespace

void addCapitalVolume(Build &b)
{
    // Revenue and expense share one generator with a fixed seed, so each amount depends on the
    // order of the draws: calling these in another order, or adding a draw earlier, changes every
    // amount after it.
    Random random(20120101);
    addBulkRevenue(b, random);
    addBulkExpense(b, random);
}

} // namespace tcern::db::fixture
