/*
 * Measures, line by line, how much of a text stays within the bounds in keptLength; fits compares
 * that with the whole length, and cut shows that much, then the notice.
 */
#include "text/textbounds.h"

#include <algorithm>

namespace TextBounds {

namespace {

qsizetype withoutHalfPair(QStringView text, qsizetype length)
{
    // Drops a high surrogate left last, so the kept part never ends halfway through a pair.
    return length > 0 && text.at(length - 1).isHighSurrogate() ? length - 1 : length;
}

} // namespace

qsizetype keptLength(QStringView text, const Bounds &bounds)
{
    const qsizetype characters = std::min(text.size(), bounds.characters);
    qsizetype lines = 0;
    for (qsizetype start = 0; start < characters; ++lines) {
        if (lines == bounds.lines)
            return start;
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        // An overlong line is cut lineLength characters after its start, never past the character
        // bound.
        if (end - start > bounds.lineLength)
            return withoutHalfPair(text, std::min(characters, start + bounds.lineLength));
        start = end + 1;
    }
    return characters == text.size() ? characters : withoutHalfPair(text, characters);
}

bool fits(QStringView text, const Bounds &bounds)
{
    return keptLength(text, bounds) == text.size();
}

QString cut(const QString &text, const QString &notice, bool whole, const Bounds &bounds)
{
    const qsizetype kept = keptLength(text, bounds);
    if (whole && kept == text.size())
        return text;
    QStringView shown = QStringView(text).first(kept);
    if (shown.endsWith(u'\n'))
        shown.chop(1);
    return shown.isEmpty() ? notice : shown.toString() + QStringLiteral("\n\n") + notice;
}

} // namespace TextBounds
