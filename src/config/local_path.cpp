/*
 * On systems other than Windows, walks a path with backslashes or slashes one component at a time,
 * starting from the root or the current folder. Each component that does not exist as written is
 * replaced by the first case-insensitive match in its folder, in name order. On Windows the path
 * is returned unchanged. localFileExists resolves the path this way before testing it.
 */
#include "config/local_path.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace tcern {

QString localPath(const QString &path)
{
#ifdef Q_OS_WIN
    return path;
#else
    QStringList parts = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    // parts[0] is empty for an absolute path: the walk starts at the root.
    QString folder = parts.first().isEmpty() ? QStringLiteral("/") : QStringLiteral(".");
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString part = parts.at(i);
        if (part.isEmpty())
            continue;
        QString found;
        // "." and ".." are never looked up, but the walk still advances through them.
        if (part != QLatin1String(".") && part != QLatin1String("..")
            && !QFileInfo::exists(QDir(folder).filePath(part))) {
            const QStringList names = QDir(folder).entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            for (const QString &name : names) {
                if (name.compare(part, Qt::CaseInsensitive) == 0) {
                    found = name;
                    break;
                }
            }
            if (found.isEmpty())
                break; // nothing below a missing component can exist either
            parts[i] = found;
        }
        folder = QDir(folder).filePath(parts.at(i));
    }
    // The rejoin keeps empty parts, so a doubled separator or a trailing one survives: "a\b\"
    // becomes "a/b/".
    return parts.join(QLatin1Char('/'));
#endif
}

bool localFileExists(const QString &path)
{
    const QFileInfo info(localPath(path));
    return info.exists() && !info.isDir();
}

} // namespace tcern
