/*
 * Builds a complete Jet file image in memory and can save it to disk. The input is checked first,
 * so later steps can rely on matching row sizes and index columns that exist. Pages for the
 * header, usage maps and definitions are reserved in a fixed order, because the catalog records
 * definition page numbers as table ids. Rows are written next, then the definitions, which need
 * the list of data pages, and the header last. The catalog takes the same row and definition path
 * as the caller's tables.
 */
#include "tools/jetwriter/JetWriter.h"

#include "tools/jetwriter/JetError.h"
#include "tools/jetwriter/JetPages.h"
#include "tools/jetwriter/JetTableLayout.h"
#include "tools/jetwriter/JetText.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>

namespace jetwriter {
namespace {

constexpr std::uint32_t kCatalogPage = 2;
constexpr std::uint32_t kTablesContainer = 0x0F000001;
constexpr std::uint32_t kSystemFlags = 0x80000002;
constexpr std::size_t kMaxNameLength = 64;
constexpr std::size_t kMaxColumns = 255;
constexpr std::size_t kMaxIndexColumns = 10;

// Folds only A to Z, byte by byte; other UTF-8 bytes pass unchanged, and the result does not
// depend on the locale.
std::string folded(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

void checkName(const std::string &name, const std::string &what)
{
    if (name.empty() || name.size() > kMaxNameLength)
        throw JetError(what + " name \"" + name + "\" must have 1 to 64 characters");
}

// Matches the name exactly, letter case included. The reference points into table.columns, which
// lets checkUniqueKeys() turn it into a position by pointer subtraction; returning a copy would
// break that.
const Column &findColumn(const Table &table, const std::string &name)
{
    for (const Column &column : table.columns) {
        if (column.name == name)
            return column;
    }
    throw JetError("index column " + name + " is not a column of table " + table.name);
}

// Jet compares text keys without regard to letter case and long keys by value.
void checkUniqueKeys(const Table &table, const Index &index)
{
    std::vector<std::size_t> positions;
    for (const IndexColumn &key : index.columns) {
        const Column &column = findColumn(table, key.column);
        positions.push_back(static_cast<std::size_t>(&column - table.columns.data()));
    }
    // Holds the keys without a Null. Each key keeps its columns as separate strings, so "ab" with
    // "c" cannot be taken for "a" with "bc".
    std::set<std::vector<std::string>> seen;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        std::vector<std::string> key;
        bool hasNull = false;
        for (std::size_t position : positions) {
            const Value &value = table.rows[r].at(position);
            hasNull = hasNull || !value;
            const ColumnType type = table.columns[position].type;
            // Long values are parsed and printed again, so two spellings that parse to the same
            // number give the same key. The empty string for Null is only a placeholder: such a
            // key is never stored.
            key.push_back(!value ? "" : type == ColumnType::Long ? std::to_string(parseLong(*value)) : folded(*value));
        }
        if (hasNull && index.primary)
            throw JetError("table " + table.name + ", row " + std::to_string(r + 1) + ": primary key " + index.name +
                           " cannot be Null");
        // A Null in any key column exempts the row, so a unique index that is not primary may hold
        // several such rows.
        if (!hasNull && !seen.insert(key).second)
            throw JetError("table " + table.name + ", row " + std::to_string(r + 1) + ": duplicate key in unique index " +
                           index.name);
    }
}

// The order matters: index columns are resolved and row sizes compared before checkUniqueKeys()
// runs, since it reads rows with at(), which would throw std::out_of_range instead of a JetError
// for a short row.
void checkTable(const Table &table)
{
    checkName(table.name, "table");
    if (table.columns.empty() || table.columns.size() > kMaxColumns)
        throw JetError("table " + table.name + " must have 1 to 255 columns");
    std::set<std::string> names;
    for (const Column &column : table.columns) {
        checkName(column.name, "column");
        if (!names.insert(folded(column.name)).second)
            throw JetError("table " + table.name + " has two columns named " + column.name);
        if (column.type == ColumnType::Text && (column.size < 1 || column.size > 255))
            throw JetError("text column " + column.name + " must have a size of 1 to 255 characters");
    }
    std::set<std::string> indexNames;
    for (const Index &index : table.indexes) {
        checkName(index.name, "index");
        if (!indexNames.insert(folded(index.name)).second)
            throw JetError("table " + table.name + " has two indexes named " + index.name);
        if (index.columns.empty() || index.columns.size() > kMaxIndexColumns)
            throw JetError("index " + index.name + " must have 1 to 10 columns");
        for (const IndexColumn &key : index.columns) {
            const Column &column = findColumn(table, key.column);
            if (column.type == ColumnType::Memo)
                throw JetError("memo column " + column.name + " cannot be indexed");
        }
    }
    if (std::count_if(table.indexes.begin(), table.indexes.end(), [](const Index &i) { return i.primary; }) > 1)
        throw JetError("table " + table.name + " has more than one primary index");
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        if (table.rows[r].size() != table.columns.size())
            throw JetError("table " + table.name + ", row " + std::to_string(r + 1) + " has " +
                           std::to_string(table.rows[r].size()) + " values for " +
                           std::to_string(table.columns.size()) + " columns");
    }
    for (const Index &index : table.indexes) {
        if (index.primary || index.unique)
            checkUniqueKeys(table, index);
    }
}

void checkDatabase(const Database &database)
{
    // Starts with the folded name of the catalog table, so a caller's table called MSysObjects, in
    // whatever letter case, is refused.
    std::set<std::string> names = {"msysobjects"};
    for (const Table &table : database.tables) {
        checkTable(table);
        if (!names.insert(folded(table.name)).second)
            throw JetError("table name " + table.name + " is used twice or is reserved");
    }
}

// Table ids are the page numbers of the definitions: with firstTablePage 3, the second table gets
// id 4. writeDatabase() must reserve those pages in the order of database.tables, or the ids would
// point to the wrong definitions.
Table catalogTable(const Database &database, std::uint32_t firstTablePage)
{
    Table catalog;
    catalog.name = "MSysObjects";
    catalog.columns = {{"Id", ColumnType::Long, 0},    {"ParentId", ColumnType::Long, 0},
                       {"Name", ColumnType::Text, 128}, {"Type", ColumnType::Int, 0},
                       {"Flags", ColumnType::Long, 0}, {"LvProp", ColumnType::Ole, 0}};
    // Row values are text, so the unsigned ids and flags are printed as signed 32-bit numbers:
    // 0x80000002 becomes -2147483646. The values must follow the order of catalog.columns; the
    // last, LvProp, is Null.
    auto row = [&catalog](std::uint32_t id, std::uint32_t parent, const std::string &name, int type, std::uint32_t flags) {
        catalog.rows.push_back({std::to_string(static_cast<std::int32_t>(id)), std::to_string(static_cast<std::int32_t>(parent)),
                                name, std::to_string(type), std::to_string(static_cast<std::int32_t>(flags)), std::nullopt});
    };
    row(kTablesContainer, 0x0F000000, "Tables", 3, 0x80000000);
    row(kCatalogPage, kTablesContainer, "MSysObjects", 1, kSystemFlags);
    for (std::size_t i = 0; i < database.tables.size(); ++i)
        row(firstTablePage + static_cast<std::uint32_t>(i), kTablesContainer, database.tables[i].name, 1, 0);
    return catalog;
}

// The definition on its own page, continued on further pages when it is longer.
void placeDefinition(FileImage &image, std::uint32_t page, const std::vector<std::uint8_t> &definition)
{
    const std::size_t pageSize = static_cast<std::size_t>(image.pageSize());
    std::size_t done = std::min(definition.size(), pageSize);
    std::copy(definition.begin(), definition.begin() + static_cast<std::ptrdiff_t>(done), image.page(page));
    // Each further page starts with 8 bytes of its own: the definition's first four bytes again,
    // then room for the next link. With 4096-byte pages, a 5000-byte definition puts 4096 bytes on
    // the first page and the other 904 on one continuation.
    while (done < definition.size()) {
        const std::uint32_t next = image.allocate();
        set32(image.page(page) + 4, next);
        std::uint8_t *continuation = image.page(next);
        std::copy(definition.begin(), definition.begin() + 4, continuation);
        const std::size_t piece = std::min(definition.size() - done, pageSize - 8);
        std::copy(definition.begin() + static_cast<std::ptrdiff_t>(done),
                  definition.begin() + static_cast<std::ptrdiff_t>(done + piece), continuation + 8);
        done += piece;
        page = next;
    }
}

// Readers decrypt this many bytes from 0x18 with a fixed RC4 key before reading them.
void writeHeader(FileImage &image)
{
    // Must run once only: on a second run, the XOR at the end would turn bytes that are not set
    // here back to plain.
    const bool jet3 = image.format() == JetFormat::Jet3;
    std::uint8_t *page = image.page(0);
    static constexpr char kMagic[] = "\x00\x01\x00\x00Standard Jet DB";
    std::copy(kMagic, kMagic + 20, page);
    page[0x14] = jet3 ? 0 : 1;
    static constexpr std::uint8_t kCounters[] = {0x00, 0x01, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x02, 0, 0, 0,
                                                 0x03, 0,    0,    0,    0x04, 0,    0,    0,    0x05, 0, 0, 0};
    std::copy(std::begin(kCounters), std::end(kCounters), page + 0x18);
    set16(page + 0x3C, 1252);                    // code page
    set16(page + (jet3 ? 0x3A : 0x6E), 0x0409);  // sort order: general
    // Database key and password stay zero: the file is neither encrypted nor protected.

    const std::size_t length = jet3 ? 126 : 128;
    // RC4 key schedule and stream, applied in place from 0x18, so each field from there on must be
    // set before this point. The same XOR undoes itself, which is how readers recover the bytes.
    // The range ends before 0x96 on Jet 3 and 0x98 on Jet 4; the format byte at 0x14 stays plain.
    static constexpr std::uint8_t kKey[] = {0xC7, 0xDA, 0x39, 0x6B};
    std::uint8_t state[256];
    for (int i = 0; i < 256; ++i)
        state[i] = static_cast<std::uint8_t>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + state[i] + kKey[i % 4]) & 0xFF;
        std::swap(state[i], state[j]);
    }
    for (std::size_t n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + state[i]) & 0xFF;
        std::swap(state[i], state[j]);
        page[0x18 + n] ^= state[(state[i] + state[j]) & 0xFF];
    }
}

