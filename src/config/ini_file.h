#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace tcern {

// The suite's configuration files are Windows INI files that the other
// modules read and write through the Windows profile functions, so this
// reader follows their rules rather than QSettings' (which escapes blanks
// and backslashes): sections and keys match without regard to letter case,
// section names are taken literally, values lose surrounding blanks and one
// pair of enclosing quotes, the first occurrence wins, and the bytes are
// Windows-1252. A missing file reads as empty.
class IniFile {
public:
    explicit IniFile(const QString &path);

    QString path() const { return path_; }

    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = QString()) const;

    // Replaces the value on the key's line, or adds the key at the end of its
    // section (the section at the end of the file when missing). Every other
    // line keeps its bytes, line ends included.
    void writeString(const QString &section, const QString &key, const QString &value);

    // Writes the file back to its path, creating it when it did not exist.
    // Throws tcern::Error when it cannot.
    void save() const;

private:
    struct Line {
        QByteArray text;
        QByteArray end; // "\r\n", "\n" or empty for a last line without one
    };
    struct Entry {
        qsizetype index = -1;   // line of the key
        qsizetype valueAt = -1; // byte offset of the value within the line
    };

    qsizetype findSection(const QString &section) const;
    Entry findKey(qsizetype sectionLine, const QString &key) const;
    void insertLine(qsizetype at, const QByteArray &text);

    QString path_;
    QList<Line> lines_;
    QByteArray eol_ = "\r\n";
    bool unreadable_ = false;
};

} // namespace tcern
