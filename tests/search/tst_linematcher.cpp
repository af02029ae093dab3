#include "common/testregistry.h"
#include "dictionary/headwordlist.h"
#include "dictionary/linematcher.h"
#include "dictionary/linepattern.h"
#include "dictionary/searchtoocostly.h"
#include "platform/textlines.h"
#include "search/headwordlists.h"

#include <QRegularExpression>
#include <QTest>
#include <random>

// The one-pass scan must find exactly the lines that matching each line on its own finds.
class TestLineMatcher : public QObject
{
    Q_OBJECT

private slots:
    void sameLinesAsOneLineAtATime_data();
    void sameLinesAsOneLineAtATime();
    void theCountLeavesTheMeaning_data();
    void theCountLeavesTheMeaning();
    void workPastItsBoundsFailsTheSearch_data();
    void workPastItsBoundsFailsTheSearch();
    void usersOwnLowerLimitsAreKept_data();
    void usersOwnLowerLimitsAreKept();
    void limitsOfTheByteEnginesOwnMakingFallBack_data();
    void limitsOfTheByteEnginesOwnMakingFallBack();
    void loneSurrogatesAreReplaced();
    void bytesMatchAsTheDecodedText_data();
    void bytesMatchAsTheDecodedText();
    void costlyPatternsAnswerAsTheDecodedText_data();
    void costlyPatternsAnswerAsTheDecodedText();
    void countedWorkBoundsLongLines_data();
    void countedWorkBoundsLongLines();
    void appendLinesSkipsEmptyLines();
    void linesReadAsIndexFilesRead();
    void aCopyKeepsItsLines();
};

namespace {

const QStringList sampleLines{
    QStringLiteral("ab"),
    QStringLiteral("cd"),
    QStringLiteral("xb"),
    QStringLiteral("c"),
    QStringLiteral("b c"),
    QStringLiteral("\U0001D51Eb"),
    QStringLiteral("Abc\tAbc\t01.pdf#3"),
    QStringLiteral("ment\tx"),
    QStringLiteral("[x:]a"),
    QStringLiteral("\\\u06F2"),
    QStringLiteral("\u001Dx"),
};

QList<qsizetype> oneLineAtATime(const QString &pattern, const QStringList &lines = sampleLines)
{
    const QRegularExpression regex(pattern, QRegularExpression::CaseInsensitiveOption);
    QList<qsizetype> hits;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (regex.match(lines[i]).hasMatch())
            hits.append(i);
    }
    return hits;
}

// Lines whose case folding reaches past ASCII: the Kelvin sign and the long s are a "k" and an
// "s" without regard to case; final sigma is a sigma.
const QStringList foldingLines{
    QStringLiteral("Key	kelvin"),        QStringLiteral("key	key"),
    QStringLiteral("KEY	KEY"),           QStringLiteral("ſun	long s"),
    QStringLiteral("Sun	sun"),           QStringLiteral("Été	ete"),
    QStringLiteral("λόγος	logos"), QStringLiteral("あσ	kana sigma"),
    QStringLiteral("étéé	etee"),
};

} // namespace

void TestLineMatcher::sameLinesAsOneLineAtATime_data()
{
    QTest::addColumn<QString>("pattern");
    const QStringList patterns{
        "b",         "^c",         "b$",          "b\\sc",      "b[^x]c",   "b\\Wc",   "b.c",
        "(?s)b.c",   "b\\Rc",      "b\\n",        "\\Ac",       "b\\z",     "b\\Z",    "(?<=b\\n)c",
        "(?<!\\s)c", "b(?=\\n)",   "[^a]*+$",     "(?>[^a]*)$", "\\s*\\z",  "x?",      "$",
        "^",         "\\bc",       "\\Bd",        "^\\w+$",     "\\Kc",     "b\\X",    "c|^a",
        "(?:b|x)$",  "\U0001D51E", "^ABC\\t",     "^tn",        "\\p{Cc}c", "b\\s*+c", "\\Gc",
        "(*CR)^c",   "b[[:>:]]",   "[[:]x:][]a]", "\\x\u06F2",  "[\\c]]x",  "b\\cJc",
    };
    for (const QString &pattern : patterns)
        QTest::newRow(qPrintable(pattern)) << pattern;
}

