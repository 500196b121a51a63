// Revenue lines of the town that only the SIAI Annex 03 codes look for:
// agricultural and industrial revenue, the IPI-export and CIDE shares, the
// pension contributions of retired servers and pensioners, a pension
// compensation booked as a contribution (type CF), a city-hall contribution
// of servers (type CS) and deductions of the "95" kind. Current year only;
// the town's own rows are untouched.
//
// Arithmetic, amounts in reais:
// - Line F has one entry per month m, dated the 12th: monthly(F) + m for
//   revenue, monthly(F) alone for the two deductions (negative).
// - Forecast changes, each on a line of this file:
//     601 line 605  5 Dec  +1.200     605 line 603 20 Apr  +2.400
//     602 line 609  5 Dec    +800     606 line 601 14 Feb    +500
//     603 line 608  6 Dec    -300     607 line 602 14 Aug    +300
//     604 line 610  6 Dec    -200     608 line 607 10 Oct    -600
//                                     609 line 604 18 Jun    +900
//   so the sixth bimester sees changes of both entities on both sides of
//   the deduction base (code 2) in its second month.
//
// Keys: lines 601 to 610, forecast changes 601 to 609, entries numbered on
// from the town's.

#include "db/fixture_parts.h"

#include <QList>

namespace tcern::db::fixture {

namespace {

constexpr qint64 R(qint64 reais)
{
    return reais * 100;
}

struct SiaiRevenueLine {
    int ficha;
    int empresa;
    const char *codre;
    const char *nome;
    const char *tce;
    const char *tipo;
    const char *fonte;
    qint64 totor;
    qint64 monthly;
};

const QList<SiaiRevenueLine> &siaiRevenueLines()
{
    static const QList<SiaiRevenueLine> lines = {
        {601, 1, "1490.00.00.00", "OUTRAS RECEITAS AGROPECUARIAS", "14900000", "OR", "001", R(6000), R(400)},
        {602, 1, "1590.00.00.00", "OUTRAS RECEITAS INDUSTRIAIS", "15900000", "OR", "001", R(3600), R(250)},
        {603, 1, "1722.01.04.00", "COTA-PARTE DO IPI SOBRE EXPORTACAO", "17220104", "OR", "001", R(18000),
         R(1500)},
        {604, 1, "1722.01.05.00", "COTA-PARTE DA CIDE", "17220105", "OR", "001", R(9600), R(800)},
        {605, 3, "1210.29.09", "CONTRIBUICAO DO SERVIDOR INATIVO PARA O RPPS", "12102909", "OR", "050",
         R(24000), R(2000)},
        {606, 3, "1210.29.11.00", "CONTRIBUICAO DE PENSIONISTA PARA O RPPS", "12102911", "OR", "050",
         R(12000), R(1000)},
        {607, 3, "1210.99.00.00", "COMPENSACAO PREVIDENCIARIA RECEBIDA PELO RPPS", "12109900", "CF", "050",
         R(36000), R(3000)},
        {608, 1, "9511.12.02.00", "DEDUCAO DE RESTITUICOES DO IPTU", "95111202", "DR", "001", R(-1800),
         R(-150)},
        {609, 1, "1210.30.01.00", "CONTRIBUICAO DOS SERVIDORES PARA O PLANO DE SAUDE", "12103001", "CS",
         "001", R(30000), R(2500)},
        {610, 3, "9512.10.29.07", "DEDUCAO DE RESTITUICOES DE CONTRIBUICOES AO RPPS", "95121029", "DR", "050",
         R(-1200), R(-100)},
    };
    return lines;
}

} // namespace

void addSiaiRevenue(Build &b)
{
    if (!b.currentYear)
        return;

    Rows rectab(b, QStringLiteral("RECTAB"), {"CODRE", "CODRE_ORIGEM", "NOMRE", "COD_TCE"});
    Rows recdis(b, QStringLiteral("RECDIS"),
                {"FICHA", "EMPRESA", "FUNDO", "CODRE", "EXTRA", "TIPO", "FONCODIGO", "COD_TCE", "VINGRUPO",
                 "VINCODIGO", "TOTOR"});
    for (const SiaiRevenueLine &l : siaiRevenueLines()) {
        rectab.add({l.codre, Value(), l.nome, l.tce});
        recdis.add({l.ficha, l.empresa, Value(), l.codre, "N", l.tipo, l.fonte, l.tce, "001", l.fonte,
                    Money{l.totor}});
    }

    Rows receit(b, QStringLiteral("RECEIT"), {"NUMLAN", "FICHA", "FICHADEDUZ", "DTLAN", "VAREC", "HISTO"});
    for (int month = 1; month <= 12; ++month) {
        for (const SiaiRevenueLine &l : siaiRevenueLines()) {
            const bool deduction = l.monthly < 0;
            receit.add({b.next(QStringLiteral("NUMLAN")), l.ficha, Value(), b.date(month, 12),
                        Money{deduction ? l.monthly : l.monthly + R(month)},
                        deduction ? QStringLiteral("RESTITUICAO") : QStringLiteral("ARRECADACAO DO MES")});
        }
    }

    Rows recalp(b, QStringLiteral("RECALP"), {"NUMALT", "FICHA", "DTLAN", "VALOR"});
    recalp.add({601, 605, b.date(12, 5), Money{R(1200)}});
    recalp.add({602, 609, b.date(12, 5), Money{R(800)}});
    recalp.add({603, 608, b.date(12, 6), Money{R(-300)}});
    recalp.add({604, 610, b.date(12, 6), Money{R(-200)}});
    recalp.add({605, 603, b.date(4, 20), Money{R(2400)}});
    recalp.add({606, 601, b.date(2, 14), Money{R(500)}});
    recalp.add({607, 602, b.date(8, 14), Money{R(300)}});
    recalp.add({608, 607, b.date(10, 10), Money{R(-600)}});
    recalp.add({609, 604, b.date(6, 18), Money{R(900)}});
}

} // namespace tcern::db::fixture
