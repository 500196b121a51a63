#include "layouts/court_files.h"

#include "layouts/desbbaas.h"
#include "layouts/dpfbbaas.h"
#include "layouts/recbbaas.h"
#include "layouts/empbbaa.h"
#include "layouts/ldo_annexes.h"

namespace tcern {

const QList<CourtFileEntry> &courtFiles()
{
    static const QList<CourtFileEntry> files = {
        {QStringLiteral("CkAnx37"), QStringLiteral("ANEXO37"), true, ANEXO37},
        {QStringLiteral("CkAnx36"), QStringLiteral("ANEXO36"), true, ANEXO36},
        {QStringLiteral("CkAnx35"), QStringLiteral("ANEXO35"), true, ANEXO35},
        {QStringLiteral("CkAnx33"), QStringLiteral("ANEXO33"), true, ANEXO33},
        {QStringLiteral("CkAnx32"), QStringLiteral("ANEXO32"), true, ANEXO32},
        {QStringLiteral("CkAnx31"), QStringLiteral("ANEXO31"), true, ANEXO31},
        {QStringLiteral("CkAnx30"), QStringLiteral("ANEXO30"), true, ANEXO30},
        {QStringLiteral("CkAnx29"), QStringLiteral("ANEXO29"), true, ANEXO29},
        {QStringLiteral("RBAnx42"), QStringLiteral("ANEXO42"), false, nullptr},
        {QStringLiteral("RBAnx21"), QStringLiteral("ANEXO21"), false, nullptr},
        {QStringLiteral("rbdesbbaas"), QStringLiteral("DES"), false, TXTDESBBAAS},
        {QStringLiteral("rbrecbbaas"), QStringLiteral("REC"), false, TXTRECBBAAS},
        {QStringLiteral("rbdpfbbaas"), QStringLiteral("DPF"), false, TXTDPFBBAAS},
        {QStringLiteral("rblicbbaa"), QStringLiteral("LIC"), false, nullptr},
        {QStringLiteral("rbempbbaa"), QStringLiteral("EMP"), false, TXTEMPBBAA},
        {QStringLiteral("rbsupbbaa"), QStringLiteral("SUP"), false, nullptr},
        {QStringLiteral("RbObra"), QStringLiteral("OBRAS"), false, nullptr},
    };
    return files;
}

const CourtFileEntry *courtFileByBox(const QString &box)
{
    for (const auto &f : courtFiles())
        if (f.box == box)
            return &f;
    return nullptr;
}

const CourtFileEntry *courtFileByCliName(const QString &name)
{
    for (const auto &f : courtFiles())
        if (f.cliName.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

} // namespace tcern
