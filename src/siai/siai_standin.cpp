/*
 * Creates an empty file, opens it through SiaiLink and runs the embedded SQL script inside one
 * transaction. Any failure removes the file, so the path is free again.
 */
#include "siai/siai_standin.h"

#include "base/error.h"
#include "siai/siai_link.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tcern {

namespace {

// Reads the script from the Qt resources and drops every line whose first non-blank text is "--".
// It then splits at ";" followed by a line end: "CREATE TABLE A(x);\nCREATE TABLE B(y);\n" gives
// two trimmed statements, while a ";" inside a line does not split.
QStringList standInStatements()
{
    QFile file(QStringLiteral(":/siai/siai_standin.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("O modelo do banco do Siai não está embutido no programa."));
    QString script;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (!line.trimmed().startsWith(QLatin1String("--")))
            script += line + QLatin1Char('\n');
    }
    QStringList statements;
    for (const QString &s : script.split(QStringLiteral(";\n"))) {
        if (!s.trimmed().isEmpty())
            statements << s.trimmed();
    }
    return statements;
}

} // namespace

void createSiaiStandIn(const QString &path)
{
    if (QFileInfo::exists(path))
        throw Error(QStringLiteral("O arquivo ") + path + QStringLiteral(" já existe."));
    // The parent folders are made first, so the empty file can be created inside a new folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QFile empty(path);
        if (!empty.open(QIODevice::WriteOnly))
            throw Error(QStringLiteral("Não é possível criar o arquivo ") + path);
    }
    try {
        SiaiLink link;
        link.ConectarSiai(path);
        link.beginTransaction();
        for (const QString &statement : standInStatements())
            link.execute(statement);
        link.commit();
        link.close();
    } catch (...) {
        // Without this removal, a second attempt would stop at the exists check above.
        QFile::remove(path);
        throw;
    }
}

QString rclPreviousYearFileName()
{
    return QStringLiteral("ANX3_RCL_P407_Dados.XML");
}

} // namespace tcern
