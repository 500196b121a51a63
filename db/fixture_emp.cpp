// Commitments, payments and their reversals that the town does not have,
// for the commitments file: every kind of commitment, suppliers whose
// documents pass or fail the CPF/CNPJ check or are missing, commitments
// paid by two orders in one bimester, orders split over liquidations,
// invoices found through the order or only through the commitment, and
// reversed payments of the bimester's commitments and of earlier ones.
//
// Everything hangs from two expense lines of fund 8 of the city hall (a
// fund the town does not register), so a run filtered by fund 8 sees these
// rows alone. Keys are fixed and far above the town's and the capital's:
// lines 801-802, suppliers 801-808, commitments PKEMP 800001-800013 with
// NEMPG 80001-80013 (the rows that follow a commitment: 800101 on), orders
// 80001-80012, allocations and invoices 800001 on. Commitment k is paid by
// the orders named Ok below. Only the current year's database has them.
//
//   k  date   kind line supplier       amount   liquidations    payments
//   1  12 Jan OR   801  801 CNPJ ok    1.000,00 20 Jan          O1 10 Feb 600; O10 20 Jun 400
//   2  06 Mar ES   802  803 CPF ok     2.300,00 15 Mar 2.000    O2 20 Mar (cheque, no SUBORD),
//                                                               reversed 12 May; AN 300 on 8 May
//   3  10 Apr GL   801  802 CNPJ bad   5.000,00 15 Apr 3.000,   O3 20 May pays both
//                                               15 May 2.000
//   4  03 May OR   801  801            10.000,00 10 May 6.000,  O4 25 May 6.000 (L1);
//                                               20 May 4.000    O5 08 Jun 4.000 (L2)
//   5  07 May ES   802  803            3.200,00 12 May 1.800,   O6 18 May (cheque) pays both;
//                                               14 May 1.200    AN 200 on 2 Jun
//   6  09 May GL   801  802            4.000,00 15 May          O7 22 May 2.500; O8 01 Jun 1.500,
//                                                               O8 reversed 10 Jun
//   7  11 May FM   802  806 no doc     1.500,00
//   8  16 May FO   802  805 CPF as 01    800,00
//   9  04 Jun OR   801  804 CPF bad      600,00 (blank process number)
//  10  06 Jun ES   801  807 kind 05      700,00
//  11  07 Jun OR   801  808 blank doc    500,00 09 Jun          O9 12 Jun (cheque)
//  12  21 May AD   801  803            1.000,00 21 May          O11 22 May (cheque); DA 250 on 15 Jun
//  13  02 Apr AD   801  803              900,00 02 Apr          O12 03 Apr (cheque); DA 100 on 30 May
//
// Invoices: k1 "1.001" (L1); k2 "2002" (L1); k3 "3.003" (L2); k4 "0077" on
// no liquidation (written first, so it is the commitment's first invoice)
// and "5.678" (L2); k5 "NF-10" (L1); k6 "9001" (L1).

#include "db/fixture_parts.h"

namespace tcern::db::fixture {

namespace {

constexpr qint64 R(qint64 reais)
{
    return reais * 100;
}

constexpr qint64 kPkemp = 800000;
constexpr qint64 kNempg = 80000;
constexpr qint64 kOrder = 80000;
constexpr qint64 kRow = 800000;

const QString kOrderAccount = QStringLiteral("8401-5");  // 3111: bank orders
const QString kChequeAccount = QStringLiteral("8402-3"); // cheques

class EmpCases {
public:
    explicit EmpCases(Build &b)
        : despes_(b, QStringLiteral("DESPES"),
                  {"PKEMP", "NEMPG", "EMPRESA", "FICHA", "CODIF", "DATAE", "VADEM", "TPEM", "TIPO", "CATEC",
                   "PROC", "NUMLIC", "PKEMPA", "HISTO"}),
          dessub_(b, QStringLiteral("DESSUB"), {"PKEMP", "NUMSUB", "NUMLIQ", "DATAE", "VADEM", "HISTO"}),
          nota_(b, QStringLiteral("NOTA"),
                {"ID", "PKEMP", "NUMSUB", "NOTA", "SERIE", "DTLAN", "CHAVE_NOTA", "VALOR"}),
          ordpag_(b, QStringLiteral("ORDPAG"),
                  {"ORDPG", "ORDPGSEQ", "EMPRESA", "COMP", "DTPAG", "VALOR", "CONTA", "CHEQN"}),
          subord_(b, QStringLiteral("SUBORD"), {"PKEMP", "NUMSUB", "ORDPG"}),
          rateio_(b, QStringLiteral("RATEIO_PAGAMENTO"),
                  {"ID", "ORDPG", "PKEMP", "NUMSUB", "NEMPG", "CONTA", "CHEQN", "DTLAN", "VALOR"})
    {
    }

