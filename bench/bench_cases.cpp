#include "bench_cases.h"

#include "layouts/desbbaas.h"
#include "layouts/dpfbbaas.h"
#include "layouts/empbbaa.h"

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

// The commitments file reads the commitments (annulments and payment
// reversals included) with their suppliers, lines and tenders, the payment
// allocations with their accounts, the liquidations, the orders' links to
// them and the invoices.
const QStringList kCommitmentTables = {
    QStringLiteral(
        "SELECT PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PROC, NUMLIC, PKEMPA, HISTO FROM DESPES"),
    QStringLiteral("SELECT CODIF, NOME, CODTIP, INSMF FROM DESFOR"),
    QStringLiteral(
        "SELECT FICHA, EMPRESA, FUNDO, EXTRA, PODER, ORGAO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
        "ACAO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONCODIGO FROM DESDIS"),
    QStringLiteral("SELECT NUMLIC, LICITACAO FROM CADLICITACAO"),
    QStringLiteral("SELECT ORDPG, PKEMP, NUMSUB, NEMPG, CONTA, CHEQN, DTLAN, VALOR FROM RATEIO_PAGAMENTO"),
    QStringLiteral("SELECT CONTA, BANCO, AGENCIA, BALCO FROM DESCON"),
    QStringLiteral("SELECT PKEMP, NUMSUB, NUMLIQ FROM DESSUB"),
    QStringLiteral("SELECT PKEMP, NUMSUB, ORDPG FROM SUBORD"),
    QStringLiteral("SELECT PKEMP, NUMSUB, NOTA, SERIE, DTLAN, CHAVE_NOTA FROM NOTA"),
};

} // namespace

const QList<BenchCase> &benchCases()
{
    static const QList<BenchCase> cases = {
        {QStringLiteral("DESBBAAS"), 2, TXTDESBBAAS, desTables()},
        {QStringLiteral("DPFBBAAS"), 2, TXTDPFBBAAS, kExpenseTables},
        {QStringLiteral("EMPBBAA"), 2, TXTEMPBBAA, kCommitmentTables},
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
