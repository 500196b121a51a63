#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tcern {

// The tables the suite's PPA/LDO module leaves in the year's data folder,
// written the way that Delphi module writes its data packets: one line, no
// encoding declaration, Windows-1252 bytes, METADATA with PARAMS, and the
// amounts as "fixed" money columns with four decimals. The demo
// installation and the tests make them with these functions; the program
// itself only reads them.

struct DelphiColumn {
    QString name;
    QString type; // "i4", "string", "fixed" ...
    int width = 0;
    int decimals = 0;
    QString subtype;
};

// A currency column as the module declares it: fixed, 32 wide, 4 decimals,
// subtype Money.
DelphiColumn moneyColumn(const QString &name);

// One row: a value per column, in column order, already in the packet's
// text form ("1500.25", "7", "IPTU"). A null QString leaves the attribute
// out (a null value); missing trailing values are nulls as well.
using DelphiRow = QStringList;

// The whole packet file.
QByteArray delphiPacket(const QList<DelphiColumn> &columns, const QList<DelphiRow> &rows);
// Writes it to `path` ('/'-separated or as the resolver gives it),
// replacing a file of that name. Throws tcern::Error when it cannot.
void writeDelphiPacket(const QString &path, const QList<DelphiColumn> &columns, const QList<DelphiRow> &rows);

// The columns of one LDO table ("LDOMETAS.XML", ... "LDORISCO.XML", letter
// case ignored), in the module's order; empty for an unknown name.
QList<DelphiColumn> ldoColumns(const QString &file);
// The names of the eight LDO tables.
QStringList ldoFileNames();

// One LDO table with the given rows into `folder` (the year's data folder).
void writeLdoTable(const QString &folder, const QString &file, const QList<DelphiRow> &rows);

// The eight LDO tables of a small town's budget-guidelines law, as the demo
// installation delivers them, into `folder`.
void writeDemoLdoTables(const QString &folder);

} // namespace tcern
