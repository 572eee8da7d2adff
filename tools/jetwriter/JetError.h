#pragma once

#include <stdexcept>
#include <string>

namespace jetwriter {

// What the writer and the description parser throw: the message says what is wrong and where.
class JetError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace jetwriter
