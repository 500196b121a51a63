#pragma once

#include "config/paths.h"
#include "courtfile/court_writer.h"
#include "courtfile/run_state.h"
#include "firebird/connections.h"
#include "packets/data_packet.h"

#include <QString>
#include <QStringList>

namespace tcern {

class UserPort;

// Everything the main window owns besides its controls: the paths, the two
// connections, the court's revenue code table, the writer and the state of
// the run. The window, the command line and the tests each hold one.
class Workbench {
public:
    Workbench(QString iniPath, UserPort &port);
    Workbench(const Workbench &) = delete;
    Workbench &operator=(const Workbench &) = delete;

    UserPort &port() { return port_; }
    const PathResolver &paths() const { return paths_; }
    Conexoes &conexoes() { return conexoes_; }
    fb::Database &Conexao() { return conexoes_.Conexao(); }
    CourtWriter &writer() { return writer_; }
    RunState &state() { return state_; }
    DataPacket &QrAux1() { return QrAux1_; }

    // The start-up of the window before it shows: the court's revenue code
    // table must be there, then the connections open and the client name
    // and entity list are read. Returns false when the program must end
    // (the user has seen why). A failure to open the current year's
    // database propagates as fb::DatabaseError.
    bool FormShow();

    // "Liberado para " + the client's name, once FormShow has run.
    const QString &clientName() const { return clientName_; }
    // "0000 - CONSOLIDADO", then one line per entity: code in at least four
    // digits, " - ", name.
    const QStringList &entityLines() const { return entityLines_; }

    // The fund's abbreviated name, empty when the fund is not registered.
    QString fundAbbreviation(const QString &fundo);

    // Folder text of the court's code tables and the path of its revenue
    // code table.
    QString codeTablePath() const;

private:
    UserPort &port_;
    PathResolver paths_;
    Conexoes conexoes_;
    CourtWriter writer_;
    RunState state_;
    DataPacket QrAux1_;
    QString clientName_;
    QStringList entityLines_;
};

// The entity line of the list: "#0000" + " - " + name.
QString entityLine(qint64 empresa, const QString &nome);

} // namespace tcern
