#include "layouts/court_files.h"

namespace tcern {

const QList<CourtFileEntry> &courtFiles()
{
    static const QList<CourtFileEntry> files = {
        {QStringLiteral("CkAnx37"), QStringLiteral("ANEXO37"), true, nullptr},
        {QStringLiteral("CkAnx36"), QStringLiteral("ANEXO36"), true, nullptr},
        {QStringLiteral("CkAnx35"), QStringLiteral("ANEXO35"), true, nullptr},
        {QStringLiteral("CkAnx33"), QStringLiteral("ANEXO33"), true, nullptr},
        {QStringLiteral("CkAnx32"), QStringLiteral("ANEXO32"), true, nullptr},
        {QStringLiteral("CkAnx31"), QStringLiteral("ANEXO31"), true, nullptr},
        {QStringLiteral("CkAnx30"), QStringLiteral("ANEXO30"), true, nullptr},
        {QStringLiteral("CkAnx29"), QStringLiteral("ANEXO29"), true, nullptr},
        {QStringLiteral("RBAnx42"), QStringLiteral("ANEXO42"), false, nullptr},
        {QStringLiteral("RBAnx21"), QStringLiteral("ANEXO21"), false, nullptr},
        {QStringLiteral("rbdesbbaas"), QStringLiteral("DES"), false, nullptr},
        {QStringLiteral("rbrecbbaas"), QStringLiteral("REC"), false, nullptr},
        {QStringLiteral("rbdpfbbaas"), QStringLiteral("DPF"), false, nullptr},
        {QStringLiteral("rblicbbaa"), QStringLiteral("LIC"), false, nullptr},
        {QStringLiteral("rbempbbaa"), QStringLiteral("EMP"), false, nullptr},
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
