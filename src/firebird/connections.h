#pragma once

#include "base/user_port.h"
#include "firebird/firebird.h"

#include <QString>

#include <functional>

namespace tcern {

// Shown when the Firebird client or its engine cannot be loaded; the
// application ends afterwards.
extern const QString kMsgDriverMissing;
extern const QString kCaptionDriverMissing; // "Erro na Base de Dados"
extern const QString kMsgNoPreviousYear;

// The one read-committed transaction on Conexao that the register screens
// share: started when none is active, committed or rolled back by the
// screen that saves.
class SharedTransaction {
public:
    explicit SharedTransaction(fb::Database &db) : db_(db) { }

    bool InTransaction() const { return tx_.isActive(); }
    // Starts one when none is active; otherwise keeps the active one.
    void StartTransaction();
    void Commit();
    void Rollback();
    // The active transaction; throws fb::DatabaseError when none is.
    fb::Transaction &transaction();

private:
    fb::Database &db_;
    fb::Transaction tx_;
};

// The two connections the program keeps for its whole life: Conexao on the
// current year's database and ConexaoAnt on the previous year's. Their
// database paths come from the configuration file at connect time.
class Conexoes {
public:
    explicit Conexoes(QString iniPath, UserPort &port);
    Conexoes(const Conexoes &) = delete;
    Conexoes &operator=(const Conexoes &) = delete;

    // Receives the text of the status pane Exerc ("Exerc.: 2012") each time a
    // connection is about to open.
    void setExercicioListener(std::function<void(const QString &)> listener);
    // Called when the application must end (missing driver).
    void setTerminateRequest(std::function<void()> request);

    // The before-connect steps: read Ano into ano(), set the database
    // parameter, report the Exerc pane.
    void ConexaoBeforeConnect();
    void ConexaoAntBeforeConnect();

    // Before-connect step, then attach. Throws fb::DatabaseError (or
    // fb::DriverMissing, or tcern::Error from the path resolver).
    void abrirConexao();
    void abrirConexaoAnt();

    // The start-up sequence: ConexaoAnt under a guard (any failure only
    // informs), then Conexao, whose errors propagate. Returns false, after
    // the missing-driver message and the terminate request, when the
    // Firebird client or engine cannot be loaded.
    bool abrir();

    fb::Database &Conexao() { return conexao_; }
    fb::Database &ConexaoAnt() { return conexaoAnt_; }
    bool conexaoAntAberta() const { return conexaoAnt_.isOpen(); }

    // Year read by the last before-connect step.
    const QString &ano() const { return ano_; }
    // The Database parameters as last set (the resolver's texts).
    const QString &databaseConexao() const { return database_; }
    const QString &databaseConexaoAnt() const { return databaseAnt_; }
    // True once the application was asked to end.
    bool terminar() const { return terminar_; }

    SharedTransaction &transacao() { return shared_; }

    const QString &iniPath() const { return iniPath_; }

private:
    void readYear();
    void driverMissing();

    QString iniPath_;
    UserPort &port_;
    std::function<void(const QString &)> exercicio_;
    std::function<void()> terminateRequest_;
    QString ano_;
    QString database_;
    QString databaseAnt_;
    bool terminar_ = false;
    fb::Database conexao_;
    fb::Database conexaoAnt_;
    SharedTransaction shared_{conexao_};
};

// What the Firebird client opens for a database text of the resolver: in a
// server installation ("host:path") the text as written, in a local one the
// file in the local form (see localPath).
QString databaseLocation(const QString &databaseText, bool serverInstallation);

} // namespace tcern
