// Revenue lines of the town that the revenue court file needs beyond the
// ordinary ones: capital revenue of the chamber (entity 2) whose court codes
// are of 7 and 11 characters, blank, missing from the court's table or a
// heading; a revenue and a deduction whose bimester exceeds their year; a
// blank source; deductions of the "97" kind on a court code shared with the
// city hall under two sources; and, in the social assistance fund (fund 3,
// entity 1), deductions of the "95" kind (entries naming the deduction line
// in FICHADEDUZ) beside one ordinary line. Current year only.
//
// The deduction table RECORC_DEDUCOES keeps naming 97 references, so the
// town stays on the "97" scheme; a test that wants the "95" scheme rewrites
// that table in its own copy.
//
// Amounts in reais (entries on the day shown, forecast changes in RECALP):
//
//   line  entity/fund  court code   source  forecast  entries
//   9001  2            2210000      001       5.000   29 Feb +700, 10 May +1.500
//   9002  2            22200000001  001       8.000   10 May +2.000; change 20 Apr +500
//   9003  2            (blank)      001       1.000   10 Jun +100
//   9004  2            25990000     001       2.000   10 May +200   (not in the court table)
//   9005  2            21000000     001       3.000   10 May +300   (court heading)
//   9006  2            21100000     001       6.000   10 Jan -500, 10 May +300
//   9007  2            23000000     (blank)   4.000   10 Jun +400
//   9008  2  97 line   97210102     019      -1.200   10 Jan -200, 10 May -100; change 20 Apr -150
//   9009  2  97 line   97210102     001        -600   10 Jan +200, 10 May -300
//   9010  2  97 line   97229999     019      +1.800   10 May +400; change 20 Apr +150
//   9011  1/3  95 line (blank)      019      -1.000   10 Jan -100, 10 May -120, 10 Jun -80
//   9012  1/3  95 line (blank)      019      +1.000   10 Jan +100, 10 May +120, 10 Jun +80
//   9013  1/3          24210000     001       3.000   10 May +600, 10 Jun +700; change 15 Jun +250
//
// The deduction lines of each kind cancel out month by month, in their
// forecasts and in their changes, so the town's totals by revenue code
// prefix (97, 95) stay what they were.
//
// Keys: lines 9001 to 9013, forecast changes 9001 to 9004, entries numbered
// on from the entries written before.

#include "db/fixture_parts.h"

#include <QList>

