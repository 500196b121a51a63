/*
 * Checks the bimonthly commitment file of fund 8 and the CPF and CNPJ checks its supplier
 * documents go through. The record helpers rebuild each expected line field by field at the
 * layout's widths. The EmpFile fixture runs TXTEMPBBAA for a chosen bimester and reads back the
 * written file and its log. Several tests first change the fixture's tables with sql() and then
 * inspect only the affected fields at their fixed offsets. The last test reaches the same
 * generator through the registry entry and GenerationRun.
 */
#include "layouts/empbbaa.h"

#include "courtfile/court_writer.h"
#include "layouts/court_files.h"
#include "layouts/documents.h"
#include "run/generation_run.h"
#include "support/generator_test.h"
#include "support/run_fixture.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace tcern;
using namespace tcern::test;

namespace {

// ------------------------------------------------------------ validators

TEST(DocumentValidators, AcceptanceRule)
{
    // Each number is tried against both checks. The cases expect dots, dashes, slashes,
    // underscores and blanks to be passed over, a comma or a letter to fail, and an input with
    // nothing else in it to be accepted by both.
    struct Case {
        const char *numero;
        bool cpf;
        bool cnpj;
    };
    const Case cases[] = {
        {"123.456.789-09", true, false},
        {"12345678909", true, false},
        {"529 982 247_25", true, false},
        {"123.456.789-00", false, false},   // second check digit wrong
        {"123.456.789-19", false, false},   // first check digit wrong
        {"111.111.111-11", false, false},   // all digits equal
        {"1234567890", false, false},       // ten digits
        {"123.456.789-09 A", false, false}, // a letter
        {"123,456,789-09", false, false},   // a comma is no separator
        {"11.222.333/0001-81", false, true},
        {"08.123.456/0001-50", false, true},
        {"11222333000181   ", false, true},
        {"11.222.333/0001-82", false, false},
        {"11.222.333/0001-91", false, false},
        {"00000000000000", false, false},
        {"52998224725   ", true, false}, // a CPF is no CNPJ
        {"", true, true},                // nothing typed
        {"  . - / _ ", true, true},
    };
    // Streaming the number names the failing case, since both checks share one loop.
    for (const Case &c : cases) {
        EXPECT_EQ(cpfValido(QString::fromLatin1(c.numero)), c.cpf) << c.numero;
        EXPECT_EQ(cnpjValido(QString::fromLatin1(c.numero)), c.cnpj) << c.numero;
    }
}

// ------------------------------------------------------------ the file

const QString kBim = QStringLiteral("03");

// A field whose value fits its width.
QString left(const QString &value, int width)
{
    // Checking the width here makes an expected value that does not fit fail at its own field,
    // before the built line is compared.
    EXPECT_LE(value.size(), width) << value.toStdString();
    return field(value, width);
}

// The records as the layout tables give them, field by field.
struct Commitment {
    // Fields are listed in the order record1 writes them.
    QString empenho, processo, tipo, licitacao, elemento, fonte, tipofor, documento, nome, data, valor,
        fundef, institucional, funcional, programatica;
};

// Record 1, the commitment: type digit, bimester and year, then each field at its width, with a
// blank after the number, a literal 00 after FUNDEF and 7 blanks of filler. The widths add to
// 1+2+4+12+1+20+1+30+6+3+1+14+50+10+14+2+2+20+20+50+7 = 270, and seq(n) brings the line to the 280
// characters the tests check.
QString record1(const Commitment &c, int n, const QString &bim = kBim)
{
    return QLatin1Char('1') + bim + QStringLiteral("2012") + left(c.empenho, 12) + QLatin1Char(' ')
           + left(c.processo, 20) + left(c.tipo, 1) + left(c.licitacao, 30) + left(c.elemento, 6)
           + left(c.fonte, 3) + left(c.tipofor, 1) + left(c.documento, 14) + left(c.nome, 50)
           + left(c.data, 10) + left(c.valor, 14) + left(c.fundef, 2) + QStringLiteral("00")
           + left(c.institucional, 20) + left(c.funcional, 20) + left(c.programatica, 50) + blanks(7)
           + seq(n);
}

struct Payment {
    QString empenho, numero, data, serie, nota, dataNota, chave, valor, documento, conta;
};

// Record 2, the payment. Its number field starts at offset 19. The invoice block (series, invoice,
// invoice date and key) runs 84 characters from offset 60. Later tests cut these offsets with
// mid().
QString record2(const Payment &p, int n, const QString &bim = kBim)
{
    return QLatin1Char('2') + bim + QStringLiteral("2012") + left(p.empenho, 12) + left(p.numero, 30)
           + QLatin1Char(' ') + left(p.data, 10) + left(p.serie, 12) + left(p.nota, 12) + left(p.dataNota, 10)
           + left(p.chave, 50) + left(p.valor, 14) + left(p.documento, 14) + left(p.conta, 50) + blanks(48)
           + seq(n);
}

// Record 3, the annulment, writes the commitment number twice and always uses the third bimester
// kBim.
QString record3(const QString &empenho, const QString &valor, const QString &motivo, const QString &data,
                int n)
{
    return QLatin1Char('3') + kBim + QStringLiteral("2012") + left(empenho, 12) + left(empenho, 12)
           + QLatin1Char(' ') + left(valor, 14) + left(motivo, 50) + left(data, 10) + blanks(164) + seq(n);
}

// Record 4, the reversed payment: its first 64 characters end with the amount, which is what the
// reversal test keeps.
QString record4(const QString &numero, const QString &nota, const QString &valor, const QString &data,
                const QString &empenho, int n)
{
    return QLatin1Char('4') + kBim + QStringLiteral("2012") + left(numero, 30) + left(nota, 12)
           + QLatin1Char(' ') + left(valor, 14) + left(data, 10) + left(empenho, 12) + blanks(184) + seq(n);
}

QString header(const QString &bim)
{
    return headerLine(QStringLiteral("EMPENHO"), QStringLiteral("2012"), bim, QStringLiteral("O"),
                      HeaderStamp::TimeThenDate, QStringLiteral("4008"),
                      QStringLiteral("FUNDO MUNICIPAL OITO"), 130);
}

QString trailer(int n)
{
    return trailerLine(269, n);
}

// The supplier rows of the fixture's fund 8 as record 1 shows them.
const QString kExemplo = QStringLiteral("CONSTRUTORA EXEMPLO LTDA");
// kCnpjBad differs from kCnpjOk only in its last check digit, so it fails cnpjValido as the
// acceptance cases show, and its records are logged.
const QString kCnpjOk = QStringLiteral("11222333000181");
const QString kCnpjBad = QStringLiteral("11222333000182");
const QString kCpfOk = QStringLiteral("12345678909");

// Fund 8 of the city hall.
class EmpFile : public GeneratorTest {
protected:
    // Every test of this fixture filters on fund 8, whose code 4008 and name appear in the header.
    EmpFile() { fund(QStringLiteral("8"), QStringLiteral("4008"), QStringLiteral("FUNDO MUNICIPAL OITO")); }

