/*
 * Translates a table of the schema into the bytes of the file format: its definition and its rows.
 * The constructor fixes the place of each column once, and encodeRow and encodeDefinition both
 * work from that layout, so the definition describes the rows as they are written. Encoding a row
 * can also store long memo text through the RowPages passed in, which leaves only an address in
 * the row. Format differences between Jet 3 and Jet 4, mostly field widths and extra zero fields,
 * are handled inline by the jet3 flags.
 */
#include "tools/jetwriter/JetTableLayout.h"

#include "tools/jetwriter/JetError.h"
#include "tools/jetwriter/JetText.h"

#include <charconv>

namespace jetwriter {
namespace {

constexpr std::uint8_t kColumnFixed = 0x01;
constexpr std::uint8_t kColumnNullable = 0x02;
constexpr std::uint8_t kIndexUnique = 0x01;
constexpr std::uint8_t kIndexRequired = 0x08;
constexpr std::uint8_t kIndexPrimaryType = 0x01;
constexpr std::uint16_t kSortGeneral = 0x0409;
constexpr std::uint16_t kCodePage1252 = 0x04E4;

// Memo values up to this many bytes stay in the row; larger ones go to long-value pages.
constexpr std::size_t kInlineMemoBytes = 64;
constexpr std::uint32_t kMemoInline = 0x80000000;
constexpr std::uint32_t kMemoSinglePage = 0x40000000;
constexpr std::size_t kMemoHeader = 12;

std::uint8_t typeCode(ColumnType type)
{
    switch (type) {
    case ColumnType::Long: return 0x04;
    case ColumnType::Int: return 0x03;
    case ColumnType::Text: return 0x0A;
    case ColumnType::Ole: return 0x0B;
    case ColumnType::Memo: return 0x0C;
    }
    return 0;
}

// Returns 0 for the types of variable length; the constructor uses that to tell the two kinds
// apart.
int fixedSize(ColumnType type)
{
    return type == ColumnType::Long ? 4 : type == ColumnType::Int ? 2 : 0;
}

} // namespace

// The whole text must be a number in the 32-bit range: "12a", "1 " and "2147483648" are all
// rejected.
std::int32_t parseLong(std::string_view text)
{
    std::int32_t value = 0;
    std::string_view digits = text;
    // from_chars accepts a minus sign but not a plus sign.
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        throw JetError("\"" + std::string(text) + "\" is not a long (a 4-byte signed decimal)");
    return value;
}

// Fixed columns get consecutive byte offsets and variable ones consecutive indexes, each in column
// order. For long, text, long the two longs lie at offsets 0 and 4 and the text has variable index
// 0. Offsets count from the end of the row's leading column count.
TableLayout::TableLayout(const Table &table, JetFormat format) : m_table(table), m_format(format)
{
    int fixedOffset = 0;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const Column &column = table.columns[i];
        ColumnLayout layout;
        // The layout points into the caller's table, so that table must outlive it and its column
        // vector must not change.
        layout.column = &column;
        layout.number = static_cast<int>(i);
        layout.typeCode = typeCode(column.type);
        layout.fixed = fixedSize(column.type) > 0;
        if (layout.fixed) {
            layout.byteSize = fixedSize(column.type);
            layout.fixedOffset = fixedOffset;
            fixedOffset += layout.byteSize;
        } else {
            // The limit in bytes: text of 50 characters takes up to 100 in Jet 4 and 50 in Jet 3.
            // Memo and Ole columns have no limit here and store 0.
            layout.byteSize = column.type == ColumnType::Text ? column.size * (format == JetFormat::Jet4 ? 2 : 1) : 0;
            layout.varIndex = m_varColumns++;
        }
        m_columns.push_back(layout);
    }
}

