#pragma once

#include "tools/jetwriter/JetSchema.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

// What libmdb reads from a Jet file, in the writer's own terms, for comparing.
struct ReadIndex
{
    std::string name;
    std::vector<std::string> keys;    // column names, "-Name" when descending
    int flags = 0;
    int type = 0;
    bool operator==(const ReadIndex &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const ReadIndex &index)
{
    out << index.name << " [";
    for (const std::string &key : index.keys)
        out << " " << key;
    return out << " ] flags " << index.flags << " type " << index.type;
}

struct ReadColumn
{
    std::string name;
    int type = 0;    // libmdb's type code
    int size = 0;
    bool operator==(const ReadColumn &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const ReadColumn &column)
{
    return out << column.name << " type " << column.type << " size " << column.size;
}

struct ReadTable
{
    std::vector<ReadColumn> columns;
    std::vector<ReadIndex> indexes;
    std::vector<jetwriter::Row> rows;    // Null as libmdb's null mask says
};

struct ReadDatabase
{
    std::string version;                   // "JET3" or "JET4"
    std::vector<std::string> userTables;   // in catalog order
    std::map<std::string, ReadTable> tables;
};

// Throws std::runtime_error when libmdb cannot open or read the file.
ReadDatabase readWithLibmdb(const std::string &path);

// Runs a program and returns its standard output; fails the test on a non-zero exit.
std::string runProgram(const std::string &program, const std::vector<std::string> &arguments);

// Writes the database into the test run's private folder and returns the file's path.
std::string writeTestDatabase(const jetwriter::Database &database, const std::string &fileName);

inline std::string formatName(jetwriter::JetFormat format)
{
    return format == jetwriter::JetFormat::Jet3 ? "Jet3" : "Jet4";
}
