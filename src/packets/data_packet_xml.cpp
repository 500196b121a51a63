// Reading and writing the XML form of a data packet.

#include "packets/data_packet.h"

#include "base/error.h"
#include "base/windows1252.h"
#include "config/local_path.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace tcern {

// Everything parseFile reads, gathered before any member of the packet changes, so that load can
// throw without leaving the packet half replaced; params keep the document order of the PARAMS
// attributes, and rows hold no Discarded row once parsing ends.
struct DataPacket::Parsed {
    QString version;
    QList<DataColumn> columns;
    QList<std::pair<QString, QString>> params;
    std::vector<Row> rows; // changeOrder holds the file order of change rows
};

namespace {

// Row states of a packet saved with unapplied edits (the client dataset's
// change-log flags). A modified row is written twice: its original version
// flagged "original", then a row flagged "modified" that carries the values
// changed (columns left out keep the original's value).
constexpr int kRowOriginal = 0x01;
constexpr int kRowDeleted = 0x02;
constexpr int kRowInserted = 0x04;
constexpr int kRowModified = 0x08;
// Rows flagged with this bit are passed over entirely when the rows are rebuilt, so a change-log
// link that points at one finds no row.
constexpr int kRowUnused = 0x20;

// Every parse failure goes through here with the file's own path and a 1-based line; being
// noreturn, a call can end a branch of a function that must return a value.
[[noreturn]] void malformed(const QString &path, qint64 line, const QString &why)
{
    throw Error(QStringLiteral("Arquivo %1 inválido na linha %2: %3").arg(path).arg(line).arg(why));
}

// Offset of the first byte that breaks UTF-8, or -1.
qsizetype invalidUtf8At(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        int extra = 0;
        char32_t cp = 0;
        // One-byte ASCII needs no continuation bytes.
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return i;
        }
        // A sequence cut off by the end of the data is reported at its lead byte, e.g. n = 2 with
        // E2 at i = 0 needs i + 2 < 2 and fails.
        if (i + extra >= n)
            return i;
        // Each continuation byte must be 10xxxxxx and adds six bits: E2 82 AC gives 0x2, then
        // 0x82, then 0x20AC; a bad byte is reported at the lead's offset, not its own.
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return i;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))
            || (cp >= 0xD800 && cp <= 0xDFFF))
            return i;
        i += extra + 1;
    }
    return -1;
}

qint64 lineAt(const QByteArray &bytes, qsizetype offset)
{
    return bytes.left(offset).count('\n') + 1;
}

// Drops skip leading bytes (the BOM) and refuses any invalid byte instead of letting fromUtf8
// substitute it; the line reported is counted within the remaining bytes.
QString strictUtf8(const QByteArray &bytes, qsizetype skip, const QString &path)
{
    const QByteArray body = bytes.mid(skip);
    const qsizetype bad = invalidUtf8At(body);
    if (bad >= 0)
        malformed(path, lineAt(body, bad),
                  QStringLiteral("o texto não está na codificação UTF-8 declarada."));
    return QString::fromUtf8(body);
}

// A declaration is only looked for when the file starts exactly with "<?xml", so a leading blank
// hides it; the prefix is read as Latin-1 so any byte maps to a character, and the name is
// lowercased so the comparisons in decodeDocument ignore case.
std::optional<QString> declaredEncoding(const QByteArray &bytes)
{
    if (!bytes.startsWith("<?xml"))
        return std::nullopt;
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0)
        return std::nullopt;
    static const QRegularExpression re(QStringLiteral(R"(encoding\s*=\s*["']([A-Za-z0-9._:-]+)["'])"));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(bytes.left(end)));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toLower();
}