void TestLineMatcher::sameLinesAsOneLineAtATime()
{
    QFETCH(QString, pattern);
    HeadWordList lines;
    for (const QString &line : sampleLines)
        lines.append(line);
    QCOMPARE(LineMatcher(pattern).matchingLines(lines), oneLineAtATime(pattern));
}

// The call backs that count the backtracking engine's work go in beside the items the engine
// names: never into a quote, a comment or a class, never between an item and its count, never
// before a condition. Each row needs that engine (a look-around, a reference, a call).
void TestLineMatcher::theCountLeavesTheMeaning_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("lines");
    const QStringList lines{"aab", "ab+b", "abab", "a+b", "#a b", "AAx",   "cc c",   "abc",
                            "ba",  "x\tq", "xbab", "bab", "abxc", "xycxd", "aaaaaac"};
    const QStringList patterns{
        "(?x) a + # a comment\n b(?=)",
        "(?x)a[# ]+b # (?C1)",
        "\\Qa+\\E+b(?=)",
        "(a)?(?(1)b|c)+",
        "(\\w)\\1+",
        "(a|b(?1))+c?(?=)",
        "\\x{41}{2}(?=x)",
        "\\x{41}{2,}(?=x)",
        "x|\\w+?(?=c)|(?:b+)?$",
        "(?:ab|a)*+c(?<=c)",
        "a{9,}(?=c)",
        "(?U)a.+(?=b)",
        "(?|(a)|(b))\\1",
        "(?:a(?=b)|.)+\\b",
        "\\X+(?<=b)",
        "(?i)(?-i:A)+(?=A)",
        "[+*?]+(?=b)",
        "a\\{2}|\\k{x}?(?<x>b)",
        // A repeat tried again within an earlier one's reach is cut short only where nothing
        // after it hangs on more than where it ends: a later attempt, a group caught before
        // it, an assertion, another copy of its group, a start moved by "\K".
        "(?<w>x|.*?b)c(?=)",
        "(\\w).*\\1",
        "c?(?=.*b)a",
        "(?<g>a.*b){2}(?=)",
        "(x|y.*c){2}d(?=)",
        "(a\\K.*b){2}(?=)",
    };
    for (const QString &pattern : patterns)
        QTest::newRow(qPrintable(pattern)) << pattern << lines;
}

void TestLineMatcher::theCountLeavesTheMeaning()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, lines);
    QVERIFY(!AutomatonMatcher::of(pattern));
    QCOMPARE(LineMatcher(pattern).matchingLines(headWordList(lines)),
             oneLineAtATime(pattern, lines));
}

void TestLineMatcher::workPastItsBoundsFailsTheSearch_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<qint64>("work");
    const QString catastrophic = QString(30, u'a') + u'b';
    const QStringList plain{"ab", "xx", "aab"};
    const qint64 all = SearchLimits::defaultWork;
    // "\\cA", which the automaton lacks, keeps each row on the backtracking engine.
    QTest::newRow("one line, whole text") << "(a+)+\\cA?$" << QStringList{catastrophic} << all;
    QTest::newRow("one line among others, whole text")
        << "(a+)+\\cA?$" << plain + QStringList{catastrophic} + plain << all;
    QTest::newRow("one line, line by line")
        << "(?:a|a)(a+)+\\cA?$" << QStringList{catastrophic} << all;
    QTest::newRow("pattern raising the bound itself")
        << "(*LIMIT_MATCH=100000000)(a+)+$" << QStringList{catastrophic} << all;
    QTest::newRow("no work left, whole text") << "a\\cA?b" << plain << qint64(0);
    QTest::newRow("no work left, line by line") << "(?=a)b" << plain << qint64(0);
}

