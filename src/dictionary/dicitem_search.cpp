#include "dictionary/dicitem.h"
#include "dictionary/linematcher.h"
#include "dictionary/searchmode.h"
#include "dictionary/searchpatternerror.h"
#include "dictionary/wordlistsink.h"
#include "platform/codepoints.h"
#include "platform/fields.h"
#include "text/stringmodule.h"

namespace {

const QString tab = QStringLiteral("\t");

QString patternFor(SearchMode mode, const QString &word)
{
    switch (mode) {
    case SearchMode::Exact:
        return u'^' + word + QStringLiteral("\\t");
    case SearchMode::Forward:
        return u'^' + word;
    case SearchMode::Backward:
        return u'^' + StringModule::mStrMod_ReverseSpell(word);
    default:
        return word;
    }
}

// Field 3 alone for a line of three fields, else fields 3 and 4 joined by a TAB.
QString rowTag(const QString &line)
{
    QString location = Fields::nth(line, tab, 3);
    if (Fields::count(line, tab) == 3)
        return location;
    return location + tab + Fields::nth(line, tab, 4);
}

void addRow(WordListSink &wordList, const QString &line)
{
    wordList.addRow(Fields::nth(line, tab, 2), rowTag(line));
}

// Makes HeadWords the list a search reads: the keyword's list, the file named by the word's
// first (last, backward) character, or every headword. An empty word or an unknown mode
// names no list.
void loadListToScan(DicItem &dic, SearchMode mode, qint64 keywordIndex)
{
    if (dic.SearchWord.isEmpty() || mode < SearchMode::Exact || mode > SearchMode::Grep)
        dic.HeadWords.clear();
    else if (keywordIndex != -1)
        dic.Search_MakeHeadWords((mode == SearchMode::Backward ? dic.KWBWFi : dic.KWFWFi)
                                     .child(QString::number(keywordIndex)));
    else if (mode == SearchMode::Exact || mode == SearchMode::Forward)
        dic.Search_MakeHeadWords(dic.FWFi.child(CodePoints::first(dic.SearchWord)));
    else if (mode == SearchMode::Backward)
        dic.Search_MakeHeadWords(dic.BWFi.child(CodePoints::last(dic.SearchWord)));
    else
        dic.Search_MakeHeadWordsAll();
}

} // namespace

QString DicItem::Search(SearchMode mode, qint64 keywordIndex, WordListSink &wordList)
{
    wordList.clear();
    if (Search_page())
        return QStringLiteral("【CURRENT SEARCH】") + SearchWord + QStringLiteral(" in ") +
               DictionaryFi.name();

    const LineMatcher matcher(patternFor(mode, SearchWord));
    loadListToScan(*this, mode, keywordIndex);
    if (HeadWords.isEmpty())
        return QStringLiteral("No matching word. Searched word: ") + SearchWord;
    if (!matcher.isValid())
        throw SearchPatternError("the search word is no valid pattern: " +
                                 matcher.errorString().toStdString());

    for (qsizetype line : matcher.matchingLines(HeadWords))
        addRow(wordList, HeadWords.at(line));
    const QString inDictionary = SearchWord + QStringLiteral(" in ") + DictionaryFi.name();
    if (wordList.rowCount() == 0)
        return QStringLiteral("【CURRENT  SEARCH】no hit: ") + inDictionary;
    if (wordList.rowCount() == 1)
        wordList.selectRow(0);
    return QStringLiteral("【CURRENT SEARCH】successful: ") + inDictionary;
}

// A missing list, or a name that is a folder or some other special file, is an empty list.
void DicItem::Search_MakeHeadWords(const FsItem &listFile)
{
    HeadWords.clear();
    if (!listFile.isFile())
        return;
    HeadWordList lines;
    lines.appendFile(listFile.path());
    HeadWords = lines;
}

// Gathered in a local list, so that a file that fails to load leaves no partial list behind
// that later searches would take for the whole.
void DicItem::Search_MakeHeadWordsAll()
{
    if (HeadWords_All.isEmpty()) {
        QList<FsItem> listFiles = FWFi.items();
        // Only what is read is made room for: a large hidden file would not fit in memory.
        listFiles.removeIf([](const FsItem &item) { return !item.isVisible() || !item.isFile(); });
        qsizetype bytes = listFiles.size(); // a last line without its line end
        for (const FsItem &item : listFiles)
            bytes += item.size();
        HeadWordList all;
        all.reserve(bytes);
        for (const FsItem &item : listFiles)
            all.appendFile(item.path());
        all.squeeze();
        HeadWords_All = all;
    }
    HeadWords = HeadWords_All;
}

QString DicItem::ReturnText(qint64 index) const
{
    const QString text = index >= 0 && index < TextArray.size() ? TextArray.at(index) : QString();
    return TextStyle.value(0) + text + TextStyle.value(1);
}
