/*
 * Reads the text description of a database in one pass, line by line, and builds the Database from
 * it. Outside a rows block a line is split into words and its first word selects the statement;
 * inside one, each line is a row of "|"-separated values until "end". Columns, indexes and rows go
 * to the table opened last, so a column must come before the indexes and rows that use it. The
 * helpers throw JetError without a position, and parseDescription adds the line number in one
 * place.
 */
#include "tools/jetwriter/DescriptionParser.h"

#include "tools/jetwriter/JetError.h"
#include "tools/jetwriter/JetTableLayout.h"

#include <charconv>
#include <sstream>

namespace jetwriter {
namespace {

bool isBlank(char c)
{
    // Counting '\r' as blank lets files with CRLF line ends read the same as those with LF, since
    // getline removes only the '\n'.
    return c == ' ' || c == '\t' || c == '\r';
}

// Returns a view into the same characters, so the result lives no longer than the text passed in.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Words of a statement line; a " #" starts a comment that runs to the end of the line.
std::vector<std::string> words(std::string_view line)
{
    std::vector<std::string> out;
    std::string current;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A '#' inside a word is kept: "a#b" is one word, while "a #b" gives only "a".
        if (line[i] == '#' && (i == 0 || isBlank(line[i - 1])))
            break;
        if (isBlank(line[i])) {
            if (!current.empty())
                out.push_back(std::move(current));
            current.clear();
        } else {
            current += line[i];
        }
    }
    if (!current.empty())
        out.push_back(std::move(current));
    return out;
}

// One "|"-separated value: trimmed, or in double quotes with \" and \\ escapes.
Value rowValue(std::string_view line, std::size_t &pos)
{
    while (pos < line.size() && isBlank(line[pos]))
        ++pos;
    if (pos < line.size() && line[pos] == '"') {
        std::string text;
        for (++pos;; ++pos) {
            if (pos >= line.size())
                throw JetError("quoted value has no closing quote");
            // A backslash before any other character is an ordinary character, so "C:\dir" in
            // quotes keeps its backslash.
            if (line[pos] == '\\' && pos + 1 < line.size() && (line[pos + 1] == '"' || line[pos + 1] == '\\'))
                text += line[++pos];
            else if (line[pos] == '"')
                break;
            else
                text += line[pos];
        }
        ++pos;
        while (pos < line.size() && isBlank(line[pos]))
            ++pos;
        if (pos < line.size() && line[pos] != '|')
            throw JetError("text after a closing quote");
        return text;
    }
    // Without a further separator find returns npos, and min turns that into the end of the line.
    const std::size_t end = std::min(line.find('|', pos), line.size());
    const std::string_view bare = trimmed(line.substr(pos, end - pos));
    pos = end;
    // Only the bare word is Null: "null" in quotes is text, and nothing between two separators is
    // an empty string.
    if (bare == "null")
        return std::nullopt;
    return std::string(bare);
}

Row parseRow(std::string_view line, const Table &table)
{
    Row row;
    std::size_t pos = 0;
    for (;;) {
        row.push_back(rowValue(line, pos));
        // The end is tested before the separator is skipped, so "a|" yields two values, the second
        // an empty string.
        if (pos >= line.size())
            break;
        ++pos;    // the separator
    }
    if (row.size() != table.columns.size())
        throw JetError("row has " + std::to_string(row.size()) + " values, table " + table.name + " has " +
                       std::to_string(table.columns.size()) + " columns");
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (row[i] && table.columns[i].type == ColumnType::Long)
            parseLong(*row[i]);
    }
    return row;
}

