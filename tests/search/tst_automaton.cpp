/*
 * Tests the dictionary's line search. AutomatonMatcher::of either takes a pattern or returns null,
 * and LineMatcher must pick the same rows either way; where the automaton takes the pattern, this
 * holds even with a work budget of one. The data-driven cases pair a pattern with lines and the
 * rows it must pick, including how letters with unusual case folding are handled and which
 * constructs stay with the backtracking engine. Other cases set a shared atomic stop flag, either
 * from another thread or from the callback AutomatonMatcher calls after each stretch, and expect
 * SearchStopped. The last cases run long letter lines and a 200000-line list and count the rows.
 */
#include "common/testregistry.h"
#include "dictionary/automatonmatcher.h"
#include "dictionary/linematcher.h"
#include "dictionary/searchstopped.h"
#include "search/headwordlists.h"

#include <atomic>
#include <memory>
#include <QTest>
#include <thread>

// Patterns an automaton can express are answered by it, with the meaning the backtracking
// engine gives them, and never give up; the rest stay with the backtracking engine.
class TestAutomaton : public QObject
{
    Q_OBJECT

private slots:
    void regularPatternsAnswerWithTheirRows_data();
    void regularPatternsAnswerWithTheirRows();
    void routesAndFoldsAsTheBacktrackingEngine_data();
    void routesAndFoldsAsTheBacktrackingEngine();
    void aStopFromAnotherThreadEndsTheSearch();
    void theStopIsReadBetweenStretches_data();
    void theStopIsReadBetweenStretches();
    void hostileLinesAnsweredWithNoBudget_data();
    void hostileLinesAnsweredWithNoBudget();
    void ordinaryListsPassWhole();
};

namespace {

// Builds a headword list from the lines, runs LineMatcher with the given limits, and turns each
// hit index back into its line, so that expected rows can be written as text. With the default
// limits, the search runs as the program would.
QStringList rowsOf(const QString &pattern, const QStringList &lines,
                   const SearchLimits &limits = {})
{
    QStringList rows;
    for (const qsizetype hit : LineMatcher(pattern, limits).matchingLines(headWordList(lines)))
        rows.append(lines.at(hit));
    return rows;
}

// A line of letters without an "x", as long text entries have them.
QString longLetters(qsizetype count)
{
    // The 23 letters a to w are repeated count / 23 + 1 times and then cut to count. For 20000
    // that is 870 repeats, or 20010 characters, cut to 20000. No x, digit or TAB ever appears, but
    // vowels recur every 23 characters.
    return QStringLiteral("abcdefghijklmnopqrstuvw").repeated(count / 23 + 1).left(count);
}

} // namespace

