// The matcher, with the call backs that count its work put into the pattern: a pattern (the
// first line of the input) must find over a headword list (the other lines) exactly the lines
// that matching each line on its own finds in the decoded lines, and be valid exactly when the
// pattern is.

#include "dictionary/headwordlist.h"
#include "dictionary/linematcher.h"
#include "dictionary/searchtoocostly.h"
#include "platform/textlines.h"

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

// std::nullopt when the engine gave up on a line: then either outcome is sound. The lines are
// read as any index file is, apart from the list.
std::optional<QList<qsizetype>> oneLineAtATime(const QRegularExpression &regex,
                                               const QByteArray &text)
{
    QStringList lines = TextLines::split(text);
    lines.removeAll(QString());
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
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype firstEnd = input.indexOf('\n');
    const QString pattern = QString::fromUtf8(firstEnd < 0 ? input : input.left(firstEnd));
    const QByteArray text = firstEnd < 0 ? QByteArray() : input.mid(firstEnd + 1);
    HeadWordList lines;
    lines.appendLines(text);

    const QRegularExpression regex(pattern, QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::MultilineOption);
    const LineMatcher matcher(pattern);
    check(matcher.isValid() == regex.isValid());
    if (!regex.isValid())
        return 0;
    const std::optional<QList<qsizetype>> expected = oneLineAtATime(regex, text);
    try {
        const QList<qsizetype> found = matcher.matchingLines(lines);
        check(!expected || found == *expected);
    } catch (const SearchTooCostly &) {
        // Giving up is sound; finding other lines is not.
    }
    return 0;
}
