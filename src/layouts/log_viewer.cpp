#include "layouts/log_viewer.h"

namespace tcern {

std::optional<LogTarget> logForResultFile(const QString &fileName, const QString &bim,
                                          const QString &ano, const QString &folder)
{
    const QString period = bim + ano.right(2);
    struct Known {
        const char *prefix;
        const char *suffix;
        bool maximised;
    };
    static const Known known[] = {
        {"DES", "S.TXT", false}, {"REC", "S.TXT", false}, {"DPF", "S.TXT", true},
        {"EMP", ".TXT", true},   {"SUP", ".TXT", true},   {"LIC", ".TXT", true},
    };
    for (const Known &k : known) {
        const QString name = QLatin1String(k.prefix) + period + QLatin1String(k.suffix);
        if (fileName != name)
            continue;
        // The writer creates the log in lower case; the name must match it
        // on file systems that tell letter case apart.
        const QString base = name.left(name.size() - 4);
        return LogTarget{folder + QStringLiteral("log_erro_") + base + QStringLiteral(".dat"),
                         k.maximised};
    }
    return std::nullopt;
}

} // namespace tcern
