/*
 * Checks Traduz_Erro_Banco, which maps an engine error text to the suite's messages, shows them
 * through a port and may call an end-request callback. The fixture creates a current-year database
 * with a primary key, a unique index, a foreign key and a trigger that raises an exception while
 * CADCLI is blocked, so real engine texts are translated alongside hand-written ones. Expected
 * texts are rebuilt from the heading constants, with \r as the line break the messages use. The
 * tests cover keyword matching, several matches in one text, a deadlock ending the application,
 * and the blocked-database lookup that depends on the installation's ini.
 */
#include "firebird/error_translation.h"

#include "firebird/fb_installation.h"
#include "support/scripted_port.h"

#include <gtest/gtest.h>

using namespace tcern;
using tcern::test::FbInstallation;
using tcern::test::ScriptedPort;
using Message = ScriptedPort::Message;

namespace {

// Foreign-key heading; the translation appends a newline and the text from the constraint name up
// to and including the next double quote.
const QString kFkHead = "Atenção!!! \r\rExistem Registros que dependem do Registro que você está "
                        "tentando alterar ou excluir...\rA Operação será cancelada.\r\r Erro de "
                        "chave estrangeira:";
// Primary-key heading; the translation appends the whole original message in upper case.
const QString kPkHead = "Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA "
                        "Operação será cancelada.\r";
const QString kColumnHead = "Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\r"
                            "Efetuar Atualização do TABDEF...\r\rPode ser Necessário Atualizar o "
                            "Banco do Exercicio Anterior\r\rErro Campo Não Encontrado:";
const QString kCheckHead = "Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá "
                           "ficar negativo devido já existir uma anulação! \rA Operação será "
                           "cancelada.\r\r Checagem:";
const QString kRequired = "Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar "
                          "um Valor";
// Deadlock heading, shown as a warning and followed by the original message before the application
// is asked to end.
const QString kDeadlockHead = "Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! "
                              "Se persistir o problema entre em contato com seu representante ou "
                              "suporte técnico, informando o problema abaixo.\r\rDescrição do "
                              "problema: \r";
// Followed by the blocker's name as stored in a blank-padded CHAR(12) column, the user's message,
// and the original error.
const QString kBlockedHead = "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para "
                             "manutenção!\r\rA Operação será cancelada.\r\rUsuário responsável pelo "
                             "bloqueio: ";

// Every translated message except the deadlock one uses this title, the Error icon and the same
// false last field.
Message erro(const QString &text)
{
    return {text, "Erro", MessageIcon::Error, false};
}

// Upper-cases only ASCII a-z, as the translation does; QString::toUpper would also change accented
// letters and break the expectations.
QString upper(QString s)
{
    for (QChar &c : s)
        if (c >= 'a' && c <= 'z')
            c = QChar(c.unicode() - 32);
    return s;
}

// The current year's database of an installation, with the objects whose
// violations give the engine's own error texts.
class ErrorTranslationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The blocked flag "S" makes the trigger fire on DESSUB deletes, which the
        // blocked-database tests rely on.
        inst.createYear("ARQ2012", "VESK2012.FDB", "ATUAL", "S");
        // This attachment stays open while the translation runs, so the blocked lookup is
        // exercised with the file already in use.
        db = fb::Database::attach(inst.base() + "/ARQ2012/VESK2012.FDB");
        for (const char *ddl : {
                 "CREATE TABLE DESPES (PKEMP INTEGER NOT NULL, NOME VARCHAR(20) NOT NULL,"
                 " CODIGO INTEGER, CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP))",
                 "CREATE UNIQUE INDEX IX_DESPES_CODIGO ON DESPES (CODIGO)",
                 "CREATE TABLE DESSUB (ID INTEGER NOT NULL, PKEMP INTEGER,"
                 " CONSTRAINT FK_DESPES_1 FOREIGN KEY (PKEMP) REFERENCES DESPES (PKEMP))",
                 "CREATE EXCEPTION E_BLOQUEIO 'Operação não permitida, banco de dados bloqueado!'",
             })
            db.executeImmediate(ddl);
        db.executeImmediate("CREATE TRIGGER TG_BLOQUEIO FOR DESSUB BEFORE DELETE AS BEGIN"
                            " IF (EXISTS (SELECT 1 FROM CADCLI WHERE BLOQBANCO = 'S')) THEN"
                            " EXCEPTION E_BLOQUEIO; END");
        // One parent and one child: a DESSUB row with an unknown PKEMP breaks the foreign key,
        // another DESPES with PKEMP 1 breaks the primary key, and CODIGO 10 again breaks the
        // unique index.
        db.executeImmediate("INSERT INTO DESPES VALUES (1, 'A', 10)");
        db.executeImmediate("INSERT INTO DESSUB VALUES (1, 1)");
    }

    // Returns the engine text of a statement that must fail; one that succeeds records a failure
    // and yields an empty string.
    QString engineError(const QString &sql)
    {
        try {
            db.executeImmediate(sql);
        } catch (const fb::DatabaseError &e) {
            return e.message();
        }
        ADD_FAILURE() << "no error from " << sql.toStdString();
        return {};
    }

    // Runs the translation with a fresh port and counts end requests; without a counter from the
    // caller, any end request fails the test.
    QList<Message> translate(const QString &message, int *endRequests = nullptr)
    {
        ScriptedPort port;
        int ends = 0;
        EXPECT_TRUE(Traduz_Erro_Banco(message, port, inst.ini(), [&] { ++ends; }));
        if (endRequests)
            *endRequests = ends;
        else
            EXPECT_EQ(ends, 0);
        return port.messages;
    }

    FbInstallation inst;
    fb::Database db;
};

