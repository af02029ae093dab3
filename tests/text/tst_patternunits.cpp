/*
 * Tests PatternUnits, which splits a pattern into units: an escape, a bracket class or a single
 * code point, each with any quantifier that follows it. When the pattern is a plain row of such
 * units, it gives them in reverse order, along with the characters fixed at each end. Groups,
 * anchors, alternation, references, quoted text, possessive quantifiers and malformed syntax must
 * make isRow false and every result empty. The last test checks that the reversal keeps its
 * meaning: the reversed pattern must give the same answer on the reversed text as the original
 * pattern gives on the text.
 */
#include "common/testregistry.h"
#include "platform/codepoints.h"
#include "text/patternunits.h"

#include <QRegularExpression>
#include <QTest>

// A backward search reverses its word unit by unit: an escape, a class and a quantifier stay
// whole, and a word that cannot be reversed so says it.
class TestPatternUnits : public QObject
{
    Q_OBJECT

private slots:
    void rowsReverseByUnits_data();
    void rowsReverseByUnits();
    void plainWordsReverseByCharacter_data();
    void plainWordsReverseByCharacter();
    void whatIsNoRow_data();
    void whatIsNoRow();
    void reversalMatchesTheReversedText_data();
    void reversalMatchesTheReversedText();
};

namespace {

const QString nonBmpA = QStringLiteral("\U0001D51E"); // MATHEMATICAL FRAKTUR SMALL A

// first and last hold the literal character that the end unit requires. They stay empty when that
// unit is an escape, a class, a dot or a letter whose count may be zero. For example, ab? has last
// empty, while ab+ has last b.
void addRow(const char *name, const QString &pattern, const QString &reversed, const QString &first,
            const QString &last)
{
    QTest::newRow(name) << pattern << reversed << first << last;
}

bool matchesWhole(const QString &pattern, const QString &text)
{
    // Wrapping in ^(?: … )$ makes the whole text match, not just a part. Caseless matching lets
    // \x41b match AB. A pattern that does not compile counts as no match.
    const QRegularExpression whole(QStringLiteral("^(?:") + pattern + QStringLiteral(")$"),
                                   QRegularExpression::CaseInsensitiveOption);
    return whole.isValid() && whole.match(text).hasMatch();
}

} // namespace

void TestPatternUnits::rowsReverseByUnits_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("reversed");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    addRow("escape first", "\\wing", "gni\\w", "", "g");
    addRow("escape last", "ing\\w", "\\wgni", "i", "");
    addRow("escapes between", "a\\d\\sb", "b\\s\\da", "a", "b");
    // A quantifier stays with the atom in front of it, so ab+ becomes b+a, not +ba.
    addRow("quantifier travels with its atom", "ab+", "b+a", "a", "b");
    addRow("repeated escape", "\\w+ing", "gni\\w+", "", "g");
    addRow("lazy repeat", "\\w+?ing", "gni\\w+?", "", "g");
    addRow("optional last letter", "ab?", "b?a", "a", "");
    addRow("starred first letter", "a*b", "ba*", "", "b");
    addRow("counted", "a{2,3}b", "ba{2,3}", "a", "b");
    addRow("counted at least once", "ab{1,}", "b{1,}a", "a", "b");
    addRow("counted none at least", "a{0,3}b", "ba{0,3}", "", "b");
    addRow("class whole", "[ab]c", "c[ab]", "", "c");
    addRow("class with a quantifier", "x[a-z]{2}", "[a-z]{2}x", "x", "");
    // A ] right after ^ is a member of the class, so the class ends only at the second ].
    addRow("bracket first in a class", "[^]a]x", "x[^]a]", "", "x");
    addRow("escapes and names in a class", "[\\]\\d[:alpha:]]z", "z[\\]\\d[:alpha:]]", "", "z");
    addRow("properties", "\\p{Lu}a\\pL", "\\pLa\\p{Lu}", "", "");
    addRow("code points", "\\x{e9}\\x41\\o{101}\\012", "\\012\\o{101}\\x41\\x{e9}", "", "");
    // The escaped backslash stays one unit, so reversing never splits a backslash from what it
    // escapes.
    addRow("escaped marks", "a\\.\\\\", "\\\\\\.a", "a", "");
    addRow("word boundary", "\\bab", "ba\\b", "", "b");
    addRow("control character", "\\cXa", "a\\cX", "", "a");
    addRow("TAB", "ab\\t", "\\tba", "a", "");
    addRow("full stop", "a.c", "c.a", "a", "c");
    // A ] or } with nothing to close is a one-character literal unit, so } can be the last
    // character.
    addRow("closing marks alone are literal", "a]}", "}]a", "a", "}");
    // The surrogate pair moves as one unit, and the last character is the whole code point.
    addRow("letter beyond the BMP", "x" + nonBmpA, nonBmpA + "x", "x", nonBmpA);
    addRow("empty", "", "", "", "");
}

void TestPatternUnits::rowsReverseByUnits()
{
    QFETCH(QString, pattern);
    QFETCH(QString, reversed);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const PatternUnits units(pattern);
    QVERIFY(units.isRow());
    QCOMPARE(units.reversed(), reversed);
    QCOMPARE(units.firstCharacter(), first);
    QCOMPARE(units.lastCharacter(), last);
}

