/*
 * Exercises Conexoes, which reads an installation's vesk.ini, opens the current year's database
 * and, when it exists, the previous year's, and reports through a ScriptedPort that records
 * messages instead of showing them. Each test builds a throwaway FbInstallation whose one-row
 * CADCLI tables carry different client values, so reading CLNT1 back shows which year's file a
 * connection reached. The tests cover a normal start-up, a missing previous year, failures of the
 * current year, a missing engine checked in a child process, and the shared transaction the
 * current connection exposes.
 */
#include "firebird/connections.h"

#include "firebird/fb_installation.h"
#include "support/scripted_port.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

using namespace tcern;
using tcern::test::FbInstallation;
using tcern::test::ScriptedPort;

namespace {

// Reads CLNT1 of the first row, or an empty string when CADCLI has none, so a connection to the
// wrong file shows up as a mismatch rather than a crash.
QString cliente(fb::Database &db)
{
    fb::Cursor c = db.query("SELECT CLNT1 FROM CADCLI");
    return c.next() ? c.asString(0) : QString();
}

TEST(ConnectionsTest, OpensCurrentAndPreviousYearOfALocalInstallation)
{
    FbInstallation inst;
    // The installation's default ini names this folder's year, so it is the current year and the
    // folder created next is the previous one.
    inst.createYear("ARQ2012", "VESK2012.FDB", "ATUAL");
    // The suite's names ignore letter case; the folder on disk need not match.
    inst.createYear("arq2011", "vesk2011.fdb", "ANTERIOR");

    ScriptedPort port;
    Conexoes conexoes(inst.ini(), port);
    QStringList panes;
    // Collects every pane text the listener receives; the expectation below shows abrir reports
    // the current year's label twice.
    conexoes.setExercicioListener([&](const QString &pane) { panes << pane; });

    ASSERT_TRUE(conexoes.abrir());
    // Streams the recorded texts into the failure output, so an unexpected message is visible when
    // this fails.
    EXPECT_TRUE(port.messages.isEmpty()) << port.texts().join('|').toStdString();
    EXPECT_EQ(conexoes.ano(), "2012");
    EXPECT_EQ(panes, QStringList({"Exerc.: 2012", "Exerc.: 2012"}));
    const QString base = FbInstallation::windowsForm(inst.base());
    // Both paths come back in the ini's backslash form with folder and file in upper case,
    // although the previous year was created in lower case.
    EXPECT_EQ(conexoes.databaseConexao(), base + "\\ARQ2012\\VESK2012.FDB");
    EXPECT_EQ(conexoes.databaseConexaoAnt(), base + "\\ARQ2011\\VESK2011.FDB");
    ASSERT_TRUE(conexoes.conexaoAntAberta());
    EXPECT_EQ(cliente(conexoes.Conexao()), "ATUAL");
    EXPECT_EQ(cliente(conexoes.ConexaoAnt()), "ANTERIOR");
    // A successful start-up does not ask the application to end, unlike the missing-driver case
    // below.
    EXPECT_FALSE(conexoes.terminar());
}

TEST(ConnectionsTest, MissingPreviousYearOnlyInforms)
{
    FbInstallation inst;
    inst.createYear("ARQ2012", "VESK2012.FDB", "ATUAL");
    ScriptedPort port;
    Conexoes conexoes(inst.ini(), port);

    ASSERT_TRUE(conexoes.abrir());
    ASSERT_EQ(port.messages.size(), 1);
    EXPECT_EQ(port.messages[0],
              (ScriptedPort::Message{"Não existe base do Exercício Anterior, algumas importações não "
                                     "poderão ser efetuadas!!!",
                                     "", MessageIcon::Information, false}));
    EXPECT_FALSE(conexoes.conexaoAntAberta());
    EXPECT_EQ(cliente(conexoes.Conexao()), "ATUAL");
}

TEST(ConnectionsTest, CurrentYearFailuresPropagateWithTheEngineText)
{
    struct Case {
        const char *name;
        bool junk; // a file that is not a database instead of no file
    };
    for (const Case &c : {Case{"missing", false}, Case{"not a database", true}}) {
        SCOPED_TRACE(c.name);
        FbInstallation inst;
        inst.createYear("ARQ2011", "VESK2011.FDB", "ANTERIOR");
        const QString file = inst.base() + "/ARQ2012/VESK2012.FDB";
        QDir().mkpath(inst.base() + "/ARQ2012");
        if (c.junk) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // 8192 bytes of 'x' give a file with no valid database header, so the engine refuses
            // it at attach.
            f.write(QByteArray(8192, 'x'));
        }
        ScriptedPort port;
        Conexoes conexoes(inst.ini(), port);
        try {
            // abrir must throw here; a normal return reaches ADD_FAILURE, and a DriverMissing
            // would mean the wrong error class.
            conexoes.abrir();
            ADD_FAILURE() << "opened";
        } catch (const fb::DriverMissing &e) {
            ADD_FAILURE() << e.message().toStdString();
        } catch (const fb::DatabaseError &e) {
            EXPECT_TRUE(e.message().contains(file)) << e.message().toStdString();
        }
        EXPECT_TRUE(port.messages.isEmpty());
        // The previous year's connection is open even though the current one failed, and nothing
        // was shown through the port.
        EXPECT_TRUE(conexoes.conexaoAntAberta());
        EXPECT_FALSE(conexoes.Conexao().isOpen());
        EXPECT_FALSE(conexoes.terminar());
    }
}

