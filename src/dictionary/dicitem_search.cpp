#include "dicitem.h"
#include "linematcher.h"
#include "searchpatternerror.h"
#include "wordlistsink.h"

#include <codepoints.h>
#include <fields.h>
#include <ioerror.h>
#include <QFile>

namespace {

enum SearchMode : qint64 { Exact = 0, Forward = 1, Backward = 2, Normal = 3, Grep = 4 };

const QString tab = QStringLiteral("\t");

QString patternFor(qint64 mode, const QString &word)
{
    switch (mode) {
    case Exact:
        return u'^' + word + QStringLiteral("\\t");
    case Forward:
        return u'^' + word;
    case Backward:
        return u'^' + CodePoints::reversed(word);
    default:
        return word;
    }
}

void appendListFile(HeadWordList &lines, const FsItem &file)
{
    QFile input(file.path());
    if (!input.open(QIODevice::ReadOnly))
        throw IoError("cannot read the headword list " + file.path().toStdString());
    QString text = QString::fromUtf8(input.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    lines.appendLines(text);
}

// Field 3 alone for a line of three fields, else fields 3 and 4 joined by a TAB.
QString rowTag(const QString &line)
{
    const QString location = Fields::nth(line, tab, 3);
    if (Fields::count(line, tab) == 3)
        return location;
    return location + tab + Fields::nth(line, tab, 4);
}

} // namespace

QString DicItem::Search(qint64 mode, qint64 keywordIndex, WordListSink &wordList)
{
    wordList.clear();
    if (Search_page())
        return QStringLiteral("【CURRENT SEARCH】") + SearchWord + QStringLiteral(" in ") +
               DictionaryFi.name();

    const QString noMatchingWord = QStringLiteral("No matching word. Searched word: ") + SearchWord;
    // An empty word would name no list and match every line.
    if (SearchWord.isEmpty()) {
        HeadWords.clear();
        return noMatchingWord;
    }

    const LineMatcher matcher(patternFor(mode, SearchWord));
    if (keywordIndex != -1) {
        const FsItem &folder = mode == Backward ? KWBWFi : KWFWFi;
        Search_MakeHeadWords(folder.child(QString::number(keywordIndex)));
    } else if (mode == Exact || mode == Forward) {
        Search_MakeHeadWords(FWFi.child(CodePoints::first(SearchWord)));
    } else if (mode == Backward) {
        Search_MakeHeadWords(BWFi.child(CodePoints::last(SearchWord)));
    } else if (mode == Normal || mode == Grep) {
        Search_MakeHeadWordsAll();
    } else {
        HeadWords.clear();
    }
    if (HeadWords.isEmpty())
        return noMatchingWord;
    if (!matcher.isValid())
        throw SearchPatternError("the search word is no valid pattern: " +
                                 matcher.errorString().toStdString());

    for (qsizetype line : matcher.matchingLines(HeadWords)) {
        const QString text = HeadWords.at(line).toString();
        wordList.addRow(Fields::nth(text, tab, 2), rowTag(text));
    }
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
    appendListFile(lines, listFile);
    HeadWords = lines;
}

// Gathered in a local list, so that a file that fails to load leaves no partial list behind
// that later searches would take for the whole.
void DicItem::Search_MakeHeadWordsAll()
{
    if (HeadWords_All.isEmpty()) {
        const QList<FsItem> items = FWFi.items();
        qsizetype characters = 0;
        for (const FsItem &item : items)
            characters += item.size();
        HeadWordList all;
        all.reserve(0, characters);
        for (const FsItem &item : items) {
            if (item.isVisible() && item.isFile())
                appendListFile(all, item);
        }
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
