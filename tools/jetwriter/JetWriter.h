#pragma once

#include "tools/jetwriter/JetSchema.h"

#include <cstdint>
#include <string>
#include <vector>

namespace jetwriter {

// Checks the database (names, index columns, values, unique keys) and returns the bytes of
// its Jet file: header, system catalog, table definitions, usage maps, data and long-value
// pages. Index B-tree pages are not written; index definitions are. Throws JetError.
std::vector<std::uint8_t> writeDatabase(const Database &database);

// writeDatabase() into a file; the file appears only once it is complete.
void writeDatabaseFile(const Database &database, const std::string &path);

} // namespace jetwriter
