#pragma once

#include "tools/jetwriter/JetSchema.h"

#include <string_view>

namespace jetwriter {

// Reads the text description of FORMAT.md. Throws JetError whose message starts with
// "line N: " for the first statement it cannot read.
Database parseDescription(std::string_view text);

} // namespace jetwriter