// Returns what goes into the row: a 12-byte header, followed by the text itself only in the inline
// form. The other two forms store the text through longValues and put its address in the header.
// The value must not be Null, which encodeRow checks before the call.
std::vector<std::uint8_t> TableLayout::encodeMemo(const Value &value, RowPages &longValues) const
{
    std::vector<std::uint8_t> data = encodeText(*value, m_format);
    // The length shares its 32-bit field with the form flags in the top byte, so it must stay
    // below 2 to the power of 24.
    if (data.size() >= 0x01000000)
        throw JetError("memo value of " + std::to_string(data.size()) + " bytes is too long");
    const auto length = static_cast<std::uint32_t>(data.size());
    std::vector<std::uint8_t> out;
    const std::size_t onePage = static_cast<std::size_t>(RowPages::maxRowSize(m_format));

    if (data.size() <= kInlineMemoBytes) {
        put32(out, kMemoInline | length);
        put32(out, 0);
        put32(out, 0);
        out.insert(out.end(), data.begin(), data.end());
    } else if (data.size() <= onePage) {
        put32(out, kMemoSinglePage | length);
        put32(out, longValues.add(data));
        put32(out, 0);
    } else {
        // A chain of rows, each starting with the address of the next; stored last to first
        // so that every row knows its successor.
        const std::size_t chunk = onePage - 4;
        std::uint32_t next = 0;
        const std::size_t chunks = (data.size() + chunk - 1) / chunk;
        for (std::size_t k = chunks; k-- > 0;) {
            std::vector<std::uint8_t> row;
            put32(row, next);
            const std::size_t from = k * chunk;
            const std::size_t to = std::min(data.size(), from + chunk);
            row.insert(row.end(), data.begin() + static_cast<std::ptrdiff_t>(from),
                       data.begin() + static_cast<std::ptrdiff_t>(to));
            next = longValues.add(row);
        }
        // No flag bit is set in the chained form, which tells it from the other two.
        put32(out, length);
        put32(out, next);
        put32(out, 0);
    }
    return out;
}

