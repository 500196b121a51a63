/*
 * Builds the demo town's LDO tables and writes each one as an XML data packet in the Delphi
 * layout. kTables pairs every file name with a function that builds its column list.
 * writeDemoLdoTables creates the folder and passes each constant row set to writeLdoTable.
 * writeLdoTable looks up the columns by file name, and writeDelphiPacket renders the packet
 * through delphiPacket and saves it. Rows are positional: the i-th string of a row becomes the
 * attribute of the i-th column.
 */
#include "db/ldo_tables.h"

#include "base/error.h"
#include "base/windows1252.h"
#include "config/local_path.h"

#include <QDir>
#include <QSaveFile>

namespace tcern {

namespace {

// Attribute text as the module escapes it: markup characters as entities,
// and line breaks, tabs and backslashes as character references so that
// they survive attribute normalisation.
QString escaped(const QString &value)
{
    // Reserving the input size covers the case with no escapes; each entity grows the output past
    // that, and QString reallocates as needed, so "a<b" becomes the six-character "a&lt;b".
    QString out;
    out.reserve(value.size());
    for (const QChar ch : value) {
        // The switch tests single UTF-16 code units, so accented letters such as "ô" pass through
        // unchanged and are handled only by the Windows-1252 conversion at the end of
        // delphiPacket.
        switch (ch.unicode()) {
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '\'':
            out += QLatin1String("&apos;");
            break;
        // The control characters and the backslash become three-digit decimal references, so a
        // newline is written as "&#010;" rather than as a raw byte that a parser would normalise
        // to a space.
        case '\r':
            out += QLatin1String("&#013;");
            break;
        case '\n':
            out += QLatin1String("&#010;");
            break;
        case '\t':
            out += QLatin1String("&#009;");
            break;
        case '\\':
            out += QLatin1String("&#092;");
            break;
        default:
            out += ch;
        }
    }
    return out;
}

// Width and decimals of zero and an empty subtype make delphiPacket omit WIDTH, DECIMALS and
// SUBTYPE, leaving only attrname and fieldtype="i4".
DelphiColumn integerColumn(const QString &name)
{
    return {name, QStringLiteral("i4"), 0, 0, {}};
}

// The width is emitted as WIDTH; decimals stay zero, so no DECIMALS attribute appears for text
// fields.
DelphiColumn textColumn(const QString &name, int width)
{
    return {name, QStringLiteral("string"), width, 0, {}};
}

// Most tables share this shape: an integer COD, a 100-wide DESCRICAO, then one money column per
// name in the given order. For example, {"VANO1"} yields three columns, which matches the three
// values in each kMargem row.
QList<DelphiColumn> codedTable(const QStringList &amounts)
{
    QList<DelphiColumn> columns = {integerColumn(QStringLiteral("COD")),
                                   textColumn(QStringLiteral("DESCRICAO"), 100)};
    for (const QString &a : amounts)
        columns << moneyColumn(a);
    return columns;
}

// The column list is produced by a function rather than stored, so each lookup builds a fresh
// list; the captureless lambdas in kTables convert to this plain function pointer.
struct LdoTableDef {
    const char *file;
    QList<DelphiColumn> (*columns)();
};

// The order of this array is the order that ldoFileNames returns; ldoColumns scans it front to
// back.
const LdoTableDef kTables[] = {
    {"LDOMETAS.XML",
     [] {
         return codedTable({"VCRRA", "VCSTA", "VPIBA", "VCRRB", "VCSTB", "VPIBB", "VCRRC", "VCSTC", "VPIBC"});
     }},
    {"LDOAVA.XML",
     [] {
         return codedTable({"VPREA", "VPIBA", "VMREB", "VPIBB", "VCBAC", "VCA1C"});
     }},
    {"LDOCOMPARA.XML",
     [] {
         return codedTable({"VANO1", "VANO2", "VANO3", "VANO4", "VANO5", "VANO6", "VPER1", "VPER2", "VPER3",
                            "VPER4", "VPER5"});
     }},
    {"LDOPATR.XML",
     [] {
         return codedTable({"VANO1", "VPER1", "VANO2", "VPER2", "VANO3", "VPER3"});
     }},
    {"LDOATIVOS.XML",
     [] {
         return codedTable({"VANO1", "VANO2", "VANO3"});
     }},
    {"LDORENUNCIA.XML",
     [] {
         // LDORENUNCIA has no COD or DESCRICAO. Its rows start directly with the tax name, and its
         // seven columns match the seven strings in each kRenuncia row.
         return QList<DelphiColumn>{
             textColumn(QStringLiteral("TRIBUTO"), 100),    textColumn(QStringLiteral("MODALIDADE"), 100),
             textColumn(QStringLiteral("SETOR"), 100),      moneyColumn(QStringLiteral("VANO1")),
             moneyColumn(QStringLiteral("VANO2")),          moneyColumn(QStringLiteral("VANO3")),
             textColumn(QStringLiteral("COMPENSACAO"), 200)};
     }},
    {"LDOMARGEM.XML", [] { return codedTable({"VANO1"}); }},
    {"LDORISCO.XML",
     [] {
         // LDORISCO alternates a text description with an amount, so kRiscos rows must follow COD,
         // DESC1, VANO1, DESC2, VANO2 in that order.
         return QList<DelphiColumn>{
             integerColumn(QStringLiteral("COD")), textColumn(QStringLiteral("DESC1"), 200),
             moneyColumn(QStringLiteral("VANO1")), textColumn(QStringLiteral("DESC2"), 200),
             moneyColumn(QStringLiteral("VANO2"))};
     }},
};

// The demo town's LDO for 2012. Fiscal targets for 2012-2014 (current and
// constant values, % of the municipal GDP).
const QList<DelphiRow> kMetas = {
    {"1", "Receita Total", "28450000", "28450000", "12.4513", "30150000", "28850000", "12.6021", "31900000",
     "29210000", "12.7034"},
    {"2", "Receitas Primárias (I)", "27980000", "27980000", "12.2456", "29650000", "28370000", "12.3931",
     "31370000", "28720000", "12.4923"},
    {"3", "Despesa Total", "28450000", "28450000", "12.4513", "30150000", "28850000", "12.6021", "31900000",
     "29210000", "12.7034"},
    {"4", "Despesas Primárias (II)", "27610000", "27610000", "12.0837", "29240000", "27980000", "12.2218",
     "30930000", "28320000", "12.3171"},
    {"5", "Resultado Primário (III) = (I - II)", "370000", "370000", "0.1619", "410000", "390000", "0.1713",
     "440000", "400000", "0.1752"},
    {"6", "Resultado Nominal", "-185000", "-185000", "-0.081", "-150000", "-143500", "-0.0627", "-120000",
     "-109900", "-0.0478"},
    {"7", "Dívida Pública Consolidada", "3250000.45", "3250000.45", "1.4224", "3080000", "2947000", "1.2873",
     "2900000", "2655000", "1.1549"},
    {"8", "Dívida Consolidada Líquida", "2140000", "2140000", "0.9366", "1990000", "1904000", "0.8318",
     "1830000", "1675500", "0.7287"},
};

// The previous years' targets against what was achieved in 2010.
const QList<DelphiRow> kAvaliacao = {
    {"1", "Receita Total", "24800000", "11.9021", "23950412.37", "11.4944", "-849587.63", "-3.4257"},
    {"2", "Receitas Primárias (I)", "24390000", "11.7053", "23611208.14", "11.3316", "-778791.86", "-3.1931"},
    {"3", "Despesa Total", "24800000", "11.9021", "23418977.52", "11.2393", "-1381022.48", "-5.5686"},
    {"4", "Despesas Primárias (II)", "24070000", "11.5517", "22804315.9", "10.9443", "-1265684.1", "-5.2584"},
    {"5", "Resultado Primário (III) = (I - II)", "320000", "0.1536", "806892.24", "0.3873", "486892.24",
     "152.1538"},
    {"6", "Resultado Nominal", "-150000", "-0.072", "-212455.18", "-0.102", "-62455.18", "41.6368"},
    {"7", "Dívida Pública Consolidada", "3600000", "1.7277", "3478120.66", "1.6692", "-121879.34", "-3.3855"},
    {"8", "Dívida Consolidada Líquida", "2450000", "1.1758", "2297014.09", "1.1024", "-152985.91", "-6.2443"},
};

// 2009 to 2014 at current prices (VANO1..VANO6), then the yearly variation
// in percent (VPER1..VPER5).
const QList<DelphiRow> kComparadas = {
    {"1", "Receita Total", "22100000", "24800000", "26500000", "28450000", "30150000", "31900000", "12.2172",
     "6.8548", "7.3585", "5.9754", "5.8043"},
    {"2", "Receitas Primárias (I)", "21750000", "24390000", "26080000", "27980000", "29650000", "31370000",
     "12.1379", "6.9291", "7.2853", "5.9685", "5.801"},
    {"3", "Despesa Total", "21870000", "24800000", "26500000", "28450000", "30150000", "31900000", "13.3973",
     "6.8548", "7.3585", "5.9754", "5.8043"},
    {"4", "Despesas Primárias (II)", "21300000", "24070000", "25790000", "27610000", "29240000", "30930000",
     "13.0047", "7.1458", "7.057", "5.9037", "5.7798"},
    {"5", "Resultado Primário (III) = (I - II)", "450000", "320000", "290000", "370000", "410000", "440000",
     "-28.8889", "-9.375", "27.5862", "10.8108", "7.3171"},
    {"6", "Resultado Nominal", "-90000", "-150000", "-160000", "-185000", "-150000", "-120000", "66.6667",
     "6.6667", "15.625", "-18.9189", "-20"},
    {"7", "Dívida Pública Consolidada", "3900000", "3600000", "3420000", "3250000", "3080000", "2900000",
     "-7.6923", "-5", "-4.9708", "-5.2308", "-5.8442"},
    {"8", "Dívida Consolidada Líquida", "2700000", "2450000", "2290000", "2140000", "1990000", "1830000",
     "-9.2593", "-6.5306", "-6.5502", "-7.0093", "-8.0402"},
};

// 2010, 2009 and 2008, each with its share of the total.
const QList<DelphiRow> kPatrimonio = {
    {"1", "Patrimônio/Capital", "12850000", "86.239", "11920000", "86.8791", "11040000", "87.6538"},
    {"2", "Reservas", "420000", "2.8187", "390000", "2.8425", "360000", "2.8583"},
    {"3", "Resultado Acumulado", "1630450.27", "10.9423", "1410220.1", "10.2784", "1195000", "9.4879"},
    {"4", "Total", "14900450.27", "100", "13720220.1", "100", "12595000", "100"},
    {"5", "Patrimônio (Regime Previdenciário)", "3150000", "102.7732", "2780000", "104.5113", "2410000",
     "105.9574"},
    {"6", "Reservas (Regime Previdenciário)", "0", "0", "0", "0", "0", "0"},
    {"7", "Lucros ou Prejuízos Acumulados (Regime Previdenciário)", "-85000", "-2.7732", "-120000", "-4.5113",
     "-135500", "-5.9574"},
};

// 2010, 2009 and 2008.
const QList<DelphiRow> kAtivos = {
    {"1", "Receitas de Capital (I)", "86500", "42000", "125300"},
    {"2", "Alienação de Ativos", "86500", "42000", "125300"},
    {"3", "Alienação de Bens Móveis", "36500", "42000", "25300"},
    {"4", "Alienação de Bens Imóveis", "50000", "0", "100000"},
    {"5", "Despesas (II)", "80000", "54300", "96000"},
    {"6", "Aplicação dos Recursos da Alienação de Ativos", "80000", "54300", "96000"},
    {"7", "Despesas de Capital", "80000", "54300", "96000"},
    {"8", "Investimentos", "80000", "54300", "96000"},
    {"9", "Inversões Financeiras", "0", "0", "0"},
    {"10", "Amortização da Dívida", "0", "0", "0"},
    {"11", "Despesas Correntes dos Regimes de Previdência", "0", "0", "0"},
    {"12", "Regime Geral de Previdência Social", "0", "0", "0"},
    {"13", "Regime Próprio dos Servidores Públicos", "0", "0", "0"},
};

// Kept in the order they were typed, not by tax.
const QList<DelphiRow> kRenuncia = {
    {"ISS", "Redução de alíquota", "Microempreendedores individuais", "42000", "45000", "48000",
     "Ampliação da fiscalização do ISS"},
    {"IPTU", "Isenção", "Aposentados e pensionistas de baixa renda", "68500.5", "72000", "75500",
     "Atualização da planta genérica de valores"},
    {"Taxa de Licença", "Isenção", "Entidades sem fins lucrativos", "3200", "3400", "3600", "Não se aplica"},
    {"ITBI", "Remissão", "Programa habitacional de interesse social", "15000", "16000", "17000",
     "Cobrança da dívida ativa"},
};

// Each row supplies code, description and a single amount, filling the codedTable({"VANO1"})
// layout of LDOMARGEM.XML exactly.
const QList<DelphiRow> kMargem = {
    {"1", "Aumento Permanente da Receita", "1250000"},
    {"2", "(-) Transferências Constitucionais", "310000"},
    {"3", "(-) Transferências ao FUNDEB", "190000"},
    {"4", "Saldo Final do Aumento Permanente de Receita (I)", "750000"},
    {"5", "Redução Permanente de Despesa (II)", "0"},
    {"6", "Margem Bruta (III) = (I + II)", "750000"},
    {"7", "Saldo Utilizado da Margem Bruta (IV)", "480000"},
    {"8", "Novas DOCC", "480000"},
    {"9", "Margem Líquida de Expansão de DOCC (V) = (III - IV)", "270000"},
};

// Each row gives a risk and its amount, then the measure and its amount, in the positional order
// of the LDORISCO columns.
const QList<DelphiRow> kRiscos = {
    {"1", "Demandas judiciais", "180000", "Abertura de créditos adicionais", "180000"},
    {"2", "Dívidas em processo de reconhecimento", "95000", "Reserva de contingência", "95000"},
    {"3", "Frustração de arrecadação", "250000", "Limitação de empenho", "250000"},
};

} // namespace

// Money fields are written as fieldtype "fixed" with WIDTH 32, DECIMALS 4 and SUBTYPE "Money".
// This function has external linkage, unlike the other column helpers, and codedTable uses it for
// every amount column.
DelphiColumn moneyColumn(const QString &name)
{
    return {name, QStringLiteral("fixed"), 32, 4, QStringLiteral("Money")};
}

// The whole document is assembled as one QString: the FIELDS metadata in column order, then the
// fixed PARAMS element, then one ROW element per row. It is encoded to bytes only once, at the
// end.
QByteArray delphiPacket(const QList<DelphiColumn> &columns, const QList<DelphiRow> &rows)
{
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    for (const DelphiColumn &c : columns) {
        // Only the column name passes through escaped. Type and subtype are inserted as given, and
        // here they come from the fixed literals in the column helpers.
        xml += QStringLiteral("<FIELD attrname=\"%1\" fieldtype=\"%2\"").arg(escaped(c.name), c.type);
        // Each optional attribute is written only when positive or non-empty, so text and integer
        // columns carry no DECIMALS.
        if (c.decimals > 0)
            xml += QStringLiteral(" DECIMALS=\"%1\"").arg(c.decimals);
        if (c.width > 0)
            xml += QStringLiteral(" WIDTH=\"%1\"").arg(c.width);
        if (!c.subtype.isEmpty())
            xml += QStringLiteral(" SUBTYPE=\"%1\"").arg(c.subtype);
        xml += QStringLiteral("/>");
    }
    xml += QStringLiteral("</FIELDS><PARAMS LCID=\"1046\"/></METADATA><ROWDATA>");
    for (const DelphiRow &row : rows) {
        xml += QStringLiteral("<ROW");
        // Values are paired with columns by index. Values beyond the column count are dropped, and
        // a shorter row simply omits its trailing attributes: a five-value row against seven
        // columns writes five.
        for (int i = 0; i < columns.size() && i < row.size(); ++i) {
            // A null QString drops the attribute entirely. A non-null empty string is still
            // written as an attribute with an empty value.
            if (row[i].isNull())
                continue;
            xml += QLatin1Char(' ') + escaped(columns[i].name) + QStringLiteral("=\"") + escaped(row[i])
                   + QLatin1Char('"');
        }
        xml += QStringLiteral("/>");
    }
    xml += QStringLiteral("</ROWDATA></DATAPACKET>");
    // Accented text in the descriptions, such as "Dívida", depends on this conversion to produce
    // single-byte output.
    return toWindows1252(xml);
}

void writeDelphiPacket(const QString &path, const QList<DelphiColumn> &columns, const QList<DelphiRow> &rows)
{
    // The error message reports the caller's path, not the mapped local one.
    const QString local = localPath(path);
    QSaveFile file(local);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure at
    // any step leaves any earlier file in place. The short-circuit order means errorString
    // describes the step that failed.
    if (!file.open(QIODevice::WriteOnly) || file.write(delphiPacket(columns, rows)) < 0 || !file.commit())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));
}