void TestPatternUnits::plainWordsReverseByCharacter_data()
{
    QTest::addColumn<QString>("word");
    QTest::newRow("letters") << "ment";
    QTest::newRow("accents and kana") << "caf\u00E9\u304B\u306A";
    QTest::newRow("full stops") << "a..b.";
    QTest::newRow("blank, dash and marks") << "ice-cream #1 &c, 'tis ~\"x\"";
    // The expected result comes from CodePoints::reversed, so a word with no syntax must reverse
    // just as text does by code point.
    QTest::newRow("beyond the BMP") << nonBmpA + "b" + nonBmpA;
}

void TestPatternUnits::plainWordsReverseByCharacter()
{
    QFETCH(QString, word);
    const PatternUnits units(word);
    QVERIFY(units.isRow());
    QCOMPARE(units.reversed(), CodePoints::reversed(word));
}

void TestPatternUnits::whatIsNoRow_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::newRow("group") << "(ab)c";
    QTest::newRow("group head") << "(?:ab)c";
    QTest::newRow("options") << "(?i)ab";
    QTest::newRow("verb") << "(*UCP)ab";
    QTest::newRow("alternation") << "ing|ed";
    QTest::newRow("start anchor") << "^ab";
    QTest::newRow("end anchor") << "ab$";
    QTest::newRow("subject anchors") << "\\Aab\\z";
    QTest::newRow("continuing anchor") << "\\Gab";
    QTest::newRow("match start reset") << "a\\Kb";
    QTest::newRow("back-reference") << "a\\1";
    QTest::newRow("relative reference") << "a\\g{-1}";
    QTest::newRow("named reference") << "a\\k<n>";
    QTest::newRow("quoted text") << "\\Qa.b\\E";
    QTest::newRow("grapheme cluster") << "a\\X";
    QTest::newRow("line break") << "a\\R";
    QTest::newRow("possessive repeat") << "a++b";
    QTest::newRow("possessive count") << "a{2}+b";
    // A brace that does not start a valid count makes the pattern unusable rather than being read
    // as a literal. The same holds for a count with no lower bound.
    QTest::newRow("brace that is no count") << "a{b";
    QTest::newRow("count with no least") << "a{,2}";
    QTest::newRow("named code point") << "\\N{U+41}";
    // Reversed, 1\x4 would read \x41, where the digit joins the escape and changes its meaning, so
    // the pattern is refused. The octal row fails the same way with \011.
    QTest::newRow("hex digit that a digit would join") << "1\\x4";
    QTest::newRow("octal digit that a digit would join") << "1\\01";
    QTest::newRow("quantifier first") << "*ab";
    QTest::newRow("two quantifiers") << "ab**";
    QTest::newRow("class left open") << "[ab";
    // Quoting inside a class is refused, even though a class is otherwise kept whole.
    QTest::newRow("quote in a class") << "[\\Q]\\E]";
    QTest::newRow("collating element") << "[[.a.]]";
    QTest::newRow("lone backslash at the end") << "ab\\";
}

void TestPatternUnits::whatIsNoRow()
{
    QFETCH(QString, pattern);
    const PatternUnits units(pattern);
    QVERIFY(!units.isRow());
    // Whatever the reason for the refusal, all three accessors give a null string.
    QCOMPARE(units.reversed(), QString());
    QCOMPARE(units.firstCharacter(), QString());
    QCOMPARE(units.lastCharacter(), QString());
}

void TestPatternUnits::reversalMatchesTheReversedText_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    QTest::newRow("repeat on the right letter") << "ab+c"
                                                << "abbbc" << true;
    QTest::newRow("repeat wants its letter") << "ab+c"
                                             << "ac" << false;
    QTest::newRow("escapes") << "\\w\\d\\s."
                             << "x1 !" << true;
    QTest::newRow("escape is no letter") << "a\\wc"
                                         << "awc" << true;
    QTest::newRow("escape is not its letter") << "a\\dc"
                                              << "adc" << false;
    QTest::newRow("class and count") << "[a-c]{2}x"
                                     << "cax" << true;
    QTest::newRow("negated class") << "[^a]b"
                                   << "ab" << false;
    // A word boundary reads the same from either side, so a\b.b reversed to b.\ba still matches a
    // b reversed.
    QTest::newRow("word boundary") << "a\\b.b"
                                   << "a b" << true;
    QTest::newRow("no word boundary") << "a\\b.b"
                                      << "axb" << false;
    QTest::newRow("lazy optional") << "ab??c"
                                   << "abc" << true;
    QTest::newRow("caseless") << "\\x41b"
                              << "AB" << true;
    QTest::newRow("escaped mark") << "a\\.b"
                                  << "axb" << false;
}

void TestPatternUnits::reversalMatchesTheReversedText()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QCOMPARE(matchesWhole(pattern, text), matches);
    // The same verdict in both directions shows the reversal keeps its meaning. For example, ab+c
    // matches abbbc, and cb+a matches cbbba.
    QCOMPARE(matchesWhole(PatternUnits(pattern).reversed(), CodePoints::reversed(text)), matches);
}

LEXVANE_REGISTER_TEST(TestPatternUnits)
#include "tst_patternunits.moc"
