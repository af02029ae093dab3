#pragma once

#include "dictionary/headwordlist.h"
#include "dictionary/searchmode.h"
#include "dictionary/vectorwordlistsink.h"
#include "platform/fsitem.h"

#include <atomic>
#include <QString>

class DicItem;

// One headword search taken out of its dictionary: what it reads is copied from the dictionary
// when it is made (the lists share their lines), so that it can run on another thread while the
// dictionary goes on being used there. The lists it loads are handed back in its outcome, for
// the dictionary to keep once the search has ended.
class HeadWordSearch
{
public:
    struct Outcome
    {
        QString status;
        VectorWordListSink rows;
        HeadWordList scanned;
        // Every headword, when this search was the first to gather them.
        HeadWordList gatheredAll;

        // The dictionary keeps the lists as its own search would have left them.
        void keepListsIn(DicItem &dic) const;
    };

    // The word is the dictionary's SearchWord, as Search_page left it.
    HeadWordSearch(const DicItem &dic, SearchMode mode, qint64 keywordIndex);

    // On any thread. Throws SearchStopped once the flag is set, SearchPatternError for a word that
    // is no pattern, SearchTooCostly past the search's bounds and IoError for a list that cannot
    // be read.
    Outcome run(const std::atomic_bool *stop = nullptr) const;

    // Every non-empty line of the visible files of the folder, in its listing order.
    static HeadWordList gatherAll(const FsItem &forwardFolder,
                                  const std::atomic_bool *stop = nullptr);
    // The non-empty lines of the file; a missing file, a folder or some other special file is an
    // empty list.
    static HeadWordList readList(const FsItem &listFile);

private:
    HeadWordList listToScan(Outcome &outcome, const std::atomic_bool *stop) const;
    void addRows(const HeadWordList &lines, const QList<qsizetype> &hits, Outcome &outcome,
                 const std::atomic_bool *stop) const;

    QString m_word;
    QString m_pattern;
    QString m_dictionaryName;
    SearchMode m_mode;
    bool m_readsAll = false;
    FsItem m_listFile;
    FsItem m_forwardFolder;
    HeadWordList m_all;
};
