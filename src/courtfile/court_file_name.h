#pragma once

#include <QString>

namespace tcern {

struct RunState;

// How a court file is named. The bimonthly files carry the bimester and the
// year's last two digits between a prefix and a suffix ("DES" + "06" + "12"
// + "S"); the annual files keep one name ("ANEXO29").
struct CourtFileName {
    QString prefix;
    bool periodic = false;
    QString suffix;

    // The name without ".TXT": it names the file and its error log.
    QString base(const RunState &state) const;
    // base + ".TXT"
    QString file(const RunState &state) const;
    // "log_erro_" + base + ".dat"
    QString log(const RunState &state) const;
};

// The error log beside a court file named `fileName` ("DES0612S.TXT").
QString logNameOf(const QString &fileName);

} // namespace tcern