// Writes the column count, the fixed values, the variable values, their offsets, the count of
// variable columns and the null mask, in that order. In Jet 4 a long 7 and the text "AB" give 2 +
// 4 + 4 bytes, then the offsets 10 and 6, the count 1 and the mask 0x03, 17 bytes in all. Whether
// the row fits on a page is checked only when RowPages::add stores it.
std::vector<std::uint8_t> TableLayout::encodeRow(const Row &row, RowPages &longValues) const
{
    if (row.size() != m_columns.size())
        throw JetError("row has " + std::to_string(row.size()) + " values, table " + m_table.name + " has " +
                       std::to_string(m_columns.size()) + " columns");
    const bool jet3 = m_format == JetFormat::Jet3;
    const int countSize = jet3 ? 1 : 2;
    const std::size_t columnCount = m_columns.size();

    std::vector<std::uint8_t> out;
    if (jet3)
        out.push_back(static_cast<std::uint8_t>(columnCount));
    else
        put16(out, static_cast<unsigned>(columnCount));

    std::vector<std::uint8_t> nullMask((columnCount + 7) / 8, 0);
    for (const ColumnLayout &layout : m_columns) {
        // A set bit means that the column has a value; Null leaves it clear.
        if (row[layout.number])
            nullMask[layout.number / 8] |= static_cast<std::uint8_t>(1u << (layout.number % 8));
    }

    for (const ColumnLayout &layout : m_columns) {
        if (!layout.fixed)
            continue;
        // The space is taken before the Null test, so a Null leaves zero bytes and the columns
        // after it keep their offsets.
        out.resize(countSize + layout.fixedOffset + layout.byteSize, 0);
        const Value &value = row[layout.number];
        if (!value)
            continue;
        const std::int32_t number = parseLong(*value);
        // parseLong accepts the full 32-bit range, so the narrower type needs its own check before
        // set16 drops the upper half.
        if (layout.column->type == ColumnType::Int && (number < -32768 || number > 32767))
            throw JetError("\"" + *value + "\" does not fit a 2-byte integer");
        std::uint8_t *at = out.data() + countSize + layout.fixedOffset;
        layout.byteSize == 4 ? set32(at, static_cast<std::uint32_t>(number)) : set16(at, static_cast<unsigned>(number));
    }
    // Without variable columns the row has neither offsets nor a variable count; the mask follows
    // the fixed values directly.
    if (m_varColumns == 0) {
        out.insert(out.end(), nullMask.begin(), nullMask.end());
        return out;
    }

    std::vector<std::size_t> offsets;    // one per variable column, then the end of data
    for (const ColumnLayout &layout : m_columns) {
        if (layout.fixed)
            continue;
        // Recorded for a Null too, which then has the same start as the next column and so no
        // bytes. Offsets count from the start of the row, including the column count.
        offsets.push_back(out.size());
        const Value &value = row[layout.number];
        if (!value)
            continue;
        const Column &column = *layout.column;
        if (column.type == ColumnType::Ole)
            throw JetError("column " + column.name + " only holds Null");
        std::vector<std::uint8_t> data;
        if (column.type == ColumnType::Memo) {
            data = encodeMemo(value, longValues);
        } else {
            data = encodeText(*value, m_format);
            // The limit is in characters of the format, so it is compared with textLength and not
            // with the number of encoded bytes.
            if (textLength(*value, m_format) > static_cast<std::size_t>(column.size))
                throw JetError("\"" + *value + "\" is longer than the " + std::to_string(column.size) +
                               " characters of column " + column.name);
        }
        out.insert(out.end(), data.begin(), data.end());
    }
    offsets.push_back(out.size());

    const std::size_t maskSize = nullMask.size();
    if (!jet3) {
        // Written from last to first, so the end of data comes first and the first column's offset
        // lies nearest the end of the row.
        for (std::size_t i = offsets.size(); i-- > 0;)
            put16(out, static_cast<unsigned>(offsets[i]));
        put16(out, static_cast<unsigned>(m_varColumns));
        out.insert(out.end(), nullMask.begin(), nullMask.end());
        return out;
    }

    // Jet 3 keeps only the low byte of each offset; a jump table after the offsets lists,
    // for each 256-byte boundary, the first variable column at or beyond it.
    const std::size_t dataEnd = offsets.back();
    const std::size_t base = dataEnd + offsets.size() + 1 + maskSize;
    std::size_t jumps = 0;
    // The jump table is part of the row length that decides its own size, so the loop looks for
    // the count that agrees with itself. With 605 bytes besides the table, 0 and 1 fail and 2
    // fits, since (605 + 2 - 1) / 256 is 2.
    while ((base + jumps - 1) / 256 != jumps)
        ++jumps;
    // Boundaries that the data itself reaches. The trailer can push the row past one more, which
    // is covered by a filler entry below; a second one has no entry and is refused.
    const std::size_t realJumps = dataEnd / 256;
    if (jumps > realJumps + 1)
        throw JetError("row of table " + m_table.name + " has too many columns for its length");
    for (std::size_t i = offsets.size(); i-- > 0;)
        out.push_back(static_cast<std::uint8_t>(offsets[i] & 0xFF));
    std::vector<std::uint8_t> jumpTable;
    for (std::size_t k = 0; k < realJumps; ++k) {
        std::size_t first = 0;
        // The search always ends, because the last offset is the end of data and lies at or beyond
        // every boundary counted in realJumps. For offsets 5, 300 and 600 the entries are 1 and 2.
        while (offsets[first] < (k + 1) * 256)
            ++first;
        jumpTable.push_back(static_cast<std::uint8_t>(first));
    }
    // Data ending at 252 with two variable columns and a 1-byte mask makes 257 bytes: the row
    // needs one entry, but no offset reaches 256, so the entry is 0xFF.
    if (jumps > realJumps)
        jumpTable.push_back(0xFF);
    // Stored in reverse like the offsets, so the entry for the first boundary lies next to the
    // variable column count.
    out.insert(out.end(), jumpTable.rbegin(), jumpTable.rend());
    out.push_back(static_cast<std::uint8_t>(m_varColumns));
    out.insert(out.end(), nullMask.begin(), nullMask.end());
    return out;
}

