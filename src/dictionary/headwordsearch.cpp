#include "dictionary/headwordsearch.h"

#include "dictionary/dicitem.h"
#include "dictionary/linematcher.h"
#include "dictionary/linepattern.h"
#include "dictionary/searchpatternerror.h"
#include "dictionary/searchstopped.h"
#include "platform/fields.h"
#include "text/patternunits.h"

#include <QRegularExpression>

namespace {

const QString tab = QStringLiteral("\t");

// Rows are many and cheap: the flag is read now and then, not at each.
constexpr qsizetype rowsBetweenLooks = 4096;

// A backward word is matched reversed against the reversed keys of the backward lists where it
// reads as a row of units and one list holds every key it may match: the keyword's, or that of
// its literal last character. Any other is matched as typed at the end of the forward keys.
bool readsBackwardLists(const PatternUnits &units, qint64 keywordIndex)
{
    return units.isRow() && (keywordIndex != -1 || !units.lastCharacter().isEmpty());
}

// The word with a quote ("\Q…") it leaves open closed, so that what the pattern adds after it
// keeps its meaning.
QString withQuoteClosed(const QString &word)
{
    static const QRegularExpression openQuote(
        QStringLiteral(R"((?s)^(?:[^\\]|\\[^Q]|\\Q.*?\\E)*+\\Q)"));
    return openQuote.match(word).hasMatch() ? word + QStringLiteral("\\E") : word;
}

// The word as one part of the mode's pattern: a bar in it must not split that pattern. A row of
// units holds no bar, and is left as it is.
QString asOnePart(const QString &word, const PatternUnits &units)
{
    if (units.isRow())
        return word;
    return QStringLiteral("(?:") + withQuoteClosed(word) + u')';
}

// A match of the word that ends a forward key as the backward lists hold it: its part before
// the first blank, less the marks they leave out of their keys.
QString endOfKeyPattern(const QString &word)
{
    return QStringLiteral("^[^\\t ]*(?:") + withQuoteClosed(word) +
           QStringLiteral(R"()[\\/:*?<>|.,!"]*(?:[ \t]|$))");
}

// The word is what follows its start options. A word that is no pattern is left as it is, to
// be told as such: put in a group it could close that group and be one ("a)(b"), and the
// mode's parts could finish an escape it leaves open.
QString patternFor(SearchMode mode, const QString &word, const PatternUnits &units,
                   bool backwardLists)
{
    if (!QRegularExpression(word).isValid())
        return word;
    switch (mode) {
    case SearchMode::Exact:
        return u'^' + asOnePart(word, units) + QStringLiteral("\\t");
    case SearchMode::Forward:
        return u'^' + asOnePart(word, units);
    case SearchMode::Backward:
        return backwardLists ? u'^' + units.reversed() : endOfKeyPattern(word);
    default:
        return word;
    }
}

// The character that names the list holding every key the word may match: its literal first
// (last, backward) character. Empty where no character does, and in the modes that read every
// headword.
QString listCharacterFor(SearchMode mode, const PatternUnits &units)
{
    if (mode == SearchMode::Exact || mode == SearchMode::Forward)
        return units.firstCharacter();
    if (mode == SearchMode::Backward)
        return units.lastCharacter();
    return {};
}

// Field 3 alone for a line of three fields, else fields 3 and 4 joined by a TAB.
QString rowTag(const QString &line)
{
    QString location = Fields::nth(line, tab, 3);
    if (Fields::count(line, tab) == 3)
        return location;
    return location + tab + Fields::nth(line, tab, 4);
}

void throwIfStopped(const std::atomic_bool *stop)
{
    if (stop && stop->load(std::memory_order_relaxed))
        throw SearchStopped();
}

// The keyword's list, or the file named by the list character.
FsItem listFileFor(const DicItem &dic, qint64 keywordIndex, const QString &listCharacter,
                   bool backwardLists)
{
    if (keywordIndex != -1)
        return (backwardLists ? dic.KWBWFi : dic.KWFWFi).child(QString::number(keywordIndex));
    return (backwardLists ? dic.BWFi : dic.FWFi).child(listCharacter);
}

bool namesNoList(const QString &word, SearchMode mode)
{
    return word.isEmpty() || mode < SearchMode::Exact || mode > SearchMode::Grep;
}

} // namespace

