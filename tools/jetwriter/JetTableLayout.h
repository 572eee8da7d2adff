#pragma once

#include "tools/jetwriter/JetPages.h"
#include "tools/jetwriter/JetSchema.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace jetwriter {

// Where one column lives in the rows of its table.
struct ColumnLayout
{
    const Column *column = nullptr;
    int number = 0;          // position in the table, also its bit in the null mask
    bool fixed = false;
    int fixedOffset = 0;     // fixed columns: offset after the row's column count
    int varIndex = 0;        // variable columns: index in the row's offset table
    int byteSize = 0;        // as the definition records it: fixed size or text bytes
    std::uint8_t typeCode = 0;
};

// A table's columns laid out for one format, with the row and definition encoders.
class TableLayout
{
public:
    TableLayout(const Table &table, JetFormat format);

    const Table &table() const { return m_table; }
    const std::vector<ColumnLayout> &columns() const { return m_columns; }
    int varColumnCount() const { return m_varColumns; }

    // The row as data pages store it; long memo values go to longValues. Throws JetError
    // for a value its column cannot hold.
    std::vector<std::uint8_t> encodeRow(const Row &row, RowPages &longValues) const;

    struct DefinitionFacts
    {
        std::uint32_t rowCount = 0;
        std::uint32_t usageMap = 0;    // row addresses of the two maps
        std::uint32_t freeMap = 0;
        bool system = false;
    };
    std::vector<std::uint8_t> encodeDefinition(const DefinitionFacts &facts) const;

private:
    std::vector<std::uint8_t> encodeMemo(const Value &value, RowPages &longValues) const;
    void putName(std::vector<std::uint8_t> &out, std::string_view name) const;

    const Table &m_table;
    JetFormat m_format;
    std::vector<ColumnLayout> m_columns;
    int m_varColumns = 0;
};

std::int32_t parseLong(std::string_view text);

} // namespace jetwriter
