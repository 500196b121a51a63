#include "db/siai_demo.h"
#include "siai/siai_import.h"
#include "siai/siai_link.h"
#include "siai/siai_standin.h"

#include "base/error.h"
#include "config/ini_file.h"
#include "courtfile/run_state.h"
#include "siai/siai_location.h"
#include "siai_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace tcern;
using namespace tcern::test;

namespace {

struct StandIn {
    TempDir dir;
    QString path = dir.file(QStringLiteral("siai.db"));
    StandIn() { createSiaiStandIn(path); }
};

} // namespace

TEST(SiaiLink, ConnectionTextFollowsTheFileKind)
{
    // The file extension, in any letter case, picks the driver text: .mdb and .accdb share one,
    // and anything else goes to SQLite3 with the path as Database.
    EXPECT_EQ(SiaiLink::connectionString(QStringLiteral("C:\\SIAI\\Siai2012.mdb")),
              QStringLiteral("DRIVER={Microsoft Access Driver (*.mdb, *.accdb)};DBQ=C:\\SIAI\\Siai2012.mdb"));
    EXPECT_EQ(SiaiLink::connectionString(QStringLiteral("C:\\SIAI\\SIAI.ACCDB")),
              QStringLiteral("DRIVER={Microsoft Access Driver (*.mdb, *.accdb)};DBQ=C:\\SIAI\\SIAI.ACCDB"));
    EXPECT_EQ(SiaiLink::connectionString(QStringLiteral("/srv/siai/siai.sqlite")),
              QStringLiteral("DRIVER=SQLite3;Database=/srv/siai/siai.sqlite"));
}

