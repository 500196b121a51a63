/*
 * Writes the court's two revenue code tables as DataPacket XML files from the fixed list
 * kCourtRevenues. One packet gets the code, name and posting flag of each entry, and the other
 * gets the code alone. Both are filled in the same loop, so they hold the same codes in the same
 * order, headings included. In each packet the columns are defined and the table created before
 * any row is appended, and each row is posted before the next one is started.
 */
#include "db/court_tables.h"

#include "packets/data_packet.h"

#include <QDir>

namespace tcern::db {

namespace {

// One row of the court's revenue table, held as C strings and converted with fromLatin1 when
// written; mov is "0" for a heading and "1" for a revenue that takes postings.
struct CourtRevenue {
    const char *codre;
    const char *nomre;
    const char *mov;
};

// Headings ("0") and the revenues below them ("1"), in code order.
const CourtRevenue kCourtRevenues[] = {
    {"10000000", "RECEITAS CORRENTES", "0"},
    {"11000000", "RECEITA TRIBUTARIA", "0"},
    {"11120200", "IMPOSTO PREDIAL E TERRITORIAL URBANO - IPTU", "1"},
    {"11120431", "IMPOSTO DE RENDA RETIDO NA FONTE - TRABALHO", "1"},
    {"11120800", "IMPOSTO SOBRE TRANSMISSAO INTER VIVOS - ITBI", "1"},
    {"11130500", "IMPOSTO SOBRE SERVICOS DE QUALQUER NATUREZA - ISS", "1"},
    {"11212500", "TAXA DE LICENCA PARA FUNCIONAMENTO", "1"},
    {"12000000", "RECEITA DE CONTRIBUICOES", "0"},
    {"12102901", "CONTRIBUICAO PATRONAL PARA O RPPS", "1"},
    {"12102907", "CONTRIBUICAO DO SERVIDOR ATIVO CIVIL PARA O RPPS", "1"},
    {"12102909", "CONTRIBUICAO DO SERVIDOR INATIVO PARA O RPPS", "1"},
    {"12102911", "CONTRIBUICAO DE PENSIONISTA PARA O RPPS", "1"},
    {"12103001", "CONTRIBUICAO DOS SERVIDORES PARA O PLANO DE SAUDE", "1"},
    {"12109900", "COMPENSACAO PREVIDENCIARIA RECEBIDA PELO RPPS", "1"},
    {"13000000", "RECEITA PATRIMONIAL", "0"},
    {"13250100", "REMUNERACAO DE DEPOSITOS BANCARIOS", "1"},
    {"14000000", "RECEITA AGROPECUARIA", "0"},
    {"14900000", "OUTRAS RECEITAS AGROPECUARIAS", "1"},
    {"15000000", "RECEITA INDUSTRIAL", "0"},
    {"15900000", "OUTRAS RECEITAS INDUSTRIAIS", "1"},
    {"16000000", "RECEITA DE SERVICOS", "0"},
    {"16001300", "SERVICOS ADMINISTRATIVOS", "1"},
    {"17000000", "TRANSFERENCIAS CORRENTES", "0"},
    {"17210102", "COTA-PARTE DO FUNDO DE PARTICIPACAO DOS MUNICIPIOS", "1"},
    {"17210105", "COTA-PARTE DO ITR", "1"},
    {"17213300", "TRANSFERENCIAS DE RECURSOS DO SUS", "1"},
    {"17213600", "TRANSFERENCIA FINANCEIRA DO ICMS - DESONERACAO", "1"},
    {"17220101", "COTA-PARTE DO ICMS", "1"},
    {"17220102", "COTA-PARTE DO IPVA", "1"},
    {"17220104", "COTA-PARTE DO IPI SOBRE EXPORTACAO", "1"},
    {"17220105", "COTA-PARTE DA CIDE", "1"},
    {"17240100", "TRANSFERENCIAS DO FUNDEB", "1"},
    {"19000000", "OUTRAS RECEITAS CORRENTES", "0"},
    {"19113800", "MULTAS E JUROS DE MORA DE TRIBUTOS", "1"},
    {"19221000", "COMPENSACAO FINANCEIRA ENTRE O RGPS E O RPPS", "1"},
    {"20000000", "RECEITAS DE CAPITAL", "0"},
    {"21000000", "OPERACOES DE CREDITO", "0"},
    {"21100000", "OPERACOES DE CREDITO INTERNAS", "1"},
    {"22000000", "ALIENACAO DE BENS", "0"},
    {"2210000", "ALIENACAO DE BENS MOVEIS", "1"},
    {"22200000001", "ALIENACAO DE BENS IMOVEIS", "1"},
    {"23000000", "AMORTIZACAO DE EMPRESTIMOS", "1"},
    {"24000000", "TRANSFERENCIAS DE CAPITAL", "0"},
    {"24210000", "TRANSFERENCIAS DE CONVENIOS DOS ESTADOS", "1"},
    {"24720100", "TRANSFERENCIA DE CONVENIO DA UNIAO", "1"},
    {"95000000", "DEDUCOES DA RECEITA - RESTITUICOES", "0"},
    {"95111202", "DEDUCAO DE RESTITUICOES DO IPTU", "1"},
    {"95121029", "DEDUCAO DE RESTITUICOES DE CONTRIBUICOES AO RPPS", "1"},
    {"97000000", "DEDUCOES DA RECEITA", "0"},
    {"97210102", "DEDUCAO DO FPM PARA FORMACAO DO FUNDEB", "1"},
    {"97220101", "DEDUCAO DO ICMS PARA FORMACAO DO FUNDEB", "1"},
};

} // namespace

void writeCourtCodeTables(const QString &folder)
{
    // Creates the folder and any missing parents so that both saves below have a place to write; a
    // folder that already exists is left as it is.
    QDir().mkpath(folder);

    DataPacket codre;
    // Widths as the packet stores them: an 8-character code, a name of up to 100 characters and a
    // one-character flag.
    codre.defineColumn(QStringLiteral("CODRE"), QStringLiteral("string"), 8);
    codre.defineColumn(QStringLiteral("NOMRE"), QStringLiteral("string"), 100);
    codre.defineColumn(QStringLiteral("MOV"), QStringLiteral("string"), 1);
    codre.createTable();

    // The second table carries only the code column, with the same width as in the first.
    DataPacket list;
    list.defineColumn(QStringLiteral("CODRE"), QStringLiteral("string"), 8);
    list.createTable();

    // Each entry is appended and posted in both packets in the same pass, so an entry added to
    // kCourtRevenues reaches both files.
    for (const CourtRevenue &r : kCourtRevenues) {
        codre.append();
        codre.setField(QStringLiteral("CODRE"), QString::fromLatin1(r.codre));
        codre.setField(QStringLiteral("NOMRE"), QString::fromLatin1(r.nomre));
        codre.setField(QStringLiteral("MOV"), QString::fromLatin1(r.mov));
        codre.post();
        list.append();
        list.setField(QStringLiteral("CODRE"), QString::fromLatin1(r.codre));
        list.post();
    }
    // The files are written only after every row has been posted, under fixed names inside folder.
    codre.save(folder + QStringLiteral("/CODRE_TCE_RN.XML"));
    list.save(folder + QStringLiteral("/TCERN_REC2009.XML"));
}

} // namespace tcern::db