// Never a partial list: a line the engine gives up on would otherwise be left out unseen.
void TestLineMatcher::workPastItsBoundsFailsTheSearch()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, lines);
    QFETCH(qint64, work);
    HeadWordList list;
    for (const QString &line : lines)
        list.append(line);
    const LineMatcher matcher(pattern, SearchLimits{.work = work});
    QVERIFY(matcher.isValid());
    QVERIFY_THROWS_EXCEPTION(SearchTooCostly, matcher.matchingLines(list));
}

namespace {

// The lines a search finds, or "gave up".
QString answerOf(const LineMatcher &matcher, const QStringList &lines)
{
    try {
        QStringList hits;
        for (const qsizetype line : matcher.matchingLines(headWordList(lines)))
            hits.append(QString::number(line));
        return hits.join(u' ');
    } catch (const SearchTooCostly &) {
        return QStringLiteral("gave up");
    }
}

void searchGivesTheRowsAnswer()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, lines);
    QFETCH(QString, answer);
    QCOMPARE(answerOf(LineMatcher(pattern), lines), answer);
}

} // namespace

// A bound the user sets lower at the pattern's start is the user's: the search gives up on it
// where it would answer without it. Depth and heap bind the engine without just-in-time code.
void TestLineMatcher::usersOwnLowerLimitsAreKept_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("answer");
    const QStringList letters{QString(12, u'a') + "cb", "ab"};
    QTest::newRow("no own bound") << "(?:a+)+b" << letters << "1";
    QTest::newRow("own match bound") << "(*LIMIT_MATCH=10)(?:a+)+b" << letters << "gave up";
    const QStringList pairs{"ababababc", "c"};
    QTest::newRow("interpreted, no own bound") << "(*NO_JIT)(a|b)+c" << pairs << "0";
    QTest::newRow("own depth bound") << "(*NO_JIT)(*LIMIT_DEPTH=5)(a|b)+c" << pairs << "gave up";
    const QStringList longPairs{QString("ab").repeated(1500) + u'c'};
    QTest::newRow("interpreted on a longer line") << "(*NO_JIT)(a|b)+c" << longPairs << "0";
    QTest::newRow("own heap bound") << "(*NO_JIT)(*LIMIT_HEAP=1)(a|b)+c" << longPairs << "gave up";
}

void TestLineMatcher::usersOwnLowerLimitsAreKept()
{
    searchGivesTheRowsAnswer();
}

namespace {

// Five lines of 20,000 letters, three of them holding "long", and a short line.
QStringList fiveLongLines()
{
    const QString letters = QString("abcdefghij").repeated(2000);
    const QString withLong = letters.left(10000) + "long" + letters.mid(10004);
    return {withLong, letters, withLong, letters, withLong, "long\tlong\t01.pdf#1"};
}

} // namespace

