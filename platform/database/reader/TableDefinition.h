#pragma once

#include "platform/database/JetSnapshot.h"

#include <QByteArray>
#include <QString>

#include <vector>

// Reads pages of a database file directly, for what libmdb maps wrongly.
class PageFile
{
public:
    explicit PageFile(const char *path);
    ~PageFile();
    PageFile(const PageFile &) = delete;
    PageFile &operator=(const PageFile &) = delete;

    void setPageSize(size_t size) { m_pageSize = size; }
    // Throws std::runtime_error for a page outside the file.
    QByteArray page(quint32 number) const;

private:
    int m_fd = -1;
    size_t m_pageSize = 4096;
    qint64 m_size = 0;
};

struct DefinedColumn {
    QString name;
    int number = 0;       // the number that index definitions use
    int type = 0;
    bool autoNumber = false;
};

// A table-definition page chain as the file stores it. libmdb pairs each index
// with the index data of the same position, which is wrong once indexes were
// deleted and re-created; here each index finds its data by the number it names.
struct TableDefinition {
    quint32 rowCount = 0;
    std::vector<DefinedColumn> columns;

    struct IndexData {
        std::vector<std::pair<int, bool>> columns; // column number, descending
        quint8 flags = 0;
    };
    struct LogicalIndex {
        QString name;
        int number = 0;
        int dataNumber = 0;
        int type = 0;     // 1 primary key, 2 foreign key
    };
    std::vector<IndexData> indexData;
    std::vector<LogicalIndex> indexes;

    const DefinedColumn *column(const QString &name) const;
    // The indexes with their key columns given as positions in a column list
    // whose column numbers are `numbers`. Throws std::runtime_error when an
    // index names data or a column that the table does not have.
    std::vector<jet::Index> indexesFor(const std::vector<int> &numbers) const;
};

// Throws std::runtime_error on a definition that is damaged or cut short.
TableDefinition readTableDefinition(const PageFile &pages, quint32 firstPage, bool jet3);
