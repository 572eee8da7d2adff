#pragma once

#include <optional>
#include <string>
#include <vector>

namespace jetwriter {

enum class JetFormat { Jet3, Jet4 };

// Long, Text and Memo are what descriptions offer; Int and Ole exist for the system catalog.
enum class ColumnType { Long, Text, Memo, Int, Ole };

struct Column
{
    std::string name;
    ColumnType type = ColumnType::Long;
    int size = 0;    // text: characters (1..255); other types: unused
};

struct IndexColumn
{
    std::string column;
    bool descending = false;
};

struct Index
{
    std::string name;
    std::vector<IndexColumn> columns;
    bool primary = false;    // implies unique and no Null keys
    bool unique = false;
};

// A value is UTF-8 text (a long as its decimal text); no value is Null.
using Value = std::optional<std::string>;
using Row = std::vector<Value>;

struct Table
{
    std::string name;
    std::vector<Column> columns;
    std::vector<Index> indexes;
    std::vector<Row> rows;
};

struct Database
{
    JetFormat format = JetFormat::Jet4;
    std::vector<Table> tables;
};

} // namespace jetwriter
