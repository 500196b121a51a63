/*
 * Wraps QTemporaryDir and turns a failed creation, write or read into a std::runtime_error, so a
 * test stops at the first file problem.
 */
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace tcern::test {

TempDir::TempDir()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QString TempDir::write(const QString &name, const QByteArray &bytes) const
{
    const QString path = file(name);
    // A name may include subfolders, such as "ARQ2012/x.xml", so the parent folder is created
    // first.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A short write fails the same way as a failed open.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
    return path;
}

QByteArray TempDir::read(const QString &name) const
{
    QFile f(file(name));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + f.fileName().toStdString());
    return f.readAll();
}

} // namespace tcern::test