void TestAutomaton::regularPatternsAnswerWithTheirRows_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("rows");

    const QString buzz = QStringLiteral("buzz\tBuzz\t01.pdf#1");
    // The rows show that the search ignores case: "ZZ" counts for "zz". Neither "zaz" nor "z z"
    // holds two z side by side.
    QTest::newRow("three any-runs") << "^.*.*.*zz" << QStringList{"jazz", "zaz", buzz, "z z", "ZZ"}
                                    << QStringList{"jazz", buzz, "ZZ"};
    QTest::newRow("word runs, four digits")
        << "\\w*\\w*\\w*\\d{4}" << QStringList{"année 1848", "ab12c345", "x\t2024", "123"}
        << QStringList{"année 1848", "x\t2024"};
    // The long s "ſ" is taken by [a-z], because a caseless letter range folds. "b x" fails on its
    // space.
    QTest::newRow("same class twice")
        << "^(?:[a-z]|[a-z])*x$" << QStringList{"box", "BOX", "ſx", "b x", "boxer"}
        << QStringList{"box", "BOX", "ſx"};
    // At least one character must come before the b, so "b" and "bat" (whose only b is first) give
    // no row.
    QTest::newRow("lazy group, lazily repeated")
        << "(.+?)+?b" << QStringList{"abc", "b", "bat", "xyzB", "ſb"}
        << QStringList{"abc", "xyzB", "ſb"};
    // Only the letter e counts, in either case. "ééée" holds a single e, and "eee\te" has only
    // three before its TAB.
    QTest::newRow("four e before a TAB")
        << "(.*?e){4}\\t" << QStringList{"eeee\tx", "excellence\tE", "eee\te", "EeEe\t", "ééée\tx"}
        << QStringList{"eeee\tx", "excellence\tE", "EeEe\t"};
    // The title-case ǅ is a letter, so it counts for \p{L}. "b" alone fails because at least one
    // letter must come before the b.
    QTest::newRow("one or two letters, repeated")
        << "(\\p{L}|\\p{L}\\p{L})+b" << QStringList{"ab", "1b", "éb", " b", "ǅb", "b"}
        << QStringList{"ab", "éb", "ǅb"};
    // Unlike [a-z] above, \w does not take the long s, so "ſx" gives no row. "a-x" fails on its
    // hyphen, which \w does not take.
    QTest::newRow("empty word runs repeated")
        << "^(\\w*)*x" << QStringList{"x", "abx", "ſx", "a-x", "abc"} << QStringList{"x", "abx"};
    QTest::newRow("five vowels") << "(.*[aeiou]){5}"
                                 << QStringList{"education", "rhythm", "AEIOU", "aaaa", "ſſſſſ"}
                                 << QStringList{"education", "AEIOU"};
    // Among the lines, only this one holds an x, at its very end after 20000 letters.
    const QString longWithX = longLetters(20000) + u'x';
    QTest::newRow("three any-runs over long lines")
        << ".*.*.*x" << QStringList{longLetters(20000), longWithX, longLetters(30000)}
        << QStringList{longWithX};
    QTest::newRow("alternatives of classes")
        << "^(?:[aeiou][^aeiou])+$" << QStringList{"abab", "aba", "ÉTÉ", "ama", "omit"}
        << QStringList{"abab", "omit"};
    // "aaaabb" has one a too many and "abb" one too few. "AAbB" counts because case is ignored.
    QTest::newRow("counted repeats")
        << "^a{2,3}b{2}$" << QStringList{"aabb", "aaabb", "aaaabb", "abb", "AAbB"}
        << QStringList{"aabb", "aaabb", "AAbB"};
    // Many lines are searched at once: a match there may run into the next line.
    QTest::newRow("class that takes a line end")
        << "[^q]*q" << QStringList{"abc", "xq", "def", "q"} << QStringList{"xq", "q"};
    // Lines "a" and "b" are neighbours in the searched text, yet the line end between them must
    // not count as the space.
    QTest::newRow("space escape across lines")
        << "a\\sb" << QStringList{"a", "b", "a b"} << QStringList{"a b"};
    // \A and \z are taken per line. "ab" neither starts with b nor ends with a.
    QTest::newRow("subject ends") << "\\Ab|a\\z" << QStringList{"ab", "ba", "xa", "bx"}
                                  << QStringList{"ba", "xa", "bx"};
    // The closing \b rules out "sunday". Capitals count, as in "the Sun".
    QTest::newRow("word bounds") << "\\bsun\\b" << QStringList{"sun", "sunday", "the Sun", "ſun"}
                                 << QStringList{"sun", "the Sun"};
}

void TestAutomaton::regularPatternsAnswerWithTheirRows()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, rows);

    // A non-null result means the automaton takes the pattern.
    QVERIFY(AutomatonMatcher::of(pattern));
    // No budget at all: the automaton needs none.
    QCOMPARE(rowsOf(pattern, lines, SearchLimits{.work = 1}), rows);
}