Column parseColumn(const std::vector<std::string> &w)
{
    if (w.size() < 3)
        throw JetError("expected: column NAME long | text SIZE | memo");
    Column column;
    column.name = w[1];
    if (w[2] == "long" && w.size() == 3) {
        column.type = ColumnType::Long;
    } else if (w[2] == "memo" && w.size() == 3) {
        column.type = ColumnType::Memo;
    } else if (w[2] == "text" && w.size() == 4) {
        column.type = ColumnType::Text;
        const auto [end, error] = std::from_chars(w[3].data(), w[3].data() + w[3].size(), column.size);
        // Comparing end with the end of the word rejects "50x", where from_chars would stop after
        // 50 and report no error.
        if (error != std::errc() || end != w[3].data() + w[3].size() || column.size < 1 || column.size > 255)
            throw JetError("text size must be 1 to 255 characters, not \"" + w[3] + "\"");
    } else {
        throw JetError("expected: column NAME long | text SIZE | memo");
    }
    return column;
}

Index parseIndex(const std::vector<std::string> &w, const Table &table)
{
    if (w.size() < 3)
        throw JetError("expected: index NAME [primary] [unique] COLUMN [COLUMN ...]");
    Index index;
    index.name = w[1];
    std::size_t i = 2;
    // Flags are read up to the first other word, so "index pk primary id -day" gives a primary
    // index on id ascending and day descending. After that word, "primary" and "unique" are taken
    // as column names.
    for (; i < w.size() && (w[i] == "primary" || w[i] == "unique"); ++i)
        (w[i] == "primary" ? index.primary : index.unique) = true;
    index.unique = index.unique || index.primary;
    for (; i < w.size(); ++i) {
        IndexColumn key;
        key.descending = w[i].front() == '-';
        key.column = key.descending ? w[i].substr(1) : w[i];
        bool known = false;
        for (const Column &column : table.columns)
            known = known || column.name == key.column;
        if (!known)
            throw JetError("index column " + key.column + " is not a column of table " + table.name);
        index.columns.push_back(key);
    }
    // Reached by "index pk primary", which has enough words but only flags after the name.
    if (index.columns.empty())
        throw JetError("index " + index.name + " names no column");
    return index;
}

} // namespace

Database parseDescription(std::string_view text)
{
    Database database;
    std::istringstream lines{std::string(text)};
    std::string raw;
    int number = 0;
    bool inRows = false;
    bool seenTable = false;
    try {
        while (std::getline(lines, raw)) {
            ++number;
            const std::string_view line = trimmed(raw);
            if (line.empty() || line.front() == '#')
                continue;
            if (inRows) {
                // A row whose single value is the text end must be written in quotes, or it closes
                // the block.
                if (words(line) == std::vector<std::string>{"end"})
                    inRows = false;
                else
                    database.tables.back().rows.push_back(parseRow(line, database.tables.back()));
                continue;
            }
            const std::vector<std::string> w = words(line);
            if (w.empty())
                continue;
            const std::string &keyword = w[0];
            if (keyword == "format") {
                if (seenTable || w.size() != 2 || (w[1] != "jet3" && w[1] != "jet4"))
                    throw JetError("expected \"format jet3\" or \"format jet4\" before the first table");
                database.format = w[1] == "jet3" ? JetFormat::Jet3 : JetFormat::Jet4;
            } else if (keyword == "table") {
                if (w.size() != 2)
                    throw JetError("expected: table NAME");
                seenTable = true;
                database.tables.push_back(Table{w[1], {}, {}, {}});
            } else if (!seenTable) {
                throw JetError("\"" + keyword + "\" before the first table");
            } else if (keyword == "column") {
                // Each row was checked against the columns known when it was read, so a later
                // column would leave the stored rows one value short.
                if (!database.tables.back().rows.empty())
                    throw JetError("column after the table's rows");
                database.tables.back().columns.push_back(parseColumn(w));
            } else if (keyword == "index") {
                database.tables.back().indexes.push_back(parseIndex(w, database.tables.back()));
            } else if (keyword == "rows" && w.size() == 1) {
                if (database.tables.back().columns.empty())
                    throw JetError("rows before any column");
                inRows = true;
            } else {
                throw JetError("unknown statement \"" + keyword + "\"");
            }
        }
        // The loop has ended here, so the number added below is that of the last line read.
        if (inRows)
            throw JetError("rows block has no \"end\"");
    } catch (const JetError &error) {
        throw JetError("line " + std::to_string(number) + ": " + error.what());
    }
    return database;
}

} // namespace jetwriter
