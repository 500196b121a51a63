#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace tcern {

// One column of a data packet, as its FIELD element describes it.
struct DataColumn {
    QString name;    // attrname: also the attribute that carries the value in a ROW
    QString type;    // fieldtype, kept as written ("string", "fixed", "r8", "date" ...)
    int width = 0;   // WIDTH; 0 when absent
    QString subtype; // SUBTYPE
    bool readOnly = false;
    bool required = false;
    bool hidden = false;
    bool linkField = false;
    // FIELD attributes this program does not interpret (DECIMALS ...), kept so
    // that a packet loaded and saved again still describes its columns fully.
    QList<std::pair<QString, QString>> otherAttributes;
};

enum class ChangeKind { Inserted, Modified, Deleted };

// One changed row of the change log, for applying it to a database table.
// Values are by column, typed as DataPacket::typedValue gives them; a null
// QVariant is a null value.
struct RowChange {
    ChangeKind kind = ChangeKind::Inserted;
    QList<QVariant> original; // as the row was read; empty for an inserted row
    QList<QVariant> current;  // as it is now; empty for a deleted row
};

class DataPacket;

// A column of the current row, read at the moment of each call. A null
// reads as an empty text, zero, false or an invalid date. A text that does
// not parse as the read type raises an Error naming the column and the file.
class DataField {
public:
    const DataColumn &column() const;
    QString name() const;
    bool isNull() const;
    // The value as the packet writes it ("" for a null).
    QString text() const;
    // Strings and numbers as written (a point as decimal separator);
    // dates as dd/mm/yyyy, date-times as dd/mm/yyyy hh:mm:ss, booleans as
    // True/False.
    QString asString() const;
    // Fractions are rounded half away from zero.
    qint64 asInteger() const;
    double asFloat() const;
    bool asBoolean() const;
    QDate asDate() const;
    // The wall-clock value as written, in Qt::UTC so no zone shifts it.
    QDateTime asDateTime() const;
    QTime asTime() const;
    // Exact, from the text, without binary floating point: the amount in
    // cents and in ten-thousandths, rounded half away from zero.
    qint64 asCents() const;
    qint64 asDecimal() const;
    // The value typed by its column (see DataPacket::typedValue).
    QVariant value() const;

private:
    friend class DataPacket;
    DataField(const DataPacket *packet, int column) : packet_(packet), column_(column) { }
    const std::optional<QString> &raw() const;
    [[noreturn]] void badValue(const QString &text) const;

    const DataPacket *packet_;
    int column_;
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false; // the column's text begins with the key
};

// An in-memory table with a current row, read from and written to the XML
// data packets that the suite's modules exchange (one table per file).
//
// Rows keep their order of reading or appending; an index (column names
// separated by ";") orders them without losing that order among equal keys,
// and a filter hides rows from navigation. Edits are kept in a change log
// (inserted, modified with the original values, deleted) until merged, so
// that they can be applied to a database table.
class DataPacket {
public:
    enum class State { Inactive, Browse, Insert, Edit };

    // --- columns -------------------------------------------------------
    void defineColumn(const QString &name, const QString &type, int width = 0, const QString &subtype = {});
    void clearColumns();
    // An empty, open table with the defined columns; drops rows and log.
    void createTable();
    const QList<DataColumn> &columns() const { return columns_; }
    // Without regard to letter case; -1 when absent.
    int columnIndex(const QString &name) const;
    bool hasColumn(const QString &name) const { return columnIndex(name) >= 0; }

    // --- files ---------------------------------------------------------
    // Replaces columns, rows and change log with the file's and opens the
    // table on its first row. A missing, unreadable or malformed file raises
    // an Error naming it (and the line, for malformed XML) and leaves the
    // table as it was. The index and filter in force apply to the new rows.
    void load(const QString &path);
    // Posts a pending edit, then writes every row (filtered or not) in index
    // order, as UTF-8, replacing the file only once it is fully written. The
    // change log stays in memory; the file holds the rows as they are now.
    void save(const QString &path);
    // The file last loaded; named in error messages.
    QString fileName() const { return fileName_; }
    QString version() const { return version_; }
    // A PARAMS attribute of the loaded packet ("" when absent).
    QString param(const QString &name) const;

    // --- state ---------------------------------------------------------
    State state() const { return state_; }
    bool isActive() const { return state_ != State::Inactive; }
    // Opening a closed table opens it empty, with its columns.
    void open();
    // Drops the rows and the change log and forgets the index field names,
    // so that the next load starts unordered. A filter stays until cleared.
    void close();

