// The pattern rewrite that lets one match call cover many lines: a pattern (the first line of
// the input) must find over a headword list (the other lines) exactly the lines that matching
// each line on its own finds, and be valid exactly when the pattern is.

#include "dictionary/headwordlist.h"
#include "dictionary/linematcher.h"
#include "dictionary/linepattern.h"
#include "dictionary/searchpatternerror.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <QRegularExpression>
#include <QString>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// std::nullopt when the engine gave up on a line: then either outcome is sound.
std::optional<QList<qsizetype>> oneLineAtATime(const QRegularExpression &regex,
                                               const HeadWordList &lines)
{
    QList<qsizetype> hits;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = regex.match(lines.at(i));
        if (!match.isValid())
            return std::nullopt;
        if (match.hasMatch())
            hits.append(i);
    }
    return hits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype firstEnd = input.indexOf(u'\n');
    const QString pattern = firstEnd < 0 ? input : input.left(firstEnd);
    HeadWordList lines;
    if (firstEnd >= 0)
        lines.appendLines(QStringView(input).mid(firstEnd + 1));

    const QRegularExpression regex(LinePattern::bounded(pattern),
                                   QRegularExpression::CaseInsensitiveOption |
                                       QRegularExpression::MultilineOption);
    const LineMatcher matcher(pattern, std::chrono::minutes(1));
    check(matcher.isValid() == regex.isValid());
    if (!regex.isValid())
        return 0;
    const std::optional<QList<qsizetype>> expected = oneLineAtATime(regex, lines);
    try {
        const QList<qsizetype> found = matcher.matchingLines(lines);
        check(!expected || found == *expected);
    } catch (const SearchPatternError &) {
        // Giving up is sound; finding other lines is not.
    }
    return 0;
}
