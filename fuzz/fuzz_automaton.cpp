// The automaton's route: a pattern (the input) that it takes must find, over a fixed word list
// of letters whose case folding is unusual, exactly the lines the backtracking engine finds in
// the decoded lines, each on its own.

#include "dictionary/automatonmatcher.h"
#include "dictionary/headwordlist.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

const QStringList &words()
{
    static const QStringList lines{
        QStringLiteral("ſun\tlong s\t01.pdf#1"),
        QStringLiteral("\u212Aelvin\tKelvin sign"),
        QStringLiteral("Kelvin\tkelvin"),
        QStringLiteral("straße\tSTRAẞE"),
        QStringLiteral("ǅemal ǆ Ǆ"),
        QStringLiteral("λόγος ΛΌΓΟΣ σ ς Σ"),
        QStringLiteral("µ μ Μ 5µm"),
        QStringLiteral("ıi İI"),
        QStringLiteral("été\tÉTÉ\tœuvre Œ"),
        QStringLiteral("a\vb\fc\u00A0d e\u2028f"),
        QStringLiteral("x1848\t2024 ٣"),
        QStringLiteral("ﬀ ff FF Å å \u212B Ω \u2126"),
        QStringLiteral("\U0001E030\u0CF3 \U0001D51Eb"),
        QStringLiteral("[x:]a-b_c\\d"),
        QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaab"),
        QStringLiteral("a\u0363 b\u202Fc\u1680d\u0085e\u3000f ā"),
        QStringLiteral("λ\u0485 漢\u3001字 \U0001DF25 Ж"),
    };
    return lines;
}

const HeadWordList &wordList()
{
    static const HeadWordList list = [] {
        HeadWordList made;
        for (const QString &line : words())
            made.append(line);
        return made;
    }();
    return list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString pattern =
        QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::unique_ptr<const AutomatonMatcher> automaton = AutomatonMatcher::of(pattern);
    const QRegularExpression regex(pattern, QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::MultilineOption);
    // Validity is the backtracking engine's to decide.
    if (!automaton || !regex.isValid())
        return 0;
    QList<qsizetype> expected;
    for (qsizetype i = 0; i < words().size(); ++i) {
        const QRegularExpressionMatch match = regex.match(words().at(i));
        // The engine's own bound: no answer to compare with.
        if (!match.isValid())
            return 0;
        if (match.hasMatch())
            expected.append(i);
    }
    check(automaton->matchingLines(wordList()) == expected);
    return 0;
}
