#pragma once

#include <stdexcept>
#include <string>

namespace search {

/// The index could not be opened or written; the message, in French, says why and is meant
/// for the window's status line.
class IndexError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Another copy of the program is bringing the same index in line: this one only reads it.
class IndexLocked : public IndexError
{
public:
    using IndexError::IndexError;
};

} // namespace search
