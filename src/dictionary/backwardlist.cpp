#include "backwardlist.h"

#include <algorithm>
#include <codepoints.h>
#include <fsitem.h>
#include <numeric>
#include <QHash>
#include <stringmodule.h>
#include <vector>

namespace BackwardList {

namespace {

bool isRemovedFromKeys(QChar c)
{
    switch (c.unicode()) {
    case u'\\':
    case u'/':
    case u':':
    case u'*':
    case u'?':
    case u'<':
    case u'>':
    case u'|':
    case u'.':
    case u',':
    case u'!':
    case u'"':
        return true;
    default:
        return false;
    }
}

} // namespace

QString backwardKey(QStringView key)
{
    const qsizetype blank = key.indexOf(u' ');
    if (blank >= 0)
        key = key.left(blank);
    QString reversed = StringModule::mStrMod_ReverseSpell(key.toString());
    reversed.removeIf(isRemovedFromKeys);
    return reversed;
}

QString backwardLine(QStringView line)
{
    const qsizetype firstTab = line.indexOf(u'\t');
    if (firstTab < 0 || line.indexOf(u'\t', firstTab + 1) < 0)
        return {};
    QString key = backwardKey(line.left(firstTab));
    if (key.isEmpty() || !FsItem::isSinglePathComponent(CodePoints::first(key)))
        return {};
    return key.append(line.mid(firstTab));
}

namespace {

// The first eight units of the folded line, ranked, settle most comparisons without
// reaching the strings.
struct SortEntry
{
    quint64 head;
    quint64 tail;
    qsizetype index;
};

quint64 rankedUnits(QStringView folded, qsizetype from)
{
    quint64 ranks = 0;
    for (qsizetype i = from; i < from + 4; ++i) {
        const char16_t unit = i < folded.size() ? folded[i].unicode() : 0;
        ranks = (ranks << 16) | CodePoints::orderOfUnit(unit);
    }
    return ranks;
}

} // namespace

void sort(QStringList &lines)
{
    std::vector<QString> folded;
    std::vector<SortEntry> entries;
    folded.reserve(size_t(lines.size()));
    entries.reserve(size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        folded.push_back(lines[i].toCaseFolded());
        entries.push_back({rankedUnits(folded.back(), 0), rankedUnits(folded.back(), 4), i});
    }

    std::sort(entries.begin(), entries.end(), [&](const SortEntry &a, const SortEntry &b) {
        if (a.head != b.head)
            return a.head < b.head;
        if (a.tail != b.tail)
            return a.tail < b.tail;
        const int byFolded = CodePoints::compare(folded[size_t(a.index)], folded[size_t(b.index)]);
        if (byFolded != 0)
            return byFolded < 0;
        return CodePoints::compare(lines[a.index], lines[b.index]) < 0;
    });

    QStringList sorted;
    sorted.reserve(lines.size());
    for (const SortEntry &entry : entries)
        sorted.append(std::move(lines[entry.index]));
    lines = std::move(sorted);
}

QList<ListFile> splitByFirstCharacter(const QStringList &sortedLines)
{
    QList<ListFile> files;
    QHash<QString, qsizetype> fileOfCharacter;
    QString previousFirst;
    qsizetype current = -1;
    for (const QString &line : sortedLines) {
        // Sorted lines come in runs of one first character: look the file up once per run.
        if (current < 0 || !line.startsWith(previousFirst, Qt::CaseSensitive)) {
            const QString first = CodePoints::first(line);
            const QString key = first.toCaseFolded();
            auto found = fileOfCharacter.constFind(key);
            if (found == fileOfCharacter.constEnd()) {
                found = fileOfCharacter.insert(key, files.size());
                files.append({first, {}});
            }
            current = found.value();
            previousFirst = first;
        }
        files[current].lines.append(line);
    }
    return files;
}

} // namespace BackwardList
