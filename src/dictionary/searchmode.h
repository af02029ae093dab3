#pragma once

#include <QtGlobal>

// The five ways a search word meets the headwords; the values are the segment indexes of the
// search-type control.
enum class SearchMode : qint64 { Exact = 0, Forward = 1, Backward = 2, Normal = 3, Grep = 4 };
