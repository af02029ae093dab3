/*
 * Runs a search into a word list sink. A search word that names a page is handled by Search_page;
 * any other word goes to the headword search, whose rows and selection are copied into the sink.
 */
#include "dictionary/dicitem.h"
#include "dictionary/headwordsearch.h"
#include "dictionary/wordlistsink.h"

QString DicItem::Search(SearchMode mode, qint64 keywordIndex, WordListSink &wordList)
{
    wordList.clear();
    // Cleared first, so a page search leaves the list empty.
    if (const std::optional<QString> status = pageSearch())
        return *status;

    HeadWordSearch::Outcome outcome = HeadWordSearch(*this, mode, keywordIndex).run();
    outcome.keepListsIn(*this);
    for (const VectorWordListSink::Row &row : outcome.rows.rows())
        wordList.addRow(row.text, row.tag);
    if (outcome.rows.selectedRow() >= 0)
        wordList.selectRow(outcome.rows.selectedRow());
    return outcome.status;
}

std::optional<QString> DicItem::pageSearch()
{
    if (!Search_page())
        return std::nullopt;
    return QStringLiteral("【CURRENT SEARCH】") + SearchWord + QStringLiteral(" in ") +
           DictionaryFi.name();
}

void DicItem::Search_MakeHeadWordsAll()
{
    // Gathered from "FW" only while empty, then reused; HeadWords gets a copy.
    if (HeadWords_All.isEmpty())
        HeadWords_All = HeadWordSearch::gatherAll(FWFi);
    HeadWords = HeadWords_All;
}

QString DicItem::ReturnText(qint64 index) const
{
    // An index out of range gives empty text, still wrapped in both TextStyle parts.
    const QString text = index >= 0 && index < TextArray.size() ? TextArray.at(index) : QString();
    return TextStyle.value(0) + text + TextStyle.value(1);
}