void TestAutomaton::routesAndFoldsAsTheBacktrackingEngine_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("automaton");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("rows");

    // Written as an escape. The rows below show this sign matching k and K like the letter k.
    const QString kelvin = QStringLiteral("\u212A");
    // Letters whose caseless folding differs from their plain case (the long s, the Kelvin sign,
    // the title-case ǅ), their plain neighbours and a digit. The rows show which ones each class
    // escape, POSIX class or property keeps.
    const QStringList folding{"ſ", kelvin, "s", "k", "A", "a", "ǅ", "1"};
    // Names for the expected routing: true when AutomatonMatcher::of must take the pattern, false
    // when it must refuse it.
    const bool automaton = true;
    const bool backtracking = false;
    // Caseless, the backtracking engine keeps its class escapes, POSIX classes and properties
    // from folding; RE2 folds them unless told not to.
    QTest::newRow("word escape") << "^\\w$" << automaton << folding
                                 << QStringList{"s", "k", "A", "a", "1"};
    QTest::newRow("not a word") << "^\\W$" << automaton << folding << QStringList{"ſ", kelvin, "ǅ"};
    QTest::newRow("POSIX letters")
        << "^[[:alpha:]]$" << automaton << folding << QStringList{"s", "k", "A", "a"};
    QTest::newRow("POSIX upper case takes both")
        << "^[[:upper:]]$" << automaton << folding << QStringList{"s", "k", "A", "a"};
    QTest::newRow("POSIX upper case with case kept")
        << "(?-i)[[:upper:]]" << backtracking << QStringList{"word", "Word", "ÉTÉ", "été", kelvin}
        << QStringList{"Word", "ÉTÉ"};
    QTest::newRow("POSIX class beside a letter")
        << "^[[:digit:]é]$" << automaton << QStringList{"1", "É", "e", "a"}
        << QStringList{"1", "É"};
    QTest::newRow("upper-case letters")
        << "^\\p{Lu}$" << automaton << folding << QStringList{kelvin, "A"};
    QTest::newRow("lower-case letters")
        << "^\\p{Ll}$" << automaton << folding << QStringList{"ſ", "s", "k", "a"};
    QTest::newRow("title-case letters") << "^\\p{Lt}$" << automaton << folding << QStringList{"ǅ"};
    QTest::newRow("property beside a letter")
        << "^[\\p{Lu}x]$" << automaton << QStringList{"A", "a", "x", "X"}
        << QStringList{"A", "x", "X"};
    QTest::newRow("not a property")
        << "^\\P{Ll}$" << automaton << folding << QStringList{kelvin, "A", "ǅ", "1"};
    // Assigned in RE2's Unicode tables, not yet in PCRE2's.
    QTest::newRow("letters of newer Unicode")
        << "\\p{L}" << automaton << QStringList{"\U0001E030", "\u0CF3", "a"} << QStringList{"a"};
    QTest::newRow("space takes the vertical tab")
        << "a\\sb" << automaton << QStringList{"a\vb", "a b", "ab", "a\u00A0b"}
        << QStringList{"a\vb", "a b"};
    QTest::newRow("negated class of case-free items")
        << "^[^\\d,]+$" << automaton << QStringList{"ab", "a,b", "a1", "ſ"}
        << QStringList{"ab", "ſ"};
    QTest::newRow("letter k") << "^k$" << automaton << QStringList{kelvin, "K", "k", "x"}
                              << QStringList{kelvin, "K", "k"};
    QTest::newRow("Kelvin sign by its code")
        << "^\\x{212A}$" << automaton << QStringList{kelvin, "K", "k"}
        << QStringList{kelvin, "K", "k"};
    QTest::newRow("sigmas") << "^σ$" << automaton << QStringList{"Σ", "ς", "σ", "s"}
                            << QStringList{"Σ", "ς", "σ"};
    QTest::newRow("sharp s") << "^ß$" << automaton << QStringList{"ẞ", "ß", "ss"}
                             << QStringList{"ẞ", "ß"};
    QTest::newRow("micro sign") << "^µ$" << automaton << QStringList{"Μ", "μ", "µ", "m"}
                                << QStringList{"Μ", "μ", "µ"};
    QTest::newRow("letter in three cases")
        << "^ǅ$" << automaton << QStringList{"Ǆ", "ǅ", "ǆ", "DŽ"} << QStringList{"Ǆ", "ǅ", "ǆ"};
    QTest::newRow("case kept in a group")
        << "^(?-i:K)" << automaton << QStringList{"k", "K", kelvin} << QStringList{"K"};
    QTest::newRow("case kept to the end of the group, past a bar")
        << "^(?:a(?-i)b|c)$" << automaton << QStringList{"ab", "AB", "aB", "c", "C"}
        << QStringList{"ab", "c"};
    // Both engines read a brace without a number before its comma as literal text, so only the
    // line that spells it out is a row.
    QTest::newRow("brace that starts no repeat")
        << "a{,2}" << automaton << QStringList{"a{,2}", "aa"} << QStringList{"a{,2}"};
    // Inside a class, \b is the backspace character, not a word bound.
    QTest::newRow("backspace in a class")
        << "a[\\b]" << automaton << QStringList{"a\b", "ab"} << QStringList{"a\b"};
    // A line holds no line end: the end before a last one is the line's end.
    QTest::newRow("end before a last line end")
        << "a\\Z" << automaton << QStringList{"ba", "ab"} << QStringList{"ba"};
    const QStringList spaces{"a\u00A0b", "a\tb",     "a\u3000b", "a\u200Bb",
                             "a\u2028b", "a\u0085b", "a\vb",     "ab"};
    QTest::newRow("horizontal space")
        << "a\\hb" << automaton << spaces << QStringList{"a\u00A0b", "a\tb", "a\u3000b"};
    QTest::newRow("vertical space")
        << "a\\vb" << automaton << spaces << QStringList{"a\u2028b", "a\u0085b", "a\vb"};
    QTest::newRow("not horizontal space")
        << "^a\\Hb$" << automaton << spaces
        << QStringList{"a\u200Bb", "a\u2028b", "a\u0085b", "a\vb"};
    QTest::newRow("neither vertical space nor a digit")
        << "^a[^\\v\\d]b$" << automaton << spaces
        << QStringList{"a\u00A0b", "a\tb", "a\u3000b", "a\u200Bb"};
    // A bare script name is the script's extensions; no property folds its case.
    const QStringList scripts{"a", "\u0363", "\u202F", "λ", "Λ", "µ", "\U0001DF25"};
    QTest::newRow("Latin script") << "^\\p{Latin}$" << automaton << scripts
                                  << QStringList{"a", "\u0363", "\u202F"};
    QTest::newRow("not Latin script")
        << "^\\P{Latin}$" << automaton << scripts << QStringList{"λ", "Λ", "µ", "\U0001DF25"};
    QTest::newRow("Greek script or a digit")
        << "^[\\p{Greek}\\d]$" << automaton << scripts << QStringList{"λ", "Λ"};
    // Without Unicode properties, a POSIX class after a negated escape or POSIX class leaves
    // PCRE2 only its map of the first 256 code points.
    QTest::newRow("POSIX class after a negated escape")
        << "^[\\S[:alpha:]]$" << automaton << QStringList{"ā", "é", " ", "a"}
        << QStringList{"é", "a"};
    QTest::newRow("negated, POSIX class after a negated escape")
        << "^[^\\W[:digit:]]$" << automaton << QStringList{"a", "5", "ā", "_", " ", "é"}
        << QStringList{"a", "ā", "_"};
    QTest::newRow("negated escape after a POSIX class")
        << "^[[:alpha:]\\S]$" << automaton << QStringList{"ā", " ", "a"} << QStringList{"ā", "a"};
    // The Kelvin sign is matched here because the class's k folds to it, and this pattern is
    // routed to the backtracking engine.
    QTest::newRow("map of the first 256 with a letter of a wider case")
        << "^[\\S[:alpha:]k]$" << backtracking << QStringList{kelvin, "k", "ā", " "}
        << QStringList{kelvin, "k"};

    // Back-references, look-around, possessive and atomic repeats, extended syntax and the
    // one-letter \pC stay with the backtracking engine. The back-reference matches without regard
    // to case, so "aA" is a row.
    QTest::newRow("back-reference")
        << "^(a)\\1$" << backtracking << QStringList{"aa", "aA", "a"} << QStringList{"aa", "aA"};
    QTest::newRow("look-ahead") << "a(?=b)" << backtracking << QStringList{"ab", "ac"}
                                << QStringList{"ab"};
    // The possessive a++ takes every a and gives none back to the final a, so no line matches.
    QTest::newRow("possessive") << "^a++a" << backtracking << QStringList{"aaa", "ab"}
                                << QStringList{};
    QTest::newRow("atomic") << "^(?>a+)b" << backtracking << QStringList{"aab", "b"}
                            << QStringList{"aab"};
    // Extended syntax drops the spaces in the pattern, leaving "ab", so the line "a b" is no row.
    QTest::newRow("extended") << "(?x) a b" << backtracking << QStringList{"ab", "a b"}
                              << QStringList{"ab"};
    QTest::newRow("other characters, in one letter")
        << "\\pC" << backtracking << QStringList{"\u0378", "\u0001", "a"}
        << QStringList{"\u0378", "\u0001"};
    // Negated beside what must not fold, the letters are spelt out in every case.
    QTest::newRow("negated class of digits and a letter")
        << "^[^a\\d]$" << automaton << QStringList{"a", "A", "1", "b"} << QStringList{"b"};
    QTest::newRow("negated class of digits and a letter of three cases")
        << "^[^\\dk]$" << automaton << QStringList{kelvin, "k", "K", "j", "5"} << QStringList{"j"};
    QTest::newRow("negated class of a digit, a letter and a property")
        << "[^\\dΩ\\PL]ǅ*\\S*?😀" << automaton
        << QStringList{"aǅx😀", "Ω😀", "\u2126😀", "ω😀", "5😀", "λ😀", "-😀"}
        << QStringList{"aǅx😀", "λ😀"};
    QTest::newRow("word escape among letters")
        << "^[\\wé]$" << automaton << QStringList{"ſ", "é", "É", "s"} << QStringList{"é", "É", "s"};
    QTest::newRow("negated property beside a negated escape")
        << "^[^\\S\\P{L}]$" << backtracking << QStringList{"ā", "a", " "} << QStringList{"ā"};
    QTest::newRow("not a word bound")
        << "\\B" << backtracking << QStringList{"a\u00A0b", "ab"} << QStringList{"ab"};
    // Three repeats of 1000 letters each: routing must refuse them by size alone, whatever the
    // lines are.
    QTest::newRow("program past RE2's memory bound")
        << "\\p{L}{1000}\\p{L}{1000}\\p{L}{1000}" << backtracking << QStringList{"abc"}
        << QStringList{};
}