TEST_F(ErrorTranslationTest, EngineErrorsGetTheSuitesMessages)
{
    const QString fk = engineError("INSERT INTO DESSUB VALUES (2, 99)");
    ASSERT_TRUE(fk.startsWith("violation of FOREIGN KEY constraint \"FK_DESPES_1\" on table "
                              "\"DESSUB\""))
        << fk.toStdString();
    const QString pk = engineError("INSERT INTO DESPES VALUES (1, 'B', 11)");
    const QString unique = engineError("INSERT INTO DESPES VALUES (2, 'B', 10)");
    const QString column = engineError("SELECT nada FROM DESPES");
    const QString notNull = engineError("INSERT INTO DESPES (PKEMP) VALUES (3)");

    struct Case {
        const char *name;
        QString message;
        QList<Message> expected;
    };
    const Case cases[] = {
        {"foreign key: the constraint name and its closing quote", fk, {erro(kFkHead + "\nFK_DESPES_1\"")}},
        {"primary key: the whole text in upper case", pk, {erro(kPkHead + upper(pk))}},
        {"unique index", unique, {erro(kPkHead + upper(unique))}},
        {"unknown column", column, {erro(kColumnHead + upper(column))}},
        // The engine's not-null text has none of the keywords.
        {"engine not null", notNull, {erro("Ocorreram Problemas...\r" + notNull)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(translate(c.message), c.expected) << c.message.toStdString();
    }
    // Ties the cases to the engine texts they came from: the constraint name, the unique index
    // name and the unknown-column wording.
    EXPECT_TRUE(upper(pk).contains("PK_DESPES"));
    EXPECT_TRUE(unique.contains("unique index \"IX_DESPES_CODIGO\"")) << unique.toStdString();
    EXPECT_TRUE(column.contains("Column unknown")) << column.toStdString();
}

TEST_F(ErrorTranslationTest, KeywordRowsOnTextsOfTheClientSide)
{
    struct Case {
        const char *name;
        QString message;
        QList<Message> expected;
    };
    // Carries both a foreign-key and a primary-key name, so two messages come out in row order.
    const QString both = "violation of FOREIGN KEY constraint \"FK_DESSUB_2\" on table \"DESSUB\" "
                         "key \"PK_DESPES\"";
    // The check row extracts from the exception name up to and including the first double quote
    // after it.
    const QString check = "exception 7\n-VALOR_MENOR_ANULADO\n-Anulação maior que \"o valor\" fim";
    const Case cases[] = {
        {"several keywords: foreign key first, then primary key",
         both,
         {erro(kFkHead + "\nFK_DESSUB_2\""), erro(kPkHead + upper(both))}},
        {"check trigger: extract up to the quote",
         check,
         {erro(kCheckHead + "\nVALOR_MENOR_ANULADO\n-Anulação maior que \"")}},
        {"extract without a quote runs to the end",
         "erro em fk_sem_aspas ali",
         {erro(kFkHead + "\nfk_sem_aspas ali")}},
        {"client-side required field", "Field 'NOME' must have a value", {erro(kRequired)}},
        {"unknown column in lower case",
         "Dynamic SQL Error column unknown ação",
         {erro(kColumnHead + "DYNAMIC SQL ERROR COLUMN UNKNOWN AçãO")}},
        {"no keyword", "Conexão perdida", {erro("Ocorreram Problemas...\rConexão perdida")}},
        // Only a-z change case: an accented capital does not spell the keyword.
        {"accented capital", "FALHA CATASTRÓFICA", {erro("Ocorreram Problemas...\rFALHA CATASTRÓFICA")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(translate(c.message), c.expected);
    }
}

TEST_F(ErrorTranslationTest, DeadlockAsksTheApplicationToEnd)
{
    const QString message = "deadlock\n-update conflicts with concurrent update\n-concurrent "
                            "transaction number is 1234";
    int ends = 0;
    const QList<Message> shown = translate(message, &ends);
    // Uses a Warning icon and a different title, then asks once for the application to end.
    EXPECT_EQ(shown, QList<Message>({{kDeadlockHead + message, "Atenção", MessageIcon::Warning, false}}));
    EXPECT_EQ(ends, 1);
}

TEST_F(ErrorTranslationTest, BlockedDatabaseNamesWhoBlockedIt)
{
    // The trigger's own exception, in the connection's character set.
    const QString blocked = engineError("DELETE FROM DESSUB");
    ASSERT_TRUE(blocked.contains("Operação não permitida, banco de dados bloqueado!"))
        << blocked.toStdString();
    // The program keeps Conexao open on the same file while it checks.
    EXPECT_EQ(translate(blocked), QList<Message>({erro(kBlockedHead
                                                       + "João        \rMensagem do usuário: Fechamento do "
                                                         "balanço\r\rErro:"
                                                       + blocked)}));
    // The other text that starts the blocked lookup; compare the accented-capital case, whose
    // capital accented letter keeps it from matching.
    EXPECT_EQ(translate("Falha catastrófica"),
              QList<Message>({erro(kBlockedHead
                                   + "João        \rMensagem do usuário: Fechamento do "
                                     "balanço\r\rErro:Falha catastrófica")}));

    // With the flag cleared, the blocked row shows the original text alone, without its heading.
    db.executeImmediate("UPDATE CADCLI SET BLOQBANCO = 'N'");
    EXPECT_EQ(translate(blocked), QList<Message>({erro(blocked)}));
}

TEST_F(ErrorTranslationTest, BlockedCheckThatFailsFallsBackToTheGeneralMessage)
{
    const QString message = "Operação não permitida, banco de dados bloqueado!";
    const QList<Message> general = {erro("Ocorreram Problemas...\r" + message)};
    const QString iniHead =
        "[VESK]\r\nCaminho_Base_Dados=" + FbInstallation::windowsForm(inst.base() + "/") + "\r\n";

    struct Case {
        const char *name;
        QString ini;
        QList<Message> expected;
    };
    // Only a loadable client library and an existing database for the configured year let the
    // lookup run; either failure falls back to the general message.
    const Case cases[] = {
        {"the configured client library", iniHead + "Ano=2012\r\nDLL=libfbclient.so.2\r\n", {erro(message)}},
        {"no database for the year", iniHead + "Ano=2013\r\n", general},
        {"a client library that does not load", iniHead + "Ano=2012\r\nDLL=fbclient.dll\r\n", general},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Reset on every round so that only the ini differs between cases.
        db.executeImmediate("UPDATE CADCLI SET BLOQBANCO = 'N'");
        inst.writeIni(c.ini);
        EXPECT_EQ(translate(message), c.expected);
    }

    // A database without the blocking columns.
    db.executeImmediate("ALTER TABLE CADCLI DROP BLOQMSG");
    inst.writeIni(iniHead + "Ano=2012\r\n");
    EXPECT_EQ(translate(message), general);

    // Row 7 failing still adds the general message after the other rows.
    const QString withFk = message + " FK_X\"";
    // The foreign-key message comes first, then the general message in place of the blocked one.
    EXPECT_EQ(translate(withFk),
              QList<Message>({erro(kFkHead + "\nFK_X\""), erro("Ocorreram Problemas...\r" + withFk)}));
}

} // namespace