    // Writes the file of bimester `index` (0..5) and returns its lines.
    QStringList generate(int index)
    {
        // The file name below reads st.bim after this call; index 2 gives EMP0312.TXT, the name
        // the run test also expects.
        bimester(index);
        GeneratorContext ctx = context();
        TXTEMPBBAA(ctx);
        name = QStringLiteral("EMP") + st.bim + QStringLiteral("12.TXT");
        return fileLines(name);
    }

    // Reads the log of the file most recently generated; before any generate() the name is empty.
    QStringList log() const { return logLines(name); }

    QString name;
};

TEST_F(EmpFile, ThirdBimesterOfFundEight)
{
    const QStringList lines = generate(2);

    // Values are given as the file holds them: documents as digits only, amounts as 14 zero-filled
    // cent characters, so 00000001000000 is 10.000,00.
    const Commitment k4{"80004", "104/2012", "O",           "PP 001/2012", "339039",         "001",
                        "0",     kCnpjOk,    kExemplo,      "03/05/2012",  "00000001000000", "00",
                        "02003", "04.122",   "000220030001"};
    const Commitment k5{
        "80005",      "105/2012",       "E",  "",      "339030", "019",         "1", kCpfOk, "JOAO DA SILVA",
        "07/05/2012", "00000000320000", "00", "02004", "12.361", "000320040001"};
    const Commitment k6{"80006",      "106/2012",       "G",
                        "",           "339039",         "001",
                        "0",          kCnpjBad,         "PAPELARIA DIGITO ERRADO LTDA",
                        "09/05/2012", "00000000400000", "00",
                        "02003",      "04.122",         "000220030001"};
    // Education fund kinds: type "O", FUNDEF 60 and 40. A missing document
    // is written as zeros; a CPF registered as a company fails as CNPJ.
    const Commitment k7{"80007",      "107/2012",       "O",
                        "",           "339030",         "019",
                        "0",          "00000000000000", "FORNECEDOR SEM DOCUMENTO LTDA",
                        "11/05/2012", "00000000150000", "60",
                        "02004",      "12.361",         "000320040001"};
    const Commitment k8{"80008",      "108/2012",       "O",
                        "",           "339030",         "019",
                        "0",          "52998224725",    "PEDRO CADASTRADO COMO EMPRESA",
                        "16/05/2012", "00000000080000", "40",
                        "02004",      "12.361",         "000320040001"};
    // No process number: the commitment's number takes its place.
    const Commitment k9{"80009",      "80009",          "O",
                        "",           "339039",         "001",
                        "1",          "12345678900",    "MARIA DIGITO ERRADO",
                        "04/06/2012", "00000000060000", "00",
                        "02003",      "04.122",         "000220030001"};
    const Commitment k10{"80010",      "110/2012",       "E",
                         "",           "339039",         "001",
                         "3",          "12345678000100", "COOPERATIVA DE OUTRA NATUREZA",
                         "06/06/2012", "00000000070000", "00",
                         "02003",      "04.122",         "000220030001"};
    const Commitment k11{"80011",
                         "111/2012",
                         "O",
                         "",
                         "339039",
                         "001",
                         "1",
                         "",
                         "AUTONOMO DOCUMENTO EM BRANCO",
                         "07/06/2012",
                         "00000000050000",
                         "00",
                         "02003",
                         "04.122",
                         "000220030001"};
    const Commitment k12{
        "80012",      "SF 801/2012",    "O",  "",      "339039", "001",         "1", kCpfOk, "JOAO DA SILVA",
        "21/05/2012", "00000000100000", "00", "02003", "04.122", "000220030001"};

    // Each bimester commitment comes in turn: its record 1, then its payments and annulments. The
    // earlier commitments' records follow after these. Sequence numbers start at 2 after the
    // header.
    const QStringList expected = {
        header(kBim),
        record1(k4, 2),
        // First order pays the liquidation without invoice: the
        // commitment's first invoice; the second reaches the liquidation's
        // own, points removed.
        record2({"80004", "2012OB80004", "25/05/2012", "A", "0077", "03/05/2012",
                 "24120511222333000181550010000000771000000044", "00000000600000", kCnpjOk, "8401-5"},
                3),
        record2({"80004", "2012OB80005", "08/06/2012", "U", "5678", "20/05/2012",
                 "24120511222333000181550010000056781000000055", "00000000400000", kCnpjOk, "8401-5"},
                4),
        record1(k5, 5),
        // One cheque over two liquidations: one record, the sum.
        record2({"80005", "CH850006", "18/05/2012", "1", "NF-10", "12/05/2012",
                 "24120500012345678909550010000000101000000066", "00000000300000", kCpfOk, "8402-3"},
                6),
        record3("80005", "00000000020000", "ANULACAO PARCIAL", "02/06/2012", 7),
        record1(k6, 8),
        record2({"80006", "2012OB80007", "22/05/2012", "1", "9001", "15/05/2012",
                 "24120511222333000282550010000090011000000077", "00000000250000", kCnpjBad, "8401-5"},
                9),
        record2({"80006", "2012OB80008", "01/06/2012", "1", "9001", "15/05/2012",
                 "24120511222333000282550010000090011000000077", "00000000150000", kCnpjBad, "8401-5"},
                10),
        // Reversed payment of the bimester's commitment: the payment on the
        // reversed order, amount made positive.
        record4("2012OB80008", "9001", "00000000150000", "10/06/2012", "80006", 11),
        record1(k7, 12),
        record1(k8, 13),
        record1(k9, 14),
        record1(k10, 15),
        record1(k11, 16),
        record2({"80011", "CH850009", "12/06/2012", "", "", "", "", "00000000050000", "", "8402-3"}, 17),
        // An advance: type "O"; its returned part is an annulment.
        record1(k12, 18),
        record2({"80012", "CH850011", "22/05/2012", "", "", "", "", "00000000100000", kCpfOk, "8402-3"}, 19),
        record3("80012", "00000000025000", "DEVOLUCAO DE SALDO DE SUPRIMENTO", "15/06/2012", 20),
        // Earlier commitments: January's rest paid in June, April's paid by
        // one order over both liquidations; invoice numbers keep their
        // points here.
        record2({"80001", "2012OB80010", "20/06/2012", "1", "1.001", "20/01/2012",
                 "24120111222333000181550010000010011000000011", "00000000040000", kCnpjOk, "8401-5"},
                21),
        record2({"80003", "2012OB80003", "20/05/2012", "2", "3.003", "15/05/2012",
                 "24120511222333000282550020000030031000000033", "00000000500000", kCnpjBad, "8401-5"},
                22),
        // March's annulment (the April advance's returned part is not one).
        record3("80002", "00000000030000", "ANULACAO DE SALDO", "08/05/2012", 23),
        // March's cheque reversed in May: its own number, the amount as it
        // stands (negative), and, the order being tied to no liquidation,
        // the reversed commitment's invoice.
        record4("CH850002", "2002", "-0000000200000", "12/05/2012", "80002", 24),
        trailer(25),
    };
    // Joining all lines into the message shows the whole file when the count differs.
    ASSERT_EQ(lines.size(), expected.size()) << lines.join('\n').toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines.at(i), expected.at(i)) << "line " << i + 1;
        // The 280-character width holds for the header and trailer as well as for the four record
        // kinds.
        EXPECT_EQ(lines.at(i).size(), 280) << "line " << i + 1;
    }

    // Log lines name the record kind and the sequence of the line they flag, in file order. Record
    // 14 carries two: an empty process and a failed CPF.
    EXPECT_EQ(log(),
              QStringList({
                  "Registro:2 Sequência:6 Erro:0 Descrição do Erro: (Campo:NÚMERO DA NOTA COM CARACTER "
                  "INVÁLIDO)",
                  "Registro:1 Sequência:8 Erro:  CNPJ Nº 11222333000182 Inválido",
                  "Registro:1 Sequência:12 Erro:  CNPJ Nº 00000000000000 Inválido",
                  "Registro:1 Sequência:13 Erro:  CNPJ Nº 52998224725    Inválido",
                  "Registro:1 Sequência:14 Erro:1 Descrição do Erro: Campo Vazio(Campo:PROCESSO DO "
                  "EMPENHO: 80009       )",
                  "Registro:1 Sequência:14 Erro:  CPF Nº 12345678900    Inválido",
                  "Registro:1 Sequência:16 Erro:1 Descrição do Erro: Campo Vazio(Campo:DOCUMENTO DO "
                  "FORNECEDOR DO EMPENHO: 80011)",
                  "Registro:2 Sequência:17 Erro:1 Descrição do Erro: Campo Vazio(Campo:DOCUMENTO DO "
                  "FORNECEDOR DO EMPENHO N.º 80011       )",
              }));
    // The count matches the eight log lines above.
    EXPECT_EQ(writer.error(), 8);

    // One step per commitment, the header and the trailer.
    EXPECT_EQ(port.progressMaximum[int(ProgressBar::File)], 11);
    EXPECT_EQ(port.progressPosition[int(ProgressBar::File)], 11);
}