QList<DelphiColumn> ldoColumns(const QString &file)
{
    // The match ignores case, so "ldometas.xml" finds the LDOMETAS.XML entry; the first matching
    // entry wins.
    for (const LdoTableDef &t : kTables)
        if (file.compare(QLatin1String(t.file), Qt::CaseInsensitive) == 0)
            return t.columns();
    // An empty list is the "unknown file" signal; writeLdoTable turns it into an Error.
    return {};
}

QStringList ldoFileNames()
{
    // The names keep the spelling and order of kTables.
    QStringList names;
    for (const LdoTableDef &t : kTables)
        names << QLatin1String(t.file);
    return names;
}

void writeLdoTable(const QString &folder, const QString &file, const QList<DelphiRow> &rows)
{
    // An unknown name is rejected before any file is opened, so nothing is written for it.
    const QList<DelphiColumn> columns = ldoColumns(file);
    if (columns.isEmpty())
        throw Error(QStringLiteral("Tabela da LDO desconhecida: %1").arg(file));
    // The file name keeps the caller's spelling even though the lookup ignored case; localPath is
    // applied later inside writeDelphiPacket.
    writeDelphiPacket(folder + QLatin1Char('/') + file, columns, rows);
}

void writeDemoLdoTables(const QString &folder)
{
    // mkpath also creates missing parent directories and reports success when the folder already
    // exists, so repeated runs do not fail here.
    if (!QDir().mkpath(localPath(folder)))
        throw Error(QStringLiteral("Não é possível criar o diretório: %1").arg(folder));
    // The tables are written one after another. If one write throws, the later tables are skipped
    // while the files already written stay on disk.
    writeLdoTable(folder, QStringLiteral("LDOMETAS.XML"), kMetas);
    writeLdoTable(folder, QStringLiteral("LDOAVA.XML"), kAvaliacao);
    writeLdoTable(folder, QStringLiteral("LDOCOMPARA.XML"), kComparadas);
    writeLdoTable(folder, QStringLiteral("LDOPATR.XML"), kPatrimonio);
    writeLdoTable(folder, QStringLiteral("LDOATIVOS.XML"), kAtivos);
    writeLdoTable(folder, QStringLiteral("LDORENUNCIA.XML"), kRenuncia);
    writeLdoTable(folder, QStringLiteral("LDOMARGEM.XML"), kMargem);
    writeLdoTable(folder, QStringLiteral("LDORISCO.XML"), kRiscos);
}

} // namespace tcern