void TestAutomaton::routesAndFoldsAsTheBacktrackingEngine()
{
    QFETCH(QString, pattern);
    QFETCH(bool, automaton);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, rows);

    // Routing is checked first, then the rows, with default limits so that both engines get their
    // usual budget.
    QCOMPARE(AutomatonMatcher::of(pattern) != nullptr, automaton);
    QCOMPARE(rowsOf(pattern, lines), rows);
}

void TestAutomaton::aStopFromAnotherThreadEndsTheSearch()
{
    QStringList lines;
    // Each line's "headword" holds three vowels (e, a, o), so every line matches "(.*[aeiou]){3}".
    for (int i = 0; i < 100000; ++i)
        lines.append(QStringLiteral("headword %1\tHeadword\t01.pdf#%1").arg(i));
    const HeadWordList list = headWordList(lines);
    std::atomic_bool stop = false;
    SearchLimits limits;
    limits.stop = &stop;
    const LineMatcher matcher(QStringLiteral("(.*[aeiou]){3}"), limits);
    // With the flag still unset, the search gives all 100000 lines. This shows that a stop is what
    // ends the later searches, not a miss.
    QCOMPARE(matcher.matchingLines(list).size(), lines.size());

    // Joined also when the test fails early.
    const std::jthread stopper([&stop] { stop = true; });
    // Each search reads the flag as it goes: one soon meets it set.
    bool stopped = false;
    // The search is repeated until one run throws SearchStopped. The stopper thread sets the flag
    // at some moment unknown to this loop, so a run may finish normally before the flag is seen.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            try {
                matcher.matchingLines(list);
            } catch (const SearchStopped &) {
                stopped = true;
            }
            return stopped;
        }(),
        60000);
}

