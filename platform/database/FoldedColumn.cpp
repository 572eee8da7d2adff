#include "platform/database/FoldedColumn.h"

#include "platform/database/JetSnapshot.h"
#include "platform/database/LikePattern.h"

#include <QStringMatcher>

#include <algorithm>

FoldedColumn::FoldedColumn(const jet::Table &table, int column)
{
    m_starts.reserve(table.rows.size() + 1);
    m_null.reserve(table.rows.size());
    for (const jet::Row &row : table.rows) {
        m_starts.push_back(m_text.size());
        const QVariant value = row[size_t(column)];
        m_null.push_back(value.isNull());
        if (value.isNull())
            continue;
        const QString text = value.toString();
        const qsizetype at = m_text.size();
        m_text.resize(at + text.size());
        LikePattern::foldCase(text, m_text.data() + at);
    }
    m_starts.push_back(m_text.size());
    m_text.squeeze();
}

QStringView FoldedColumn::text(int row) const
{
    const qsizetype start = m_starts[size_t(row)];
    return QStringView(m_text).sliced(start, m_starts[size_t(row) + 1] - start);
}

void FoldedColumn::markContaining(const QString &term, std::vector<char> &matched) const
{
    const size_t rows = m_starts.size() - 1;
    if (term.isEmpty()) {
        std::fill(matched.begin(), matched.begin() + qsizetype(rows), 1);
        return;
    }
    // One search through the whole buffer; a find that runs over the end of its row is no
    // match, and the search goes on from its next unit.
    const QStringMatcher matcher(term, Qt::CaseSensitive);
    const QStringView all(m_text);
    size_t row = 0;
    for (qsizetype at = matcher.indexIn(all, 0); at >= 0;) {
        row = size_t(std::upper_bound(m_starts.begin() + qsizetype(row), m_starts.end(), at) - m_starts.begin()) - 1;
        const qsizetype end = m_starts[row + 1];
        if (at + term.size() <= end) {
            matched[row] = 1;
            at = matcher.indexIn(all, end);
        } else {
            at = matcher.indexIn(all, at + 1);
        }
    }
}