TEST(SiaiLink, AMissingFileIsAnErrorAndCreatesNothing)
{
    TempDir dir;
    SiaiLink link;
    const QString path = dir.file(QStringLiteral("nada.sqlite"));
    try {
        // Opening must fail rather than leave an empty database created at the path.
        link.ConectarSiai(path);
        FAIL() << "opened a missing file";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(link.isOpen());
}

TEST(SiaiStandIn, HoldsEveryTableAndColumnTheImportsTouch)
{
    StandIn s;
    const QList<std::pair<const char *, const char *>> tables = {
        {"tabanexo03campos", "CAMPO, ESFERA"},
        {"tabanexo03movimento", "CAMPO, ANOMES, VALOR"},
        {"tabanexo05campos", "CAMPO"},
        {"tabanexo06campos", "CAMPO"},
        {"tabanexo12campos", "CAMPO"},
        {"tabanexo16campos", "CAMPO"},
        {"TABANEXO15CAMPOS", "CAMPO"},
        {"TABANEXO05MOVIMENTO", "BimReferencia, Campo, em31dezanoanterior, bimanterior, bimatual"},
        {"TABANEXO06MOVIMENTO", "BimReferencia, Campo, atualizada, nobimestre, atebimanoatual, "
                                "atebimanoatualrpnp, atebimanoanterior, atebimanoanteriorrpnp"},
        {"TABANEXO07MOVIMENTO", "BimReferencia, SEQ, codigo_poder, orgao, RPPInscritosExercAnt, "
                                "RPPInscritosExercRef, RPPCancelados, RPPPagos, RPPAPagar, "
                                "RPNPInscritosExercAnt, RPNPInscritos, RPNPCancelados, RPNPPagos, "
                                "RPNPAPagar"},
        {"TABANEXO12MOVIMENTO", "BimReferencia, Campo, inicial, previsao, ateobimestre, rpnp, porcentagem"},
        {"TABANEXO15MOVIMENTO", "BimReferencia, Campo, ult12mes, restosaPagar"},
        {"TABANEXO16MOVIMENTO", "BimReferencia, Campo, SaldoExercAnt, SaldoAte1Quad, SaldoAte2Quad"},
        {"TABANEXO11MUNCAMPOS", "Campo, TipoMovimento, Descricao, Grupo, Ordem"},
        {"TABANEXO11MOVIMENTO", "BimReferencia, Campo, Inicial, Atualizada, NoBimestre, ateoBimestre, "
                                "RPNP, Percentual"},
        {"TABANEXO26EXTRATOS", "idConta, BimReferencia, Banco, Agencia, Conta_Corrente, "
                               "Descricao_Conta, Titular_Conta"},
    };
    SiaiLink link;
    link.ConectarSiai(s.path);
    for (const auto &[table, columns] : tables) {
        DataPacket t;
        // Column names in another letter case, as the database matches them.
        EXPECT_NO_THROW(link.query(
            t, QStringLiteral("select %1 from %2")
                   .arg(QString::fromLatin1(columns).toLower(), QString::fromLatin1(table).toLower())))
            << table;
    }
    // Each catalogue must come filled with rows, not just created.
    for (const char *catalogue :
         {"tabanexo03campos", "tabanexo05campos", "tabanexo06campos", "tabanexo12campos", "TABANEXO15CAMPOS",
          "tabanexo16campos", "TABANEXO11MUNCAMPOS"}) {
        DataPacket t;
        link.query(t, QStringLiteral("select * from ") + QLatin1String(catalogue));
        EXPECT_GE(t.recordCount(), 15) << catalogue;
    }
    DataPacket campo;
    link.query(campo, QStringLiteral("select DESCRICAO from tabanexo03campos where CAMPO = ?"),
               {QStringLiteral("3")});
    EXPECT_EQ(campo.field(QStringLiteral("DESCRICAO")).asString(),
              QStringLiteral("RECEITA CORRENTE LÍQUIDA (III) = (I - II)"));
    // Building over an existing file is an error, not an overwrite.
    EXPECT_THROW(createSiaiStandIn(s.path), Error);
}

TEST(SiaiLink, WritesBackAppendedAndEditedRowsWithTheirTypes)
{
    StandIn s;
    SiaiLink link;
    link.ConectarSiai(s.path);
    // Parameters of three kinds: text, integer and double.
    link.execute(QStringLiteral("insert into TABANEXO11MOVIMENTO (BimReferencia, Campo, Inicial) "
                                "values (?, ?, ?)"),
                 {QStringLiteral("201203"), 1, 10.5});

    DataPacket t;
    link.query(t, QStringLiteral("SELECT * FROM TABANEXO11MOVIMENTO WHERE BimReferencia = ?"),
               {QStringLiteral("201203")});
    ASSERT_EQ(t.recordCount(), 1);
    // A freshly loaded packet has no pending changes.
    EXPECT_EQ(t.changeCount(), 0);
    t.edit();
    t.setField(QStringLiteral("Inicial"), 12.3457);
    t.post();
    t.append();
    t.setField(QStringLiteral("BimReferencia"), QStringLiteral("201203"));
    t.setField(QStringLiteral("Campo"), 2);
    // setCents stores 1.234.567,89 from integer cents, and asCents reads it back exactly.
    t.setCents(QStringLiteral("Atualizada"), 123456789);
    t.post();
    WritebackOptions keys;
    keys.keyColumns = {QStringLiteral("BimReferencia"), QStringLiteral("Campo")};
    // writeBack is given the two key columns; afterwards no changes remain pending.
    link.writeBack(t, QStringLiteral("TABANEXO11MOVIMENTO"), keys);
    EXPECT_EQ(t.changeCount(), 0);

    DataPacket back;
    link.query(back, QStringLiteral("SELECT * FROM TABANEXO11MOVIMENTO ORDER BY Campo"));
    ASSERT_EQ(back.recordCount(), 2);
    EXPECT_DOUBLE_EQ(back.field(QStringLiteral("Inicial")).asFloat(), 12.3457);
    back.next();
    EXPECT_EQ(back.field(QStringLiteral("Atualizada")).asCents(), 123456789);
    // Inicial was never set on the appended row, so it reads back as null.
    EXPECT_TRUE(back.field(QStringLiteral("Inicial")).isNull());
}

TEST(SiaiLink, ARefusedRowCarriesTheDatabaseTextAndARollbackUndoesEverything)
{
    StandIn s;
    SiaiLink link;
    link.ConectarSiai(s.path);
    // One committed row, outside the transaction that follows.
    link.execute(QStringLiteral("insert into tabanexo03movimento values ('1', '012012', 5)"));

    link.beginTransaction();
    link.execute(QStringLiteral("delete from tabanexo03movimento"));
    DataPacket t;
    link.query(t, QStringLiteral("select * from tabanexo03movimento"));
    // Two appended rows with the same CAMPO and ANOMES; the second breaks the unique key.
    for (const char *campo : {"2", "2"}) {
        t.append();
        t.setField(QStringLiteral("CAMPO"), QLatin1String(campo));
        t.setField(QStringLiteral("ANOMES"), QStringLiteral("012012"));
        t.post();
    }
    try {
        link.writeBack(t, QStringLiteral("tabanexo03movimento"));
        FAIL() << "a duplicate key was accepted";
    } catch (const WritebackRefused &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("UNIQUE"))) << e.message().toStdString();
        // index counts the pending changes from 0, so 1 is the second, duplicate row.
        EXPECT_EQ(e.index(), 1);
    }
    // A refused write leaves both changes pending.
    EXPECT_EQ(t.changeCount(), 2);
    link.rollback();

    DataPacket back;
    link.query(back, QStringLiteral("select * from tabanexo03movimento"));
    // Rollback undid both the delete and the first insert, so only the original row remains.
    ASSERT_EQ(back.recordCount(), 1);
    EXPECT_EQ(back.field(QStringLiteral("CAMPO")).asString(), QStringLiteral("1"));
}

TEST(SiaiLink, ClosingWithAnOpenTransactionRollsItBack)
{
    StandIn s;
    {
        SiaiLink link;
        link.ConectarSiai(s.path);
        // The link is destroyed at the closing brace with this transaction still open.
        link.beginTransaction();
        link.execute(QStringLiteral("delete from tabanexo03campos"));
    }
    SiaiLink link;
    link.ConectarSiai(s.path);
    // The catalogue rows survived the uncommitted delete.
    EXPECT_TRUE(link.hasRows(QStringLiteral("select * from tabanexo03campos")));
}

