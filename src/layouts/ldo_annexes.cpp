#include "layouts/ldo_annexes.h"

#include "packets/data_packet.h"
#include "config/paths.h"
#include "base/amount.h"
#include "courtfile/court_writer.h"
#include "courtfile/formatters.h"
#include "courtfile/run_state.h"
#include "base/user_port.h"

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
    const char *name;  // the file, without ".TXT"
    const char *table; // the module's table in the year's data folder
    const char *index; // its key: the order of the detail lines
    HeaderStamp stamp;
    DetailFields detail;
};

QString metas(const DataPacket &cds)
{
    return code(cds) + Vazio(35) +
           amounts(cds, {"VCRRA", "VCSTA", "VPIBA", "VCRRB", "VCSTB", "VPIBB", "VCRRC", "VCSTC",
                         "VPIBC"}) +
           Vazio(25);
}

QString avaliacao(const DataPacket &cds)
{
    return code(cds) + Vazio(35) +
           amounts(cds, {"VPREA", "VPIBA", "VMREB", "VPIBB", "VCBAC", "VCA1C"}) + Vazio(67);
}

QString comparadas(const DataPacket &cds)
{
    return code(cds) + Vazio(35) +
           amounts(cds, {"VANO1", "VANO2", "VPER1", "VANO3", "VPER2", "VANO4", "VPER3", "VANO5",
                         "VPER4", "VANO6", "VPER5"}) +
           Vazio(7);
}

QString patrimonio(const DataPacket &cds)
{
    return translatedCode(cds, {{5, 4}, {6, 5}, {7, 6}}) + Vazio(35) +
           amounts(cds, {"VANO1", "VPER1", "VANO2", "VPER2", "VANO3", "VPER3"}) + Vazio(67);
}

QString ativos(const DataPacket &cds)
{
    return translatedCode(cds, {{7, 5}, {8, 6}, {9, 7}, {10, 8}, {11, 9}, {12, 10}, {13, 11}}) +
           Vazio(35) + amounts(cds, {"VANO1", "VANO2", "VANO3"}) + Vazio(109);
}

QString renuncia(const DataPacket &cds)
{
    // The third year comes first; the fourth amount has no column and is
    // always zero.
    return text(cds, "SETOR") + text(cds, "TRIBUTO") + Vazio(50) +
           amounts(cds, {"VANO3", "VANO2", "VANO1"}) + zero(14, QString()) + Vazio(34);
}

QString margem(const DataPacket &cds)
{
    return translatedCode(cds, {{9, 10}}) + Vazio(35) + amount(cds, "VANO1") + Vazio(137);
}

QString riscos(const DataPacket &cds)
{
    return text(cds, "DESC1") + amount(cds, "VANO1") + text(cds, "DESC2") + amount(cds, "VANO2") +
           Vazio(60);
}

// The frame every annex shares: header, one detail line per row in key
// order, trailer with the count of lines.
void generate(GeneratorContext &ctx, const Annex &annex)
{
    CourtWriter &writer = ctx.writer;
    UserPort &port = ctx.port;
    const RunState &st = ctx.state;
    const QString name = QLatin1String(annex.name);

    writer.setError(0);
    port.setProgress(ProgressBar::File, 0);
    writer.CRIAR_ARQ(name);

    writer.setSeq(1);
    const HeaderFields header{st.ano, st.bim, st.tipo, st.codorgao, st.nomeorgao};
    writer.writeRecord(writer.header(name, header, 10, annex.stamp));
    writer.stepSeq();

    DataPacket CdsXML;
    CdsXML.load(ctx.paths.Retorna_Caminho(QStringLiteral("D")) + QLatin1String(annex.table));
    CdsXML.open();
    CdsXML.setIndexFieldNames(QLatin1String(annex.index));
    CdsXML.first();
    port.setProgressMaximum(ProgressBar::File, CdsXML.recordCount());

    while (!CdsXML.eof()) {
        writer.writeRecord(QStringLiteral("1 ") + annex.detail(CdsXML) + writer.seqText());
        port.stepProgress(ProgressBar::File);
        CdsXML.next();
        writer.stepSeq();
    }

    writer.writeRecord(QStringLiteral("9") + Vazio(149) + writer.seqText());
    writer.FECHA_ARQ();
}

const Annex kAnexo29{"ANEXO29", "LDOMETAS.XML", "COD", HeaderStamp::TimeThenDate, metas};
const Annex kAnexo30{"ANEXO30", "LDOAVA.XML", "COD", HeaderStamp::TimeThenDate, avaliacao};
const Annex kAnexo31{"ANEXO31", "LDOCOMPARA.XML", "COD", HeaderStamp::DateThenTime, comparadas};
const Annex kAnexo32{"ANEXO32", "LDOPATR.XML", "COD", HeaderStamp::TimeThenDate, patrimonio};
const Annex kAnexo33{"ANEXO33", "LDOATIVOS.XML", "COD", HeaderStamp::TimeThenDate, ativos};
const Annex kAnexo35{"ANEXO35", "LDORENUNCIA.XML", "TRIBUTO", HeaderStamp::DateThenTime,
                     renuncia};
const Annex kAnexo36{"ANEXO36", "LDOMARGEM.XML", "COD", HeaderStamp::TimeThenDate, margem};
const Annex kAnexo37{"ANEXO37", "LDORISCO.XML", "COD", HeaderStamp::TimeThenDate, riscos};

} // namespace

void ANEXO29(GeneratorContext &ctx) { generate(ctx, kAnexo29); }
void ANEXO30(GeneratorContext &ctx) { generate(ctx, kAnexo30); }
void ANEXO31(GeneratorContext &ctx) { generate(ctx, kAnexo31); }
void ANEXO32(GeneratorContext &ctx) { generate(ctx, kAnexo32); }
void ANEXO33(GeneratorContext &ctx) { generate(ctx, kAnexo33); }
void ANEXO35(GeneratorContext &ctx) { generate(ctx, kAnexo35); }
void ANEXO36(GeneratorContext &ctx) { generate(ctx, kAnexo36); }
void ANEXO37(GeneratorContext &ctx) { generate(ctx, kAnexo37); }

} // namespace tcern