// Each of these gave up once, where the engines before answered: a start option taken for a
// verb and its "*" for a repeat, the byte engine's stack under call backs, its bound where it
// tries what the decoded engine rules out, a plain run over a long line counted at every
// attempt, a few long lines that a repeated run passes over at every attempt charged more than
// that work. The hits are written out.
void TestLineMatcher::limitsOfTheByteEnginesOwnMakingFallBack_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("answer");
    const QStringList longLines = fiveLongLines();
    QTest::newRow("(*UCP)long") << "(*UCP)long" << longLines << "0 2 4 5";
    QTest::newRow("(*NOTEMPTY)long") << "(*NOTEMPTY)long" << longLines << "0 2 4 5";
    QTest::newRow("(*NO_START_OPT)long") << "(*NO_START_OPT)long" << longLines << "0 2 4 5";
    QTest::newRow("(*UCP)\\blong\\b") << "(*UCP)\\blong\\b" << longLines << "5";
    QTest::newRow("(\\w)+") << "(\\w)+" << longLines << "0 1 2 3 4 5";
    QTest::newRow("(\\w)+$") << "(\\w)+$" << longLines << "0 1 2 3 4 5";
    QTest::newRow("(?:\\w)+") << "(?:\\w)+" << longLines << "0 1 2 3 4 5";
    QTest::newRow("(*UCP)(\\w)+") << "(*UCP)(\\w)+" << longLines << "0 1 2 3 4 5";
    QTest::newRow("(\\w+)+") << "(\\w+)+" << longLines << "0 1 2 3 4 5";
    QTest::newRow("(?>.+)+\\d") << "(?>.+)+\\d" << longLines << "";
    QTest::newRow("(?:[^a]+)?long") << "(?:[^a]+)?long" << longLines << "0 2 4 5";
    QTest::newRow("\\w++\\d") << "\\w++\\d" << longLines << "";
    QTest::newRow("[a-z]++\\d") << "[a-z]++\\d" << longLines << "";
    QTest::newRow(".++\\d") << ".++\\d" << longLines << "";
    QTest::newRow("\\w++\\.") << "\\w++\\." << longLines << "5";
    QTest::newRow("[aeiou]{3}") << "[aeiou]{3}" << longLines << "";
    QTest::newRow("\u00E9\\t") << "\u00E9\\t" << longLines << "";
    const QStringList accented{QString(35000, u'a') + u'\u00E9' + QString(10500, u'b'), "ab"};
    QTest::newRow("a.*\u00E9") << "a.*\u00E9" << accented << "0";
    QTest::newRow("a.*\u00C9") << "a.*\u00C9" << accented << "0";
    QTest::newRow("a.*\u00E9b") << "a.*\u00E9b" << accented << "0";
    QTest::newRow("^a.*\u00E9") << "^a.*\u00E9" << accented << "0";
    QTest::newRow("a.*b") << "a.*b" << accented << "0 1";
}

void TestLineMatcher::limitsOfTheByteEnginesOwnMakingFallBack()
{
    searchGivesTheRowsAnswer();
}

void TestLineMatcher::loneSurrogatesAreReplaced()
{
    HeadWordList lines;
    lines.append(QString(QChar(0xD835)) + u'a');
    QCOMPARE(lines.at(0), QString(QChar::ReplacementCharacter) + u'a');
    QCOMPARE(LineMatcher("a$").matchingLines(lines), QList<qsizetype>{0});
}

void TestLineMatcher::bytesMatchAsTheDecodedText_data()
{
    QTest::addColumn<QString>("pattern");
    const QStringList patterns{
        "^key\\t",
        "^KE",
        "^sun",
        "^SUN\\t",
        "^\u00E9t\u00E9\\t",
        "^\u00C9T",
        "^\u03BB\u039F",
        "\u03A3\\t",
        "^k.y",
        "un\\t",
        "(*COMMIT)\u03C3",
        "\\C\\t",
        "^\u03BB\u03CC\u03B3\u03BF\u03C3\\t",
        // A letter the pattern needs rules a line out only when the line has it in no case.
        ".*\u212A",
        "\\w+\u017F",
        ".+\u03C2\\t",
        "(?:.)+\u03A3",
        "\u00C9.*\u00E9",
    };
    for (const QString &pattern : patterns)
        QTest::newRow(qPrintable(pattern)) << pattern;
}

void TestLineMatcher::bytesMatchAsTheDecodedText()
{
    QFETCH(QString, pattern);
    HeadWordList lines;
    for (const QString &line : foldingLines)
        lines.append(line);
    QCOMPARE(LineMatcher(pattern).matchingLines(lines), oneLineAtATime(pattern, foldingLines));
}

