#include "bench_cases.h"

#include "layouts/desbbaas.h"
#include "layouts/dpfbbaas.h"

namespace tcern::bench {

namespace {

// The expense files read the budget lines, the commitments (those of the
// year through DESPESA_NIVEL, the carried-over ones directly), the
// appropriation changes and the liquidations.
const QStringList kExpenseTables = {
    QStringLiteral("SELECT FICHA, EMPRESA, FUNDO, EXTRA, BALCO, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, "
                   "SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, MODALIDADE, FONCODIGO, DOTAC FROM DESDIS"),
    QStringLiteral("SELECT PKEMP, FICHA, DATAE, VADEM, CFPRO_ANT, CATEC_ANT, CODLO_ANT, FRC FROM DESPES"),
    QStringLiteral("SELECT FICHA, DTLAN, VALOR FROM DESALT"),
    QStringLiteral("SELECT PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM FROM DESSUB"),
    QStringLiteral("SELECT MEXER FROM CADCLI"),
};

// DESBBAAS also lists programmes, projects and units.
QStringList desTables()
{
    return kExpenseTables
           + QStringList{QStringLiteral("SELECT PROGRAMA, NOME FROM TABPROGRAMA"),
                         QStringLiteral("SELECT PROJATIV, NOME FROM TABPROJATIV"),
                         QStringLiteral("SELECT PODER, ORGAO, UNIDADE, NOME FROM TABUNIDADE")};
}

} // namespace

const QList<BenchCase> &benchCases()
{
    static const QList<BenchCase> cases = {
        {QStringLiteral("DESBBAAS"), 2, TXTDESBBAAS, desTables()},
        {QStringLiteral("DPFBBAAS"), 2, TXTDPFBBAAS, kExpenseTables},
        // The reference forms, one amounts query per record: what the
        // grouped pass saves.
        {QStringLiteral("DESBBAAS-per-record"), 2,
         [](GeneratorContext &ctx) { gerarDESBBAAS(ctx, AmountQueries::PerRecord); }, desTables(), true},
        {QStringLiteral("DPFBBAAS-per-record"), 2,
         [](GeneratorContext &ctx) { gerarDPFBBAAS(ctx, AmountQueries::PerRecord); }, kExpenseTables, true},
    };
    return cases;
}

} // namespace tcern::bench