// Runs twice: as the test, which starts this binary again for this test
// alone with a client configuration that has no local engine (the client
// reads it once, at first use), and as that child, which does the start-up.
TEST(ConnectionsTest, MissingDriverEndsTheApplication)
{
    // Non-empty only in the child started below, which receives the parent's ini path through this
    // variable.
    const QString childIni = qEnvironmentVariable("TCERN_CONN_DRIVER_CHILD");
    if (!childIni.isEmpty()) {
        ScriptedPort port;
        Conexoes conexoes(childIni, port);
        int terminateRequests = 0;
        conexoes.setTerminateRequest([&] { ++terminateRequests; });
        // Without an engine abrir returns false instead of throwing, shows one error with the
        // driver text, and asks for termination exactly once.
        EXPECT_FALSE(conexoes.abrir());
        EXPECT_TRUE(conexoes.terminar());
        EXPECT_EQ(terminateRequests, 1);
        EXPECT_EQ(port.messages, QList<ScriptedPort::Message>({{kMsgDriverMissing, "Erro na Base de Dados",
                                                                MessageIcon::Error, false}}));
        EXPECT_FALSE(conexoes.Conexao().isOpen());
        return;
    }
    FbInstallation inst;
    inst.createYear("ARQ2012", "VESK2012.FDB", "ATUAL");
    inst.createYear("ARQ2011", "VESK2011.FDB", "ANTERIOR");
    tcern::test::TempDir root;
    // A client configuration offering only the Remote provider leaves no engine for local paths;
    // FIREBIRD points the child's client at this folder.
    root.write("firebird.conf", "Providers = Remote\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FIREBIRD", root.path());
    env.insert("TCERN_CONN_DRIVER_CHILD", inst.ini());
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ConnectionsTest.MissingDriverEndsTheApplication"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // Checking the PASSED line as well as exit code 0 catches a filter that matched no test, since
    // gtest also exits 0 then.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
}

TEST(ConnectionsTest, SharedTransactionStartsOnceAndEndsWithTheScreen)
{
    FbInstallation inst;
    inst.createYear("ARQ2012", "VESK2012.FDB", "ATUAL");
    ScriptedPort port;
    Conexoes conexoes(inst.ini(), port);
    // Opens only the current year; the previous year is not needed for this test.
    conexoes.abrirConexao();
    fb::Database &db = conexoes.Conexao();
    SharedTransaction &shared = conexoes.transacao();
    // Counts in a new transaction of its own, so it sees only committed rows.
    auto count = [&] {
        fb::Transaction t = db.startTransaction();
        fb::Cursor c = db.query("SELECT COUNT(*) FROM CADCLI", t);
        c.next();
        return c.asInt64(0);
    };

    EXPECT_FALSE(shared.InTransaction());
    // Commit with no active transaction throws rather than doing nothing.
    EXPECT_THROW(shared.Commit(), fb::DatabaseError);
    shared.StartTransaction();
    db.executeImmediate("INSERT INTO CADCLI (CLNT1) VALUES ('A')", shared.transaction());
    shared.StartTransaction(); // already active: the same one goes on
    db.executeImmediate("INSERT INTO CADCLI (CLNT1) VALUES ('B')", shared.transaction());
    // Only the row created with the installation; the two inserts are still uncommitted.
    EXPECT_EQ(count(), 1);
    shared.Commit();
    EXPECT_FALSE(shared.InTransaction());
    // The original row plus A and B, both committed by the single Commit.
    EXPECT_EQ(count(), 3);

    shared.StartTransaction();
    db.executeImmediate("DELETE FROM CADCLI", shared.transaction());
    shared.Rollback();
    // Rollback undid the delete, so all three rows remain.
    EXPECT_EQ(count(), 3);
}

} // namespace
