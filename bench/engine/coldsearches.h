#pragma once

#include "benchdictionary.h"
#include "headwordtwin.h"

#include <string>

// Searches as a whole process, the way a first search after start-up meets the lists: the query
// tool on the dictionary less the same tool on its one-headword twin (start-up and opening
// alone), in processor time, beside grep over the same list files. Each reports the medians of
// its runs ("search_ms", "grep_ms"), their ratio ("ratio") and how much more the query tool's
// peak resident memory is on the dictionary than on the twin ("grown_MiB").
namespace ColdSearches {

// The four searches (exact, forward, backward, normal), named "BM_Cold<Mode>/<label>".
void registerEveryMode(const std::string &label, const BenchDictionary &dictionary,
                       const HeadWordTwin &twin);
// The normal search alone, for its memory.
void registerNormal(const std::string &label, const BenchDictionary &dictionary,
                    const HeadWordTwin &twin);

} // namespace ColdSearches