// The document as text, decoded as it declares. Delphi writes packets in
// the machine's ANSI code page and often without a declaration, so bytes
// that are not UTF-8 are taken as Windows-1252.
QString decodeDocument(const QByteArray &bytes, const QString &path)
{
    // A UTF-8 BOM wins over any declaration and demands valid UTF-8.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return strictUtf8(bytes, 3, path);
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                            : QStringDecoder::Utf16BE,
                               QStringDecoder::Flag::Stateless);
        const QString text = decoder(bytes.mid(2));
        if (decoder.hasError())
            malformed(path, 1, QStringLiteral("o texto não está em UTF-16 válido."));
        return text;
    }
    const std::optional<QString> encoding = declaredEncoding(bytes);
    // Without a declaration the whole document is one encoding: UTF-8 only if every byte is valid,
    // otherwise every byte is read as Windows-1252.
    if (!encoding)
        return invalidUtf8At(bytes) < 0 ? QString::fromUtf8(bytes) : fromWindows1252(bytes);
    if (*encoding == u"utf-8" || *encoding == u"utf8")
        return strictUtf8(bytes, 0, path);
    static const QStringList ansi = {
        QStringLiteral("windows-1252"), QStringLiteral("cp1252"),    QStringLiteral("x-cp1252"),
        QStringLiteral("iso-8859-1"),   QStringLiteral("iso8859-1"), QStringLiteral("iso_8859-1"),
        QStringLiteral("latin1"),       QStringLiteral("latin-1"),   QStringLiteral("l1"),
        QStringLiteral("us-ascii"),     QStringLiteral("ascii"),
    };
    // ISO-8859-1 and ASCII are read as their Windows superset, as Windows
    // programs write them.
    if (ansi.contains(*encoding))
        return fromWindows1252(bytes);
    // Any other declared name is handed to Qt's decoder; a name it does not know ends the load
    // with an unsupported-encoding error rather than a malformed-file one.
    QStringDecoder decoder(encoding->toLatin1().constData(), QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        throw Error(
            QStringLiteral("Arquivo %1 usa a codificação \"%2\", que não é suportada.").arg(path, *encoding));
    const QString text = decoder(bytes);
    if (decoder.hasError())
        malformed(path, 1, QStringLiteral("o texto não está na codificação declarada."));
    return text;
}

// Only "true" in some letter case is true; any other text, such as "1" or "yes", reads as false.
bool isTrue(QStringView v)
{
    return v.compare(u"true", Qt::CaseInsensitive) == 0;
}

// Reads the attributes of the FIELD the reader stands on. Names are matched case-sensitively, so a
// lower-case "width" lands in otherAttributes, which keeps unknown attributes in order so save can
// write them back; a WIDTH that is not a number reads as 0. The reader is left at the FIELD's end
// tag, as the caller's readNextStartElement loop needs.
DataColumn readField(QXmlStreamReader &r)
{
    DataColumn c;
    for (const QXmlStreamAttribute &a : r.attributes()) {
        const QString name = a.qualifiedName().toString();
        const QString value = a.value().toString();
        if (name == u"attrname")
            c.name = value;
        else if (name == u"fieldtype")
            c.type = value;
        else if (name == u"WIDTH")
            c.width = value.toInt();
        else if (name == u"SUBTYPE")
            c.subtype = value;
        else if (name == u"readonly")
            c.readOnly = isTrue(value);
        else if (name == u"required")
            c.required = isTrue(value);
        else if (name == u"hidden")
            c.hidden = isTrue(value);
        else if (name == u"linkfield")
            c.linkField = isTrue(value);
        else
            c.otherAttributes.append({name, value});
    }
    // A nested table's own FIELDS are not ours to read.
    r.skipCurrentElement();
    // The column may lack a name; the caller drops such columns.
    return c;
}

// "record previous state" triples: the file position (from 1) of a change
// row, the position of the row it changes (0 for none) and its state.
QHash<int, int> changeLinks(const QString &changeLog)
{
    QHash<int, int> links;
    const QStringList numbers = changeLog.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 2 < numbers.size(); i += 3) {
        const int record = numbers[i].toInt();
        const int previous = numbers[i + 1].toInt();
        if (record > 0 && previous > 0 && previous != record)
            links.insert(record, previous);
    }
    return links;
}

} // namespace