namespace {

// Headword lines as a Latin dictionary has them, a few with an accented letter.
QStringList headwordLines(int count)
{
    const QStringList syllables{"ab", "ca", "de", "fi", "lo",    "ma",
                                "ne", "ri", "st", "tu", "\u00E9"};
    std::mt19937 random(20261214);
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString word;
        const auto length = 2 + random() % 5;
        for (unsigned j = 0; j < length; ++j) {
            // One syllable in about 200 is the accented one.
            const auto pick = random() % 2000;
            word += syllables[qsizetype(pick < 10 ? 10 : pick % 10)];
        }
        lines.append(word + u'\t' + word + QStringLiteral("us\t01.pdf#%1").arg(1 + i % 999));
    }
    return lines;
}

// Repeats before a letter outside ASCII: where no line holds the letter, the byte engine must
// neither give up on every line nor scan each long line once per starting point.
void addRowsWithoutTheLetter()
{
    const QStringList longLines(64, QString(20000, u'a'));
    for (const QString pattern : {"(?>.+)+\u00E9", "(?>.*)+\u00E9", "(.++)+\u00E9"})
        QTest::newRow(qPrintable("64 long lines, " + pattern)) << pattern << longLines;
    // Sigma has two other cases: the decoded engine records no letter, and matching line by line
    // takes the square of the line, so the line is shorter than the one that showed the fault.
    QTest::newRow("one long line, (?>.+)+\u03C3")
        << "(?>.+)+\u03C3" << QStringList{QString(20000, u'a')};
    const QStringList headwords = headwordLines(500000);
    for (const QString pattern :
         {"(?:.*)+\u0436", "(.+)+\u0436", "(?:\\w*)*\u0436", "(?:.*)+\u00FF", "(.*)(.*)\u00E9"})
        QTest::newRow(qPrintable("500,000 headwords, " + pattern)) << pattern << headwords;
}

} // namespace

// Repeated ".*" before a letter outside ASCII: the byte engine cannot rule out a line that lacks
// the letter before it starts, as the decoded engine does, and reaches its bound on long lines.
void TestLineMatcher::costlyPatternsAnswerAsTheDecodedText_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("lines");
    const QList<std::pair<QString, QString>> letters{
        {"\u00E9", "\u00C9"}, {"\u00FC", "\u00DC"}, {"\u00E7", "\u00C7"}, {"\u00DF", "\u1E9E"},
        {"\u03BB", "\u039B"}, {"\u03B1", "\u0391"}, {"\u00E6", "\u00C6"},
    };
    for (const auto &[letter, capital] : letters) {
        const QStringList shortLines{"abcdefghijkl", letter, capital};
        const QStringList longLines{QString(200, u'a'), QString(199, u'a') + capital};
        const QStringList veryLongLines{QString(10000, u'a'), capital + u'a'};
        QList<std::pair<QString, QStringList>> rows{
            {"(?:.*)+" + letter, shortLines},
            {".*.*" + letter, longLines},
            {"(.*)(.*)" + letter, longLines},
            {".*" + letter, veryLongLines},
        };
        // With this letter the decoded engine, too, reaches its bound on such a line.
        if (letter != u"\u00DF")
            rows.append({"^(?=.*" + letter + u')', veryLongLines});
        for (const auto &[pattern, lines] : rows)
            QTest::newRow(qPrintable(pattern)) << pattern << lines;
    }
    addRowsWithoutTheLetter();
}

void TestLineMatcher::costlyPatternsAnswerAsTheDecodedText()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, lines);
    HeadWordList list;
    for (const QString &line : lines)
        list.append(line);
    // Giving up is the fault here: caught, it fails this row alone.
    try {
        QCOMPARE(LineMatcher(pattern).matchingLines(list), oneLineAtATime(pattern, lines));
    } catch (const SearchTooCostly &) {
        QFAIL("the search gave up");
    }
}

