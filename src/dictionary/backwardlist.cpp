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

void sort(QStringList &lines)
{
    std::vector<QString> folded;
    folded.reserve(size_t(lines.size()));
    for (const QString &line : lines)
        folded.push_back(line.toCaseFolded());

    std::vector<qsizetype> order(size_t(lines.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const int byFolded = CodePoints::compare(folded[size_t(a)], folded[size_t(b)]);
        if (byFolded != 0)
            return byFolded < 0;
        return CodePoints::compare(lines[a], lines[b]) < 0;
    });

    QStringList sorted;
    sorted.reserve(lines.size());
    for (qsizetype index : order)
        sorted.append(std::move(lines[index]));
    lines = std::move(sorted);
}

QList<ListFile> splitByFirstCharacter(const QStringList &sortedLines)
{
    QList<ListFile> files;
    QHash<QString, qsizetype> fileOfCharacter;
    for (const QString &line : sortedLines) {
        const QString first = CodePoints::first(line);
        const QString key = first.toCaseFolded();
        auto found = fileOfCharacter.constFind(key);
        if (found == fileOfCharacter.constEnd()) {
            found = fileOfCharacter.insert(key, files.size());
            files.append({first, {}});
        }
        files[found.value()].lines.append(line);
    }
    return files;
}

} // namespace BackwardList
