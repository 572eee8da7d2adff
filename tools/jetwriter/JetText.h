#pragma once

#include "tools/jetwriter/JetSchema.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace jetwriter {

// Text as the file stores it: code page 1252 on Jet 3, UTF-16LE on Jet 4. Throws JetError
// for invalid UTF-8 or a character that code page 1252 cannot hold.
std::vector<std::uint8_t> encodeText(std::string_view utf8, JetFormat format);

// Length in the units that a text column's size counts: bytes on Jet 3, UTF-16 units on Jet 4.
std::size_t textLength(std::string_view utf8, JetFormat format);

} // namespace jetwriter
