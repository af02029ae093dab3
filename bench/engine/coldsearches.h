#pragma once

#include "benchdictionary.h"
#include "headwordtwin.h"

#include <string>

// Searches as a whole process, the way a first search after start-up meets the lists: the query
// tool on the dictionary, the same tool on its one-headword twin (start-up and opening alone),
// and grep over the same list files. Each reports the median processor time of its runs
// ("median_ms") and, for the query tool, the largest peak resident memory ("peak_MiB").
namespace ColdSearches {

// The four searches (exact, forward, backward, normal), named "BM_Cold<Mode>/<label>",
// "BM_ColdTwin<Mode>/<label>" and "BM_ColdGrep<Mode>/<label>".
void registerEveryMode(const std::string &label, const BenchDictionary &dictionary,
                       const HeadWordTwin &twin);
// The normal search alone, for its memory.
void registerNormal(const std::string &label, const BenchDictionary &dictionary,
                    const HeadWordTwin &twin);

} // namespace ColdSearches