HeadWordSearch::HeadWordSearch(const DicItem &dic, SearchMode mode, qint64 keywordIndex)
    : m_word(dic.SearchWord), m_dictionaryName(dic.DictionaryFi.name()), m_mode(mode)
{
    // Start options ("(*UTF)") count only at the very start of a pattern: the mode's anchor
    // goes after them, and the list is chosen by what they govern.
    const qsizetype optionsEnd = LinePattern::startOptionsEnd(m_word);
    const QString word = m_word.mid(optionsEnd);
    const PatternUnits units(word);
    const bool backwardLists =
        mode == SearchMode::Backward && readsBackwardLists(units, keywordIndex);
    m_pattern = m_word.left(optionsEnd) + patternFor(mode, word, units, backwardLists);
    if (namesNoList(m_word, mode))
        return;
    const QString listCharacter = listCharacterFor(mode, units);
    m_readsAll = keywordIndex == -1 && listCharacter.isEmpty();
    if (!m_readsAll) {
        m_listFile = listFileFor(dic, keywordIndex, listCharacter, backwardLists);
        return;
    }
    m_forwardFolder = dic.FWFi;
    m_all = dic.HeadWords_All;
}

HeadWordSearch::Outcome HeadWordSearch::run(const std::atomic_bool *stop) const
{
    Outcome outcome;
    SearchLimits limits;
    limits.stop = stop;
    const LineMatcher matcher(m_pattern, limits);
    const HeadWordList lines = listToScan(outcome, stop);
    if (lines.isEmpty()) {
        outcome.status = QStringLiteral("No matching word. Searched word: ") + m_word;
        return outcome;
    }
    if (!matcher.isValid())
        throw SearchPatternError("the search word is no valid pattern: " +
                                 matcher.errorString().toStdString());

    addRows(lines, matcher.matchingLines(lines), outcome, stop);
    const QString inDictionary = m_word + QStringLiteral(" in ") + m_dictionaryName;
    if (outcome.rows.rowCount() == 0) {
        outcome.status = QStringLiteral("【CURRENT  SEARCH】no hit: ") + inDictionary;
        return outcome;
    }
    if (outcome.rows.rowCount() == 1)
        outcome.rows.selectRow(0);
    outcome.status = QStringLiteral("【CURRENT SEARCH】successful: ") + inDictionary;
    return outcome;
}

HeadWordList HeadWordSearch::listToScan(Outcome &outcome, const std::atomic_bool *stop) const
{
    if (namesNoList(m_word, m_mode))
        outcome.scanned = HeadWordList();
    else if (!m_readsAll)
        outcome.scanned = readList(m_listFile);
    else if (!m_all.isEmpty())
        outcome.scanned = m_all;
    else
        outcome.scanned = outcome.gatheredAll = gatherAll(m_forwardFolder, stop);
    return outcome.scanned;
}

void HeadWordSearch::addRows(const HeadWordList &lines, const QList<qsizetype> &hits,
                             Outcome &outcome, const std::atomic_bool *stop) const
{
    for (qsizetype hit = 0; hit < hits.size(); ++hit) {
        if (hit % rowsBetweenLooks == 0)
            throwIfStopped(stop);
        const QString line = lines.at(hits.at(hit));
        outcome.rows.addRow(Fields::nth(line, tab, 2), rowTag(line));
    }
}

// Gathered in a local list, so that a file that fails to load leaves no partial list behind
// that later searches would take for the whole.
HeadWordList HeadWordSearch::gatherAll(const FsItem &forwardFolder, const std::atomic_bool *stop)
{
    QList<FsItem> listFiles = forwardFolder.items();
    // Only what is read is made room for: a large hidden file would not fit in memory.
    listFiles.removeIf([](const FsItem &item) { return !item.isVisible() || !item.isFile(); });
    qsizetype bytes = listFiles.size(); // a last line without its line end
    for (const FsItem &item : listFiles)
        bytes += item.size();
    HeadWordList all;
    all.reserve(bytes);
    for (const FsItem &item : listFiles) {
        throwIfStopped(stop);
        all.appendFile(item.path());
    }
    all.squeeze();
    return all;
}

HeadWordList HeadWordSearch::readList(const FsItem &listFile)
{
    HeadWordList lines;
    if (listFile.isFile())
        lines.appendFile(listFile.path());
    return lines;
}

void HeadWordSearch::Outcome::keepListsIn(DicItem &dic) const
{
    dic.HeadWords = scanned;
    if (!gatheredAll.isEmpty() && dic.HeadWords_All.isEmpty())
        dic.HeadWords_All = gatheredAll;
}
