// mirva-jetread FILE: reads one database file with libmdb and writes its
// snapshot (see JetSnapshot.h) to standard output. It runs as a child of the
// engine so that a file that makes libmdb crash or loop costs only this
// process. Exit status 0: snapshot written; 3: not a database file; 4: the
// file contradicts itself (damaged or cut short).

#include "platform/database/JetSnapshot.h"
#include "platform/database/reader/TableDefinition.h"
#include "platform/database/reader/ValueDecoding.h"

#include <mdbtools.h>

#include <QtEndian>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <unistd.h>

extern "C" {
// Exported by libmdb 1.0 but missing from its header.
int mdb_find_row(MdbHandle *mdb, int row, int *start, size_t *len);
int mdb_is_system_table(MdbCatalogEntry *entry);
}

#if defined(__SANITIZE_ADDRESS__)
#define MIRVA_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MIRVA_ADDRESS_SANITIZER
#endif
#endif

namespace {

constexpr int kExitNotDatabase = 3;
constexpr int kExitDamaged = 4;
constexpr unsigned long kCatalogPage = 2;  // the system table of objects
constexpr size_t kBindSize = 1 << 20;      // raised so that no value is cut short
constexpr size_t kChunkSize = 1 << 17;     // above any page's part of a long value

constexpr int kOffsetMask = 0x1fff;
constexpr unsigned kMaxColumns = 256;

struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// libmdb's handles, closed also when a damaged file ends the reading half-way.
struct CloseDatabase {
    void operator()(MdbHandle *mdb) const { mdb_close(mdb); }
};
struct FreeTable {
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};
using DatabaseHandle = std::unique_ptr<MdbHandle, CloseDatabase>;
using TableHandle = std::unique_ptr<MdbTableDef, FreeTable>;

// A memo or OLE value in full. libmdb's long-value reader takes the value's 12-byte head from
// the bound buffer and copies each page's part through it.
QByteArray readLongValue(MdbHandle *mdb, MdbColumn *col, const MdbField &f)
{
    const quint32 stored = f.siz >= 4 ? (mdb_get_int32(mdb->pg_buf, f.start) & 0x3fffffff) : 0;
    static char chunk[kChunkSize];
    col->cur_value_start = f.start;
    col->cur_value_len = f.siz;
    size_t length = 0;
    void *data = nullptr;
    if (f.siz >= MDB_MEMO_OVERHEAD) {
        std::memcpy(chunk, f.value, MDB_MEMO_OVERHEAD);
        col->bind_ptr = chunk;
        data = mdb_ole_read_full(mdb, col, &length);
        col->bind_ptr = nullptr;
    }
    const QByteArray value = data ? QByteArray(static_cast<const char *>(data), qsizetype(length)) : QByteArray();
    g_free(data);
    if (quint32(value.size()) != stored)
        throw Damaged("long value cut short");
    return value;
}

// The column facts that every row needs, gathered once per table.
struct ColumnReading {
    MdbColumn *column;
    int type;
    int scale;
};

// Writes the row that mdb_fetch_row accepted, still in the page buffer, value by value.
void writeRow(MdbHandle *mdb, MdbTableDef *table, const std::vector<ColumnReading> &columns,
              const jet::ValueDecoder &decoder, jet::SnapshotWriter &out)
{
    if (table->cur_row == 0)
        throw Damaged("no row fetched");
    int start = 0;
    size_t size = 0;
    if (mdb_find_row(mdb, int(table->cur_row) - 1, &start, &size) != 0)
        throw Damaged("row not found on its page");
    start &= kOffsetMask;
    const size_t pageSize = size_t(mdb->fmt->pg_size);
    if (size > pageSize || start + size > pageSize)
        throw Damaged("row outside its page");
    // Only the table's columns are cleared: the whole array, on every row, costs more than
    // the rest of the row's reading.
    MdbField fields[kMaxColumns];
    std::memset(fields, 0, sizeof(MdbField) * columns.size());
    // A row written before columns were added holds fewer; the rest are Null.
    const int stored = mdb_crack_row(table, start, size, fields);
    if (stored <= 0)
        throw Damaged("row unreadable");
    for (size_t i = size_t(stored); i < columns.size(); ++i)
        fields[i].is_null = 1;

    static std::u16string units;
    for (size_t i = 0; i < columns.size(); ++i) {
        const ColumnReading &col = columns[i];
        const MdbField &f = fields[i];
        if (col.type == MDB_BOOL) {
            out.boolean(!f.is_null);
            continue;
        }
        if (f.is_null) {
            out.null();
            continue;
        }
        if (f.start < 0 || f.siz < 0 || size_t(f.start) + size_t(f.siz) > pageSize)
            throw Damaged("value outside its page");
        const auto *bytes = static_cast<const char *>(f.value);
        const size_t length = size_t(f.siz);
        switch (col.type) {
        case MDB_BYTE: out.integer(length >= 1 ? quint8(bytes[0]) : 0); continue;
        case MDB_INT: out.integer(length >= 2 ? qFromLittleEndian<qint16>(bytes) : 0); continue;
        case MDB_LONGINT: out.integer(length >= 4 ? qFromLittleEndian<qint32>(bytes) : 0); continue;
        case MDB_TEXT:
            decoder.text(bytes, length, units);
            out.text(units.data(), units.size());
            continue;
        case MDB_MEMO:
        case MDB_OLE: {
            const QByteArray value = readLongValue(mdb, col.column, f);
            if (col.type == MDB_OLE) {
                out.bytes(value.constData(), size_t(value.size()));
            } else {
                decoder.text(value.constData(), size_t(value.size()), units);
                out.text(units.data(), units.size());
            }
            continue;
        }
        default:
            out.value(decoder.value(col.type, QByteArray::fromRawData(bytes, f.siz), col.scale));
        }
    }
}

// The definition of one table, checked against our own reading of its definition page.
jet::Table readDefinition(MdbHandle *mdb, MdbTableDef *table, MdbCatalogEntry *entry, const PageFile &pages)
{
    jet::Table result;
    result.name = QString::fromUtf8(entry->object_name);
    const TableDefinition def = readTableDefinition(pages, entry->table_pg, mdb->f->jet_version == MDB_VER_JET3);
    result.storedRowCount = def.rowCount;
    if (def.columns.size() != table->num_cols)
        throw Damaged("column count differs from the table definition");
    if (table->num_cols > kMaxColumns)
        throw Damaged("too many columns");

    // libmdb keeps the columns in column-number order; our own reading of
    // the definition page gives flags and the numbers that indexes use.
    std::vector<int> byNumber;
    for (unsigned i = 0; i < table->num_cols; ++i) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        const DefinedColumn *defined = def.column(QString::fromUtf8(col->name));
        if (!defined)
            throw Damaged("column missing from the table definition");
        jet::Column c;
        c.name = defined->name;
        c.type = col->col_type;
        c.length = col->col_type == MDB_BOOL ? 1 : col->col_size; // stored in the null mask
        c.autoNumber = defined->autoNumber;
        result.columns.push_back(c);
        byNumber.push_back(defined->number);
    }
    result.indexes = def.indexesFor(byNumber);
    return result;
}

