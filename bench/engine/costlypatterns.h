#pragma once

#include "dictionary/headwordlist.h"

#include <QString>
#include <vector>

// Ordinary and costly patterns, each timed on a list of long lines or on the 500,000 headwords
// ("BM_CostlyPattern/<row>"), beside plain PCRE2 matching each decoded line on its own, with no
// bound but its own ("BM_PlainPcre2/<row>"), in the same run.
namespace CostlyPatterns {

enum class List { LongLines, OneLongerLine, LongWordLines, HeadWords };

struct Row
{
    List list;
    QString pattern;
    bool ordinary;
    // As measured then with the query tool; "-" where nothing was measured.
    const char *decodedEngineThen;
};

const std::vector<Row> &rows();
const char *listName(List list);
// The 500,000 headwords of the benchmark's dictionary, for the rows that read them.
void setHeadWords(const HeadWordList &headWords);

} // namespace CostlyPatterns
