/*
 * Keeps an INI file as a list of raw byte lines, each with its own line end, so reads parse lines
 * on demand and writes change or insert only the lines they touch. The constructor splits the file
 * and records the first line end it sees, which insertLine reuses for new lines. readString and
 * writeString both locate the section with findSection and the key inside it with findKey,
 * comparing names case-insensitively after Windows-1252 decoding. save writes every line back
 * through QSaveFile and refuses when the constructor could not read the file.
 */
#include "config/ini_file.h"

#include "base/error.h"
#include "base/windows1252.h"

#include <QFile>
#include <QSaveFile>

namespace tcern {

namespace {

bool isBlank(char c)
{
    // A lone '\r' counts as a blank, so it is trimmed from names and values. A '\r' just before
    // '\n' was already stripped when the line was split.
    return c == ' ' || c == '\t' || c == '\r';
}

qsizetype skipBlanks(const QByteArray &text, qsizetype from)
{
    while (from < text.size() && isBlank(text.at(from)))
        ++from;
    return from;
}

QByteArray trimBlanks(QByteArray text)
{
    qsizetype begin = skipBlanks(text, 0);
    qsizetype end = text.size();
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

// What one line of the file is, as the profile functions see it.
struct Parsed {
    // Other covers blank lines, ';' comment lines and lines that have no '='.
    enum Kind { Other, Section, Key } kind = Other;
    QByteArray name;
    qsizetype valueAt = -1; // first byte of the value, after the blanks
};

Parsed parse(const QByteArray &text)
{
    Parsed p;
    const qsizetype start = skipBlanks(text, 0);
    if (start >= text.size() || text.at(start) == ';')
        return p;
    if (text.at(start) == '[') {
        // A '[' with no ']' still makes a section named by the rest of the line. The name is not
        // trimmed, so "[ VESK ]" is the section " VESK ".
        qsizetype close = text.indexOf(']', start + 1);
        if (close < 0)
            close = text.size();
        p.kind = Parsed::Section;
        p.name = text.mid(start + 1, close - start - 1);
        return p;
    }
    // The key ends at the first '=', so a value may contain '=': "a = b=c" gives key "a" and value
    // "b=c".
    const qsizetype eq = text.indexOf('=', start);
    if (eq < 0)
        return p;
    p.kind = Parsed::Key;
    p.name = trimBlanks(text.mid(start, eq - start));
    p.valueAt = skipBlanks(text, eq + 1);
    return p;
}

bool sameName(const QByteArray &bytes, const QString &name)
{
    return fromWindows1252(bytes).compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::IniFile(const QString &path) : path_(path)
{
    QFile file(path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        // Saving over a file we could not read would lose its contents.
        unreadable_ = true;
        return;
    }
    const QByteArray bytes = file.readAll();
    bool eolSeen = false;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const qsizetype nl = bytes.indexOf('\n', pos);
        Line line;
        if (nl < 0) {
            line.text = bytes.mid(pos);
            pos = bytes.size();
        } else {
            // The nl > pos test stops an empty line from taking the previous line's last byte as
            // its '\r'.
            const bool crlf = nl > pos && bytes.at(nl - 1) == '\r';
            line.text = bytes.mid(pos, nl - pos - (crlf ? 1 : 0));
            line.end = crlf ? QByteArray("\r\n") : QByteArray("\n");
            pos = nl + 1;
            // When the file has no line end at all, because it is empty or is a single
            // unterminated line, eol_ keeps its "\r\n" default.
            if (!eolSeen) {
                eol_ = line.end;
                eolSeen = true;
            }
        }
        lines_.append(line);
    }
}

qsizetype IniFile::findSection(const QString &section) const
{
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const Parsed p = parse(lines_.at(i).text);
        // The first matching header wins; any later section of the same name is never read or
        // written.
        if (p.kind == Parsed::Section && sameName(p.name, section))
            return i;
    }
    return -1;
}

IniFile::Entry IniFile::findKey(qsizetype sectionLine, const QString &key) const
{
    for (qsizetype i = sectionLine + 1; i < lines_.size(); ++i) {
        const Parsed p = parse(lines_.at(i).text);
        // The key search ends at the next section header, so a key is only found within its own
        // section.
        if (p.kind == Parsed::Section)
            break;
        if (p.kind == Parsed::Key && sameName(p.name, key))
            return {i, p.valueAt};
    }
    return {};
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const qsizetype sectionLine = findSection(section);
    if (sectionLine < 0)
        return defaultValue;
    const Entry entry = findKey(sectionLine, key);
    if (entry.index < 0)
        return defaultValue;
    QByteArray value = trimBlanks(lines_.at(entry.index).text.mid(entry.valueAt));
    // Only one pair of matching quotes is removed: 'abc' gives abc, while "abc' keeps both quote
    // marks.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return fromWindows1252(value);
}

void IniFile::insertLine(qsizetype at, const QByteArray &text)
{
    // A last line without a terminator gets one first; otherwise the inserted text would join that
    // line when saved.
    if (at > 0 && lines_[at - 1].end.isEmpty())
        lines_[at - 1].end = eol_;
    lines_.insert(at, Line{text, eol_});
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // A line break inside the value would make the rest of it a line of its own.
    QString flat = value;
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray bytes = toWindows1252(flat);

    const qsizetype sectionLine = findSection(section);
    if (sectionLine < 0) {
        insertLine(lines_.size(), "[" + toWindows1252(section) + "]");
        insertLine(lines_.size(), toWindows1252(key) + "=" + bytes);
        return;
    }
    const Entry entry = findKey(sectionLine, key);
    if (entry.index >= 0) {
        Line &line = lines_[entry.index];
        // Everything up to the old value is kept, including the key's spelling and the blanks
        // around '='. Everything after that point is replaced.
        line.text = line.text.left(entry.valueAt) + bytes;
        return;
    }
    // The new key goes after the section's last key line, so trailing blank or comment lines stay
    // after it. A section with no keys gets the key just below its header.
    qsizetype after = sectionLine;
    for (qsizetype i = sectionLine + 1; i < lines_.size(); ++i) {
        const Parsed p = parse(lines_.at(i).text);
        if (p.kind == Parsed::Section)
            break;
        if (p.kind == Parsed::Key)
            after = i;
    }
    insertLine(after + 1, toWindows1252(key) + "=" + bytes);
}

void IniFile::save() const
{
    QSaveFile file(path_);
    // Lets QSaveFile write the target directly when it cannot create its temporary file in that
    // folder.
    file.setDirectWriteFallback(true);
    // A file that existed but could not be read makes ok false from the start, so nothing is
    // written and the call throws.
    bool ok = !unreadable_ && file.open(QIODevice::WriteOnly);
    for (const Line &line : lines_) {
        if (!ok)
            break;
        ok = file.write(line.text) == line.text.size() && file.write(line.end) == line.end.size();
    }
    if (ok)
        ok = file.commit();
    else
        file.cancelWriting();
    if (!ok)
        throw Error(QStringLiteral("Unable to write to ") + path_);
}

} // namespace tcern
