/*
 * Checks, for each pattern, whether the automaton matcher and plain PCRE2 agree on every code
 * point when each is a one-character line. The lines are built once and fed to both matchers in
 * the same order, so both return indexes into the same character list. A pattern that either side
 * rejects, or for which PCRE2 gives no answer, gets a status word and is not counted. Otherwise
 * the two index sets are compared and the disagreeing code points are printed as hexadecimal
 * ranges.
 */
#include "codepointdiff.h"

#include "dictionary/automatonmatcher.h"
#include "dictionary/headwordlist.h"
#include "plainpcre2.h"

#include <QStringList>

namespace CodePointDiff {

namespace {

// Every code point but the surrogates and the line ends, which no line holds, and U+FEFF,
// which a list appended line by line reads as a byte order mark.
QList<char32_t> lineCharacters()
{
    QList<char32_t> characters;
    // This leaves 1,112,061 characters: 0x110000 less 2,048 surrogates and three others.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c != '\n' && c != '\r' && c != 0xFEFF && (c < 0xD800 || c > 0xDFFF))
            characters.append(c);
    }
    return characters;
}

QString rangeText(char32_t first, char32_t last)
{
    const QString start = QString::number(uint(first), 16).toUpper();
    return first == last ? start : start + u'-' + QString::number(uint(last), 16).toUpper();
}

// The code points in exactly one of two sorted lists of indexes, as ranges.
QStringList differences(const QList<char32_t> &characters, const QList<qsizetype> &found,
                        const QList<qsizetype> &expected)
{
    // Each index toggles a flag, so an index in both lists ends false. A duplicate within one list
    // would cancel itself.
    QList<bool> in(characters.size(), false);
    for (const qsizetype i : found)
        in[i] = !in[i];
    for (const qsizetype i : expected)
        in[i] = !in[i];
    QStringList ranges;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        if (!in[i])
            continue;
        qsizetype last = i;
        // A range stops where code points jump, as between D7FF and E000 across the surrogates,
        // even when the indexes are adjacent.
        while (last + 1 < characters.size() && in[last + 1] &&
               characters[last + 1] == characters[last] + 1)
            ++last;
        ranges.append(rangeText(characters[i], characters[last]));
        i = last;
    }
    return ranges;
}

} // namespace

int run(const QStringList &patterns, QTextStream &out)
{
    const QList<char32_t> characters = lineCharacters();
    QStringList lines;
    HeadWordList list;
    for (const char32_t c : characters) {
        lines.append(QString::fromUcs4(&c, 1));
        list.append(lines.last());
    }
    int different = 0;
    for (const QString &pattern : patterns) {
        const std::unique_ptr<const AutomatonMatcher> automaton = AutomatonMatcher::of(pattern);
        const PlainPcre2 reference(pattern);
        if (!automaton || !reference.isValid()) {
            // "PCRE2" means the automaton did not take the pattern; "invalid" means it did but
            // PCRE2 rejected it.
            out << pattern << '\t' << (automaton ? "invalid" : "PCRE2") << '\n';
            continue;
        }
        const std::optional<QList<qsizetype>> expected =
            reference.matchingLines(lines, std::chrono::minutes(10));
        if (!expected) {
            out << pattern << "\tunfinished\n";
            continue;
        }
        const QStringList ranges =
            differences(characters, automaton->matchingLines(list), *expected);
        different += ranges.isEmpty() ? 0 : 1;
        out << pattern << '\t' << (ranges.isEmpty() ? QStringLiteral("same") : ranges.join(u' '))
            << '\n';
        // Flushing after each pattern shows each row as it finishes, since one pattern may take
        // minutes.
        out.flush();
    }
    return different;
}

} // namespace CodePointDiff
