#include "dictionary/headwordsearch.h"

#include "dictionary/dicitem.h"
#include "dictionary/linematcher.h"
#include "dictionary/searchpatternerror.h"
#include "dictionary/searchstopped.h"
#include "platform/codepoints.h"
#include "platform/fields.h"
#include "text/stringmodule.h"

namespace {

const QString tab = QStringLiteral("\t");

// Rows are many and cheap: the flag is read now and then, not at each.
constexpr qsizetype rowsBetweenLooks = 4096;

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

void throwIfStopped(const std::atomic_bool *stop)
{
    if (stop && stop->load(std::memory_order_relaxed))
        throw SearchStopped();
}

// The keyword's list, the file named by the word's first (last, backward) character, or, null,
// every headword. An empty word or an unknown mode names no list.
FsItem listFileFor(const DicItem &dic, SearchMode mode, qint64 keywordIndex)
{
    if (keywordIndex != -1)
        return (mode == SearchMode::Backward ? dic.KWBWFi : dic.KWFWFi)
            .child(QString::number(keywordIndex));
    if (mode == SearchMode::Exact || mode == SearchMode::Forward)
        return dic.FWFi.child(CodePoints::first(dic.SearchWord));
    return dic.BWFi.child(CodePoints::last(dic.SearchWord));
}

bool namesNoList(const QString &word, SearchMode mode)
{
    return word.isEmpty() || mode < SearchMode::Exact || mode > SearchMode::Grep;
}

} // namespace

HeadWordSearch::HeadWordSearch(const DicItem &dic, SearchMode mode, qint64 keywordIndex)
    : m_word(dic.SearchWord), m_dictionaryName(dic.DictionaryFi.name()), m_mode(mode)
{
    if (namesNoList(m_word, mode))
        return;
    m_readsAll = keywordIndex == -1 && mode >= SearchMode::Normal;
    if (!m_readsAll) {
        m_listFile = listFileFor(dic, mode, keywordIndex);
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
    const LineMatcher matcher(patternFor(m_mode, m_word), limits);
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