DataPacket::Parsed DataPacket::parseFile(const QString &path)
{
    // Only the mapped path touches the disk; messages show the path as given.
    const QString local = localPath(path);
    QFile file(local);
    // A missing path or a directory is reported as not found instead of as an open failure.
    if (!QFileInfo(local).isFile())
        throw Error(QStringLiteral("Arquivo %1 não encontrado.").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    QXmlStreamReader r(decodeDocument(bytes, path));

    Parsed p;
    // A row as the file gives it: values by column index and the raw RowState bits.
    struct FileRow {
        Values values;
        int state = 0;
    };
    std::vector<FileRow> fileRows;
    // Exact names are found by hash; columnOf falls back to a case-insensitive scan, so a ROW
    // attribute "NOME" reaches a column "Nome", and an unknown attribute gives -1 and is dropped.
    QHash<QString, int> byName;
    auto columnOf = [&](const QString &attribute) {
        if (const auto it = byName.constFind(attribute); it != byName.constEnd())
            return *it;
        for (int i = 0; i < p.columns.size(); ++i)
            if (p.columns[i].name.compare(attribute, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };

    // An empty document or an XML error before the first element lands here.
    if (!r.readNextStartElement()) {
        if (r.hasError())
            malformed(path, r.lineNumber(), r.errorString());
        throw Error(QStringLiteral("Arquivo %1 não é um pacote de dados XML.").arg(path));
    }
    if (r.name() != u"DATAPACKET")
        throw Error(QStringLiteral("Arquivo %1 não é um pacote de dados XML (linha %2).")
                        .arg(path)
                        .arg(r.lineNumber()));
    p.version = r.attributes().value(QLatin1StringView("Version")).toString();
    // Rows are sized to the columns known when they are read, so FIELDS must come before ROWDATA
    // for row values to be kept.
    while (r.readNextStartElement()) {
        if (r.name() == u"METADATA") {
            while (r.readNextStartElement()) {
                if (r.name() == u"FIELDS") {
                    while (r.readNextStartElement()) {
                        if (r.name() != u"FIELD") {
                            r.skipCurrentElement();
                            continue;
                        }
                        DataColumn c = readField(r);
                        // A nameless field, or one whose name matches an earlier column in any
                        // letter case, is dropped; the first one wins.
                        if (c.name.isEmpty() || columnOf(c.name) >= 0)
                            continue;
                        byName.insert(c.name, int(p.columns.size()));
                        p.columns.append(c);
                    }
                } else if (r.name() == u"PARAMS") {
                    // CHANGE_LOG is kept here with the other parameters and read back further
                    // down.
                    for (const QXmlStreamAttribute &a : r.attributes())
                        p.params.append({a.qualifiedName().toString(), a.value().toString()});
                    r.skipCurrentElement();
                } else {
                    r.skipCurrentElement();
                }
            }
        } else if (r.name() == u"ROWDATA") {
            while (r.readNextStartElement()) {
                if (r.name() != u"ROW") {
                    r.skipCurrentElement();
                    continue;
                }
                FileRow row;
                // An attribute left out stays null, while one present but empty becomes an empty
                // string.
                row.values.assign(p.columns.size(), std::nullopt);
                for (const QXmlStreamAttribute &a : r.attributes()) {
                    const QString name = a.qualifiedName().toString();
                    if (name == u"RowState") {
                        // A RowState that is not a number reads as 0, a plain row.
                        row.state = a.value().toInt();
                        continue;
                    }
                    const int c = columnOf(name);
                    if (c >= 0)
                        row.values[c] = a.value().toString();
                }
                r.skipCurrentElement(); // rows of nested tables
                fileRows.push_back(std::move(row));
            }
        } else {
            r.skipCurrentElement();
        }
    }
    // Reading on past the root's end makes trailing junk or unbalanced tags an error instead of
    // being ignored.
    while (!r.atEnd() && !r.hasError())
        r.readNext();
    if (r.hasError())
        malformed(path, r.lineNumber(), r.errorString());

    // Rebuild the current rows and the change log from the row states.
    QString changeLog;
    // If CHANGE_LOG appears more than once, the last one is used.
    for (const auto &[key, value] : p.params)
        if (key == u"CHANGE_LOG")
            changeLog = value;
    // Keys and values are 1-based file positions, hence the i + 1 and previous - 1 below.
    const QHash<int, int> links = changeLinks(changeLog);
    // Stays -1 for rows skipped, so links to them find no target.
    std::vector<int> placed(fileRows.size(), -1); // file row -> p.rows index
    std::vector<bool> pendingOriginal;            // p.rows index -> awaits its modification
    int open = -1;                                // the row a following "modified" row belongs to
    // changeOrder numbers the changes in file order, starting at 1.
    quint64 order = 1;
    for (int i = 0; i < int(fileRows.size()); ++i) {
        FileRow &f = fileRows[i];
        const int state = f.state;
        if (state & kRowUnused)
            continue;
        Row row;
        row.values = std::move(f.values);
        // An inserted row is kept as Inserted and leaves open pointing at it, so a following
        // modified row merges into it without making it Modified.
        if (state & kRowInserted) {
            if (state & kRowDeleted)
                continue; // inserted and deleted again: nothing to apply
            row.status = RowStatus::Inserted;
            row.changeOrder = order++;
        } else if (state & kRowDeleted) {
            // Only links to earlier positions count: the row at position 5 (i = 4) linked to 2
            // targets placed[1], while a link to 5 or later is ignored.
            const int previous = links.value(i + 1);
            const int target = previous > 0 && previous <= i ? placed[previous - 1] : -1;
            if (target >= 0 && !(state & kRowOriginal)) {
                // The deletion of a row listed before: it goes, with the
                // values it had when read.
                Row &t = p.rows[target];
                // Deleting a row inserted in the same log leaves nothing to apply; it is marked
                // Discarded and removed at the end.
                if (t.status == RowStatus::Inserted) {
                    t.status = RowStatus::Discarded;
                } else {
                    // An Unchanged row snapshots its values as the original; a Modified one keeps
                    // the original it got before its edits.
                    if (t.status == RowStatus::Unchanged)
                        t.original = t.values;
                    t.status = RowStatus::Deleted;
                    t.changeOrder = order++;
                }
                // The deleted row no longer takes modifications, and an unlinked modified row
                // after this one attaches to nothing.
                pendingOriginal[target] = false;
                open = -1;
                continue;
            }
            // A deletion with no earlier row to point at stands alone, its own values serving as
            // the original.
            row.status = RowStatus::Deleted;
            row.original = row.values;
            row.changeOrder = order++;
        } else if (state & kRowModified) {
            // An unlinked modification belongs to the row open just before it; a valid link
            // overrides that, though a link to a skipped row gives -1 and the row is kept as is.
            int target = open;
            if (const int previous = links.value(i + 1); previous > 0 && previous <= i)
                target = placed[previous - 1];
            if (target >= 0) {
                Row &t = p.rows[target];
                // Only the first modification turns the pending original into a Modified row,
                // copying its values as original before anything is merged.
                if (pendingOriginal[target]) {
                    t.original = t.values;
                    t.status = RowStatus::Modified;
                    t.changeOrder = order++;
                    pendingOriginal[target] = false;
                }
                // Only non-null values overwrite, so a modification leaves absent columns
                // unchanged and cannot set one to null.
                for (int c = 0; c < int(row.values.size()); ++c)
                    if (row.values[c])
                        t.values[c] = row.values[c];
                // Later links to this modified row reach the merged row.
                placed[i] = target;
                open = target;
                continue;
            }
            // A modification with no original to attach to: keep the row
            // as it stands now.
        }
        p.rows.push_back(std::move(row));
        // A row flagged original waits for a modification; a deleted or plain row does not.
        pendingOriginal.push_back((state & kRowOriginal) && !(state & kRowDeleted));
        placed[i] = int(p.rows.size()) - 1;
        const Row &added = p.rows.back();
        // Example: states 1 then 8 push the first row with open = 0, then the second merges into
        // it as Modified; a plain row in between would close open.
        open = (pendingOriginal.back() || added.status == RowStatus::Inserted) ? placed[i] : -1;
    }
    // Discarded rows leave only now, because removing them during the scan would shift the indices
    // stored in placed.
    std::vector<Row> rows;
    for (Row &row : p.rows)
        if (row.status != RowStatus::Discarded)
            rows.push_back(std::move(row));
    p.rows = std::move(rows);
    return p;
}

void DataPacket::load(const QString &path)
{
    // Parsing happens before any member changes, so a bad file leaves the loaded packet as it was.
    Parsed p = parseFile(path);
    std::vector<int> index;
    std::optional<Filter> filter;
    const QString previousName = fileName_;
    // fileName_ holds the new path while resolveOrderAndFilter runs and gets the old one back if
    // that throws.
    fileName_ = path;
    try {
        resolveOrderAndFilter(p.columns, &index, &filter);
    } catch (...) {
        fileName_ = previousName;
        throw;
    }
    columns_ = std::move(p.columns);
    rows_ = std::move(p.rows);
    params_ = std::move(p.params);
    version_ = p.version;
    indexColumns_ = std::move(index);
    filter_ = std::move(filter);
    buffer_.clear();
    editRow_ = -1;
    // New edits are numbered after every change read from the file.
    nextChangeOrder_ = 1;
    for (const Row &row : rows_)
        nextChangeOrder_ = std::max(nextChangeOrder_, row.changeOrder + 1);
    state_ = State::Browse;
    rebuildView(-1, 0);
}

namespace {

// Markup characters, and those that XML would fold into blanks inside an
// attribute, as character references. Other control characters have no
// form XML accepts, even as references; they become "?" rather than make
// the file unreadable.
QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'<':
            out += u"&lt;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        case u'"':
            out += u"&quot;";
            break;
        case u'&':
            out += u"&amp;";
            break;
        case u'\'':
            out += u"&apos;";
            break;
        // CR, LF and tab as references, because a parser turns them into spaces inside an
        // attribute value.
        case u'\r':
            out += u"&#013;";
            break;
        case u'\n':
            out += u"&#010;";
            break;
        case u'\t':
            out += u"&#009;";
            break;
        case u'\\':
            out += u"&#092;";
            break;
        default:
            // Control characters below U+0020 and U+FFFE/U+FFFF have no form XML accepts and
            // become "?".
            if (c.unicode() < 0x20 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) {
                out += u'?';
            } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                out += c;
                out += text[++i];
            } else if (c.isSurrogate()) {
                out += u'?';
            } else {
                out += c;
            }
        }
    }
    return out;
}

