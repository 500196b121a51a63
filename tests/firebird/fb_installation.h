#pragma once

// A local installation for connection tests: a vesk.ini in the suite's
// Windows form (backslashes) whose Caminho_Base_Dados holds the year folders.

#include "firebird/firebird.h"

#include "support/temp_dir.h"

#include <QDir>
#include <QFileInfo>

namespace tcern::test {

class FbInstallation {
public:
    explicit FbInstallation(const QString &ano = "2012", const QString &extraIni = {})
    {
        QDir().mkpath(base());
        writeIni("[VESK]\r\nAno=" + ano + "\r\nCaminho_Base_Dados=" + windowsForm(base() + "/") + "\r\n"
                 + extraIni);
    }

    void writeIni(const QString &text) { ini_ = dir_.write("vesk.ini", text.toLatin1()); }

    QString ini() const { return ini_; }
    QString base() const { return dir_.path() + "/dados"; }
    static QString windowsForm(QString path) { return path.replace('/', '\\'); }

    // The database of one year with a one-row CADCLI; folder and file names
    // in the given letter case.
    QString createYear(const QString &folder, const QString &file, const QString &cliente,
                       const QString &bloqueio = "N") const
    {
        QDir().mkpath(base() + "/" + folder);
        const QString path = base() + "/" + folder + "/" + file;
        fb::Database db = fb::Database::create(path);
        db.executeImmediate("CREATE TABLE CADCLI (CLNT1 VARCHAR(60), BLOQBANCO CHAR(1),"
                            " BLOQNOME CHAR(12), BLOQMSG VARCHAR(200))");
        fb::Statement s = db.prepare("INSERT INTO CADCLI VALUES (?, ?, ?, ?)");
        s.setText(0, cliente);
        s.setText(1, bloqueio);
        s.setText(2, "João");
        s.setText(3, "Fechamento do balanço");
        s.execute();
        return path;
    }

private:
    TempDir dir_;
    QString ini_;
};

} // namespace tcern::test