// The length prefix counts encoded bytes, not characters, and is one byte wide in Jet 3 and two in
// Jet 4.
void TableLayout::putName(std::vector<std::uint8_t> &out, std::string_view name) const
{
    const std::vector<std::uint8_t> bytes = encodeText(name, m_format);
    if (m_format == JetFormat::Jet3)
        out.push_back(static_cast<std::uint8_t>(bytes.size()));
    else
        put16(out, static_cast<unsigned>(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Appends the sections in a fixed order: header, a row count per index, column entries, column
// names, index key entries, logical index entries and index names. Names and entries are matched
// by position alone, so each loop must run over the columns or indexes in the same order. The row
// count and map addresses come from facts and must be known before the call.
std::vector<std::uint8_t> TableLayout::encodeDefinition(const DefinitionFacts &facts) const
{
    const bool jet3 = m_format == JetFormat::Jet3;
    const auto columnCount = static_cast<unsigned>(m_columns.size());
    const auto indexCount = static_cast<std::uint32_t>(m_table.indexes.size());

    std::vector<std::uint8_t> out = {0x02, 0x01, 'V', 'C'};
    put32(out, 0);    // next definition page
    put32(out, 0);    // definition length, set below
    if (!jet3)
        put32(out, 0);
    put32(out, facts.rowCount);
    put32(out, 0);    // next autonumber
    if (!jet3)
        out.resize(out.size() + 16, 0);
    out.push_back(facts.system ? 0x53 : 0x4E);
    put16(out, columnCount);
    put16(out, static_cast<unsigned>(m_varColumns));
    put16(out, columnCount);
    put32(out, indexCount);    // logical indexes
    put32(out, indexCount);    // real indexes: one for each logical index
    put32(out, facts.usageMap);
    put32(out, facts.freeMap);

    for (std::uint32_t i = 0; i < indexCount; ++i) {
        put32(out, 0);
        put32(out, facts.rowCount);
        if (!jet3)
            put32(out, 0);
    }

    // An entry takes 18 bytes in Jet 3 and 25 in Jet 4. A field added or dropped for one format
    // shifts everything after it.
    for (const ColumnLayout &layout : m_columns) {
        const bool text = layout.column->type == ColumnType::Text || layout.column->type == ColumnType::Memo;
        out.push_back(layout.typeCode);
        if (!jet3)
            put32(out, 0);
        put16(out, static_cast<unsigned>(layout.number));
        put16(out, static_cast<unsigned>(layout.varIndex));
        put16(out, static_cast<unsigned>(layout.number));
        if (jet3) {
            put16(out, text ? kSortGeneral : 0);
            put16(out, text ? kCodePage1252 : 0);
            put16(out, 0);
        } else {
            put16(out, text ? kSortGeneral : 0);
            put16(out, text ? 0x0100 : 0);    // sort order version
        }
        out.push_back(static_cast<std::uint8_t>((layout.fixed ? kColumnFixed : 0) | kColumnNullable));
        if (!jet3) {
            out.push_back(0);    // text is stored as plain UCS-2, not compressed
            put32(out, 0);
        }
        put16(out, static_cast<unsigned>(layout.fixedOffset));
        put16(out, static_cast<unsigned>(layout.byteSize));
    }
    for (const ColumnLayout &layout : m_columns)
        putName(out, layout.column->name);

    // Turns a key column's name into its number. The match is exact, including case, and a table
    // that did not come through the parser is checked here as well.
    auto columnNumber = [this](const std::string &name) {
        for (const ColumnLayout &layout : m_columns) {
            if (layout.column->name == name)
                return layout.number;
        }
        throw JetError("index column " + name + " is not a column of table " + m_table.name);
    };
    for (const Index &index : m_table.indexes) {
        if (!jet3)
            put32(out, 0);
        // Each index has ten key slots of 3 bytes, whatever its number of columns; 0xFFFF marks a
        // slot as unused.
        for (std::size_t k = 0; k < 10; ++k) {
            if (k < index.columns.size()) {
                put16(out, static_cast<unsigned>(columnNumber(index.columns[k].column)));
                out.push_back(index.columns[k].descending ? 0x00 : 0x01);
            } else {
                put16(out, 0xFFFF);
                out.push_back(0x00);
            }
        }
        put32(out, 0);    // the index's usage map: no index pages are written
        put32(out, 0);    // its first page
        if (!jet3)
            put32(out, 0);
        // A primary index counts as unique even if only its primary flag is set, and gives the
        // flags 0x09; a merely unique one gives 0x01.
        const bool unique = index.primary || index.unique;
        out.push_back(static_cast<std::uint8_t>((unique ? kIndexUnique : 0) | (index.primary ? kIndexRequired : 0)));
        if (!jet3)
            out.resize(out.size() + 5, 0);
    }
    for (std::uint32_t i = 0; i < indexCount; ++i) {
        if (!jet3)
            put32(out, 0);
        put32(out, i);            // logical index number
        put32(out, i);            // its real index
        out.push_back(0);         // related table type
        put32(out, 0xFFFFFFFF);   // not a foreign key
        put32(out, 0);            // related table page
        out.push_back(0);         // cascade updates
        out.push_back(0);         // cascade deletes
        out.push_back(m_table.indexes[i].primary ? kIndexPrimaryType : 0);
        if (!jet3)
            put32(out, 0);
    }
    for (const Index &index : m_table.indexes)
        putName(out, index.name);
    put16(out, 0xFFFF);    // no per-column usage maps follow

    // The length can be filled in only now that all sections are appended. It leaves out the first
    // 8 bytes of the definition.
    set32(out.data() + 8, static_cast<std::uint32_t>(out.size() - 8));
    return out;
}

} // namespace jetwriter
