#pragma once

#include "dictionary/headwordlist.h"

#include <QString>
#include <vector>

// Patterns an automaton answers, searched by the program ("BM_RegularPattern/<row>", in
// main.cpp) beside RE2 alone matching each line of the same headwords caseless
// ("BM_Re2Alone/<row>") and beside grep -E -i -c over the file of all lines as a process
// ("BM_GrepExtended/<row>"), in the same run.
namespace RegularPatterns {

struct Row
{
    QString pattern;
    // The same search in grep's extended syntax, which has no "\d", "\t" or "\p{L}".
    QString grepPattern;
};

const std::vector<Row> &rows();
// The headwords and the file of all their lines, for the references.
void setHeadWords(const HeadWordList &headWords, const QString &allLinesPath);

} // namespace RegularPatterns