namespace tcern::db::fixture {

namespace {

constexpr qint64 R(qint64 reais)
{
    return reais * 100;
}

struct CaseLine {
    int ficha;
    int empresa;
    int fundo; // 0: none
    const char *codre;
    const char *nome;  // nullptr: the code is already in RECTAB
    const char *tce;   // nullptr: blank
    const char *fonte; // nullptr: blank
    qint64 totor;
};

struct CaseEntry {
    int ficha;
    int month;
    int day;
    qint64 value;
};

const QList<CaseLine> &caseLines()
{
    static const QList<CaseLine> lines = {
        {9001, 2, 0, "2211.00.00.00", "ALIENACAO DE BENS MOVEIS", "2210000", "001", R(5000)},
        {9002, 2, 0, "2221.00.00.00", "ALIENACAO DE BENS IMOVEIS", "22200000001", "001", R(8000)},
        {9003, 2, 0, "2291.00.00.00", "OUTRAS ALIENACOES DE BENS", nullptr, "001", R(1000)},
        {9004, 2, 0, "2599.00.00.00", "OUTRAS RECEITAS DE CAPITAL", "25990000", "001", R(2000)},
        {9005, 2, 0, "2100.00.00.00", "OPERACOES DE CREDITO", "21000000", "001", R(3000)},
        {9006, 2, 0, "2111.00.00.00", "OPERACOES DE CREDITO INTERNAS", "21100000", "001", R(6000)},
        {9007, 2, 0, "2300.00.00.00", "AMORTIZACAO DE EMPRESTIMOS", "23000000", nullptr, R(4000)},
        {9008, 2, 0, "9721.01.02.00", nullptr, "97210102", "019", R(-1200)},
        {9009, 2, 0, "9721.01.02.00", nullptr, "97210102", "001", R(-600)},
        {9010, 2, 0, "9722.01.01.00", nullptr, "97229999", "019", R(1800)},
        {9011, 1, 3, "9521.01.02.00", "DEDUCAO DO FPM PARA O FUNDEB", nullptr, "019", R(-1000)},
        {9012, 1, 3, "9522.01.01.00", "DEDUCAO DO ICMS PARA O FUNDEB", nullptr, "019", R(1000)},
        {9013, 1, 3, "2421.00.00.00", "TRANSFERENCIAS DE CONVENIOS DOS ESTADOS", "24210000", "001", R(3000)},
    };
    return lines;
}

const QList<CaseEntry> &caseEntries()
{
    static const QList<CaseEntry> entries = {
        {9001, 2, 29, R(700)},  {9001, 5, 10, R(1500)}, {9002, 5, 10, R(2000)}, {9003, 6, 10, R(100)},
        {9004, 5, 10, R(200)},  {9005, 5, 10, R(300)},  {9006, 1, 10, R(-500)}, {9006, 5, 10, R(300)},
        {9007, 6, 10, R(400)},  {9008, 1, 10, R(-200)}, {9008, 5, 10, R(-100)}, {9009, 1, 10, R(200)},
        {9009, 5, 10, R(-300)}, {9010, 5, 10, R(400)},  {9011, 1, 10, R(-100)}, {9011, 5, 10, R(-120)},
        {9011, 6, 10, R(-80)},  {9012, 1, 10, R(100)},  {9012, 5, 10, R(120)},  {9012, 6, 10, R(80)},
        {9013, 5, 10, R(600)},  {9013, 6, 10, R(700)},
    };
    return entries;
}

Value text(const char *value)
{
    return value ? Value(value) : Value();
}

} // namespace

void addRevenueFileCases(Build &b)
{
    if (!b.currentYear)
        return;

    Rows rectab(b, QStringLiteral("RECTAB"), {"CODRE", "CODRE_ORIGEM", "NOMRE", "COD_TCE"});
    Rows recdis(b, QStringLiteral("RECDIS"),
                {"FICHA", "EMPRESA", "FUNDO", "CODRE", "EXTRA", "TIPO", "FONCODIGO", "COD_TCE", "VINGRUPO",
                 "VINCODIGO", "TOTOR"});
    for (const CaseLine &l : caseLines()) {
        if (l.nome)
            rectab.add({l.codre, Value(), l.nome, text(l.tce)});
        const bool deduction = l.codre[0] == '9';
        recdis.add({l.ficha, l.empresa, l.fundo ? Value(l.fundo) : Value(), l.codre, "N",
                    deduction ? "DF" : "OR", text(l.fonte), text(l.tce), "001",
                    l.fonte ? Value(l.fonte) : Value("001"), Money{l.totor}});
    }

    // The "95" deductions name their own line in FICHADEDUZ.
    Rows receit(b, QStringLiteral("RECEIT"), {"NUMLAN", "FICHA", "FICHADEDUZ", "DTLAN", "VAREC", "HISTO"});
    for (const CaseEntry &e : caseEntries()) {
        const bool kind95 = e.ficha == 9011 || e.ficha == 9012;
        receit.add({b.next(QStringLiteral("NUMLAN")), e.ficha, kind95 ? Value(e.ficha) : Value(),
                    b.date(e.month, e.day), Money{e.value},
                    kind95 ? QStringLiteral("DEDUCAO PARA O FUNDEB") : QStringLiteral("ARRECADACAO")});
    }

    Rows recalp(b, QStringLiteral("RECALP"), {"NUMALT", "FICHA", "DTLAN", "VALOR"});
    recalp.add({9001, 9002, b.date(4, 20), Money{R(500)}});
    recalp.add({9002, 9013, b.date(6, 15), Money{R(250)}});
    recalp.add({9003, 9008, b.date(4, 20), Money{R(-150)}});
    recalp.add({9004, 9010, b.date(4, 20), Money{R(150)}});
}

} // namespace tcern::db::fixture
