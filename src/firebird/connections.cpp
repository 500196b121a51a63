/*
 * Opens the program's two Firebird attachments, on the current and the previous year's databases,
 * and keeps one shared transaction on the current connection. The year and the database text are
 * read from the configuration file just before each attach. abrir opens the previous year first,
 * so a missing client stops start-up before any other message; the previous year's other failures
 * only inform. SharedTransaction reuses an active transaction, and it refuses commit or rollback
 * when none is active.
 */
#include "firebird/connections.h"

#include "config/ini_file.h"
#include "config/local_path.h"
#include "config/paths.h"

namespace tcern {

const QString kMsgDriverMissing =
    QStringLiteral("Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado "
                   "(DBEXPIDA30.dll) !!! \r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o atualizador "
                   "automático e marque a opção \"Biblioteca para Conexão (III)\" .\r\rO Sistema será "
                   "finalizado.");
const QString kCaptionDriverMissing = QStringLiteral("Erro na Base de Dados");
const QString kMsgNoPreviousYear =
    QStringLiteral("Não existe base do Exercício Anterior, algumas importações não poderão ser efetuadas!!!");

QString databaseLocation(const QString &databaseText, bool serverInstallation)
{
    // A server text goes to the client unchanged; a local installation passes the resolver's text
    // through localPath.
    return serverInstallation ? databaseText : localPath(databaseText);
}

// ---------------------------------------------------------------------------

void SharedTransaction::StartTransaction()
{
    // A second call while a transaction is active keeps that one, so screens that each start one
    // end up sharing the same transaction.
    if (!tx_.isActive())
        tx_ = db_.startTransaction();
}

void SharedTransaction::Commit()
{
    transaction().commit();
}

void SharedTransaction::Rollback()
{
    transaction().rollback();
}

fb::Transaction &SharedTransaction::transaction()
{
    if (!tx_.isActive())
        throw fb::DatabaseError(QStringLiteral("Transação não está ativa"));
    return tx_;
}

// ---------------------------------------------------------------------------

Conexoes::Conexoes(QString iniPath, UserPort &port) : iniPath_(std::move(iniPath)), port_(port) { }

void Conexoes::setExercicioListener(std::function<void(const QString &)> listener)
{
    exercicio_ = std::move(listener);
}

void Conexoes::setTerminateRequest(std::function<void()> request)
{
    terminateRequest_ = std::move(request);
}

void Conexoes::readYear()
{
    ano_ = IniFile(iniPath_).readString(QStringLiteral("VESK"), QStringLiteral("Ano"));
}

void Conexoes::ConexaoBeforeConnect()
{
    // The year and the database text are read again on every connect, so an edited configuration
    // file takes effect on the next attach.
    readYear();
    database_ = PathResolver(iniPath_).currentDatabaseFile();
    if (exercicio_)
        exercicio_(QStringLiteral("Exerc.: ") + ano_);
}

void Conexoes::ConexaoAntBeforeConnect()
{
    readYear();
    databaseAnt_ = PathResolver(iniPath_).previousDatabaseFile();
    if (exercicio_)
        exercicio_(QStringLiteral("Exerc.: ") + ano_);
}

namespace {

fb::Database open(const QString &iniPath, const QString &database)
{
    // Any non-empty Servidor entry marks a server installation.
    const bool server =
        !IniFile(iniPath).readString(QStringLiteral("VESK"), QStringLiteral("Servidor")).isEmpty();
    return fb::Database::attach(databaseLocation(database, server));
}

} // namespace

void Conexoes::abrirConexao()
{
    // An open connection is left as it is: the file is not read again and the Exerc pane gets no
    // report.
    if (conexao_.isOpen())
        return;
    ConexaoBeforeConnect();
    conexao_ = open(iniPath_, database_);
}

void Conexoes::abrirConexaoAnt()
{
    if (conexaoAnt_.isOpen())
        return;
    ConexaoAntBeforeConnect();
    conexaoAnt_ = open(iniPath_, databaseAnt_);
}

void Conexoes::driverMissing()
{
    port_.processEvents();
    port_.showMessage(kMsgDriverMissing, kCaptionDriverMissing, MessageIcon::Error);
    // The flag is set before the request, so the callback and later callers already see terminar()
    // as true.
    terminar_ = true;
    if (terminateRequest_)
        terminateRequest_();
}

bool Conexoes::abrir()
{
    // Without the client nothing can work: say so once and stop, rather
    // than also reporting the previous year as missing.
    try {
        abrirConexaoAnt();
    } catch (const fb::DriverMissing &) {
        driverMissing();
        return false;
    } catch (const std::exception &) {
        port_.processEvents();
        port_.showMessage(kMsgNoPreviousYear, QString(), MessageIcon::Information);
    }
    try {
        // Errors other than DriverMissing propagate to the caller of abrir.
        abrirConexao();
    } catch (const fb::DriverMissing &) {
        driverMissing();
        return false;
    }
    return true;
}

} // namespace tcern
