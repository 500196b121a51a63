/*
 * Maps a database error text to the messages shown to the user by searching for keywords in an
 * ASCII-uppercased copy. Each matching keyword shows its own message, so one error can produce
 * several, and a deadlock also asks the application to end. A blocked-database or
 * catastrophic-failure text triggers a separate attach that reads CADCLI's block flag. When that
 * check fails, or when nothing matched, the raw text is shown under a generic heading.
 */
#include "firebird/error_translation.h"

#include "config/ini_file.h"
#include "config/paths.h"
#include "firebird/connections.h"
#include "firebird/firebird.h"

namespace tcern {

namespace {

const QString kErro = QStringLiteral("Erro");

// Only a-z: accented letters keep their case, as the suite's check expects
// ("Operação" becomes "OPERAçãO").
QString upperAscii(const QString &text)
{
    QString u = text;
    for (QChar &c : u)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    return u;
}

// From the keyword up to and including the next double quote (or the end),
// after a line feed. Upper-casing a-z keeps positions, so the position
// found in the upper-case text holds in the original.
QString extract(const QString &message, qsizetype at)
{
    // For the text 'constraint "FK_A" on' with at on the F, the next quote closes the name and the
    // result is a line feed followed by 'FK_A"'.
    const qsizetype quote = message.indexOf(QLatin1Char('"'), at);
    const QString part = quote < 0 ? message.mid(at) : message.mid(at, quote - at + 1);
    return QLatin1Char('\n') + part;
}

void show(UserPort &port, const QString &text, const QString &caption, MessageIcon icon)
{
    port.processEvents();
    port.showMessage(text, caption, icon);
}

// The database may have been blocked for maintenance: ask its CADCLI on a
// connection of its own. False when the check itself fails.
bool checkBlocked(const QString &message, UserPort &port, const QString &iniPath)
{
    QString text;
    try {
        const IniFile ini(iniPath);
        const QString vesk = QStringLiteral("VESK");
        const QString ano = ini.readString(vesk, QStringLiteral("Ano"));
        const QString servidor = ini.readString(vesk, QStringLiteral("Servidor"));
        const QString dll = ini.readString(vesk, QStringLiteral("DLL"));
        // The check attaches on its own, with default credentials and the client library named by
        // DLL, to VESK followed by Ano and .FDB in the folder the resolver returns for "B".
        const QString database = PathResolver(iniPath).Retorna_Caminho(QStringLiteral("B"))
                                 + QStringLiteral("VESK") + ano + QStringLiteral(".FDB");
        const fb::Credentials login = fb::defaultCredentials();
        fb::Database db = fb::Database::attach(databaseLocation(database, !servidor.isEmpty()), login.user,
                                               login.password, dll);
        fb::Transaction tx = db.startTransaction();
        fb::Cursor c = db.query(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"), tx);
        // When there is no CADCLI row, or BLOQBANCO is not "S", the original error text is shown
        // alone.
        const bool row = c.next();
        if (row && c.asTrimmed(QStringLiteral("BLOQBANCO")) == QLatin1String("S")) {
            text = QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para "
                                  "manutenção!\r\rA Operação será cancelada.\r\rUsuário responsável "
                                  "pelo bloqueio: ")
                   + c.asString(QStringLiteral("BLOQNOME")) + QStringLiteral("\r")
                   + QStringLiteral("Mensagem do usuário: ") + c.asString(QStringLiteral("BLOQMSG"))
                   + QStringLiteral("\r") + QStringLiteral("\r") + QStringLiteral("Erro:") + message;
        } else {
            text = message;
        }
        // The temporary cursor, transaction and attachment are all ended before the message is
        // shown.
        c.close();
        tx.commit();
        db.close();
    } catch (const std::exception &) {
        return false; // everything opened above closes with its owner
    }
    // This is reached only when the check completed, and the caller then counts the error as
    // handled.
    show(port, text, kErro, MessageIcon::Error);
    return true;
}

} // namespace

bool Traduz_Erro_Banco(const QString &message, UserPort &port, const QString &iniPath,
                       const std::function<void()> &requestEnd)
{
    // Keywords are matched in the uppercased copy, while extract cuts from the original text at
    // the same index.
    const QString u = upperAscii(message);
    bool handled = false;
    bool checkFailed = false;

    // The checks are not exclusive: each block that matches shows its message, in this order.
    if (u.contains(QLatin1String("DEADLOCK"))) {
        show(port,
             QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se "
                            "persistir o problema entre em contato com seu representante ou suporte "
                            "técnico, informando o problema abaixo.\r\rDescrição do problema: \r")
                 + message,
             QStringLiteral("Atenção"), MessageIcon::Warning);
        // requestEnd is optional; without it a deadlock only shows its warning.
        if (requestEnd)
            requestEnd();
        handled = true;
    }
    if (const qsizetype at = u.indexOf(QLatin1String("VALOR_MENOR_ANULADO")); at >= 0) {
        show(port,
             QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar "
                            "negativo devido já existir uma anulação! \rA Operação será cancelada.\r\r "
                            "Checagem:")
                 + extract(message, at),
             kErro, MessageIcon::Error);
        handled = true;
    }
    // A name such as FK_ is found wherever it appears, so extract starts the excerpt at the
    // constraint name.
    if (const qsizetype at = u.indexOf(QLatin1String("FK_")); at >= 0) {
        show(port,
             QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está "
                            "tentando alterar ou excluir...\rA Operação será cancelada.\r\r Erro de "
                            "chave estrangeira:")
                 + extract(message, at),
             kErro, MessageIcon::Error);
        handled = true;
    }
    // Both a unique index and a PK_ name are reported as a duplicate key. A text holding both FK_
    // and PK_ shows both messages.
    if (u.contains(QLatin1String("UNIQUE INDEX")) || u.contains(QLatin1String("PK_"))) {
        show(port,
             QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA "
                            "Operação será cancelada.\r")
                 + u,
             kErro, MessageIcon::Error);
        handled = true;
    }
    if (u.contains(QLatin1String("MUST HAVE A VALUE"))) {
        show(port,
             QStringLiteral("Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um "
                            "Valor"),
             kErro, MessageIcon::Error);
        handled = true;
    }
    if (u.contains(QLatin1String("COLUMN UNKNOWN"))) {
        show(port,
             QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\r"
                            "Efetuar Atualização do TABDEF...\r\rPode ser Necessário Atualizar o Banco "
                            "do Exercicio Anterior\r\rErro Campo Não Encontrado:")
                 + u,
             kErro, MessageIcon::Error);
        handled = true;
    }
    // These keywords are compared with the uppercased copy, so their accented letters are written
    // in lower case, as upperAscii leaves them.
    if (u.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!"))
        || u.contains(QStringLiteral("FALHA CATASTRóFICA"))) {
        // A failed check sets checkFailed, so the generic message below still appears even when an
        // earlier keyword matched.
        if (checkBlocked(message, port, iniPath))
            handled = true;
        else
            checkFailed = true;
    }
    // A text that matches only FK_ shows one message; a text with no keyword shows only this
    // generic one.
    if (!handled || checkFailed)
        show(port, QStringLiteral("Ocorreram Problemas...\r") + message, kErro, MessageIcon::Error);
    // The result is true for every input, whatever was shown.
    return true;
}

} // namespace tcern