// Carries one table from the row pass to the definition pass. The table is only pointed to, so the
// catalog and the database must outlive it.
struct WrittenTable
{
    const Table *table;
    std::uint32_t definitionPage;
    std::vector<std::uint32_t> dataPages;
};

} // namespace

std::vector<std::uint8_t> writeDatabase(const Database &database)
{
    checkDatabase(database);
    FileImage image(database.format);
    image.allocate();    // header, written last
    RowPages maps(image, 0);
    maps.startPage();    // page 1
    // The catalog's page number is a constant, so the run stops here if the header and the map
    // page did not take pages 0 and 1.
    if (image.allocate() != kCatalogPage)
        throw JetError("internal page numbering error");
    const std::uint32_t firstTablePage = kCatalogPage + 1;
    for (std::size_t i = 0; i < database.tables.size(); ++i)
        image.allocate();

    const Table catalog = catalogTable(database, firstTablePage);
    std::vector<WrittenTable> written = {{&catalog, kCatalogPage, {}}};
    for (std::size_t i = 0; i < database.tables.size(); ++i)
        written.push_back({&database.tables[i], firstTablePage + static_cast<std::uint32_t>(i), {}});

    for (WrittenTable &entry : written) {
        const TableLayout layout(*entry.table, database.format);
        RowPages data(image, entry.definitionPage);
        RowPages longValues(image, RowPages::kLongValueOwner);
        for (std::size_t r = 0; r < entry.table->rows.size(); ++r) {
            try {
                data.add(layout.encodeRow(entry.table->rows[r], longValues));
            } catch (const JetError &error) {
                // encodeRow() is not told the row number, so it is added here, counted from 1,
                // with the table name.
                throw JetError("table " + entry.table->name + ", row " + std::to_string(r + 1) + ": " + error.what());
            }
        }
        entry.dataPages = data.pages();
    }

    // Second pass: the usage map is built from the finished page list, and placeDefinition() may
    // now take further pages for long definitions without disturbing the reserved ones.
    for (const WrittenTable &entry : written) {
        TableLayout::DefinitionFacts facts;
        facts.rowCount = static_cast<std::uint32_t>(entry.table->rows.size());
        facts.usageMap = maps.add(usageMap(image, entry.dataPages));
        facts.freeMap = maps.add(usageMap(image, {}));
        facts.system = entry.table == &catalog;
        placeDefinition(image, entry.definitionPage, TableLayout(*entry.table, database.format).encodeDefinition(facts));
    }
    writeHeader(image);
    return image.bytes();
}

void writeDatabaseFile(const Database &database, const std::string &path)
{
    const std::vector<std::uint8_t> bytes = writeDatabase(database);
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a late write error, such as a full disk, may show in the
        // stream state only after it.
        out.close();
        if (!out)
            throw JetError("cannot write " + partial);
    }
    // The finished file gets its final name in one step; on POSIX systems this replaces an
    // existing file there.
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        throw JetError("cannot create " + path);
    }
}

} // namespace jetwriter
