#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

// The whole content of one database file as the reader process delivers it:
// every user table with its columns, index definitions and rows. Built once,
// then shared read-only by every connection to the file.
namespace jet {

// Column types under the numbers the file stores.
enum ColumnType : int {
    Boolean = 0x01, Byte = 0x02, Int = 0x03, Long = 0x04, Money = 0x05, Float = 0x06,
    Double = 0x07, DateTime = 0x08, Binary = 0x09, Text = 0x0a, Ole = 0x0b, Memo = 0x0c,
    Guid = 0x0f, Numeric = 0x10, Complex = 0x12
};

struct Column {
    QString name;
    int type = Text;
    int length = 0;          // bytes, as stored
    bool autoNumber = false;
};

struct IndexColumn {
    int column = 0;          // position in Table::columns
    bool descending = false;
};

struct Index {
    QString name;
    bool primary = false;
    bool foreign = false;
    bool unique = false;
    bool ignoreNulls = false;
    bool required = false;
    int indexNumber = 0;
    int indexDataNumber = 0;
    std::vector<IndexColumn> columns;
    std::vector<int> order;  // row positions in index order; filled by the engine
};

// A value is a QVariant: null for Null; int, double, bool, QString or
// QByteArray (binary and OLE) otherwise. Dates, money, decimals and GUIDs come as text.
// The text of a value read from the reader helper is not copied: it points into the
// snapshot's storage, so a value kept beyond the snapshot must be copied (ownedValue).

// The value with text of its own, safe to keep after its snapshot is gone.
QVariant ownedValue(const QVariant &value);

// Goes through a row's values or a table's rows by position, each made by operator[].
template <typename Container> class PositionIterator
{
public:
    PositionIterator(const Container *container, size_t at) : m_container(container), m_at(at) {}
    auto operator*() const { return (*m_container)[m_at]; }
    PositionIterator &operator++() { ++m_at; return *this; }
    bool operator!=(const PositionIterator &o) const { return m_at != o.m_at; }

private:
    const Container *m_container;
    size_t m_at;
};

// One row of a table: its values where the snapshot stream holds them, decoded when read.
// A view: it reads its table's rows, so it lives no longer than the table.
class Row
{
public:
    using iterator = PositionIterator<Row>;

    size_t size() const { return m_columns; }
    QVariant operator[](size_t column) const;
    // A text value where the stream holds it, without making a QVariant of it; nothing for a
    // value of any other kind.
    std::optional<QStringView> text(size_t column) const;
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, m_columns}; }

private:
    friend class Rows;
    Row(const QByteArray &storage, qsizetype at, size_t columns) : m_storage(&storage), m_at(at), m_columns(columns) {}
    const QByteArray *m_storage;
    qsizetype m_at;
    size_t m_columns;
};

struct Snapshot;

// A table's rows as the stream holds them: one offset a row into the storage, which the
// snapshot shares, so that a table takes little more memory than its stream.
class Rows
{
public:
    using iterator = PositionIterator<Rows>;

    size_t size() const { return m_starts.size(); }
    bool empty() const { return m_starts.empty(); }
    // The size of the whole stream that holds the rows: every text in them takes two of its
    // bytes a unit.
    qsizetype storageSize() const { return m_storage.size(); }
    Row operator[](size_t row) const { return Row(m_storage, m_starts[row], m_columns); }
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, size()}; }

private:
    friend Snapshot deserialize(QByteArray bytes);
    QByteArray m_storage;
    std::vector<qsizetype> m_starts;
    size_t m_columns = 0;
};

struct Table {
    QString name;
    quint32 storedRowCount = 0;
    std::vector<Column> columns;
    std::vector<Index> indexes;
    Rows rows;

    int columnIndex(const QString &name) const;     // -1 when absent; letter case ignored
    const Index *index(const QString &name) const;  // letter case ignored
};

struct Snapshot {
    int jetVersion = 0;      // 3 or 4
    std::vector<Table> tables;
    QByteArray storage;      // the stream that rows' text points into; never changed

    const Table *table(const QString &name) const;  // letter case ignored
};

// Writes the snapshot stream while the file is being read: the head, then each table's
// definition and its rows value by value, sent to `fd` whenever the buffer fills, so that
// no table is built in memory first. The row count given with a table is a promise: the
// reader of the stream takes exactly that many rows.
class SnapshotWriter
{
public:
    explicit SnapshotWriter(int fd);
    SnapshotWriter(const SnapshotWriter &) = delete;
    SnapshotWriter &operator=(const SnapshotWriter &) = delete;

    void begin(int jetVersion, quint32 tableCount);
    // The table's name, stored row count, columns and indexes; its rows are not written.
    void beginTable(const Table &definition, quint32 rowCount);
    void null() { put(quint8(NullValue)); }
    void integer(qint32 v) { put(quint8(IntValue)); put(v); }
    void number(double v) { put(quint8(DoubleValue)); put(v); }
    void boolean(bool v) { put(quint8(v ? TrueValue : FalseValue)); }
    void text(const char16_t *units, size_t count);
    void bytes(const char *data, size_t size);
    void value(const QVariant &v);
    // The end mark, and everything still buffered. Throws std::runtime_error when the
    // stream cannot be written.
    void end();

    enum Tag : quint8 { NullValue, IntValue, DoubleValue, FalseValue, TrueValue, TextValue, BytesValue };

private:
    template <typename T> void put(T v)
    {
        if (m_buffer.size() - m_used >= sizeof v) {
            std::memcpy(m_buffer.data() + m_used, &v, sizeof v);
            m_used += sizeof v;
        } else {
            append(&v, sizeof v);
        }
    }
    void put(const QString &v);
    void putText(const char16_t *units, size_t count);  // the count, then the units at an even offset
    void append(const void *data, size_t size);
    void flush();

    int m_fd;
    std::vector<char> m_buffer;
    size_t m_used = 0;
    quint64 m_flushed = 0;   // bytes already sent, for the text alignment
};

// Takes the stream as storage of the snapshot (see Row). Throws std::runtime_error on a
// stream that is cut short or malformed.
Snapshot deserialize(QByteArray bytes);

} // namespace jet