    struct Commitment {
        int k;
        int ficha;
        int codif;
        QDate date;
    };

    Commitment commit(int k, int ficha, int codif, const QDate &date, qint64 cents, const char *tpem,
                      const Value &proc, const Value &numlic = Value())
    {
        despes_.add({kPkemp + k, kNempg + k, 1, ficha, codif, date, Money{cents}, tpem, "NO",
                     ficha == 801 ? "3.3.90.39" : "3.3.90.30", proc, numlic, Value(),
                     QStringLiteral("EMPENHO %1").arg(kNempg + k)});
        return {k, ficha, codif, date};
    }

    // An annulment (AN), a returned advance (DA) or a payment reversal (EP)
    // of commitment c; returns its key.
    qint64 follow(const Commitment &c, const char *tpem, const QDate &date, qint64 cents, const char *histo)
    {
        const qint64 pkemp = kPkemp + 100 + (++follows_);
        despes_.add({pkemp, kNempg + c.k, 1, c.ficha, c.codif, date, Money{cents}, tpem, "NO",
                     c.ficha == 801 ? "3.3.90.39" : "3.3.90.30", Value(), Value(), kPkemp + c.k, histo});
        return pkemp;
    }

    void liquidate(const Commitment &c, int numsub, const QDate &date, qint64 cents)
    {
        dessub_.add({kPkemp + c.k, numsub, numsub, date, Money{cents}, "LIQUIDACAO"});
    }

    void invoice(const Commitment &c, int numsub, const char *number, const char *serie, const QDate &date,
                 const char *key, qint64 cents)
    {
        nota_.add({kRow + (++invoices_), kPkemp + c.k, numsub, number, serie, date, key, Money{cents}});
    }

    // Order `o` on `date` from `conta`; a cheque number goes with the
    // cheque account.
    void order(int o, const QDate &date, const QString &conta, qint64 total)
    {
        ordpag_.add({kOrder + o, 8000 + o, 1, "S", date, Money{total}, conta, cheque(o, conta)});
    }

    // Allocation of order `o` to liquidation `numsub` of commitment c, and
    // the order's link to the liquidation unless `linked` is false.
    void allocate(int o, const Commitment &c, int numsub, const QDate &date, const QString &conta,
                  qint64 cents, bool linked = true)
    {
        rateio_.add({kRow + (++rows_), kOrder + o, kPkemp + c.k, numsub, kNempg + c.k, conta,
                     cheque(o, conta), date, Money{cents}});
        if (linked)
            subord_.add({kPkemp + c.k, numsub, kOrder + o});
    }

    // Reverses `cents` of order `o`'s payment of commitment c on `date`: a
    // reversal row that keeps the commitment's date and a negative
    // allocation on the same order.
    void reverse(int o, const Commitment &c, const QDate &date, const QString &conta, qint64 cents)
    {
        const qint64 pkemp = follow(c, "EP", c.date, 0, "ESTORNO DE PAGAMENTO");
        rateio_.add({kRow + (++rows_), kOrder + o, pkemp, Value(), kNempg + c.k, conta, cheque(o, conta),
                     date, Money{-cents}});
    }

private:
    static Value cheque(int o, const QString &conta)
    {
        return conta == kChequeAccount ? Value(QString::number(850000 + o)) : Value();
    }