// Appends ' name="value"' to out; only the value is escaped, the name is written as given.
void attribute(QString &out, const QString &name, const QString &value)
{
    out += u' ';
    out += name;
    out += u"=\"";
    out += escaped(value);
    out += u'"';
}

} // namespace

void DataPacket::save(const QString &path)
{
    // The packet must be active, and it is put in browse mode before any row is read.
    requireActive();
    browseMode();

    QString out;
    // The declared encoding matches the toUtf8 bytes written below, with no BOM, and the version
    // is always written as 2.0, whatever version was read.
    out += u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    out += u"<DATAPACKET Version=\"2.0\">\r\n<METADATA>\r\n<FIELDS>\r\n";
    // Attributes go out as attrname, fieldtype, the kept unknown ones, then SUBTYPE, WIDTH only
    // above 0, and each flag only when it is true.
    for (const DataColumn &c : columns_) {
        out += u"<FIELD";
        attribute(out, QStringLiteral("attrname"), c.name);
        attribute(out, QStringLiteral("fieldtype"), c.type);
        for (const auto &[name, value] : c.otherAttributes)
            attribute(out, name, value);
        if (!c.subtype.isEmpty())
            attribute(out, QStringLiteral("SUBTYPE"), c.subtype);
        if (c.width > 0)
            attribute(out, QStringLiteral("WIDTH"), QString::number(c.width));
        const QString yes = QStringLiteral("true");
        if (c.readOnly)
            attribute(out, QStringLiteral("readonly"), yes);
        if (c.required)
            attribute(out, QStringLiteral("required"), yes);
        if (c.hidden)
            attribute(out, QStringLiteral("hidden"), yes);
        if (c.linkField)
            attribute(out, QStringLiteral("linkfield"), yes);
        out += u"/>\r\n";
    }
    out += u"</FIELDS>\r\n<PARAMS";
    // The rows go out as they are now, so the loaded change log does not.
    for (const auto &[name, value] : params_)
        if (name != u"CHANGE_LOG" && name != u"DATASET_DELTA")
            attribute(out, name, value);
    out += u"/>\r\n</METADATA>\r\n<ROWDATA>\r\n";

    // Deleted and Discarded rows are left out, and no RowState is written, so inserted and
    // modified rows come back as plain rows with their current values.
    std::vector<int> order;
    for (int i = 0; i < int(rows_.size()); ++i)
        if (rows_[i].status != RowStatus::Deleted && rows_[i].status != RowStatus::Discarded)
            order.push_back(i);
    // With an index the rows follow its order; the stable sort keeps load order among equal keys.
    if (!indexColumns_.empty())
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return lessInIndex(a, b); });
    for (int i : order) {
        out += u"<ROW";
        const Values &values = rows_[i].values;
        // Null values are left out, while empty texts are written as name="", so both read back as
        // they were.
        for (int c = 0; c < columns_.size(); ++c)
            if (values[c])
                attribute(out, columns_[c].name, *values[c]);
        out += u"/>\r\n";
    }
    out += u"</ROWDATA>\r\n</DATAPACKET>\r\n";

    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile file(localPath(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(out.toUtf8()) < 0 || !file.commit())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));
}

} // namespace tcern
