/*
 * Builds the workbench's members from the ini path around one UserPort and runs the window's
 * start-up. FormShow requires the revenue code table, opens the connections, then reads the client
 * name and the entity list that the window shows.
 */
#include "run/workbench.h"

#include "base/user_port.h"
#include "config/local_path.h"

namespace tcern {

namespace {
const QString kCodeTable = QStringLiteral("CODRE_TCE_RN.XML");
}

Workbench::Workbench(QString iniPath, UserPort &port)
    : port_(port), paths_(iniPath), conexoes_(iniPath, port), writer_(port)
{
}

QString Workbench::codeTablePath() const
{
    // The "TD" folder text is used as returned, so it must end with a separator.
    return paths_.Retorna_Caminho(QStringLiteral("TD")) + kCodeTable;
}

QString entityLine(qint64 empresa, const QString &nome)
{
    // The code is zero-padded to four digits: 7 and "X" give "0007 - X"; a longer code is written
    // in full.
    return QStringLiteral("%1").arg(empresa, 4, 10, QLatin1Char('0')) + QStringLiteral(" - ") + nome;
}

bool Workbench::FormShow()
{
    const QString folder = paths_.Retorna_Caminho(QStringLiteral("TD"));
    if (!localFileExists(folder + kCodeTable)) {
        port_.showMessage(QStringLiteral("Arquivo ") + folder + kCodeTable
                              + QStringLiteral(" não Encontrado!!!") + QLatin1Char('\r')
                              + QStringLiteral("O Sistema será Finalizado!!!"),
                          QStringLiteral("Atenção"), MessageIcon::Warning);
        return false;
    }

    // On failure the year and the lists stay as they were and the program ends.
    if (!conexoes_.abrir())
        return false;
    state_.ano = conexoes_.ano();

    fb::Cursor cadcli = Conexao().query(QStringLiteral("select * from cadcli"));
    // With CADCLI empty the client name is empty.
    clientName_ = cadcli.next() ? cadcli.asTrimmed(QStringLiteral("clnt1")) : QString();

    // The consolidated line comes first, and its code "0" is what readOrgan treats as the whole
    // client.
    entityLines_ = {QStringLiteral("0000 - CONSOLIDADO")};
    fb::Cursor entities = Conexao().query(QStringLiteral("SELECT * FROM TABEMPRESA"));
    while (entities.next())
        entityLines_ << entityLine(entities.asInt64(QStringLiteral("empresa")),
                                   entities.asTrimmed(QStringLiteral("nome")));
    return true;
}

QString Workbench::fundAbbreviation(const QString &fundo)
{
    fb::Statement s = Conexao().prepare(QStringLiteral("SELECT * FROM CADFUNDO WHERE FUNDO = ? "));
    s.setText(0, fundo);
    fb::Cursor c = s.openCursor();
    // Only the first matching row is read.
    return c.next() ? c.asTrimmed(QStringLiteral("nomeabreviado")) : QString();
}

} // namespace tcern
