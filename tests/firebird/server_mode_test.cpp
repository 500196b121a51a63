// Conexao and ConexaoAnt in a server installation: the databases are reached
// as "host/port:path" through a real Firebird server.
//
// The test starts a private Debian Firebird 3 server as its own child process:
// bound to 127.0.0.1 only, on a free port, with its own configuration root,
// lock folder and security database, so it never meets the system's service
// nor the embedded engine of the other tests. The year databases are created
// in embedded mode before the server starts (Firebird 3 holds a database file
// exclusively for one process).

#include "firebird/connections.h"

#include "firebird/fb_installation.h"
#include "support/scripted_port.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <firebird/Interface.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

using namespace tcern;
using tcern::test::FbInstallation;
using tcern::test::ScriptedPort;
using tcern::test::TempDir;

namespace {

// Why the server cannot run on this machine for a reason outside the
// project (the package is missing); empty when it can.
struct Unavailable {
    QString reason;
};

// A port on 127.0.0.1 that nothing listens on right now. The kernel hands
// out ephemeral ports, far from Firebird's 3050.
int freeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

bool acceptsConnections(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<quint16>(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

QString firebirdDirectory(unsigned code)
{
    Firebird::IConfigManager *config = Firebird::fb_get_master_interface()->getConfigManager();
    const char *dir = config->getDirectory(code);
    return dir ? QString::fromLocal8Bit(dir) : QString();
}

// A Firebird server process of this test, on 127.0.0.1 only. Stopped (its
// whole process group) when destroyed.
class LoopbackServer {
public:
    // Prepares the private root under `folder`. Throws Unavailable when the
    // server package is not installed; records a failure otherwise.
    explicit LoopbackServer(const QString &folder) : folder_(folder)
    {
        server_ = firebirdDirectory(Firebird::IConfigManager::DIR_SBIN) + "/firebird";
        const QString intl = firebirdDirectory(Firebird::IConfigManager::DIR_INTL) + "/libfbintl.so";
        const QString msg = firebirdDirectory(Firebird::IConfigManager::DIR_MSG) + "/firebird.msg";
        const QString securitySql = "/usr/share/firebird/3.0/security.sql";
        isql_ = QStandardPaths::findExecutable("isql-fb");
        if (!QFileInfo(server_).isExecutable())
            throw Unavailable{"no Firebird server binary at " + server_ + " (package firebird3.0-server)"};
        if (!QFileInfo::exists(securitySql))
            throw Unavailable{"no " + securitySql + " (package firebird3.0-server)"};
        if (isql_.isEmpty())
            throw Unavailable{"no isql-fb (package firebird3.0-utils)"};

        QDir dir(folder_);
        for (const char *sub : {"root/intl", "lock", "tmp"})
            dir.mkpath(sub);
        // The engine refuses a character-set module reached through a
        // symbolic link, so the module is copied; the messages may be linked.
        QFile::copy(intl, root() + "/intl/libfbintl.so");
        QFile::link(msg, root() + "/firebird.msg");

        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert("FIREBIRD", root());
        environment_.insert("FIREBIRD_LOCK", folder_ + "/lock");
        environment_.insert("FIREBIRD_TMP", folder_ + "/tmp");

        // The security database is built in embedded mode by a separate isql
        // process that sees only the private root: a CREATE USER here would
        // otherwise reach the system's security database.
        writeConfiguration(0);
        createSecurityDatabase(securitySql);
    }

    ~LoopbackServer() { stop(); }

    // Starts the server and waits (at most 20 s) until its port accepts
    // connections. Empty on success, otherwise what went wrong.
    QString start()
    {
        QString failure;
        // A port found free may be taken before the server binds it; try a
        // few.
        for (int attempt = 0; attempt < 3; ++attempt) {
            port_ = freeLoopbackPort();
            if (port_ <= 0)
                return "no free port on 127.0.0.1";
            writeConfiguration(port_);
            failure = startOnce();
            if (failure.isEmpty())
                return {};
            stop();
        }
        return failure;
    }

    void stop()
    {
        if (!process_)
            return;
        if (process_->state() != QProcess::NotRunning) {
            const pid_t pid = static_cast<pid_t>(process_->processId());
            ::kill(-pid, SIGTERM);
            if (!process_->waitForFinished(5000)) {
                ::kill(-pid, SIGKILL);
                process_->waitForFinished(5000);
            }
        }
        process_.reset();
    }

    // What the Firebird client writes before the colon: "127.0.0.1/<port>".
    QString address() const { return "127.0.0.1/" + QString::number(port_); }

private:
    QString root() const { return folder_ + "/root"; }
    QString securityDatabase() const { return folder_ + "/security3.fdb"; }

    void writeConfiguration(int port)
    {
        QString text = "RemoteBindAddress = 127.0.0.1\n"
                       "SecurityDatabase = "
                       + securityDatabase()
                       + "\n"
                         "ServerMode = Super\n"
                         "AuthServer = Srp\n"
                         "UserManager = Srp\n"
                         "WireCrypt = Enabled\n";
        if (port > 0)
            text += "RemoteServicePort = " + QString::number(port) + "\n";
        QFile file(root() + "/firebird.conf");
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write " + file.fileName().toStdString());
        file.write(text.toUtf8());
    }

    void createSecurityDatabase(const QString &securitySql)
    {
        QFile sql(securitySql);
        if (!sql.open(QIODevice::ReadOnly))
            throw Unavailable{"cannot read " + securitySql};
        const fb::Credentials credentials = fb::defaultCredentials();
        QString password = credentials.password;
        password.replace("'", "''");
        const QByteArray script = "create database '" + securityDatabase().toUtf8() + "';\n" + sql.readAll()
                                  + "\ncreate or alter user " + credentials.user.toUtf8() + " password '"
                                  + password.toUtf8() + "' using plugin Srp;\ncommit;\n";
        const QString scriptFile = folder_ + "/security.sql";
        QFile out(scriptFile);
        if (!out.open(QIODevice::WriteOnly) || out.write(script) != script.size())
            throw std::runtime_error("cannot write " + scriptFile.toStdString());
        out.close();

        QProcess isql;
        isql.setProcessEnvironment(environment_);
        isql.setProcessChannelMode(QProcess::MergedChannels);
        isql.start(isql_, {"-q", "-b", "-user", "SYSDBA", "-i", scriptFile});
        if (!isql.waitForFinished(15000) || isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0
            || !QFileInfo::exists(securityDatabase()))
            throw std::runtime_error("the security database was not created: "
                                     + isql.readAll().toStdString());
    }

    QString startOnce()
    {
        process_ = std::make_unique<QProcess>();
        process_->setProcessEnvironment(environment_);
        process_->setProcessChannelMode(QProcess::MergedChannels);
        process_->setWorkingDirectory(folder_);
        // A group of its own, so stopping it reaches every process it starts;
        // and it ends with this test process even when the test crashes.
        process_->setChildProcessModifier([] {
            ::setsid();
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        });
        process_->start(server_, {});
        if (!process_->waitForStarted(5000))
            return "the server did not start: " + process_->errorString();

        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            if (acceptsConnections(port_))
                return {};
            if (process_->waitForFinished(50))
                return "the server ended at once: " + QString::fromLocal8Bit(process_->readAll());
        }
        return "the server did not listen on " + address()
               + " within 20 s: " + QString::fromLocal8Bit(process_->readAll());
    }

    QString folder_;
    QString server_;
    QString isql_;
    QProcessEnvironment environment_;
    std::unique_ptr<QProcess> process_;
    int port_ = 0;
};

QString cliente(fb::Database &db)
{
    fb::Cursor c = db.query("SELECT CLNT1 FROM CADCLI");
    return c.next() ? c.asString(0) : QString();
}

// One server for the test suite; the installations are created before it
// starts.
class ServerModeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = std::make_unique<TempDir>();
        completa_ = std::make_unique<FbInstallation>();
        completa_->createYear("ARQ2012", "VESK2012.FDB", "ATUAL");
        completa_->createYear("ARQ2011", "VESK2011.FDB", "ANTERIOR");
        semAnterior_ = std::make_unique<FbInstallation>();
        semAnterior_->createYear("ARQ2012", "VESK2012.FDB", "SOZINHO");
        try {
            server_ = std::make_unique<LoopbackServer>(folder_->path());
            failure_ = server_->start();
        } catch (const Unavailable &u) {
            unavailable_ = u.reason;
        } catch (const std::exception &e) {
            failure_ = QString::fromStdString(e.what());
        }
    }