    // --- order and filter ------------------------------------------------
    // Ascending by the named columns ("A;B"); an empty text restores the
    // order of reading. A name the table lacks raises an Error.
    void setIndexFieldNames(const QString &names);
    QString indexFieldNames() const { return indexNames_.join(u';'); }
    // Only rows whose column equals the value (compared by column type).
    void setFilter(const QString &column, const QVariant &value);
    // Only rows whose column's text begins with the prefix.
    void setPrefixFilter(const QString &column, const QString &prefix,
                         Qt::CaseSensitivity cs = Qt::CaseSensitive);
    void clearFilter();
    bool isFiltered() const { return filter_.has_value(); }

    // --- navigation ------------------------------------------------------
    // Moving posts a pending edit first.
    void first();
    void last();
    void next();
    void prior();
    // True on an empty table and after moving past the last row (the last
    // row stays current); last() sets it too.
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    // Rows that navigation sees (the filter applies).
    int recordCount() const { return int(view_.size()); }
    bool isEmpty() const { return view_.empty(); }
    // Zero-based position of the current row among those seen; -1 if none.
    int recNo() const { return pos_; }
    // Moves to the first row, in the current order and filter, whose column
    // equals the key; false and no move when none does.
    bool locate(const QString &column, const QVariant &key, LocateOptions options = {});

    // --- fields ----------------------------------------------------------
    // Without regard to letter case. A missing column raises an Error that
    // names the column and the file.
    DataField field(const QString &name) const;
    DataField field(int index) const;

    // --- editing ---------------------------------------------------------
    void append();
    void edit();
    void post();
    void cancel();
    void deleteRow();
    // Converts the value to the column's text form: dates, numbers, booleans
    // and texts are accepted where they fit; a null QVariant sets a null.
    void setField(const QString &name, const QVariant &value);
    void setCents(const QString &name, qint64 cents);
    void setDecimal(const QString &name, qint64 tenThousandths);
    void setNull(const QString &name) { setField(name, QVariant()); }

    // --- change log --------------------------------------------------------
    // Rows inserted, modified or deleted since the last merge (a row inserted
    // and then edited counts once; one inserted and then deleted not at all).
    int changeCount() const;
    // In the order the rows were first changed.
    QList<RowChange> changes() const;
    // Accepts every change: the log is emptied and deleted rows go.
    void mergeChangeLog();
    // Undoes every change since the last merge.
    void cancelUpdates();

    // A packet text as a typed value: qint64 for integer columns, double for
    // floating ones, the exact decimal text (QString) for "fixed", QDate,
    // QDateTime (Qt::UTC wall clock), QTime, bool, and QString for the rest.
    // A text that does not parse stays a QString.
    QVariant typedValue(int column, const std::optional<QString> &text) const;

private:
    friend class DataField;
    using Values = std::vector<std::optional<QString>>;
    enum class RowStatus { Unchanged, Inserted, Modified, Deleted, Discarded };
    struct Row {
        Values values;
        RowStatus status = RowStatus::Unchanged;
        Values original; // Modified and Deleted rows
        quint64 changeOrder = 0;
    };
    struct Filter {
        QString columnName;
        int column = -1;
        bool prefix = false;
        QVariant value; // as given
        QString key;    // its text form in the column (equality) or the prefix
        bool keyIsNull = false;
        Qt::CaseSensitivity cs = Qt::CaseSensitive;
    };

    // data_packet_xml.cpp
    struct Parsed;
    static Parsed parseFile(const QString &path);

    QString where() const;
    [[noreturn]] void missingColumn(const QString &name) const;
    int requireColumn(const QString &name) const;
    void requireActive() const;
    void requireCurrentRow() const;
    const Values *currentValues() const;
    std::optional<QString> canonical(int column, const QVariant &value) const;
    static std::optional<QString> tryCanonical(const DataColumn &column, const QVariant &value, bool *ok);
    static void keyOfFilter(const DataColumn &column, Filter *filter);
    void installFilter(Filter filter);
    void setText(int column, std::optional<QString> text);
    bool rowVisible(const Row &row) const;
    bool lessInIndex(int a, int b) const;
    // Shows keepRow when visible, else the row at fallbackPos.
    void rebuildView(int keepRow, int fallbackPos);
    void resolveOrderAndFilter(const QList<DataColumn> &columns, std::vector<int> *index,
                               std::optional<Filter> *filter) const;
    void markChanged(Row &row);
    void browseMode();

    QList<DataColumn> columns_;
    std::vector<Row> rows_; // reading and appending order
    std::vector<int> view_; // rows_ indexes seen by navigation, in index order
    int pos_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    State state_ = State::Inactive;
    Values buffer_; // the row being appended or edited
    int editRow_ = -1;
    QString fileName_;
    QString version_;
    QList<std::pair<QString, QString>> params_;
    QStringList indexNames_;
    std::vector<int> indexColumns_;
    std::optional<Filter> filter_;
    quint64 nextChangeOrder_ = 1;
};

} // namespace tcern
