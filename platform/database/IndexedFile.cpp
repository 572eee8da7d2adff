#include "platform/database/IndexedFile.h"

#include "platform/database/DatabaseErrors.h"
#include "platform/database/ReaderProcess.h"

#include <QCollator>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <mutex>

namespace {

const QCollator &generalSortOrder()
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::English, QLocale::UnitedStates));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

bool allNull(const jet::Row &row, const jet::Index &idx)
{
    return std::all_of(idx.columns.begin(), idx.columns.end(),
                       [&](const jet::IndexColumn &c) { return row[size_t(c.column)].isNull(); });
}

// The index's rows in key order; equal keys keep the table's order. Tables are most often
// stored in key order already, and a one-column numeric key sorts on a contiguous copy: the
// general comparison reaches two scattered keys per step.
void sortStably(jet::Index &idx, const std::vector<std::vector<SortKey>> &keys)
{
    const auto before = [&](int a, int b) {
        for (const jet::IndexColumn &ic : idx.columns) {
            const auto &column = keys[size_t(ic.column)];
            const int c = column[size_t(a)].compare(column[size_t(b)]);
            if (c != 0)
                return ic.descending ? c > 0 : c < 0;
        }
        return false;
    };
    if (std::is_sorted(idx.order.begin(), idx.order.end(), before))
        return;
    const auto &first = keys[size_t(idx.columns[0].column)];
    const bool numeric = idx.columns.size() == 1 && std::all_of(idx.order.begin(), idx.order.end(), [&](int r) {
        return first[size_t(r)].kind == SortKey::Null || first[size_t(r)].kind == SortKey::Number;
    });
    if (!numeric) {
        std::stable_sort(idx.order.begin(), idx.order.end(), before);
        return;
    }
    struct Entry {
        bool notNull;
        double number;
        int row;
    };
    std::vector<Entry> entries;
    entries.reserve(idx.order.size());
    for (int r : idx.order)
        entries.push_back({first[size_t(r)].kind != SortKey::Null, first[size_t(r)].number, r});
    const bool descending = idx.columns[0].descending;
    std::stable_sort(entries.begin(), entries.end(), [descending](const Entry &a, const Entry &b) {
        const bool less = a.notNull != b.notNull ? b.notNull : a.number < b.number;
        const bool greater = a.notNull != b.notNull ? a.notNull : a.number > b.number;
        return descending ? greater : less;
    });
    for (size_t i = 0; i < entries.size(); ++i)
        idx.order[i] = entries[i].row;
}

struct Stamp {
    qint64 size = -1;
    QDateTime modified;
    std::shared_ptr<const IndexedFile> file;
};

} // namespace

SortKey SortKey::of(const QVariant &value, int columnType)
{
    SortKey k;
    if (value.isNull())
        return k;
    switch (columnType) {
    case jet::Text:
    case jet::Memo:
        k.kind = Collated;
        k.collated = generalSortOrder().sortKey(value.toString());
        break;
    case jet::DateTime:
    case jet::Guid:
    case jet::Binary:
    case jet::Ole:
        k.kind = Plain;
        k.plain = value.toString();
        break;
    case jet::Boolean:
        // Stored as -1 for true, which orders it before false.
        k.kind = Number;
        k.number = value.toBool() ? -1 : 0;
        break;
    default:
        k.kind = Number;
        k.number = value.toDouble();
        break;
    }
    return k;
}

int SortKey::compare(const SortKey &o) const
{
    if (kind != o.kind)
        return kind < o.kind ? -1 : 1;
    switch (kind) {
    case Null: return 0;
    case Number: return number < o.number ? -1 : (number > o.number ? 1 : 0);
    case Collated: return collated->compare(*o.collated);
    case Plain: return plain.compare(o.plain);
    }
    return 0;
}

IndexedFile::IndexedFile(jet::Snapshot snapshot) : m_snapshot(std::move(snapshot))
{
    m_keys.resize(m_snapshot.tables.size());
    for (size_t t = 0; t < m_snapshot.tables.size(); ++t) {
        jet::Table &table = m_snapshot.tables[t];
        auto &keys = m_keys[t];
        keys.resize(table.columns.size());
        for (jet::Index &idx : table.indexes) {
            for (const jet::IndexColumn &ic : idx.columns) {
                auto &column = keys[size_t(ic.column)];
                if (!column.empty() || table.rows.empty())
                    continue;
                column.reserve(table.rows.size());
                for (const jet::Row &row : table.rows)
                    column.push_back(SortKey::of(row[size_t(ic.column)], table.columns[size_t(ic.column)].type));
            }
            idx.order.clear();
            for (int r = 0; r < int(table.rows.size()); ++r)
                if (!idx.ignoreNulls || !allNull(table.rows[size_t(r)], idx))
                    idx.order.push_back(r);
            sortStably(idx, keys);
        }
    }
}

const SortKey &IndexedFile::key(const jet::Table &table, int column, int row) const
{
    const size_t t = size_t(&table - m_snapshot.tables.data());
    return m_keys[t][size_t(column)][size_t(row)];
}

std::shared_ptr<const IndexedFile> sharedIndexedFile(const QString &path)
{
    static std::mutex mutex;
    static QHash<QString, Stamp> files;

    const QFileInfo info(path);
    const QString key = info.canonicalFilePath();
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    {
        std::lock_guard lock(mutex);
        const auto it = files.constFind(key);
        if (it != files.constEnd() && it->size == size && it->modified == modified)
            return it->file;
    }
    auto file = std::make_shared<const IndexedFile>(ReaderProcess::read(key, size));
    std::lock_guard lock(mutex);
    files.insert(key, Stamp{size, modified, file});
    return file;
}
