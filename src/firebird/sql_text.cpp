/*
 * Binds SqlText's collected values to statement parameters by position, picking each setter from
 * the QVariant's type, and also offers a single prepare, bind and open step.
 */
#include "firebird/sql_text.h"

#include "firebird/firebird.h"

#include <QDate>

namespace tcern {

void SqlText::bindValue(fb::Statement &statement, int index, const QVariant &value)
{
    // Null is tested first, so a null date or integer binds null. Types other than date and int or
    // long long, such as double or bool, bind as their toString() text.
    if (value.isNull())
        statement.setNull(index);
    else if (value.typeId() == QMetaType::QDate)
        statement.setDate(index, value.toDate());
    else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        statement.setInt64(index, value.toLongLong());
    else
        statement.setText(index, value.toString());
}

void SqlText::bindTo(fb::Statement &statement, int first) const
{
    // Parameters are numbered consecutively from first, in the order the values were appended.
    int index = first;
    for (const QVariant &value : values_)
        bindValue(statement, index++, value);
}

fb::Cursor SqlText::open(fb::Database &db) const
{
    fb::Statement statement = db.prepare(text_);
    bindTo(statement);
    return statement.openCursor();
}

} // namespace tcern
