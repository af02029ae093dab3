#pragma once

#include <stdexcept>
#include <string>

// The search word is not a valid regular expression. Handler boundaries catch it and
// report "Something wrong.", as for any failure they did not expect.
class SearchPatternError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
