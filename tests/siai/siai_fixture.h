#pragma once

// A started workbench on a copy of the town fixture with a fresh SIAI
// stand-in of its own, and the run values the imports read.

#include "db/siai_demo.h"
#include "packets/data_packet.h"
#include "run/workbench.h"
#include "siai/siai_context.h"
#include "siai/siai_link.h"
#include "siai/siai_standin.h"
#include "support/fixture_install.h"
#include "support/scripted_port.h"
#include "support/temp_dir.h"

#include <QVariant>

#include <memory>
#include <optional>

namespace tcern::test {

// Records the please-wait window besides the messages.
class WaitPort : public ScriptedPort {
public:
    QStringList waits; // captions, in order
    int open = 0;      // windows shown and not freed
    void beginWait(const QString &caption) override
    {
        waits << caption;
        ++open;
    }
    void endWait() override { --open; }
};

class SiaiFixture {
public:
    explicit SiaiFixture(int bimIndex = 5, const QString &empresa = QStringLiteral("0"))
    {
        wb = std::make_unique<Workbench>(install.iniPath(), port);
        started = wb->FormShow();
        port.messages.clear();
        siaiPath = siaiDir.file(QStringLiteral("SIAI2012.sqlite"));
        createSiaiStandIn(siaiPath);
        RunState &st = wb->state();
        st.ano = QStringLiteral("2012");
        st.mexer = QStringLiteral("2012");
        st.setBimester(bimIndex);
        st.empresa = empresa;
        st.siaiPath = siaiPath;
        context = std::make_unique<SiaiContext>(SiaiContext{st, wb->Conexao(), port, wb->paths()});
    }

    // What the run hands an import.
    SiaiContext &ctx() { return *context; }

    QString rclFile() const { return install.dataFolder() + QLatin1Char('/') + rclPreviousYearFileName(); }
    void writeRclFile() const { writePreviousYear(rclFile()); }
    static void writePreviousYear(const QString &path) { writeRclPreviousYearFile(path); }

    // A statement on the SIAI file, outside any import.
    void siai(const QString &sql, const QList<QVariant> &values = {}) const
    {
        SiaiLink link;
        link.ConectarSiai(siaiPath);
        link.execute(sql, values);
    }

    DataPacket rows(const QString &sql, const QList<QVariant> &values = {}) const
    {
        SiaiLink link;
        link.ConectarSiai(siaiPath);
        DataPacket t;
        link.query(t, sql, values);
        return t;
    }

    int count(const QString &where = QStringLiteral("1 = 1"), const QList<QVariant> &values = {}) const
    {
        return rows(QStringLiteral("select * from tabanexo03movimento where ") + where, values).recordCount();
    }

    // VALOR of a code and key in cents; nothing when the row is missing.
    std::optional<qint64> valor(const QString &campo, const QString &anomes) const
    {
        DataPacket t = rows(QStringLiteral("select * from tabanexo03movimento where CAMPO = ? and "
                                           "ANOMES = ?"),
                            {campo, anomes});
        if (t.isEmpty())
            return std::nullopt;
        return t.field(QStringLiteral("VALOR")).asCents();
    }

    void insertRow(const QString &campo, const QString &anomes, double value) const
    {
        siai(QStringLiteral("insert into tabanexo03movimento (CAMPO, ANOMES, VALOR) values (?, ?, ?)"),
             {campo, anomes, value});
    }

    FixtureInstall install;
    WaitPort port;
    std::unique_ptr<Workbench> wb;
    std::unique_ptr<SiaiContext> context;
    TempDir siaiDir;
    QString siaiPath;
    bool started = false;
};

} // namespace tcern::test
