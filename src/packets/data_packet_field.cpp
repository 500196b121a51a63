/*
 * Implements the DataField readers, each of which fetches the current row's text through raw() at
 * the moment of the call and converts it according to the column's kind from packet::kindOf. The
 * numeric, boolean and date readers return their zero value for a blank text, while text and
 * asString return what is stored. When no conversion succeeds, or the column's kind cannot carry
 * the requested type, the reader ends in badValue. badValue throws an Error that carries the text,
 * the column name and the packet's where().
 */
#include "packets/data_packet.h"

#include "base/error.h"
#include "packets/data_packet_values.h"

namespace tcern {

using packet::ValueKind;

namespace {

// Maps the column's declared fieldtype to a value kind, ignoring letter case.
ValueKind kindOfColumn(const DataColumn &c)
{
    return packet::kindOf(c.type);
}

// True for a null or a whitespace-only text, which the typed readers read as zero, false or an
// invalid value instead of failing.
bool blank(const std::optional<QString> &v)
{
    return !v || v->trimmed().isEmpty();
}

} // namespace

const DataColumn &DataField::column() const
{
    return packet_->columns_.at(column_);
}

QString DataField::name() const
{
    return column().name;
}

// Calls requireActive before looking up the row, and returns a static null when currentValues
// gives no row, so a field with no current row reads like a null.
const std::optional<QString> &DataField::raw() const
{
    static const std::optional<QString> none;
    packet_->requireActive();
    const DataPacket::Values *values = packet_->currentValues();
    return values ? (*values)[column_] : none;
}

// Declared [[noreturn]], so each reader can end with it after every conversion it tried has
// failed.
void DataField::badValue(const QString &text) const
{
    throw Error(
        QStringLiteral("Valor \"%1\" inválido para o campo \"%2\"%3.").arg(text, name(), packet_->where()));
}

bool DataField::isNull() const
{
    return !raw().has_value();
}

QString DataField::text() const
{
    return raw().value_or(QString());
}

QString DataField::asString() const
{
    const std::optional<QString> &v = raw();
    if (!v)
        return {};
    // A text that does not parse for its kind comes back exactly as stored, as do numeric, string
    // and untyped columns.
    switch (kindOfColumn(column())) {
    case ValueKind::Date:
        if (const auto d = packet::parseDate(*v))
            return d->toString(QStringLiteral("dd/MM/yyyy"));
        break;
    case ValueKind::DateTime:
        if (const auto dt = packet::parseDateTime(*v)) {
            // A date-time at exactly 00:00:00 shows only its day, month and year.
            if (dt->time() == QTime(0, 0))
                return dt->date().toString(QStringLiteral("dd/MM/yyyy"));
            return dt->toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        }
        break;
    case ValueKind::Time:
        if (const auto t = packet::parseTime(*v))
            return t->toString(QStringLiteral("hh:mm:ss"));
        break;
    case ValueKind::Boolean:
        if (const auto b = packet::parseBoolean(*v))
            return *b ? QStringLiteral("True") : QStringLiteral("False");
        break;
    default:
        break;
    }
    return *v;
}

qint64 DataField::asInteger() const
{
    const std::optional<QString> &v = raw();
    if (blank(v))
        return 0;
    // Rounds through toScaled at scale 0, so "2.5" gives 3 and "-2.5" gives -3; a value beyond
    // qint64 or a date or time column ends in badValue.
    const ValueKind kind = kindOfColumn(column());
    if (kind == ValueKind::Boolean) {
        if (const auto b = packet::parseBoolean(*v))
            return *b ? 1 : 0;
    } else if (packet::isNumeric(kind) || kind == ValueKind::String || kind == ValueKind::Other) {
        if (const auto d = packet::parseDecimal(*v))
            if (const auto n = packet::toScaled(*d, 0))
                return *n;
    }
    badValue(*v);
}

double DataField::asFloat() const
{
    const std::optional<QString> &v = raw();
    if (blank(v))
        return 0;
    const ValueKind kind = kindOfColumn(column());
    if (kind == ValueKind::Boolean) {
        if (const auto b = packet::parseBoolean(*v))
            return *b ? 1 : 0;
    } else if (packet::isNumeric(kind) || kind == ValueKind::String || kind == ValueKind::Other) {
        // Validated first: QString::toDouble would take "1,5" as a failure
        // and give 0 without a word.
        if (packet::parseDecimal(*v))
            return v->trimmed().toDouble();
    }
    badValue(*v);
}

bool DataField::asBoolean() const
{
    const std::optional<QString> &v = raw();
    if (blank(v))
        return false;
    // Any column first accepts TRUE or FALSE in any letter case; numeric columns then read any
    // nonzero value as true, and "0.00" reads as false because parseDecimal leaves zero with no
    // digits.
    if (const auto b = packet::parseBoolean(*v))
        return *b;
    if (packet::isNumeric(kindOfColumn(column())))
        if (const auto d = packet::parseDecimal(*v))
            return !d->digits.isEmpty();
    badValue(*v);
}

QDate DataField::asDate() const
{
    const std::optional<QString> &v = raw();
    if (blank(v))
        return {};
    const ValueKind kind = kindOfColumn(column());
    // parseDate also takes the date part of a date-time text; dd/MM/yyyy, the form asString
    // writes, is accepted as a second form.
    if (!packet::isNumeric(kind) && kind != ValueKind::Boolean && kind != ValueKind::Time) {
        if (const auto d = packet::parseDate(*v))
            return *d;
        const QDate local = QDate::fromString(v->trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (local.isValid())
            return local;
    }
    badValue(*v);
}

QDateTime DataField::asDateTime() const
{
    const std::optional<QString> &v = raw();
    if (blank(v))
        return {};
    const ValueKind kind = kindOfColumn(column());
    // A date-only text reads as midnight.
    if (!packet::isNumeric(kind) && kind != ValueKind::Boolean && kind != ValueKind::Time)
        if (const auto dt = packet::parseDateTime(*v))
            return *dt;
    badValue(*v);
}

QTime DataField::asTime() const
{
    const std::optional<QString> &v = raw();
    if (blank(v))
        return {};
    const ValueKind kind = kindOfColumn(column());
    // A date-time text yields its time part.
    if (!packet::isNumeric(kind) && kind != ValueKind::Boolean && kind != ValueKind::Date)
        if (const auto t = packet::parseTime(*v))
            return *t;
    badValue(*v);
}

qint64 DataField::asCents() const
{
    const std::optional<QString> &v = raw();
    if (blank(v))
        return 0;
    const ValueKind kind = kindOfColumn(column());
    // Example: "12.345" gives 1235 because the dropped 5 rounds up, and "0.004" gives 0.
    if (packet::isNumeric(kind) || kind == ValueKind::String || kind == ValueKind::Other)
        if (const auto d = packet::parseDecimal(*v))
            if (const auto n = packet::toScaled(*d, 2))
                return *n;
    badValue(*v);
}

qint64 DataField::asDecimal() const
{
    const std::optional<QString> &v = raw();
    if (blank(v))
        return 0;
    const ValueKind kind = kindOfColumn(column());
    // Example: "1.23456" gives 12346.
    if (packet::isNumeric(kind) || kind == ValueKind::String || kind == ValueKind::Other)
        if (const auto d = packet::parseDecimal(*v))
            if (const auto n = packet::toScaled(*d, 4))
                return *n;
    badValue(*v);
}

QVariant DataField::value() const
{
    // A null passes to typedValue as an empty optional.
    return packet_->typedValue(column_, raw());
}

} // namespace tcern
