/*
 * Runs a data source's query against the database's shared snapshot and returns the result as a
 * Recordset. An unfiltered query is left to the database; a filtered one collects the positions of
 * the matching rows, with the patterns joined by OR.
 */
#include "platform/database/Query.h"

#include "platform/database/Database.h"
#include "platform/database/DatabaseErrors.h"
#include "platform/database/IndexedFile.h"
#include "platform/database/LikePattern.h"
#include "platform/database/Recordset.h"

#include <optional>

Query Query::Table(const QString &tableName)
{
    Query q;
    q.m_table = tableName;
    return q;
}

Query Query::LikeAny(const QString &tableName, const QString &field, const QStringList &patterns)
{
    Query q;
    q.m_table = tableName;
    q.m_field = field;
    q.m_patterns = patterns;
    // Set even for an empty pattern list, which then selects no rows instead of the whole table.
    q.m_filtered = true;
    return q;
}

std::unique_ptr<Recordset> Query::Run(Database &db) const
{
    if (!m_filtered)
        return db.OpenRecordset(m_table);
    const std::shared_ptr<const IndexedFile> file = db.File();
    const jet::Table *table = file->snapshot().table(m_table);
    if (!table)
        throw dberr::error(dberr::TableNotFound, m_table);
    const int column = table->columnIndex(m_field);
    if (column < 0)
        throw dberr::error(dberr::FieldNotFound, m_field);
    std::vector<LikePattern> patterns;
    // All patterns are compiled before matching starts, so a malformed one throws even if an
    // earlier one would match every row.
    for (const QString &p : m_patterns)
        patterns.emplace_back(p);

    // "*term*" is a search for the folded term through the whole column at once; any other
    // pattern goes row by row over the rows not matched yet.
    const FoldedColumn &folded = file->folded(*table, column);
    // One flag a row keeps a row that several patterns match from appearing twice, and lets the
    // last loop gather rows in table order.
    std::vector<char> matched(table->rows.size(), 0);
    for (const LikePattern &p : patterns) {
        if (const std::optional<QString> term = p.containedTerm()) {
            folded.markContaining(*term, matched);
            continue;
        }
        // The original text goes along with the folded one because sets and digits are tested on
        // it.
        for (int r = 0; r < int(table->rows.size()); ++r)
            if (!matched[size_t(r)] && !folded.isNull(r) &&
                p.matches(table->rows[size_t(r)][size_t(column)].toString(), folded.text(r)))
                matched[size_t(r)] = 1;
    }
    // Null is like no pattern.
    std::vector<int> rows;
    for (int r = 0; r < int(table->rows.size()); ++r)
        if (matched[size_t(r)] && !folded.isNull(r))
            rows.push_back(r);
    return std::make_unique<Recordset>(file, *table, std::move(rows));
}
