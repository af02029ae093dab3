#pragma once

#include <stdexcept>

// The search was stopped from outside (a newer search, Esc, the window closing) before it
// ended: it has no answer, and what it found so far is dropped.
class SearchStopped : public std::runtime_error
{
public:
    SearchStopped() : std::runtime_error("the search was stopped") {}
};