    Rows despes_, dessub_, nota_, ordpag_, subord_, rateio_;
    int follows_ = 0;
    int invoices_ = 0;
    int rows_ = 0;
};

} // namespace

void addCommitmentsFileCases(Build &b)
{
    // The commitments file reads the current year only.
    if (!b.currentYear)
        return;
    auto d = [&b](int month, int day) { return b.date(month, day); };

    Rows desdis(b, QStringLiteral("DESDIS"),
                {"FICHA", "EMPRESA",    "FUNDO",     "EXTRA",     "BALCO",    "PODER", "ORGAO", "UNIDADE",
                 "CODLO", "FUNCAO",     "SUBFUNCAO", "PROGRAMA",  "PROJATIV", "ACAO",  "CATEC", "CATEGORIA",
                 "GRUPO", "MODALIDADE", "ELEMENTO",  "FONCODIGO", "TIPO",     "DOTAC"});
    desdis.add({801,         1,
                8,           "N",
                "33310100",  "02",
                "03",        "01",
                "020301",    "04",
                "122",       "0002",
                "2003",      "0001",
                "3.3.90.39", "3",
                "3",         "90",
                "39",        "001",
                "NO",        Money{R(100000)}});
    desdis.add({802,      1,    8,     "N",    "33310100", "02",           "04",        "01",
                "020401", "12", "361", "0003", "2004",     "0001",         "3.3.90.30", "3",
                "3",      "90", "30",  "019",  "NO",       Money{R(50000)}});

    Rows desfor(b, QStringLiteral("DESFOR"), {"CODIF", "NOME", "CODTIP", "INSMF"});
    desfor.add({801, "CONSTRUTORA EXEMPLO LTDA", "01", "11.222.333/0001-81"});
    desfor.add({802, "PAPELARIA DIGITO ERRADO LTDA", "01", "11.222.333/0001-82"});
    desfor.add({803, "JOAO DA SILVA", "02", "123.456.789-09"});
    desfor.add({804, "MARIA DIGITO ERRADO", "02", "123.456.789-00"});
    desfor.add({805, "PEDRO CADASTRADO COMO EMPRESA", "01", "529.982.247-25"});
    desfor.add({806, "FORNECEDOR SEM DOCUMENTO LTDA", "01", Value()});
    desfor.add({807, "COOPERATIVA DE OUTRA NATUREZA", "05", "12.345.678/0001-00"});
    desfor.add({808, "AUTONOMO DOCUMENTO EM BRANCO", "02", ""});

    Rows descon(b, QStringLiteral("DESCON"),
                {"CONTA", "BANCO", "AGENCIA", "RECUR", "EMPRESA", "FUNDO", "BALCO"});
    descon.add({kOrderAccount, "001", "1234-5", "FUNDO 8 - MOVIMENTO", 1, 8, "31110800"});
    descon.add({kChequeAccount, "104", "0567", "FUNDO 8 - CHEQUES", 1, 8, "11111800"});

    EmpCases e(b);
    const QString ob = kOrderAccount;
    const QString ch = kChequeAccount;

    const auto k1 = e.commit(1, 801, 801, d(1, 12), R(1000), "OR", "101/2012");
    e.liquidate(k1, 1, d(1, 20), R(1000));
    e.invoice(k1, 1, "1.001", "1", d(1, 20), "24120111222333000181550010000010011000000011", R(1000));
    e.order(1, d(2, 10), ob, R(600));
    e.allocate(1, k1, 1, d(2, 10), ob, R(600));

    const auto k2 = e.commit(2, 802, 803, d(3, 6), R(2300), "ES", "102/2012");
    e.liquidate(k2, 1, d(3, 15), R(2000));
    e.invoice(k2, 1, "2002", "1", d(3, 15), "24120300012345678909550010000020021000000022", R(2000));
    e.order(2, d(3, 20), ch, R(2000));
    e.allocate(2, k2, 1, d(3, 20), ch, R(2000), false);

    const auto k13 = e.commit(13, 801, 803, d(4, 2), R(900), "AD", "SF 802/2012");
    e.liquidate(k13, 1, d(4, 2), R(900));
    e.order(12, d(4, 3), ch, R(900));
    e.allocate(12, k13, 1, d(4, 3), ch, R(900));

    const auto k3 = e.commit(3, 801, 802, d(4, 10), R(5000), "GL", "103/2012");
    e.liquidate(k3, 1, d(4, 15), R(3000));
    e.liquidate(k3, 2, d(5, 15), R(2000));
    e.invoice(k3, 2, "3.003", "2", d(5, 15), "24120511222333000282550020000030031000000033", R(2000));
    e.order(3, d(5, 20), ob, R(5000));
    e.allocate(3, k3, 1, d(5, 20), ob, R(3000));
    e.allocate(3, k3, 2, d(5, 20), ob, R(2000));

    const auto k4 = e.commit(4, 801, 801, d(5, 3), R(10000), "OR", "104/2012", 1);
    e.invoice(k4, 9, "0077", "A", d(5, 3), "24120511222333000181550010000000771000000044", R(100));
    e.liquidate(k4, 1, d(5, 10), R(6000));
    e.liquidate(k4, 2, d(5, 20), R(4000));
    e.invoice(k4, 2, "5.678", "U", d(5, 20), "24120511222333000181550010000056781000000055", R(4000));
    e.order(4, d(5, 25), ob, R(6000));
    e.allocate(4, k4, 1, d(5, 25), ob, R(6000));
    e.order(5, d(6, 8), ob, R(4000));
    e.allocate(5, k4, 2, d(6, 8), ob, R(4000));

    const auto k5 = e.commit(5, 802, 803, d(5, 7), R(3200), "ES", "105/2012");
    e.liquidate(k5, 1, d(5, 12), R(1800));
    e.liquidate(k5, 2, d(5, 14), R(1200));
    e.invoice(k5, 1, "NF-10", "1", d(5, 12), "24120500012345678909550010000000101000000066", R(1800));
    e.order(6, d(5, 18), ch, R(3000));
    e.allocate(6, k5, 1, d(5, 18), ch, R(1800));
    e.allocate(6, k5, 2, d(5, 18), ch, R(1200));

    const auto k6 = e.commit(6, 801, 802, d(5, 9), R(4000), "GL", "106/2012");
    e.liquidate(k6, 1, d(5, 15), R(4000));
    e.invoice(k6, 1, "9001", "1", d(5, 15), "24120511222333000282550010000090011000000077", R(4000));
    e.order(7, d(5, 22), ob, R(2500));
    e.allocate(7, k6, 1, d(5, 22), ob, R(2500));
    e.order(8, d(6, 1), ob, R(1500));
    e.allocate(8, k6, 1, d(6, 1), ob, R(1500));

    e.commit(7, 802, 806, d(5, 11), R(1500), "FM", "107/2012");
    e.commit(8, 802, 805, d(5, 16), R(800), "FO", "108/2012");
    e.commit(9, 801, 804, d(6, 4), R(600), "OR", "");
    e.commit(10, 801, 807, d(6, 6), R(700), "ES", "110/2012");

    const auto k11 = e.commit(11, 801, 808, d(6, 7), R(500), "OR", "111/2012");
    e.liquidate(k11, 1, d(6, 9), R(500));
    e.order(9, d(6, 12), ch, R(500));
    e.allocate(9, k11, 1, d(6, 12), ch, R(500));

    const auto k12 = e.commit(12, 801, 803, d(5, 21), R(1000), "AD", "SF 801/2012");
    e.liquidate(k12, 1, d(5, 21), R(1000));
    e.order(11, d(5, 22), ch, R(1000));
    e.allocate(11, k12, 1, d(5, 22), ch, R(1000));

    // The rest of the January commitment, paid in June.
    e.order(10, d(6, 20), ob, R(400));
    e.allocate(10, k1, 1, d(6, 20), ob, R(400));

    // Annulments, returned advances and reversed payments.
    e.follow(k2, "AN", d(5, 8), -R(300), "ANULACAO DE SALDO");
    e.reverse(2, k2, d(5, 12), ch, R(2000));
    e.follow(k13, "DA", d(5, 30), -R(100), "DEVOLUCAO DE SALDO DE SUPRIMENTO");
    e.follow(k5, "AN", d(6, 2), -R(200), "ANULACAO PARCIAL");
    e.reverse(8, k6, d(6, 10), ob, R(1500));
    e.follow(k12, "DA", d(6, 15), -R(250), "DEVOLUCAO DE SALDO DE SUPRIMENTO");
}

} // namespace tcern::db::fixture