TEST_F(EmpFile, FirstBimesterHasNoEarlierMonths)
{
    // January's commitment is paid in February (and again in June): only
    // its own payment follows it, nothing is repeated as an earlier
    // commitment's.
    const QStringList lines = generate(0);
    const Commitment k1{"80001", "101/2012", "O",           "",           "339039",         "001",
                        "0",     kCnpjOk,    kExemplo,      "12/01/2012", "00000000100000", "00",
                        "02003", "04.122",   "000220030001"};
    // Every line of this bimester carries 01 in place of kBim. The file holds one commitment, one
    // payment and the trailer at sequence 4.
    EXPECT_EQ(lines, QStringList({
                         header("01"),
                         record1(k1, 2, "01"),
                         record2({"80001", "2012OB80001", "10/02/2012", "1", "1001", "20/01/2012",
                                  "24120111222333000181550010000010011000000011", "00000000060000", kCnpjOk,
                                  "8401-5"},
                                 3, "01"),
                         trailer(4),
                     }));
    // Nothing in January fails a check, so the log stays empty.
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(EmpFile, PaymentNumberOfAReversalOnAnotherOrder)
{
    // The reversal is booked on an order that paid another commitment: the
    // number is the commitment's first payment (the invoice falls back to
    // the commitment's, that order reaching none).
    sql("UPDATE RATEIO_PAGAMENTO SET ORDPG = 80009 WHERE ORDPG = 80008 AND VALOR < 0");
    const QStringList lines = generate(2);
    // The first 64 characters of a record 4 are its type, bimester, year, number (30), invoice
    // (12), a blank and the amount (14): 7+30+12+1+14.
    QStringList annulled;
    for (const QString &line : lines)
        if (line.startsWith(u'4'))
            annulled << line.left(64);
    // The first record 4 now carries 2012OB80007, commitment 80006's first payment, where the
    // unchanged fixture gives 2012OB80008.
    EXPECT_EQ(annulled, QStringList({
                            QStringLiteral("4032012") + left("2012OB80007", 30) + left("9001", 12)
                                + QStringLiteral(" 00000000150000"),
                            QStringLiteral("4032012") + left("CH850002", 30) + left("2002", 12)
                                + QStringLiteral(" -0000000200000"),
                        }));
}

TEST_F(EmpFile, AnOrderPayingTwoCommitmentsGivesEachItsOwnInvoice)
{
    // The advance's cheque also pays a liquidation with invoice of another
    // commitment: the advance's payment still has none.
    sql("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, NEMPG, CONTA, CHEQN, DTLAN, VALOR) "
        "VALUES (800100, 80011, 800005, 1, 80005, '8402-3', '850011', '22.05.2012', 100)");
    sql("INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (800005, 1, 80011)");
    const QStringList lines = generate(2);
    // Finds a commitment's record 2 paid by cheque CH850011 from its first 49 characters: 2032012,
    // then the number (12) and the payment number (30). It returns the 84-character invoice block.
    // A missing record returns text that no expectation matches.
    auto invoiceOf = [&](const QString &empenho) {
        const QString key = QStringLiteral("2032012") + left(empenho, 12) + left("CH850011", 30);
        for (const QString &line : lines)
            if (line.startsWith(key))
                return line.mid(60, 84);
        return QStringLiteral("no payment");
    };
    EXPECT_EQ(invoiceOf("80012"), QString(84, QLatin1Char(' ')));
    // Commitment 80005 gets the series, invoice, date and key that its record 2 shows in the main
    // test.
    EXPECT_EQ(invoiceOf("80005"), left("1", 12) + left("NF-10", 12) + "12/05/2012"
                                      + left("24120500012345678909550010000000101000000066", 50));
}

TEST_F(EmpFile, ChecksOfCommitmentAndPaymentFields)
{
    // A line whose source is blanks, a cheque without number.
    sql("UPDATE DESDIS SET FONCODIGO = '   ' WHERE FICHA = 802");
    sql("UPDATE RATEIO_PAGAMENTO SET CHEQN = NULL WHERE ORDPG = 80006");
    const QStringList lines = generate(2);
    ASSERT_GE(lines.size(), 6);
    // Line index 4 is record 1 of commitment 80005 at sequence 5. Offset 77 is its 3-character
    // source field: 1+2+4+12+1+20+1+30+6 = 77.
    EXPECT_EQ(lines.at(4).mid(77, 3), "   ");
    // Line index 5 is that commitment's payment at sequence 6; its number field at offset 19 is
    // now 30 blanks.
    EXPECT_EQ(lines.at(5).mid(19, 30), QString(30, QLatin1Char(' ')));
    const QStringList logged = log();
    EXPECT_TRUE(logged.contains("Registro:1 Sequência:5 Erro:1 Descrição do Erro: Campo Vazio(Campo:FONTE DE "
                                "RECURSO DA FICHA DO EMPENHO: 80005)"))
        << logged.join('\n').toStdString();
    EXPECT_TRUE(logged.contains("Registro:2 Sequência:6 Erro:1 Descrição do Erro: Campo Vazio(Campo:CHEQUE)"))
        << logged.join('\n').toStdString();
}

TEST_F(EmpFile, EntityAndConsolidatedFilters)
{
    // With the fund filter off, st.empresa picks the entity. The test expects 0 to include fund
    // 8's commitment 80004, and 2, the chamber, to leave it out.
    st.fundFilter = false;
    // Start of record 1 of commitment 80004 in the third bimester.
    const QString k4 = QStringLiteral("1032012") + left("80004", 12);
    auto hasK4 = [&](const QStringList &lines) {
        for (const QString &line : lines) {
            // Lengths are checked only up to the first match, since the scan stops there.
            EXPECT_GE(line.size(), 280) << line.toStdString();
            if (line.startsWith(k4))
                return true;
        }
        return false;
    };
    st.empresa = QStringLiteral("0");
    const QStringList all = generate(2);
    EXPECT_TRUE(hasK4(all));
    st.empresa = QStringLiteral("2");
    const QStringList chamber = generate(2);
    EXPECT_FALSE(hasK4(chamber));
    // More lines than header and trailer means the chamber still writes records, yet fewer than
    // with every entity.
    EXPECT_GT(chamber.size(), 2);
    EXPECT_LT(chamber.size(), all.size());
}

TEST(EmpRun, TheBoxWritesTheFileInARun)
{
    // The registry entry for the command-line name emp must be tied to box rbempbbaa and have a
    // generator.
    const CourtFileEntry *entry = courtFileByCliName(QStringLiteral("emp"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->box, "rbempbbaa");
    ASSERT_TRUE(entry->generate);

    RunFixture f;
    RunOptions options = f.options();
    options.bimIndex = 2;
    // Choosing the box by name selects this file for the run, with the third bimester set above.
    options.choose(QStringLiteral("rbempbbaa"));
    GenerationRun run(*f.wb, f.window);
    // The fixture's fund 8 has documents that fail their check.
    EXPECT_EQ(run.gerarClick(options), RunOutcome::WithErrors) << run.failure().toStdString();
    // The file is still written when the run ends with errors.
    EXPECT_TRUE(QFile::exists(f.out.file("EMP0312.TXT")));
}

} // namespace
