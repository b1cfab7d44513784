#pragma once

#include <stdexcept>

// The one failure every record-file operation reports; windows catch it and
// react as each of them must.
class IoError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
