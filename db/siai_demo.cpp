#include "db/siai_demo.h"

#include "config/ini_file.h"
#include "db/fixture_builder.h"
#include "firebird/firebird.h"
#include "packets/data_packet.h"
#include "siai/siai_location.h"
#include "siai/siai_standin.h"

#include <QDir>
#include <QFileInfo>

namespace tcern {

// Monthly bases in reais per row, for a town a little smaller than the
// current year's: revenue groups first, then the deductions; each month adds
// its number in reais times the row.
qint64 rclPreviousYearCents(int seq, int month)
{
    static const qint64 base[29] = {
        0,
        // 1 receitas correntes, 2 tributária, 3 IPTU, 4 ISS, 5 ITBI, 6 IRRF,
        // 7 outras tributárias, 8 contribuições, 9 patrimonial, 10 agropecuária
        690000,
        32000,
        8100,
        18000,
        2700,
        4500,
        900,
        29000,
        1800,
        350,
        // 11 industrial, 12 serviços, 13 transferências, 14 FPM, 15 ICMS,
        // 16 IPVA, 17 CIDE, 18 LC 87/96, 19 IPI exportação, 20 FUNDEB
        200,
        900,
        610000,
        270000,
        135000,
        9000,
        700,
        900,
        1300,
        180000,
        // 21 outras transferências, 22 outras correntes, 23 deduções,
        // 24 (state), 25 servidor, 26 (state), 27 compensação, 28 FUNDEB
        13100,
        2300,
        120000,
        0,
        19000,
        0,
        2200,
        81000,
    };
    if (seq < 1 || seq > 28 || month < 1 || month > 12 || base[seq] == 0)
        return 0;
    return (base[seq] + qint64(month) * seq) * 100 + 37;
}

void writeRclPreviousYearFile(const QString &path)
{
    DataPacket packet;
    packet.defineColumn(QStringLiteral("SEQ"), QStringLiteral("string"), 5);
    packet.defineColumn(QStringLiteral("DESCRICAO"), QStringLiteral("string"), 100);
    for (int m = 1; m <= 12; ++m)
        packet.defineColumn(QStringLiteral("VALOR%1").arg(m, 2, 10, QLatin1Char('0')), QStringLiteral("r8"));
    packet.createTable();
    for (int seq = 1; seq <= 28; ++seq) {
        packet.append();
        packet.setField(QStringLiteral("SEQ"), QString::number(seq));
        packet.setField(QStringLiteral("DESCRICAO"), QStringLiteral("LINHA %1").arg(seq));
        for (int m = 1; m <= 12; ++m)
            packet.setCents(QStringLiteral("VALOR%1").arg(m, 2, 10, QLatin1Char('0')),
                            rclPreviousYearCents(seq, m));
        packet.post();
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    packet.save(path);
}

void installSiaiDemo(const QString &iniPath, const QString &mexer, const QString &cgc, const QString &base,
                     const QString &dataFolder)
{
    const QString siai = base + QStringLiteral("/SIAI/SIAI") + mexer + QStringLiteral(".sqlite");
    createSiaiStandIn(siai);
    IniFile config(iniPath);
    config.writeString(siaiSection(mexer, cgc), QStringLiteral("Caminho"), siai);
    config.save();
    writeRclPreviousYearFile(dataFolder + QLatin1Char('/') + rclPreviousYearFileName());
}

void installSiaiDemo(const QString &base, int year)
{
    QString mexer = QString::number(year);
    QString cgc;
    {
        fb::Database db = fb::Database::attach(db::accountingDatabasePath(base, year));
        fb::Cursor client = db.query(QStringLiteral("SELECT MEXER, CGC FROM CADCLI"));
        if (client.next()) {
            mexer = client.asTrimmed(0);
            cgc = client.asTrimmed(1);
        }
    }
    installSiaiDemo(base + QStringLiteral("/vesk.ini"), mexer, cgc, base,
                    base + QStringLiteral("/ARQ") + QString::number(year));
}

} // namespace tcern
