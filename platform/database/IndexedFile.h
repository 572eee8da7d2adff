#pragma once

#include "platform/database/FoldedColumn.h"
#include "platform/database/JetSnapshot.h"

#include <QCollatorSortKey>
#include <QString>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// A value as indexes compare it: Null first, numbers by value, text without
// regard to letter case in the engine's general sort order, dates by time.
struct SortKey {
    enum Kind : quint8 { Null, Number, Collated, Plain } kind = Null;
    double number = 0;
    QString plain;
    std::optional<QCollatorSortKey> collated;

    static SortKey of(const QVariant &value, int columnType);
    int compare(const SortKey &other) const;
};

// One file's snapshot with every index's order computed, plus the sort keys
// that seeks compare against. Immutable once built; shared by connections.
class IndexedFile
{
public:
    explicit IndexedFile(jet::Snapshot snapshot);

    const jet::Snapshot &snapshot() const { return m_snapshot; }
    // Where a seek for `key` in the index's first column lands: the first position of the
    // index's order whose key does not come before it, and whether that key equals it.
    struct SeekResult {
        size_t position;
        bool equal;
    };
    SeekResult seek(const jet::Table &table, const jet::Index &index, const SortKey &key) const;
    // The column's values as searches compare them; made on the first call for the column.
    const FoldedColumn &folded(const jet::Table &table, int column) const;

private:
    jet::Snapshot m_snapshot;
    // [table][column][row]; empty for columns that no index covers and for the column of
    // a one-column numeric index, which keeps its keys in index order instead.
    std::vector<std::vector<std::vector<SortKey>>> m_keys;
    struct NumberKeys {
        std::vector<quint64> keys;  // the keys that are not Null, as sortNumbers gives them
        size_t first = 0;           // the position in index order of keys[0]
    };
    std::map<const jet::Index *, NumberKeys> m_numbers;
    mutable std::mutex m_foldedMutex;
    mutable std::map<std::pair<size_t, int>, std::unique_ptr<const FoldedColumn>> m_folded;
};

// The file at `path` (an existing, readable file) as this process last read
// it; read again through the reader helper when its size or time changed.
std::shared_ptr<const IndexedFile> sharedIndexedFile(const QString &path);