TEST(SiaiImport, PeriodKeysOfTheFirstAndSixthBimesters)
{
    struct Case {
        int bimIndex;
        const char *bimReferencia;
        const char *mes1;
        const char *mes2;
        const char *previsao;
    };
    // Month keys are month then year and BimReferencia is year then bimester; index 5 gives
    // 201206, months 11 and 12 and forecast key PA06.
    for (const Case &c :
         {Case{0, "201201", "012012", "022012", "PA01"}, Case{5, "201206", "112012", "122012", "PA06"}}) {
        RunState st;
        st.ano = QStringLiteral("2012");
        st.mexer = QStringLiteral("2012");
        st.setBimester(c.bimIndex);
        EXPECT_EQ(BimReferencia(st), QLatin1String(c.bimReferencia));
        EXPECT_EQ(anoMes(st.mes1, siaiYear(st)), QLatin1String(c.mes1));
        EXPECT_EQ(anoMes(st.mes2, siaiYear(st)), QLatin1String(c.mes2));
        EXPECT_EQ(anoMesPrevisao(st), QLatin1String(c.previsao));
    }
}

TEST(SiaiImport, EntityFragmentAndItsAliases)
{
    RunState st;
    st.empresa = QStringLiteral("0");
    // Entity 0 means no narrowing, whatever the alias.
    for (const char *alias : {"B", "E", "BB", "EE"})
        EXPECT_TRUE(filtroSiai(st, QLatin1String(alias)).isEmpty()) << alias;

    st.empresa = QStringLiteral("1");
    // The fund option leaves the imports on the entity of the list.
    st.fundFilter = true;
    st.fundo = QStringLiteral("2");
    for (const auto &[alias, text] :
         {std::pair{"B", " AND B.EMPRESA = ? "}, std::pair{"E", " AND E.EMPRESA = ? "},
          std::pair{"BB", " AND BB.EMPRESA = ? "}, std::pair{"EE", " AND EE.EMPRESA = ? "}}) {
        const SqlText f = filtroSiai(st, QLatin1String(alias));
        EXPECT_EQ(f.text(), QLatin1String(text));
        // The entity goes in as a bound value, not into the text.
        EXPECT_EQ(f.values(), QList<QVariant>{QStringLiteral("1")});
    }
}

TEST(SiaiImport, ReplacementQuestion)
{
    EXPECT_EQ(perguntaSubstituir(QStringLiteral("05"), QStringLiteral("03")),
              QStringLiteral("Existem valores informados no Anexo 05 do Siai para o Bimestre "
                             "03!!!\rDeseja substituir?"));
}

TEST(SiaiImport, ArredondaValorRoundsThroughFixedPointText)
{
    const struct {
        double valor;
        int casas;
        double expected;
    } cases[] = {
        {1234.5678, 2, 1234.57}, {0.0, 2, 0.0},         {0.125, 2, 0.13},
        {-0.125, 2, -0.13},      {2.675, 2, 2.67},      {1.005, 2, 1.0},
        {12.34567, 4, 12.3457},  {-1234.5, 0, -1235.0}, {99.995, 2, 100.0},
    };
    // 0.125 is exact in binary and rounds away from zero to 0.13 (and -0.125 to -0.13), while
    // 2.675 and 1.005 are stored a little below the half and round down.
    for (const auto &c : cases)
        EXPECT_EQ(ArredondaValor(c.casas, c.valor), c.expected) << c.valor << " " << c.casas;
}

TEST(SiaiDemo, InstallsTheStandInTheLocationEntryAndTheLc101File)
{
    TempDir dir;
    const QString ini = dir.file(QStringLiteral("vesk.ini"));
    installSiaiDemo(ini, QStringLiteral("2012"), QStringLiteral("08.123.456/0001-50"), dir.path(),
                    dir.file(QStringLiteral("ARQ2012")));
    const QString path = siaiDatabasePath(ini, QStringLiteral("2012"), QStringLiteral("08.123.456/0001-50"));
    // The location entry points at SIAI/SIAI2012.sqlite under the given folder.
    EXPECT_EQ(path, dir.path() + QStringLiteral("/SIAI/SIAI2012.sqlite"));
    SiaiLink link;
    link.ConectarSiai(path);
    EXPECT_TRUE(link.hasRows(QStringLiteral("select * from tabanexo03campos")));

    DataPacket rcl;
    rcl.load(dir.file(QStringLiteral("ARQ2012/ANX3_RCL_P407_Dados.XML")));
    rcl.setIndexFieldNames(QStringLiteral("SEQ"));
    // 28 rows; SEQ 5 in VALOR03 is 271537 cents, the 2.700 + 3 × 5 reais and 37 cents the Annex 03
    // export writes for code 117 in March.
    EXPECT_EQ(rcl.recordCount(), 28);
    ASSERT_TRUE(rcl.locate(QStringLiteral("SEQ"), QStringLiteral("5")));
    EXPECT_EQ(rcl.field(QStringLiteral("VALOR03")).asCents(), 271537);
}
