#include "siai/siai_annexes.h"

#include "siai/anexo03.h"
#include "run/workbench.h"

namespace tcern {

const QList<SiaiAnnexEntry> &siaiAnnexes()
{
    static const QList<SiaiAnnexEntry> annexes = {
        {QStringLiteral("Imp3"), QStringLiteral("03"), ImportarAnexo03},
        {QStringLiteral("Imp5"), QStringLiteral("05"), nullptr},
        {QStringLiteral("Imp6"), QStringLiteral("06"), nullptr},
        {QStringLiteral("Imp7"), QStringLiteral("07"), nullptr},
        {QStringLiteral("Imp15"), QStringLiteral("15"), nullptr},
        {QStringLiteral("Imp12"), QStringLiteral("12"), nullptr},
        {QStringLiteral("Imp16"), QStringLiteral("16"), nullptr},
        {QStringLiteral("Imp11"), QStringLiteral("11"), nullptr},
        {QStringLiteral("Imp26"), QStringLiteral("26"), nullptr},
    };
    return annexes;
}

const SiaiAnnexEntry *siaiAnnexByBox(const QString &box)
{
    for (const auto &a : siaiAnnexes())
        if (a.box == box)
            return &a;
    return nullptr;
}

const SiaiAnnexEntry *siaiAnnexByNumber(const QString &number)
{
    bool ok = false;
    const int n = number.toInt(&ok);
    if (!ok)
        return nullptr;
    for (const auto &a : siaiAnnexes())
        if (a.number.toInt() == n)
            return &a;
    return nullptr;
}

void ImportarAnexosSiai(Workbench &workbench, const QStringList &boxes)
{
    const int bimIndex = workbench.state().bimIndex;
    for (const auto &annex : siaiAnnexes()) {
        if (!boxes.contains(annex.box) || !annex.importar)
            continue;
        if (annex.number == QLatin1String("16") && bimIndex != 2 && bimIndex != 5)
            continue;
        annex.importar(workbench);
    }
}

} // namespace tcern