void TestAutomaton::theStopIsReadBetweenStretches_data()
{
    QTest::addColumn<QString>("pattern");

    // Each way through a stretch: one search for the next match, or a match per line.
    QTest::newRow("lines without a match") << "x\\d";
    // Every line has a digit before its TAB, so "\d\t" matches all of them. No line holds an x, so
    // "x\d" matches none.
    QTest::newRow("lines that all match") << "\\d\\t";
}

// Counted, not timed: a stop set once the second stretch is matched (the first tells a
// search how dense its matches are) ends a search of two million lines before the third, so
// that a stop never waits on more than one stretch's work.
void TestAutomaton::theStopIsReadBetweenStretches()
{
    QFETCH(QString, pattern);

    constexpr int lineCount = 2000000;
    QByteArray text;
    for (int i = 0; i < lineCount; ++i)
        text += "headword " + QByteArray::number(i) + "\tHeadword\n";
    HeadWordList list;
    // The text holds one headword per line; the count check below confirms it was split into two
    // million lines.
    list.appendLines(text);
    QCOMPARE(list.size(), lineCount);
    // Calling AutomatonMatcher directly gives access to its stretch callback, which LineMatcher
    // does not pass on.
    const std::unique_ptr<const AutomatonMatcher> matcher = AutomatonMatcher::of(pattern);
    QVERIFY(matcher);

    std::atomic_bool stop = false;
    QList<qsizetype> stretchEnds;
    // Called with the last line of each finished stretch. Setting the flag after the second lets
    // the test see whether the matcher reads it before doing a third stretch.
    const auto stopAfterSecond = [&](qsizetype lastLine) {
        stretchEnds.append(lastLine);
        if (stretchEnds.size() == 2)
            stop = true;
    };
    // Two reported stretches, and no third, show that the flag was read before the next stretch
    // began.
    QVERIFY_THROWS_EXCEPTION(SearchStopped, matcher->matchingLines(list, &stop, stopAfterSecond));
    QCOMPARE(stretchEnds.size(), 2);
    // The longest line, "headword 1999999\tHeadword\n", is 26 bytes, which is under this bound.
    const qsizetype longestLine = 32;
    // A stretch covers at most stretchBytes plus the rest of the line it ends in. The end of the
    // second stretch must therefore lie before twice that sum.
    QVERIFY2(list.lineEnd(stretchEnds.last()) < 2 * (AutomatonMatcher::stretchBytes + longestLine),
             qPrintable(QString::number(stretchEnds.last())));
}

