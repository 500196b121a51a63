#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace tcern::test {

// A fresh folder per test, removed afterwards.
class TempDir {
public:
    TempDir();
    QString path() const { return dir_.path(); }
    // Path of a file inside the folder, '/'-separated.
    QString file(const QString &name) const { return dir_.filePath(name); }
    // Writes raw bytes to a file inside the folder and returns its path.
    QString write(const QString &name, const QByteArray &bytes) const;
    // Reads a file inside the folder as raw bytes.
    QByteArray read(const QString &name) const;

private:
    QTemporaryDir dir_;
};

} // namespace tcern::test
