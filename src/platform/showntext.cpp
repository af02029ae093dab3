/*
 * Finds how much of a plain text stays within layout bounds, weighting combining marks and
 * counting lines and line lengths, then cuts it there; fits and cutPlain both rest on keptLength.
 */
#include "platform/showntext.h"

namespace ShownText {

namespace {

qsizetype characterEnd(QStringView text, qsizetype bound)
{
    // Steps back off a high surrogate so that a cut never falls inside a surrogate pair.
    return bound > 0 && bound < text.size() && text.at(bound - 1).isHighSurrogate() ? bound - 1
                                                                                    : bound;
}

bool isMark(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

// A letter cut off from its marks would show as another letter.
qsizetype letterEnd(QStringView text, qsizetype bound)
{
    // Backs the cut onto the letter the marks belong to, so letter and marks are dropped together.
    while (bound > 0 && bound < text.size() && isMark(text.at(bound)))
        --bound;
    return characterEnd(text, bound);
}

} // namespace

qsizetype keptLength(QStringView text, const Bounds &bounds)
{
    qsizetype weight = 0;
    qsizetype lines = 0;
    qsizetype lineStart = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        // A line counts at its first character, so a final line end adds none.
        if (at == lineStart && lines++ == bounds.lines)
            return at;
        const QChar c = text.at(at);
        weight += isMark(c) ? markWeight : 1;
        // Offset lineLength within a line is one past the allowed length; a line end there still
        // fits.
        if (weight > bounds.characters || (at - lineStart == bounds.lineLength && c != u'\n'))
            return letterEnd(text, at);
        if (c == u'\n')
            lineStart = at + 1;
    }
    return text.size();
}

bool fits(QStringView text, const Bounds &bounds)
{
    return keptLength(text, bounds) == text.size();
}

QString cutPlain(const QString &text, const QString &notice, bool whole, const Bounds &bounds)
{
    const qsizetype kept = keptLength(text, bounds);
    if (whole && kept == text.size())
        return text;
    QStringView shown = QStringView(text).first(kept);
    if (shown.endsWith(u'\n'))
        shown.chop(1);
    return shown.isEmpty() ? notice : shown.toString() + QStringLiteral("\n\n") + notice;
}

} // namespace ShownText
