#include "platform/database/IndexedFile.h"

#include "platform/database/DatabaseErrors.h"
#include "platform/database/ReaderProcess.h"

#include <QCollator>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>

namespace {

// One collator a thread: a collator opens its ICU collator lazily on first use, which two
// threads sharing one would race for (files may be indexed on several threads at once).
const QCollator &generalSortOrder()
{
    static thread_local const QCollator collator = [] {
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

// A double's bits as an unsigned number in the double's order: -0 and +0 are one key, and
// every NaN one key after infinity, so that any stored bits give a total order.
quint64 orderedBits(double d)
{
    if (d == 0)
        d = 0;
    if (std::isnan(d))
        d = std::numeric_limits<double>::quiet_NaN();
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    return (bits >> 63) ? ~bits : bits | quint64(1) << 63;
}

// Text, dates and bytes compare through sort keys; every other type is a number.
bool numericType(int columnType)
{
    switch (columnType) {
    case jet::Text:
    case jet::Memo:
    case jet::DateTime:
    case jet::Guid:
    case jet::Binary:
    case jet::Ole: return false;
    default: return true;
    }
}

bool numericKey(const jet::Table &table, const jet::Index &idx)
{
    return idx.columns.size() == 1 && numericType(table.columns[size_t(idx.columns[0].column)].type);
}

// Rows of a one-column numeric key in key order, Null first (last when descending), equal
// keys in table order: a byte-wise radix sort, which is stable and skips the bytes that all
// keys share (the high bytes of most integer keys). The keys are read from the rows in one
// pass; keys and rows go in arrays of their own, which take less memory than pairs. Returns
// the keys of the rows that are not Null, in index order.
std::vector<quint64> sortNumbers(std::vector<int> &order, const jet::Table &table, int column, bool descending)
{
    const int type = table.columns[size_t(column)].type;
    std::vector<int> nulls, rows, spareRows;
    std::vector<quint64> keys, spareKeys;
    rows.reserve(order.size());
    keys.reserve(order.size());
    for (int r : order) {
        const SortKey k = SortKey::of(table.rows[size_t(r)][size_t(column)], type);
        if (k.kind == SortKey::Null) {
            nulls.push_back(r);
            continue;
        }
        const quint64 bits = orderedBits(k.number);
        keys.push_back(descending ? ~bits : bits);
        rows.push_back(r);
    }
    spareKeys.resize(keys.size());
    spareRows.resize(rows.size());
    for (int shift = 0; shift < 64; shift += 8) {
        size_t counts[257] = {};
        for (quint64 key : keys)
            ++counts[((key >> shift) & 0xff) + 1];
        if (std::find(counts + 1, counts + 257, keys.size()) != counts + 257)
            continue;
        for (int i = 1; i < 257; ++i)
            counts[i] += counts[i - 1];
        for (size_t i = 0; i < keys.size(); ++i) {
            const size_t to = counts[(keys[i] >> shift) & 0xff]++;
            spareKeys[to] = keys[i];
            spareRows[to] = rows[i];
        }
        keys.swap(spareKeys);
        rows.swap(spareRows);
    }
    auto to = order.begin();
    if (!descending)
        to = std::copy(nulls.begin(), nulls.end(), to);
    to = std::copy(rows.begin(), rows.end(), to);
    if (descending)
        std::copy(nulls.begin(), nulls.end(), to);
    return keys;
}

// The number whose key orderedBits gave.
double numberOf(quint64 key)
{
    const quint64 bits = (key >> 63) ? key & ~(quint64(1) << 63) : ~key;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// The index's rows in key order; equal keys keep the table's order. Tables are most often
// stored in key order already.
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
    if (!std::is_sorted(idx.order.begin(), idx.order.end(), before))
        std::stable_sort(idx.order.begin(), idx.order.end(), before);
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
        // The snapshot's numbers are int or double; the general conversion costs more than
        // the rest of an index's building.
        if (value.typeId() == QMetaType::Int)
            k.number = *static_cast<const int *>(value.constData());
        else if (value.typeId() == QMetaType::Double)
            k.number = *static_cast<const double *>(value.constData());
        else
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
            idx.order.clear();
            for (int r = 0; r < int(table.rows.size()); ++r)
                if (!idx.ignoreNulls || !allNull(table.rows[size_t(r)], idx))
                    idx.order.push_back(r);
            // A one-column numeric key sorts on the numbers themselves, which stay in index
            // order for seeks: a sort key a row would take more memory than the row.
            if (numericKey(table, idx)) {
                const bool descending = idx.columns[0].descending;
                NumberKeys &numbers = m_numbers[&idx];
                numbers.keys = sortNumbers(idx.order, table, idx.columns[0].column, descending);
                numbers.first = descending ? 0 : idx.order.size() - numbers.keys.size();
                continue;
            }
            for (const jet::IndexColumn &ic : idx.columns) {
                auto &column = keys[size_t(ic.column)];
                if (!column.empty() || table.rows.empty())
                    continue;
                column.reserve(table.rows.size());
                for (const jet::Row &row : table.rows)
                    column.push_back(SortKey::of(row[size_t(ic.column)], table.columns[size_t(ic.column)].type));
            }
            sortStably(idx, keys);
        }
    }
}

IndexedFile::SeekResult IndexedFile::seek(const jet::Table &table, const jet::Index &idx, const SortKey &key) const
{
    const int column = idx.columns.front().column;
    const bool descending = idx.columns.front().descending;
    const auto numbers = m_numbers.find(&idx);
    const auto &stored = m_keys[size_t(&table - m_snapshot.tables.data())][size_t(column)];
    // How the key at a position of the index's order compares with the key sought.
    const auto compareAt = [&](size_t position) {
        if (numbers == m_numbers.end())
            return stored[size_t(idx.order[position])].compare(key);
        const NumberKeys &n = numbers->second;
        SortKey k;
        if (position >= n.first && position - n.first < n.keys.size()) {
            const quint64 bits = n.keys[position - n.first];
            k.kind = SortKey::Number;
            k.number = numberOf(descending ? ~bits : bits);
        }
        return k.compare(key);
    };
    // Index order puts a descending column's larger keys first.
    size_t low = 0, high = idx.order.size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        const int c = compareAt(middle);
        if ((descending ? -c : c) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return {low, low < idx.order.size() && compareAt(low) == 0};
}

const FoldedColumn &IndexedFile::folded(const jet::Table &table, int column) const
{
    const size_t t = size_t(&table - m_snapshot.tables.data());
    std::lock_guard lock(m_foldedMutex);
    auto &entry = m_folded[{t, column}];
    if (!entry)
        entry = std::make_unique<const FoldedColumn>(table, column);
    return *entry;
}

std::shared_ptr<const IndexedFile> sharedIndexedFile(const QString &path)
{
    static std::mutex mutex;
    // Never destroyed: freeing every file's rows as the program ends only delays its end.
    static QHash<QString, Stamp> &files = *new QHash<QString, Stamp>;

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