    static void TearDownTestSuite()
    {
        server_.reset();
        completa_.reset();
        semAnterior_.reset();
        folder_.reset();
    }

    void SetUp() override
    {
        if (!unavailable_.isEmpty())
            GTEST_SKIP() << unavailable_.toStdString();
        ASSERT_TRUE(failure_.isEmpty()) << failure_.toStdString();
    }

    // A server installation on `inst`'s base folder: the server sees it by
    // its Linux path, the workstation by the same folder in Windows form.
    static void writeServerIni(FbInstallation &inst)
    {
        inst.writeIni("[VESK]\r\nAno=2012\r\nServidor=" + server_->address()
                      + "\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=" + inst.base()
                      + "/\r\nDiretorio_Servidor=" + FbInstallation::windowsForm(inst.base()) + "\\\r\n");
    }

    static inline std::unique_ptr<TempDir> folder_;
    static inline std::unique_ptr<FbInstallation> completa_;
    static inline std::unique_ptr<FbInstallation> semAnterior_;
    static inline std::unique_ptr<LoopbackServer> server_;
    static inline QString unavailable_;
    static inline QString failure_;
};

TEST_F(ServerModeTest, OpensBothYearsThroughTheServer)
{
    writeServerIni(*completa_);
    ScriptedPort port;
    Conexoes conexoes(completa_->ini(), port);

    ASSERT_TRUE(conexoes.abrir());
    EXPECT_TRUE(port.messages.isEmpty()) << port.texts().join('|').toStdString();
    const QString base = server_->address() + ":" + completa_->base();
    EXPECT_EQ(conexoes.databaseConexao(), base + "/ARQ2012/VESK2012.FDB");
    EXPECT_EQ(conexoes.databaseConexaoAnt(), base + "/ARQ2011/VESK2011.FDB");
    EXPECT_EQ(conexoes.Conexao().path(), conexoes.databaseConexao());
    ASSERT_TRUE(conexoes.conexaoAntAberta());
    EXPECT_EQ(cliente(conexoes.Conexao()), "ATUAL");
    EXPECT_EQ(cliente(conexoes.ConexaoAnt()), "ANTERIOR");

    // Both attachments go through the server: its own view of them names
    // the remote protocol.
    for (fb::Database *db : {&conexoes.Conexao(), &conexoes.ConexaoAnt()}) {
        fb::Cursor c = db->query("SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS"
                                 " WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
        ASSERT_TRUE(c.next());
        EXPECT_EQ(c.asTrimmed(0), "TCPv4");
    }
}

TEST_F(ServerModeTest, MissingPreviousYearOnTheServerOnlyInforms)
{
    writeServerIni(*semAnterior_);
    ScriptedPort port;
    Conexoes conexoes(semAnterior_->ini(), port);

    ASSERT_TRUE(conexoes.abrir());
    ASSERT_EQ(port.messages.size(), 1);
    EXPECT_EQ(port.messages[0],
              (ScriptedPort::Message{"Não existe base do Exercício Anterior, algumas importações não "
                                     "poderão ser efetuadas!!!",
                                     "", MessageIcon::Information, false}));
    EXPECT_EQ(conexoes.databaseConexaoAnt(),
              server_->address() + ":" + semAnterior_->base() + "/ARQ2011/VESK2011.FDB");
    EXPECT_FALSE(conexoes.conexaoAntAberta());
    EXPECT_EQ(cliente(conexoes.Conexao()), "SOZINHO");
}

} // namespace
