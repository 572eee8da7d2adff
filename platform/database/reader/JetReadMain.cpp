// mirva-jetread FILE: reads one database file with libmdb and writes its
// snapshot (see JetSnapshot.h) to standard output. It runs as a child of the
// engine so that a file that makes libmdb crash or loop costs only this
// process. Exit status 0: snapshot written; 3: not a database file; 4: the
// file contradicts itself (damaged or cut short).

#include "platform/database/JetSnapshot.h"
#include "platform/database/reader/TableDefinition.h"
#include "platform/database/reader/ValueDecoding.h"

#include <mdbtools.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

extern "C" {
// Exported by libmdb 1.0 but missing from its header.
int mdb_find_row(MdbHandle *mdb, int row, int *start, size_t *len);
int mdb_is_system_table(MdbCatalogEntry *entry);
}

namespace {

constexpr int kExitNotDatabase = 3;
constexpr int kExitDamaged = 4;
constexpr unsigned long kCatalogPage = 2;  // the system table of objects
constexpr size_t kBindSize = 1 << 20;      // raised so that no value is cut short
constexpr size_t kChunkSize = 1 << 17;     // above any page's part of a long value

constexpr int kOffsetMask = 0x1fff;

struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

jet::Row readRow(MdbHandle *mdb, MdbTableDef *table, const jet::ValueDecoder &decoder)
{
    if (table->cur_row == 0)
        throw Damaged("no row fetched");
    // The row that mdb_fetch_row accepted, still in the page buffer.
    int start = 0;
    size_t size = 0;
    if (mdb_find_row(mdb, int(table->cur_row) - 1, &start, &size) != 0)
        throw Damaged("row not found on its page");
    start &= kOffsetMask;
    if (size > size_t(mdb->fmt->pg_size) || start + size > size_t(mdb->fmt->pg_size))
        throw Damaged("row outside its page");
    if (table->num_cols > 256)
        throw Damaged("too many columns");
    // Only the table's columns are cleared: the whole array, on every row, costs more than
    // the rest of the row's reading.
    MdbField fields[256];
    std::memset(fields, 0, sizeof(MdbField) * table->num_cols);
    // A row written before columns were added holds fewer; the rest are Null.
    const int stored = mdb_crack_row(table, start, size, fields);
    if (stored <= 0)
        throw Damaged("row unreadable");
    for (int i = stored; i < int(table->num_cols); ++i)
        fields[i].is_null = 1;

    jet::Row row(table->num_cols);
    for (unsigned i = 0; i < table->num_cols; ++i) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        const MdbField &f = fields[i];
        if (col->col_type == MDB_BOOL) {
            row[i] = bool(!f.is_null);
            continue;
        }
        if (f.is_null)
            continue;
        if (f.start < 0 || f.siz < 0 || size_t(f.start) + size_t(f.siz) > size_t(mdb->fmt->pg_size))
            throw Damaged("value outside its page");
        const auto *bytes = static_cast<const unsigned char *>(f.value);
        if (col->col_type == MDB_MEMO || col->col_type == MDB_OLE) {
            // libmdb's long-value reader takes the value's 12-byte head from
            // the bound buffer and copies each page's part through it.
            static char chunk[kChunkSize];
            col->cur_value_start = f.start;
            col->cur_value_len = f.siz;
            size_t length = 0;
            void *data = nullptr;
            if (f.siz >= MDB_MEMO_OVERHEAD) {
                std::memcpy(chunk, bytes, MDB_MEMO_OVERHEAD);
                col->bind_ptr = chunk;
                data = mdb_ole_read_full(mdb, col, &length);
                col->bind_ptr = nullptr;
            }
            const QByteArray value = data ? QByteArray(static_cast<const char *>(data), qsizetype(length))
                                          : QByteArray();
            g_free(data);
            const quint32 stored = f.siz >= 4 ? (mdb_get_int32(mdb->pg_buf, f.start) & 0x3fffffff) : 0;
            if (quint32(value.size()) != stored)
                throw Damaged("long value cut short");
            row[i] = col->col_type == MDB_MEMO ? QVariant(decoder.text(value)) : QVariant(value);
            continue;
        }
        row[i] = decoder.value(col->col_type, QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), f.siz),
                               col->col_prec); // libmdb 1.0 swaps scale and precision
    }
    return row;
}

jet::Table readTable(MdbHandle *mdb, MdbCatalogEntry *entry, const PageFile &pages,
                     const jet::ValueDecoder &decoder)
{
    MdbTableDef *table = mdb_read_table(entry);
    if (!table)
        throw Damaged("table definition unreadable");
    mdb_read_columns(table);

    jet::Table result;
    result.name = QString::fromUtf8(entry->object_name);
    const TableDefinition def = readTableDefinition(pages, entry->table_pg, mdb->f->jet_version == MDB_VER_JET3);
    result.storedRowCount = def.rowCount;
    if (def.columns.size() != table->num_cols)
        throw Damaged("column count differs from the table definition");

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

    mdb_rewind_table(table);
    while (mdb_fetch_row(table)) {
        if (result.rows.size() >= def.rowCount)
            throw Damaged("more rows than the table holds");
        result.rows.push_back(readRow(mdb, table, decoder));
    }
    if (result.rows.size() != def.rowCount)
        throw Damaged("fewer rows than the table holds");
    mdb_free_tabledef(table);
    return result;
}

jet::Snapshot readFile(const char *path)
{
    PageFile pages(path);
    MdbHandle *mdb = mdb_open(path, MDB_NOFLAGS);
    if (!mdb)
        throw std::invalid_argument("not a database file");
    pages.setPageSize(mdb->fmt->pg_size);
    mdb_set_bind_size(mdb, kBindSize);

    const bool jet3 = mdb->f->jet_version == MDB_VER_JET3;
    jet::Snapshot snapshot;
    snapshot.jetVersion = jet3 ? 3 : 4;
    const jet::ValueDecoder decoder(jet3);

    GPtrArray *catalog = mdb_read_catalog(mdb, MDB_ANY);
    if (!catalog)
        throw Damaged("catalog unreadable");
    // A catalog read short hides tables: it must hold every object row.
    if (catalog->len != readTableDefinition(pages, kCatalogPage, jet3).rowCount)
        throw Damaged("catalog shorter than its table");
    for (guint i = 0; i < catalog->len; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(catalog, i));
        if (entry->object_type != MDB_TABLE || mdb_is_system_table(entry))
            continue;
        snapshot.tables.push_back(readTable(mdb, entry, pages, decoder));
    }
    mdb_close(mdb);
    return snapshot;
}

bool writeAll(const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, p, size_t(left));
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: mirva-jetread FILE\n", stderr);
        return 2;
    }
    // A damaged length must fail an allocation, not exhaust the machine.
    const rlimit memory{rlim_t(4) << 30, rlim_t(4) << 30};
    setrlimit(RLIMIT_AS, &memory);
    try {
        return writeAll(jet::serialize(readFile(argv[1]))) ? 0 : kExitDamaged;
    } catch (const std::invalid_argument &e) {
        std::fprintf(stderr, "mirva-jetread: %s\n", e.what());
        return kExitNotDatabase;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "mirva-jetread: %s\n", e.what());
        return kExitDamaged;
    }
}
