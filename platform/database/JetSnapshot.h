#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>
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
using Row = std::vector<QVariant>;

struct Table {
    QString name;
    quint32 storedRowCount = 0;
    std::vector<Column> columns;
    std::vector<Index> indexes;
    std::vector<Row> rows;

    int columnIndex(const QString &name) const;     // -1 when absent; letter case ignored
    const Index *index(const QString &name) const;  // letter case ignored
};

struct Snapshot {
    int jetVersion = 0;      // 3 or 4
    std::vector<Table> tables;

    const Table *table(const QString &name) const;  // letter case ignored
};

QByteArray serialize(const Snapshot &snapshot);
// Throws std::runtime_error on a stream that is cut short or malformed.
Snapshot deserialize(const QByteArray &bytes);

} // namespace jet
