#pragma once

#include "dictionary/headwordlist.h"

#include <QString>
#include <vector>

// Patterns that once made the byte engine overrun its bounds, each timed on the list that
// showed it, beside the figure the decoded engine of 9b7239b had there and beside an ordinary
// search on the same list ("BM_CostlyPattern/<row>").
namespace CostlyPatterns {

enum class List { LongLines, OneLongerLine, HeadWords };

struct Row
{
    List list;
    QString pattern;
    // As measured then with the query tool; "-" where nothing was measured.
    const char *decodedEngineThen;
};

const std::vector<Row> &rows();
// The row of the ordinary search that the others are set beside.
int ordinaryRow();
// The 500,000 headwords of the benchmark's dictionary, for the rows that read them.
void setHeadWords(const HeadWordList &headWords);

} // namespace CostlyPatterns