// A repeat that runs over the rest of a long line at every starting point is work the engine's
// own count of steps does not see; patterns that pass over little answer however long the line.
void TestLineMatcher::countedWorkBoundsLongLines_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("answers");
    const QStringList longLine{QString(20000, u'a')};
    const QStringList wordLines(4, QString("lorem ipsum marix dolor ").repeated(2500) + "main");
    QTest::newRow("repeat over the rest, no letter to rule the line out")
        << "(?>.+)+[\u03C3x]" << longLine << false;
    QTest::newRow("repeat over the rest on several lines")
        << "(?>.+)+\\d" << QStringList(8, longLine.first()) << false;
    QTest::newRow("repeat that matches at once") << "a+$" << longLine << true;
    QTest::newRow("repeats over words") << "m\\w*n" << wordLines << true;
    // Each attempt enters the repeat within the reach of the one before: cut short, it answers.
    // In a group that catches, named so that it does while counting, the engine leaves that to
    // the call backs.
    QTest::newRow("repeat tried again within its reach")
        << "(?<w>\u00E9\\d|.*?e\\d)(?=)" << wordLines.mid(0, 1) << true;
    QTest::newRow("repeat tried again, a later way matches")
        << "(?<w>x\\d|.*?e\\d)(?=)" << QStringList{wordLines.first() + "x9"} << true;
    QTest::newRow("repeat in the first copy of its group")
        << "x?(.*e\\d){1,3}(?=)" << wordLines.mid(0, 1) << true;
    QTest::newRow("word") << "main$" << wordLines << true;
}

void TestLineMatcher::countedWorkBoundsLongLines()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, lines);
    QFETCH(bool, answers);
    const LineMatcher matcher(pattern, SearchLimits{.work = 10'000'000});
    const HeadWordList list = headWordList(lines);
    if (!answers) {
        QVERIFY_THROWS_EXCEPTION(SearchTooCostly, matcher.matchingLines(list));
        return;
    }
    try {
        QCOMPARE(matcher.matchingLines(list), oneLineAtATime(pattern, lines));
    } catch (const SearchTooCostly &) {
        QFAIL("the search gave up");
    }
}

void TestLineMatcher::appendLinesSkipsEmptyLines()
{
    HeadWordList lines;
    lines.appendLines("a\r\n\nb\rc\r\n\r\n");
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.text().toByteArray(), QByteArray("a\nb\nc\n"));
}

// A byte order mark, line ends of every kind and bytes that are no UTF-8: the lines and what a
// pattern sees in them are those of the decoded file.
void TestLineMatcher::linesReadAsIndexFilesRead()
{
    const QByteArray file("\xEF\xBB\xBF\xEF\xBB\xBF"
                          "a\rb\xFF\xFE\r\n\n\xE2\x82\nc\xC3");
    QStringList decoded = TextLines::split(file);
    decoded.removeAll(QString());
    HeadWordList lines;
    lines.appendLines(file);
    QCOMPARE(lines.size(), decoded.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QCOMPARE(lines.at(i), decoded.at(i));
    for (const QString &pattern : QStringList{"\\x{FFFD}{2}", "^\\x{FEFF}a$", "^c.$", "b.$"})
        QCOMPARE(LineMatcher(pattern).matchingLines(lines), oneLineAtATime(pattern, decoded));
}

// The search takes a copy of the list it scans; the dictionary may meanwhile load another.
void TestLineMatcher::aCopyKeepsItsLines()
{
    HeadWordList original;
    original.appendLines("alpha\nbeta\n");
    const HeadWordList copy = original;
    original.append(u"gamma");
    HeadWordList emptied = original;
    emptied.clear();
    QCOMPARE(copy.text().toByteArray(), QByteArray("alpha\nbeta\n"));
    QCOMPARE(copy.size(), 2);
    QCOMPARE(original.text().toByteArray(), QByteArray("alpha\nbeta\ngamma\n"));
    QCOMPARE(original.at(2), u"gamma");
    QVERIFY(emptied.isEmpty());
}

LEXVANE_REGISTER_TEST(TestLineMatcher)
#include "tst_linematcher.moc"
