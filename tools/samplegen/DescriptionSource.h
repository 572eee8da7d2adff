#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Reads the rows of one table from a database description (tools/jetwriter/FORMAT.md),
// so the bibliography files are written from the same rows that the database holds.
class DescriptionSource
{
public:
    struct Table
    {
        QStringList columns;
        QList<QStringList> rows;   // one value a column; Null is read as ""
        int column(const QString &name) const { return columns.indexOf(name); }
    };

    // Throws std::runtime_error when the file cannot be read or the table is absent.
    static Table readTable(const QString &path, const QString &table);

    // Splits one row line at its unquoted '|' and undoes the quoting.
    static QStringList splitRow(const QString &line);
};