void TestAutomaton::hostileLinesAnsweredWithNoBudget_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("rows");

    // Each makes a backtracking engine try every split of a long line.
    QTest::newRow("three any-runs") << ".*.*.*x" << 0;
    // The letter lines hold no x, digit or TAB, so these patterns match none of them. Five vowels,
    // by contrast, occur in each line, so all 64 lines match.
    QTest::newRow("nested repeats") << "(a+)+x" << 0;
    QTest::newRow("repeated group of runs") << "(.*[aeiou]){5}" << 64;
    QTest::newRow("any-runs and a TAB") << ".*.*.*\\t#" << 0;
    QTest::newRow("word runs") << "(\\w*)*\\d" << 0;
}

void TestAutomaton::hostileLinesAnsweredWithNoBudget()
{
    QFETCH(QString, pattern);
    QFETCH(int, rows);

    // 64 copies of 20000 letters, each long enough to make a backtracking engine try a great many
    // splits.
    const HeadWordList list = headWordList(QStringList(64, longLetters(20000)));
    QVERIFY(AutomatonMatcher::of(pattern));
    // A work budget of one: any row count reached here comes from the automaton, which needs no
    // budget.
    QCOMPARE(LineMatcher(pattern, SearchLimits{.work = 1}).matchingLines(list).size(), rows);
}

// The same kind of search over an ordinary list gives every row it should.
void TestAutomaton::ordinaryListsPassWhole()
{
    QStringList lines;
    qsizetype withX = 0;
    // Dense rows, then sparse ones, then dense again.
    for (int i = 0; i < 200000; ++i) {
        // Every seventh line in the first 60000 and in the lines after 140000, and every
        // thousandth in between, starts with an x. That gives 8572 + 81 + 8571 = 17224 rows.
        const bool x = i % (i < 60000 || i > 140000 ? 7 : 1000) == 0;
        withX += x ? 1 : 0;
        lines.append(QStringLiteral("%1word%2\tWord\t01.pdf#%2").arg(x ? "x" : "a").arg(i));
    }
    // No other part of a line holds an x, so the pattern matches exactly the lines counted in
    // withX, even though the budget is only one.
    QCOMPARE(LineMatcher(QStringLiteral(".*.*.*x"), SearchLimits{.work = 1})
                 .matchingLines(headWordList(lines))
                 .size(),
             withX);
}

LEXVANE_REGISTER_TEST(TestAutomaton)
#include "tst_automaton.moc"
