#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class Database;
class Recordset;

// What a data source runs: a whole table, or the rows of a table whose field
// is LIKE at least one of a list of patterns. The patterns are values, never
// query text, so no character of them can change what the query does.
class Query
{
public:
    static Query Table(const QString &tableName);
    static Query LikeAny(const QString &tableName, const QString &field, const QStringList &patterns);

    const QString &TableName() const { return m_table; }
    bool Filtered() const { return m_filtered; }

    // The result in table order. Errors: 3078 unknown table, 3265 unknown
    // field, 3075 malformed pattern (before any row is read).
    std::unique_ptr<Recordset> Run(Database &db) const;

private:
    QString m_table;
    QString m_field;
    QStringList m_patterns;
    bool m_filtered = false;
};
