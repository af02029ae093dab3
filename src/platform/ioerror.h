#pragma once

#include <stdexcept>
#include <string>

// A file that must be read or written could not be. Handler boundaries catch it and
// report "Something wrong."; it never crosses the event loop.
class IoError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
