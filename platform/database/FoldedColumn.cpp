#include "platform/database/FoldedColumn.h"

#include "platform/database/JetSnapshot.h"
#include "platform/database/LikePattern.h"

#include <QStringMatcher>

#include <algorithm>
#include <new>

#include <sys/mman.h>

void FoldedColumn::Unmap::operator()(QChar *units) const { munmap(units, bytes); }

FoldedColumn::FoldedColumn(const jet::Table &table, int column)
{
    m_starts.reserve(table.rows.size() + 1);
    m_null.reserve(table.rows.size());
    // Room for all the text the stream holds, folded straight from where the stream holds
    // it: more than the column takes, but memory never written is never the process's.
    reserve(qsizetype(table.rows.storageSize() / 2));
    qsizetype size = 0;
    for (const jet::Row &row : table.rows) {
        m_starts.push_back(size);
        std::optional<QStringView> text = row.text(size_t(column));
        QString number;   // or any value that is not text, as its text
        if (!text) {
            const QVariant value = row[size_t(column)];
            m_null.push_back(value.isNull());
            number = value.toString();
            text = number;
            reserve(size + text->size());
        } else {
            m_null.push_back(false);
        }
        LikePattern::foldCase(*text, m_units.get() + size);
        size += text->size();
    }
    m_starts.push_back(size);
    m_text = QStringView(m_units.get(), size);
}

void FoldedColumn::reserve(qsizetype units)
{
    const size_t needed = size_t(std::max<qsizetype>(units, 1)) * sizeof(QChar);
    const size_t mapped = m_units ? m_units.get_deleter().bytes : 0;
    if (mapped >= needed)
        return;
    // Mapped memory of its own, in large pages where the system gives them: it is written
    // once, whole, as soon as it is made, and faulting it in one small page at a time cost
    // more than the folding. A mapping grows without a copy.
    const size_t bytes = std::max(needed, mapped * 2);
    void *mapping = m_units ? mremap(m_units.get(), mapped, bytes, MREMAP_MAYMOVE)
                            : mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        throw std::bad_alloc();
    m_units.release();   // moved or grown in place by mremap
    m_units = std::unique_ptr<QChar[], Unmap>(static_cast<QChar *>(mapping), Unmap{bytes});
    madvise(mapping, bytes, MADV_HUGEPAGE);
}

QStringView FoldedColumn::text(int row) const
{
    const qsizetype start = m_starts[size_t(row)];
    return m_text.sliced(start, m_starts[size_t(row) + 1] - start);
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
    const QStringView all = m_text;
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
