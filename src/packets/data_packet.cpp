/*
 * Keeps an in-memory table whose cells are stored as canonical text, with an empty optional
 * standing for null. Columns are defined while the table is closed; createTable or open then
 * activates it and resolves any index names and filter set beforehand. view_ lists the indexes
 * into rows_ that are visible after the filter and index order, and pos_ is a position in view_.
 * Edits go into buffer_ in Insert or Edit state until post commits them. Each row keeps a status,
 * its original values and a change order, which feed changes(), mergeChangeLog and cancelUpdates.
 */
#include "packets/data_packet.h"

#include "base/error.h"
#include "packets/data_packet_values.h"

#include <QMetaType>

#include <algorithm>
#include <cmath>

namespace tcern {

using packet::ValueKind;

// --- messages and checks ------------------------------------------------

QString DataPacket::where() const
{
    // Suffix for every error message; it names the file only when fileName_ is set.
    return fileName_.isEmpty() ? QStringLiteral(" na tabela") : QStringLiteral(" no arquivo ") + fileName_;
}

void DataPacket::missingColumn(const QString &name) const
{
    throw Error(QStringLiteral("Campo \"%1\" não encontrado%2.").arg(name, where()));
}

int DataPacket::columnIndex(const QString &name) const
{
    // The first column whose name matches after trimming, ignoring case, or -1 when none does.
    const QString wanted = name.trimmed();
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].name.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int DataPacket::requireColumn(const QString &name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        missingColumn(name);
    return i;
}

void DataPacket::requireActive() const
{
    if (state_ == State::Inactive)
        throw Error(QStringLiteral("A tabela%1 está fechada.").arg(where()));
}

void DataPacket::requireCurrentRow() const
{
    requireActive();
    if (pos_ < 0)
        throw Error(QStringLiteral("Não há registro corrente%1.").arg(where()));
}

// Linear search for the first pair with that key. An absent parameter gives the same empty text as
// an empty one.
QString DataPacket::param(const QString &name) const
{
    for (const auto &[key, value] : params_)
        if (key == name)
            return value;
    return {};
}

// --- columns and state --------------------------------------------------

void DataPacket::defineColumn(const QString &name, const QString &type, int width, const QString &subtype)
{
    if (isActive())
        throw Error(QStringLiteral("Feche a tabela%1 antes de definir seus campos.").arg(where()));
    // Duplicates are found with columnIndex, so names differing only in case or surrounding spaces
    // clash.
    if (columnIndex(name) >= 0)
        throw Error(QStringLiteral("Campo \"%1\" definido duas vezes%2.").arg(name, where()));
    DataColumn c;
    c.name = name;
    c.type = type;
    c.width = width;
    c.subtype = subtype;
    columns_.append(c);
}

void DataPacket::clearColumns()
{
    if (isActive())
        throw Error(QStringLiteral("Feche a tabela%1 antes de definir seus campos.").arg(where()));
    columns_.clear();
}

void DataPacket::createTable()
{
    if (columns_.isEmpty())
        throw Error(QStringLiteral("A tabela não tem campos definidos."));
    // Index names and a filter set while the table was closed are resolved here. A missing column
    // throws before the rows and state are reset, though fileName_ is already cleared.
    std::vector<int> index;
    std::optional<Filter> filter;
    fileName_.clear();
    resolveOrderAndFilter(columns_, &index, &filter);
    rows_.clear();
    params_.clear();
    version_ = QStringLiteral("2.0");
    indexColumns_ = index;
    filter_ = filter;
    buffer_.clear();
    editRow_ = -1;
    state_ = State::Browse;
    rebuildView(-1, 0);
}

void DataPacket::open()
{
    // An active table is left as it is; its rows are not reset.
    if (isActive())
        return;
    createTable();
}

void DataPacket::close()
{
    // Columns, filter_, params_ and fileName_ survive a close, but the index names do not, so
    // ordering must be set again after the table reopens.
    state_ = State::Inactive;
    rows_.clear();
    view_.clear();
    buffer_.clear();
    editRow_ = -1;
    indexNames_.clear();
    indexColumns_.clear();
    pos_ = -1;
    eof_ = bof_ = true;
}

// --- order and filter ---------------------------------------------------

void DataPacket::resolveOrderAndFilter(const QList<DataColumn> &columns, std::vector<int> *index,
                                       std::optional<Filter> *filter) const
{
    auto find = [&](const QString &name) {
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        // missingColumn throws, so the lambda never falls off its end.
        missingColumn(name);
    };
    index->clear();
    for (const QString &name : indexNames_)
        index->push_back(find(name));
    *filter = filter_;
    if (*filter) {
        (*filter)->column = find((*filter)->columnName);
        // The filter key is recomputed for the resolved column's type.
        keyOfFilter(columns[(*filter)->column], &**filter);
    }
}

void DataPacket::keyOfFilter(const DataColumn &column, Filter *filter)
{
    if (filter->prefix) {
        filter->key = filter->value.toString();
        return;
    }
    // The key in its column's text form, so that 14, "14" and "14.00" find
    // the same rows of a numeric column.
    bool ok = false;
    // With ok set and no text, the value is a null, so only null cells match. A value the column
    // cannot take, such as "abc" for an integer column, keeps its raw text as the key and is
    // compared as it is.
    const std::optional<QString> key = tryCanonical(column, filter->value, &ok);
    filter->keyIsNull = ok && !key.has_value();
    filter->key = ok ? key.value_or(QString()) : filter->value.toString();
}

void DataPacket::setIndexFieldNames(const QString &names)
{
    QStringList list;
    // Example: "codre; ;mov" gives the two names codre and mov.
    for (const QString &part : names.split(u';', Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            list.append(part.trimmed());
    if (!isActive()) {
        // Checked against the columns when the table opens or loads.
        indexNames_ = list;
        return;
    }
    std::vector<int> columns;
    // Every name is checked before anything changes, so a bad name throws and leaves the old
    // order. The pending edit is then posted, and the current row keeps its place in the new
    // order.
    for (const QString &name : list)
        columns.push_back(requireColumn(name));
    browseMode();
    indexNames_ = list;
    indexColumns_ = columns;
    rebuildView(pos_ >= 0 ? view_[pos_] : -1, 0);
}

void DataPacket::setFilter(const QString &column, const QVariant &value)
{
    Filter f;
    f.columnName = column;
    f.value = value;
    installFilter(f);
}

void DataPacket::setPrefixFilter(const QString &column, const QString &prefix, Qt::CaseSensitivity cs)
{
    Filter f;
    f.columnName = column;
    f.prefix = true;
    f.value = prefix;
    f.cs = cs;
    installFilter(f);
}

void DataPacket::installFilter(Filter f)
{
    if (!isActive()) {
        // Checked against the columns when the table opens or loads.
        filter_ = f;
        return;
    }
    // Resolved before any pending edit is posted. The view is rebuilt with no row to keep, so the
    // position goes to the first visible row.
    f.column = requireColumn(f.columnName);
    keyOfFilter(columns_[f.column], &f);
    browseMode();
    filter_ = f;
    rebuildView(-1, 0);
}

void DataPacket::clearFilter()
{
    browseMode();
    // The current row is remembered by its index in rows_, so it stays current once the filter is
    // gone.
    const int current = pos_ >= 0 ? view_[pos_] : -1;
    filter_.reset();
    if (isActive())
        rebuildView(current, 0);
}

namespace {

// Equality of a cell with a key in its column's text form. A null string
// equals an empty key, as a blank text box would search for it.
bool cellEquals(ValueKind kind, const std::optional<QString> &cell, const QString &key, bool keyIsNull,
                Qt::CaseSensitivity cs)
{
    // A null key matches only null cells. A null cell matches an empty key only in String or Other
    // columns, so a null integer never equals "".
    if (keyIsNull)
        return !cell.has_value();
    if (!cell)
        return (kind == ValueKind::String || kind == ValueKind::Other) && key.isEmpty();
    return packet::compareTexts(kind, *cell, key, cs) == 0;
}

} // namespace

bool DataPacket::rowVisible(const Row &row) const
{
    // Deleted and discarded rows stay in rows_ for the change log but are never visible.
    if (row.status == RowStatus::Deleted || row.status == RowStatus::Discarded)
        return false;
    if (!filter_)
        return true;
    const std::optional<QString> &cell = row.values[filter_->column];
    // A null cell counts as empty text here, so an empty prefix lets every row through.
    if (filter_->prefix)
        return cell.value_or(QString()).startsWith(filter_->key, filter_->cs);
    return cellEquals(packet::kindOf(columns_[filter_->column].type), cell, filter_->key, filter_->keyIsNull,
                      filter_->cs);
}

// A strict ordering: per index column, nulls come before values and ties move on to the next
// column. Rows equal in every column give false, so stable_sort keeps them in rows_ order.
bool DataPacket::lessInIndex(int a, int b) const
{
    for (int c : indexColumns_) {
        const std::optional<QString> &va = rows_[a].values[c];
        const std::optional<QString> &vb = rows_[b].values[c];
        if (!va || !vb) {
            if (va.has_value() != vb.has_value())
                return !va.has_value(); // nulls first
            continue;
        }
        const int r = packet::compareTexts(packet::kindOf(columns_[c].type), *va, *vb);
        if (r != 0)
            return r < 0;
    }
    return false;
}

void DataPacket::rebuildView(int keepRow, int fallbackPos)
{
    view_.clear();
    for (int i = 0; i < int(rows_.size()); ++i)
        if (rowVisible(rows_[i]))
            view_.push_back(i);
    if (!indexColumns_.empty())
        std::stable_sort(view_.begin(), view_.end(), [this](int a, int b) { return lessInIndex(a, b); });
    if (view_.empty()) {
        pos_ = -1;
        eof_ = bof_ = true;
        return;
    }
    // Example: with three visible rows and keepRow gone, fallbackPos 5 clamps to position 2 with
    // bof_ false; fallbackPos 0 gives position 0 with bof_ true.
    const auto it = std::find(view_.begin(), view_.end(), keepRow);
    if (keepRow >= 0 && it != view_.end()) {
        pos_ = int(it - view_.begin());
        eof_ = bof_ = false;
    } else {
        pos_ = std::clamp(fallbackPos, 0, int(view_.size()) - 1);
        bof_ = pos_ == 0;
        eof_ = false;
    }
}

// --- navigation ---------------------------------------------------------

void DataPacket::browseMode()
{
    // post can throw for a required field, and every navigation calls this first.
    if (state_ == State::Insert || state_ == State::Edit)
        post();
}

void DataPacket::first()
{
    requireActive();
    browseMode();
    pos_ = view_.empty() ? -1 : 0;
    // bof_ is set even when rows exist; eof_ is set only when the view is empty.
    bof_ = true;
    eof_ = view_.empty();
}

void DataPacket::last()
{
    requireActive();
    browseMode();
    // pos_ becomes -1 when the view is empty.
    pos_ = int(view_.size()) - 1;
    bof_ = view_.empty();
    eof_ = true;
}

void DataPacket::next()
{
    requireActive();
    browseMode();
    if (pos_ + 1 < int(view_.size())) {
        ++pos_;
        eof_ = false;
    } else {
        // At the last row pos_ stays put and only eof_ is raised, so a loop that stops on eof_
        // visits each row once.
        eof_ = true;
    }
    bof_ = view_.empty();
}

void DataPacket::prior()
{
    requireActive();
    browseMode();
    if (pos_ > 0) {
        --pos_;
        bof_ = false;
    } else {
        bof_ = true;
    }
    eof_ = view_.empty();
}

// Searches view_ in its order, so the filter and index both apply and the first matching visible
// row wins. On no match, the position stays and false is returned. A partial key is a raw-text
// prefix test; any other key is made canonical as a filter value is.
bool DataPacket::locate(const QString &column, const QVariant &key, LocateOptions options)
{
    requireActive();
    const int c = requireColumn(column);
    browseMode();
    const ValueKind kind = packet::kindOf(columns_[c].type);
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QString text;
    bool keyIsNull = false;
    if (options.partialKey) {
        text = key.toString();
    } else {
        bool ok = false;
        const std::optional<QString> canonical = tryCanonical(columns_[c], key, &ok);
        keyIsNull = ok && !canonical;
        text = ok ? canonical.value_or(QString()) : key.toString();
    }
    for (int i = 0; i < int(view_.size()); ++i) {
        const std::optional<QString> &cell = rows_[view_[i]].values[c];
        const bool match = options.partialKey ? cell.value_or(QString()).startsWith(text, cs)
                                              : cellEquals(kind, cell, text, keyIsNull, cs);
        if (match) {
            pos_ = i;
            eof_ = bof_ = false;
            return true;
        }
    }
    return false;
}

// --- fields -------------------------------------------------------------

DataField DataPacket::field(const QString &name) const
{
    // The field holds this table and the column index, so it reads whatever the current row is
    // when it is used.
    return DataField(this, requireColumn(name));
}

DataField DataPacket::field(int index) const
{
    if (index < 0 || index >= columns_.size())
        throw Error(QStringLiteral("Campo de número %1 não existe%2.").arg(index).arg(where()));
    return DataField(this, index);
}

const DataPacket::Values *DataPacket::currentValues() const
{
    // During Insert or Edit the field values come from the buffer. Outside them there are none
    // when no row is current.
    if (state_ == State::Insert || state_ == State::Edit)
        return &buffer_;
    if (pos_ >= 0)
        return &rows_[view_[pos_]].values;
    return nullptr;
}

// --- values -------------------------------------------------------------

std::optional<QString> DataPacket::tryCanonical(const DataColumn &column, const QVariant &value, bool *ok)
{
    *ok = true;
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const ValueKind kind = packet::kindOf(column.type);
    const int type = value.typeId();
    const bool isText =
        type == QMetaType::QString || type == QMetaType::QByteArray || type == QMetaType::QChar;
    const QString text = value.toString();
    // An empty text is a null, as the suite's datasets store it.
    if (isText && text.isEmpty())
        return std::nullopt;
    const bool isInteger = type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong
                           || type == QMetaType::ULongLong || type == QMetaType::Short
                           || type == QMetaType::UShort || type == QMetaType::Long
                           || type == QMetaType::ULong;
    const bool isFloat = type == QMetaType::Double || type == QMetaType::Float;

    auto fail = [ok]() -> std::optional<QString> {
        *ok = false;
        return std::nullopt;
    };

    switch (kind) {
    case ValueKind::String:
    case ValueKind::Other:
        if (type == QMetaType::QDate)
            return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        if (isFloat)
            return packet::formatDouble(value.toDouble());
        return text;
    case ValueKind::Integer:
        // ULongLong is converted through toULongLong so that values above the qint64 range are not
        // read as signed.
        if (isInteger)
            return type == QMetaType::ULongLong ? QString::number(value.toULongLong())
                                                : QString::number(value.toLongLong());
        if (isFloat) {
            const double d = value.toDouble();
            // The bound keeps the rounded value within qint64. qRound64 turns 2.5 into 3.
            if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
                return fail();
            return QString::number(qRound64(d));
        }
        if (isText) {
            const auto d = packet::parseDecimal(text);
            if (!d || d->exponent < 0)
                return fail();
            const auto n = packet::toScaled(*d, 0);
            return n ? std::optional<QString>(QString::number(*n)) : fail();
        }
        return fail();
    case ValueKind::Float:
    case ValueKind::Fixed:
        if (isInteger)
            return type == QMetaType::ULongLong ? QString::number(value.toULongLong())
                                                : QString::number(value.toLongLong());
        if (isFloat) {
            const double d = value.toDouble();
            if (!std::isfinite(d))
                return fail();
            if (kind == ValueKind::Float)
                return packet::formatDouble(d);
            // A fixed column holds at most four decimals.
            const auto exact = packet::parseDecimal(QString::number(d, 'f', 4));
            const auto scaled = exact ? packet::toScaled(*exact, 4) : std::nullopt;
            return scaled ? std::optional<QString>(packet::formatScaled(*scaled, 4)) : fail();
        }
        if (isText) {
            if (!packet::parseDecimal(text))
                return fail();
            // Decimal text is only checked and trimmed, not reformatted, so "1.50" and "1.5" are
            // stored as different texts.
            return text.trimmed();
        }
        return fail();
    case ValueKind::Date:
        if (type == QMetaType::QDate && value.toDate().isValid())
            return packet::formatDate(value.toDate());
        if (type == QMetaType::QDateTime && value.toDateTime().isValid())
            return packet::formatDate(value.toDateTime().date());
        if (isText) {
            std::optional<QDate> d = packet::parseDate(text);
            if (!d) {
                // When parseDate fails, text in dd/MM/yyyy form is accepted as well.
                const QDate local = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
                if (local.isValid())
                    d = local;
            }
            return d ? std::optional<QString>(packet::formatDate(*d)) : fail();
        }
        return fail();
    case ValueKind::DateTime:
        if (type == QMetaType::QDate && value.toDate().isValid())
            return packet::formatDateTime(value.toDate(), QTime(0, 0));
        if (type == QMetaType::QDateTime && value.toDateTime().isValid()) {
            const QDateTime dt = value.toDateTime();
            return packet::formatDateTime(dt.date(), dt.time());
        }
        if (isText) {
            const auto dt = packet::parseDateTime(text);
            return dt ? std::optional<QString>(packet::formatDateTime(dt->date(), dt->time())) : fail();
        }
        return fail();
    case ValueKind::Time:
        if (type == QMetaType::QTime && value.toTime().isValid())
            return packet::formatTime(value.toTime());
        if (type == QMetaType::QDateTime && value.toDateTime().isValid())
            return packet::formatTime(value.toDateTime().time());
        if (isText) {
            const auto t = packet::parseTime(text);
            return t ? std::optional<QString>(packet::formatTime(*t)) : fail();
        }
        return fail();
    case ValueKind::Boolean:
        if (type == QMetaType::Bool)
            return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        // For an integer, any non-zero value is TRUE.
        if (isInteger)
            return value.toLongLong() != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        if (isText) {
            const auto b = packet::parseBoolean(text);
            return b ? std::optional<QString>(*b ? QStringLiteral("TRUE") : QStringLiteral("FALSE")) : fail();
        }
        return fail();
    }
    return fail();
}

std::optional<QString> DataPacket::canonical(int column, const QVariant &value) const
{
    bool ok = false;
    std::optional<QString> text = tryCanonical(columns_[column], value, &ok);
    // The error quotes the rejected value and the column by name.
    if (!ok)
        throw Error(QStringLiteral("Valor \"%1\" inválido para o campo \"%2\"%3.")
                        .arg(value.toString(), columns_[column].name, where()));
    return text;
}

QVariant DataPacket::typedValue(int column, const std::optional<QString> &text) const
{
    // Turns stored text back into a QVariant of the column's type; a null becomes an invalid
    // QVariant.
    if (!text)
        return QVariant();
    switch (packet::kindOf(columns_.at(column).type)) {
    case ValueKind::Integer:
        if (const auto d = packet::parseDecimal(*text); d && d->exponent >= 0)
            if (const auto n = packet::toScaled(*d, 0))
                return QVariant::fromValue<qint64>(*n);
        break;
    case ValueKind::Float:
        if (packet::parseDecimal(*text))
            return text->trimmed().toDouble();
        break;
    case ValueKind::Date:
        if (const auto d = packet::parseDate(*text))
            return *d;
        break;
    case ValueKind::DateTime:
        if (const auto dt = packet::parseDateTime(*text))
            return *dt;
        break;
    case ValueKind::Time:
        if (const auto t = packet::parseTime(*text))
            return *t;
        break;
    case ValueKind::Boolean:
        if (const auto b = packet::parseBoolean(*text))
            return *b;
        break;
    case ValueKind::Fixed:
    case ValueKind::String:
    case ValueKind::Other:
        // Fixed columns stay text, so their decimals come back exactly. Text that fails to parse
        // for its kind also comes back as a string.
        break;
    }
    return *text;
}

// --- editing ------------------------------------------------------------

void DataPacket::append()
{
    requireActive();
    browseMode();
    // Any pending edit is posted first, then a new buffer is started with every column null.
    buffer_.assign(columns_.size(), std::nullopt);
    editRow_ = -1;
    state_ = State::Insert;
}

void DataPacket::edit()
{
    // Calling this while already editing keeps the buffer as it is.
    if (state_ == State::Insert || state_ == State::Edit)
        return;
    requireCurrentRow();
    editRow_ = view_[pos_];
    buffer_ = rows_[editRow_].values;
    state_ = State::Edit;
}

void DataPacket::setText(int column, std::optional<QString> text)
{
    if (state_ != State::Insert && state_ != State::Edit)
        throw Error(QStringLiteral("A tabela%1 não está em edição nem em inclusão.").arg(where()));
    buffer_[column] = std::move(text);
}

void DataPacket::setField(const QString &name, const QVariant &value)
{
    const int c = requireColumn(name);
    setText(c, canonical(c, value));
}

void DataPacket::setCents(const QString &name, qint64 cents)
{
    // The value is a scaled integer with two decimal places, so 12345 stands for 123.45. It then
    // goes through the same checks as setField.
    setField(name, packet::formatScaled(cents, 2));
}

void DataPacket::setDecimal(const QString &name, qint64 tenThousandths)
{
    setField(name, packet::formatScaled(tenThousandths, 4));
}

void DataPacket::markChanged(Row &row)
{
    // The counter is never reset, even by mergeChangeLog, so each change order is unique for the
    // table's lifetime.
    row.changeOrder = nextChangeOrder_++;
}

void DataPacket::post()
{
    if (state_ != State::Insert && state_ != State::Edit)
        return;
    // Required columns are checked before anything changes. A failure throws and leaves the table
    // in Insert or Edit with the buffer intact.
    for (int c = 0; c < columns_.size(); ++c)
        if (columns_[c].required && !buffer_[c])
            throw Error(QStringLiteral("O campo \"%1\" deve ter um valor%2.").arg(columns_[c].name, where()));
    int keep = -1;
    if (state_ == State::Insert) {
        Row row;
        row.values = std::move(buffer_);
        row.status = RowStatus::Inserted;
        markChanged(row);
        rows_.push_back(std::move(row));
        keep = int(rows_.size()) - 1;
        if (indexColumns_.empty()) {
            // Unordered, a new row simply goes last: no rebuild, so that
            // appending a long table stays linear.
            buffer_.clear();
            state_ = State::Browse;
            // A new row that the filter hides is kept but not shown, and the position stays where
            // it was.
            if (rowVisible(rows_.back())) {
                view_.push_back(keep);
                pos_ = int(view_.size()) - 1;
                eof_ = bof_ = false;
            }
            return;
        }
    } else {
        Row &row = rows_[editRow_];
        if (row.values != buffer_) {
            // Only the first edit of an unchanged row saves original and takes a change order, so
            // original is the value before any edit. An inserted row that is edited stays
            // Inserted, and an edit that changes nothing marks nothing.
            if (row.status == RowStatus::Unchanged) {
                row.original = row.values;
                row.status = RowStatus::Modified;
                markChanged(row);
            }
            row.values = std::move(buffer_);
        }
        keep = editRow_;
    }
    buffer_.clear();
    editRow_ = -1;
    state_ = State::Browse;
    // If the edited row is now hidden or has moved, the position falls back to its old index,
    // clamped to the view.
    rebuildView(keep, pos_);
}

void DataPacket::cancel()
{
    // Drops the buffer without posting; the row in rows_ is untouched.
    if (state_ != State::Insert && state_ != State::Edit)
        return;
    buffer_.clear();
    editRow_ = -1;
    state_ = State::Browse;
}

void DataPacket::deleteRow()
{
    requireActive();
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    // A pending edit is dropped, not posted, before the row is deleted.
    cancel();
    requireCurrentRow();
    Row &row = rows_[view_[pos_]];
    switch (row.status) {
    case RowStatus::Inserted:
        // A row inserted and then deleted never reaches the change log.
        row.status = RowStatus::Discarded;
        break;
    case RowStatus::Unchanged:
        row.original = row.values;
        row.status = RowStatus::Deleted;
        markChanged(row);
        break;
    case RowStatus::Modified:
        // A modified row keeps its original from before its first edit, and its first change
        // order.
        row.status = RowStatus::Deleted;
        break;
    case RowStatus::Deleted:
    case RowStatus::Discarded:
        break;
    }
    // The position stays at the same index, which lands on the row that followed, or on the last
    // one.
    rebuildView(-1, pos_);
}

// --- change log ---------------------------------------------------------

int DataPacket::changeCount() const
{
    // Discarded rows are not counted, matching what changes() reports.
    return int(std::count_if(rows_.begin(), rows_.end(), [](const Row &r) {
        return r.status == RowStatus::Inserted || r.status == RowStatus::Modified
               || r.status == RowStatus::Deleted;
    }));
}

QList<RowChange> DataPacket::changes() const
{
    std::vector<const Row *> changed;
    for (const Row &r : rows_)
        if (r.status == RowStatus::Inserted || r.status == RowStatus::Modified
            || r.status == RowStatus::Deleted)
            changed.push_back(&r);
    // Changes come in the order each row was first changed, not in table order.
    std::sort(changed.begin(), changed.end(),
              [](const Row *a, const Row *b) { return a->changeOrder < b->changeOrder; });
    auto typed = [this](const Values &values) {
        QList<QVariant> out;
        for (int c = 0; c < int(values.size()); ++c)
            out.append(typedValue(c, values[c]));
        return out;
    };
    QList<RowChange> out;
    for (const Row *r : changed) {
        RowChange change;
        if (r->status == RowStatus::Inserted) {
            change.kind = ChangeKind::Inserted;
            change.current = typed(r->values);
        } else if (r->status == RowStatus::Modified) {
            change.kind = ChangeKind::Modified;
            change.original = typed(r->original);
            change.current = typed(r->values);
        } else {
            // A deleted row reports only its original values.
            change.kind = ChangeKind::Deleted;
            change.original = typed(r->original);
        }
        out.append(change);
    }
    return out;
}

void DataPacket::mergeChangeLog()
{
    browseMode();
    const int current = pos_ >= 0 ? view_[pos_] : -1;
    int keep = -1;
    std::vector<Row> kept;
    for (int i = 0; i < int(rows_.size()); ++i) {
        Row &r = rows_[i];
        // Deleted and discarded rows are removed from rows_ for good, so row indexes shift. The
        // current row is found again by its new index.
        if (r.status == RowStatus::Deleted || r.status == RowStatus::Discarded)
            continue;
        if (i == current)
            keep = int(kept.size());
        r.status = RowStatus::Unchanged;
        r.original.clear();
        r.changeOrder = 0;
        kept.push_back(std::move(r));
    }
    rows_ = std::move(kept);
    if (isActive())
        rebuildView(keep, 0);
}

void DataPacket::cancelUpdates()
{
    // A pending edit is dropped, not posted.
    cancel();
    std::vector<Row> kept;
    for (Row &r : rows_) {
        if (r.status == RowStatus::Inserted || r.status == RowStatus::Discarded)
            continue;
        // Modified and deleted rows get back the values from before their first change. Inserted
        // rows disappear, and the position returns to the first visible row.
        if (r.status == RowStatus::Modified || r.status == RowStatus::Deleted)
            r.values = std::move(r.original);
        r.status = RowStatus::Unchanged;
        r.original.clear();
        r.changeOrder = 0;
        kept.push_back(std::move(r));
    }
    rows_ = std::move(kept);
    if (isActive())
        rebuildView(-1, 0);
}

} // namespace tcern
