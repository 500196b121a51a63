// Expense rows for the expense files DESBBAAS and DPFBBAAS, on top of the
// town:
//
// - line 700: an intra-budget line (modality 91) of the health fund under
//   10.301, beside the fund's modality-90 lines 9 and 10; R$ 40.000,00
//   appropriated and R$ 5.000,00 added on 20 April;
// - line 701: a city-hall line whose category is null, R$ 10.000,00;
// - line 702: a city-hall line whose programme is blank, R$ 6.000,00;
// - line 710: the health fund's account of commitments carried over from
//   earlier years (BALCO 3211, EXTRA 'S'), holding four of them: under
//   10.301 a 3.3.90.36 one of R$ 1.800,00 and a 3.3.91.39 one of R$ 700,00,
//   under 10.302 a 3.3.90.32 one of R$ 1.200,00 without source (a
//   classification no budget line has), and a 3.3.90.36 one of R$ 900,00
//   from two years before that was liquidated then.
//
// The new lines carry appropriations only and the carried-over commitments
// are dated before the year, so no commitment, liquidation or payment of
// the year changes and every town amount stays as it was. Their categories
// differ from those of the town's carried-over commitments. The previous
// year's database gets the same rows (nine tenths of the amounts).

#include "db/fixture_parts.h"

namespace tcern::db::fixture {

namespace {

constexpr qint64 R(qint64 reais)
{
    return reais * 100;
}

} // namespace

void addExpenseFileCases(Build &b)
{
    Rows desdis(b, QStringLiteral("DESDIS"),
                {"FICHA", "EMPRESA",    "FUNDO",     "EXTRA",     "BALCO",    "PODER", "ORGAO", "UNIDADE",
                 "CODLO", "FUNCAO",     "SUBFUNCAO", "PROGRAMA",  "PROJATIV", "ACAO",  "CATEC", "CATEGORIA",
                 "GRUPO", "MODALIDADE", "ELEMENTO",  "FONCODIGO", "TIPO",     "DOTAC"});
    desdis.add({700,         1,
                1,           "N",
                "33310100",  "02",
                "05",        "01",
                "020501",    "10",
                "301",       "0004",
                "2005",      "0001",
                "3.3.91.39", "3",
                "3",         "91",
                "39",        "014",
                "NO",        Money{b.amount(R(40000))}});
    desdis.add({701,        1,
                Value(),    "N",
                "33310100", "02",
                "03",       "01",
                "020301",   "04",
                "122",      "0002",
                "2003",     "0001",
                Value(),    Value(),
                Value(),    Value(),
                Value(),    "001",
                "NO",       Money{b.amount(R(10000))}});
    desdis.add({702,         1,
                Value(),     "N",
                "33310100",  "02",
                "03",        "01",
                "020301",    "08",
                "244",       "",
                "2007",      "0001",
                "3.3.50.41", "3",
                "3",         "50",
                "41",        "001",
                "NO",        Money{b.amount(R(6000))}});
    desdis.add({710,      1,       1,       "S",    "32110100", "02",    "05",    "01",
                "020501", "10",    "301",   "0004", "2005",     "0001",  Value(), Value(),
                Value(),  Value(), Value(), "014",  "NO",       Money{0}});

    Rows desalt(b, QStringLiteral("DESALT"), {"NUMALT", "FICHA", "DTLAN", "VALOR"});
    desalt.add({700, 700, b.date(4, 20), Money{b.amount(R(5000))}});

    Rows despes(b, QStringLiteral("DESPES"),
                {"PKEMP", "NEMPG", "EMPRESA", "FICHA", "CODIF", "DATAE", "VADEM", "TPEM", "TIPO", "PROC",
                 "HISTO", "CFPRO_ANT", "CATEC_ANT", "CODLO_ANT", "FRC"});
    Rows dessub(b, QStringLiteral("DESSUB"), {"PKEMP", "NUMSUB", "NUMLIQ", "DATAE", "VADEM", "HISTO"});

    struct Carried {
        int codif;
        QDate date;
        qint64 cents;
        const char *cfpro;
        const char *catec;
        Value frc;
        QDate liquidated; // invalid: not liquidated
    };
    const int prev = b.year - 1;
    const Carried carried[] = {
        {10, QDate(prev, 11, 22), R(1800), "10.301.0004.2005", "3.3.90.36", "014", QDate()},
        {13, QDate(prev, 12, 3), R(700), "10.301.0004.2005", "3.3.91.39", "014", QDate()},
        {10, QDate(prev, 12, 14), R(1200), "10.302.0004.2005", "3.3.90.32", Value(), QDate()},
        {14, QDate(prev - 1, 9, 6), R(900), "10.301.0004.2005", "3.3.90.36", "014", QDate(prev - 1, 10, 2)},
    };
    for (const Carried &c : carried) {
        const qint64 pkemp = b.next(QStringLiteral("PKEMP"));
        const qint64 nempg = b.next(QStringLiteral("NEMPG"));
        despes.add({pkemp, nempg, 1, 710, c.codif, c.date, Money{b.amount(c.cents)}, "OR", "NO",
                    QStringLiteral("RP %1/%2").arg(nempg).arg(c.date.year()), "RESTOS A PAGAR INSCRITOS",
                    c.cfpro, c.catec, "020501", c.frc});
        if (c.liquidated.isValid())
            dessub.add({pkemp, 1, 1, c.liquidated, Money{b.amount(c.cents)}, "LIQUIDACAO"});
    }
}

} // namespace tcern::db::fixture
