#include "layouts/ldo_annexes.h"

#include "base/amount.h"
#include "base/user_port.h"
#include "config/local_path.h"
#include "config/paths.h"
#include "courtfile/court_file_frame.h"
#include "courtfile/formatters.h"
#include "courtfile/run_state.h"
#include "packets/data_packet.h"

#include <initializer_list>
#include <utility>

namespace tcern {

namespace {

// A currency column of the module keeps four decimals; the file shows the
// amount in cents, grouped and signed as the module's number format writes
// it before TamValor strips the separators. Read from the packet's text, so
// no cent is lost to binary floating point.
QString amount(const DataPacket &cds, const char *name)
{
    const Cents cents = centsFromFixed4(cds.field(QLatin1String(name)).asDecimal());
    return TamValor(amountTextGrouped(cents), 14);
}

QString amounts(const DataPacket &cds, std::initializer_list<const char *> names)
{
    QString out;
    for (const char *name : names)
        out += amount(cds, name);
    return out;
}

// The row code as the module stored it.
QString code(const DataPacket &cds)
{
    return TamValor(cds.field(QStringLiteral("COD")).asString(), 2);
}

// The row code renumbered to the court's rows; codes not listed pass as
// they are.
QString translatedCode(const DataPacket &cds, std::initializer_list<std::pair<int, int>> table)
{
    qint64 cod = cds.field(QStringLiteral("COD")).asInteger();
    for (const auto &[from, to] : table) {
        if (cod == from) {
            cod = to;
            break;
        }
    }
    return TamValor(QString::number(cod), 2);
}

// Texts are padded, never cut: a longer one widens its line.
QString text(const DataPacket &cds, const char *name)
{
    return TamString(cds.field(QLatin1String(name)).asString(), 50);
}

// What lies between the record type "1 " and the sequence number.
using DetailFields = QString (*)(const DataPacket &);

struct Annex {
    const CourtFileName &name;
    const char *table; // the module's table in the year's data folder
    const char *index; // its key: the order of the detail lines
    HeaderStamp stamp;
    DetailFields detail;
    // Shown when the table is missing: where the module keeps it.
    const char *missing;
    const char *caption;
};

QString metas(const DataPacket &cds)
{
    return code(cds) + Vazio(35)
           + amounts(cds, {"VCRRA", "VCSTA", "VPIBA", "VCRRB", "VCSTB", "VPIBB", "VCRRC", "VCSTC", "VPIBC"})
           + Vazio(25);
}

QString avaliacao(const DataPacket &cds)
{
    return code(cds) + Vazio(35) + amounts(cds, {"VPREA", "VPIBA", "VMREB", "VPIBB", "VCBAC", "VCA1C"})
           + Vazio(67);
}

QString comparadas(const DataPacket &cds)
{
    return code(cds) + Vazio(35)
           + amounts(cds, {"VANO1", "VANO2", "VPER1", "VANO3", "VPER2", "VANO4", "VPER3", "VANO5", "VPER4",
                           "VANO6", "VPER5"})
           + Vazio(7);
}

QString patrimonio(const DataPacket &cds)
{
    return translatedCode(cds, {{5, 4}, {6, 5}, {7, 6}}) + Vazio(35)
           + amounts(cds, {"VANO1", "VPER1", "VANO2", "VPER2", "VANO3", "VPER3"}) + Vazio(67);
}

QString ativos(const DataPacket &cds)
{
    return translatedCode(cds, {{7, 5}, {8, 6}, {9, 7}, {10, 8}, {11, 9}, {12, 10}, {13, 11}}) + Vazio(35)
           + amounts(cds, {"VANO1", "VANO2", "VANO3"}) + Vazio(109);
}

QString renuncia(const DataPacket &cds)
{
    // The third year comes first; the fourth amount has no column and is
    // always zero.
    return text(cds, "SETOR") + text(cds, "TRIBUTO") + Vazio(50) + amounts(cds, {"VANO3", "VANO2", "VANO1"})
           + zero(14, QString()) + Vazio(34);
}

QString margem(const DataPacket &cds)
{
    return translatedCode(cds, {{9, 10}}) + Vazio(35) + amount(cds, "VANO1") + Vazio(137);
}

QString riscos(const DataPacket &cds)
{
    return text(cds, "DESC1") + amount(cds, "VANO1") + text(cds, "DESC2") + amount(cds, "VANO2") + Vazio(60);
}

// Header, one detail line per row in key order, trailer; only the detail
// lines step the file's progress bar.
void generate(GeneratorContext &ctx, const Annex &annex)
{
    CourtFileFrame file(ctx, {annex.name, annex.name.prefix, 10, annex.stamp, 149, false});
    file.header();

    DataPacket CdsXML;
    CdsXML.load(ctx.paths.Retorna_Caminho(QStringLiteral("D")) + QLatin1String(annex.table));
    CdsXML.open();
    CdsXML.setIndexFieldNames(QLatin1String(annex.index));
    CdsXML.first();
    file.expectRecords(CdsXML.recordCount());

    while (!CdsXML.eof()) {
        file.record(QStringLiteral("1 ") + annex.detail(CdsXML));
        file.step();
        CdsXML.next();
    }

    file.close();
}

const Annex kAnexo29{
    kANEXO29,  "LDOMETAS.XML",
    "COD",     HeaderStamp::TimeThenDate,
    metas,     "Metas Fiscais da LDO não encontrada.\rMódulo PPA/LDO - Digitação da LDO - Aba Metas Fiscais",
    "Anexo 29"};
const Annex kAnexo30{kANEXO30,
                     "LDOAVA.XML",
                     "COD",
                     HeaderStamp::TimeThenDate,
                     avaliacao,
                     "\"Avaliação de Cumprimento de Metas Fiscais do Exercício Anterior\" não encontrada.\r"
                     "Módulo PPA/LDO - Digitação da LDO - Aba Avaliação",
                     "Anexo 30"};
const Annex kAnexo31{kANEXO31,
                     "LDOCOMPARA.XML",
                     "COD",
                     HeaderStamp::DateThenTime,
                     comparadas,
                     "\"Metas Fiscais Atuais comparadas com as Fixadas nos Três Exercícios Anteriores\" não "
                     "encontrada.\rMódulo PPA/LDO - Digitação da LDO - Aba Comparadas",
                     "Anexo 31"};
const Annex kAnexo32{kANEXO32,
                     "LDOPATR.XML",
                     "COD",
                     HeaderStamp::TimeThenDate,
                     patrimonio,
                     "\"Evolução do Patrimônio Líquido\" não encontrado\rMódulo PPA/LDO - Digitação da LDO - "
                     "Aba Patrimônio",
                     "Anexo 32"};
const Annex kAnexo33{kANEXO33,
                     "LDOATIVOS.XML",
                     "COD",
                     HeaderStamp::TimeThenDate,
                     ativos,
                     "\"Origem e Aplicação dos Recursos Obtidos com Alienação de Bens\" não encontrado\r"
                     "Módulo PPA/LDO - Digitação da LDO - Aba Alienação Ativos",
                     "Anexo 33"};
const Annex kAnexo35{kANEXO35,
                     "LDORENUNCIA.XML",
                     "TRIBUTO",
                     HeaderStamp::DateThenTime,
                     renuncia,
                     "\"Estimativa e Compensação da Renúncia de Receita\" não encontrada\rMódulo PPA/LDO - "
                     "Digitação da LDO - Aba Renúncia Receita",
                     "Anexo 35"};
const Annex kAnexo36{kANEXO36,
                     "LDOMARGEM.XML",
                     "COD",
                     HeaderStamp::TimeThenDate,
                     margem,
                     "\"Margem de Expansão das Despesas Obrigatórias de Caráter Continuado\" não encontrada\r"
                     "Módulo PPA/LDO - Digitação da LDO - Aba Margem",
                     "Anexo 36"};
const Annex kAnexo37{kANEXO37,
                     "LDORISCO.XML",
                     "COD",
                     HeaderStamp::TimeThenDate,
                     riscos,
                     "\"Demonstrativo de Riscos e Providências\" não encontrada\rMódulo PPA/LDO - Digitação "
                     "da LDO - Aba Riscos",
                     "Anexo 37"};

// The module's table must be in the year's data folder.
bool tableReady(const Annex &annex, const SourceCheckContext &ctx)
{
    if (localFileExists(ctx.paths.Retorna_Caminho(QStringLiteral("D")) + QLatin1String(annex.table)))
        return true;
    ctx.port.showMessage(QString::fromUtf8(annex.missing), QString::fromUtf8(annex.caption),
                         MessageIcon::Error);
    return false;
}

} // namespace

void ANEXO29(GeneratorContext &ctx)
{
    generate(ctx, kAnexo29);
}
bool ANEXO29_Fonte(const SourceCheckContext &ctx)
{
    return tableReady(kAnexo29, ctx);
}
void ANEXO30(GeneratorContext &ctx)
{
    generate(ctx, kAnexo30);
}
bool ANEXO30_Fonte(const SourceCheckContext &ctx)
{
    return tableReady(kAnexo30, ctx);
}
void ANEXO31(GeneratorContext &ctx)
{
    generate(ctx, kAnexo31);
}
bool ANEXO31_Fonte(const SourceCheckContext &ctx)
{
    return tableReady(kAnexo31, ctx);
}
void ANEXO32(GeneratorContext &ctx)
{
    generate(ctx, kAnexo32);
}
bool ANEXO32_Fonte(const SourceCheckContext &ctx)
{
    return tableReady(kAnexo32, ctx);
}
void ANEXO33(GeneratorContext &ctx)
{
    generate(ctx, kAnexo33);
}
bool ANEXO33_Fonte(const SourceCheckContext &ctx)
{
    return tableReady(kAnexo33, ctx);
}
void ANEXO35(GeneratorContext &ctx)
{
    generate(ctx, kAnexo35);
}
bool ANEXO35_Fonte(const SourceCheckContext &ctx)
{
    return tableReady(kAnexo35, ctx);
}
void ANEXO36(GeneratorContext &ctx)
{
    generate(ctx, kAnexo36);
}
bool ANEXO36_Fonte(const SourceCheckContext &ctx)
{
    return tableReady(kAnexo36, ctx);
}
void ANEXO37(GeneratorContext &ctx)
{
    generate(ctx, kAnexo37);
}
bool ANEXO37_Fonte(const SourceCheckContext &ctx)
{
    return tableReady(kAnexo37, ctx);
}

} // namespace tcern