void writeTable(MdbHandle *mdb, MdbCatalogEntry *entry, const PageFile &pages, const jet::ValueDecoder &decoder,
                jet::SnapshotWriter &out)
{
    const TableHandle handle(mdb_read_table(entry));
    MdbTableDef *table = handle.get();
    if (!table)
        throw Damaged("table definition unreadable");
    mdb_read_columns(table);
    const jet::Table definition = readDefinition(mdb, table, entry, pages);
    out.beginTable(definition, definition.storedRowCount);

    std::vector<ColumnReading> columns;
    for (unsigned i = 0; i < table->num_cols; ++i) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        columns.push_back({col, col->col_type, col->col_prec}); // libmdb 1.0 swaps scale and precision
    }
    // Exactly the stored count of rows follows the definition, or the file is damaged.
    quint32 rows = 0;
    mdb_rewind_table(table);
    while (mdb_fetch_row(table)) {
        if (rows >= definition.storedRowCount)
            throw Damaged("more rows than the table holds");
        writeRow(mdb, table, columns, decoder, out);
        ++rows;
    }
    if (rows != definition.storedRowCount)
        throw Damaged("fewer rows than the table holds");
}

void writeFile(const char *path, jet::SnapshotWriter &out)
{
    PageFile pages(path);
    const DatabaseHandle handle(mdb_open(path, MDB_NOFLAGS));
    MdbHandle *mdb = handle.get();
    if (!mdb)
        throw std::invalid_argument("not a database file");
    pages.setPageSize(mdb->fmt->pg_size);
    mdb_set_bind_size(mdb, kBindSize);

    const bool jet3 = mdb->f->jet_version == MDB_VER_JET3;
    const jet::ValueDecoder decoder(jet3);

    GPtrArray *catalog = mdb_read_catalog(mdb, MDB_ANY);
    if (!catalog)
        throw Damaged("catalog unreadable");
    // A catalog read short hides tables: it must hold every object row.
    if (catalog->len != readTableDefinition(pages, kCatalogPage, jet3).rowCount)
        throw Damaged("catalog shorter than its table");
    std::vector<MdbCatalogEntry *> tables;
    for (guint i = 0; i < catalog->len; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(catalog, i));
        if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
            tables.push_back(entry);
    }
    out.begin(jet3 ? 3 : 4, quint32(tables.size()));
    for (MdbCatalogEntry *entry : tables)
        writeTable(mdb, entry, pages, decoder, out);
    out.end();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: mirva-jetread FILE\n", stderr);
        return 2;
    }
    // A damaged length must fail an allocation, not exhaust the machine. AddressSanitizer
    // reserves terabytes of address space for its shadow memory, so its builds go without.
#ifndef MIRVA_ADDRESS_SANITIZER
    const rlimit memory{rlim_t(4) << 30, rlim_t(4) << 30};
    setrlimit(RLIMIT_AS, &memory);
#endif
    try {
        // The stream goes out while the file is read; a damaged file found later still ends
        // with the exit status that makes the engine discard what it received.
        jet::SnapshotWriter out(STDOUT_FILENO);
        writeFile(argv[1], out);
        return 0;
    } catch (const std::invalid_argument &e) {
        std::fprintf(stderr, "mirva-jetread: %s\n", e.what());
        return kExitNotDatabase;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "mirva-jetread: %s\n", e.what());
        return kExitDamaged;
    }
}
