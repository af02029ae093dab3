/*
 * Finds word spans by cutting the text at Unicode word boundaries and keeping the pieces that hold
 * a letter and no digit; at scans that list for a position.
 */
#include "spelling/wordspans.h"

#include <algorithm>
#include <QTextBoundaryFinder>

namespace WordSpans {

namespace {

bool isWord(QStringView run)
{
    const bool hasLetter =
        std::any_of(run.begin(), run.end(), [](QChar c) { return c.isLetter(); });
    const bool hasDigit = std::any_of(run.begin(), run.end(), [](QChar c) { return c.isDigit(); });
    // Runs of spaces or punctuation fail here because they hold no letter.
    return hasLetter && !hasDigit;
}

} // namespace

QList<Span> inText(const QString &text)
{
    QList<Span> spans;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() >= 0) {
        const qsizetype end = finder.position();
        if (isWord(QStringView(text).sliced(start, end - start)))
            spans.append({start, end - start});
        start = end;
    }
    return spans;
}

std::optional<Span> at(const QString &text, qsizetype position)
{
    for (const Span &span : inText(text)) {
        // The end position counts too, so a position right after a word's last letter still finds
        // that word.
        if (position >= span.start && position <= span.start + span.length)
            return span;
    }
    return std::nullopt;
}

} // namespace WordSpans
