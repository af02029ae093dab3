/*
 * Tests PatternText, which splits a regular-expression pattern into runs marked literal or syntax,
 * each with its start position. The data-driven test draws the runs with marked and compares them
 * to a string that puts syntax between ⟨⟩. It covers escapes, group heads, verbs, POSIX classes
 * and input left unterminated. The last test checks that withLiteralsChanged passes only literal
 * runs to its callback, in order, and copies the syntax through unchanged.
 */
#include "common/testregistry.h"
#include "text/patterntext.h"

#include <QTest>

// What a search word's transforms may change in a typed pattern, and what they must leave.
class TestPatternText : public QObject
{
    Q_OBJECT

private slots:
    void syntaxStandsApartFromLiteralText_data();
    void syntaxStandsApartFromLiteralText();
    void onlyLiteralTextIsChanged();
};

namespace {

// The pattern with its syntax runs in ⟨⟩.
QString marked(const PatternText &text)
{
    QString shown;
    for (const PatternText::Run &run : text.runs())
        shown += run.isLiteral ? run.text : u'⟨' + run.text + u'⟩';
    return shown;
}

void addRow(const char *name, const QString &pattern, const QString &shown)
{
    QTest::newRow(name) << pattern << shown;
}

} // namespace

void TestPatternText::syntaxStandsApartFromLiteralText_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("shown");
    // Only the escape is syntax here. A bare ^, dot or bracket stays inside the literal runs, as
    // the no-syntax row shows.
    addRow("class escape", "^zo\\w", "^zo⟨\\w⟩");
    // Escapes that stand next to each other form one syntax run, not three bracketed ones.
    addRow("two escapes", "\\d\\s\\b", "⟨\\d\\s\\b⟩");
    addRow("TAB", "ing\\t", "ing⟨\\t⟩");
    addRow("escaped mark", "a\\.b", "a⟨\\.⟩b");
    addRow("property", "\\p{Lu}x", "⟨\\p{Lu}⟩x");
    addRow("one-letter property", "\\pLx\\PLx", "⟨\\pL⟩x⟨\\PL⟩x");
    addRow("braced code point", "\\x{e9}a", "⟨\\x{e9}⟩a");
    // Without braces \x takes at most two hex digits, so in \x41a the a is literal. With one
    // digit, \xag gives the escape \xa and a literal g.
    addRow("two hex digits at most", "\\x41a", "⟨\\x41⟩a");
    addRow("one hex digit", "\\xag", "⟨\\xa⟩g");
    addRow("octal", "\\012a\\o{101}b", "⟨\\012⟩a⟨\\o{101}⟩b");
    addRow("control character", "\\cXa", "⟨\\cX⟩a");
    addRow("back-reference", "(a+)\\1+c", "(a+)⟨\\1⟩+c");
    addRow("relative reference", "(a)\\g{-1}b\\g1c", "(a)⟨\\g{-1}⟩b⟨\\g1⟩c");
    // Only the group head, up to and including its name, is syntax. The group's body and its
    // closing parenthesis stay literal.
    addRow("named group and reference", "(?<n>a)\\k<n>", "⟨(?<n>⟩a)⟨\\k<n>⟩");
    addRow("Python names", "(?P<name>a)(?P=name)", "⟨(?P<name>⟩a)⟨(?P=name)⟩");
    addRow("quoted name", "(?'n'a)\\k'n'", "⟨(?'n'⟩a)⟨\\k'n'⟩");
    // Everything from \Q to \E is one syntax run, so the \d and (?i) inside it are not split out.
    // Without \E the run lasts to the end, as the next row shows.
    addRow("quoted text", "\\Qa\\d(?i)\\Eb", "⟨\\Qa\\d(?i)\\E⟩b");
    addRow("quote to the end", "x\\Qab", "x⟨\\Qab⟩");
    addRow("options", "(?i)abc", "⟨(?i)⟩abc");
    addRow("options of a group", "(?i-s:ab)c", "⟨(?i-s:⟩ab)c");
    addRow("plain group", "(?:ab)", "⟨(?:⟩ab)");
    addRow("look-ahead", "(?=ab)(?!c)", "⟨(?=⟩ab)⟨(?!⟩c)");
    addRow("look-behind", "(?<=ab)(?<!c)d", "⟨(?<=⟩ab)⟨(?<!⟩c)d");
    addRow("atomic group", "(?>ab)", "⟨(?>⟩ab)");
    addRow("condition", "(?(1)a|b)", "⟨(?(1)⟩a|b)");
    addRow("condition by name", "(?(<n>)a|b)", "⟨(?(<n>)⟩a|b)");
    addRow("condition by assertion", "(?(?=a)b|c)", "⟨(?(?=⟩a)b|c)");
    addRow("recursion", "a(?R)?b(?1)c(?&n)d", "a⟨(?R)⟩?b⟨(?1)⟩c⟨(?&n)⟩d");
    addRow("comment", "(?#note)x", "⟨(?#note)⟩x");
    // A group head that is never closed still counts as syntax up to the end of the pattern.
    addRow("group head left open", "a(?i", "a⟨(?i⟩");
    addRow("verb", "(*UCP)x", "⟨(*UCP)⟩x");
    addRow("verb with a name", "a(*MARK:ab)b(*:cd)", "a⟨(*MARK:ab)⟩b⟨(*:cd)⟩");
    addRow("alphabetic assertion", "(*pla:ab)c", "⟨(*pla:⟩ab)c");
    // POSIX names are syntax only inside a bracket class. Outside one they are literal. A ] placed
    // first in a class is a member, and group marks inside a class stay literal.
    addRow("POSIX class", "[[:alpha:]]x", "[⟨[:alpha:]⟩]x");
    addRow("negated POSIX class", "[a[:^digit:]]", "[a⟨[:^digit:]⟩]");
    addRow("word start", "[[:<:]]ab", "[⟨[:<:]⟩]ab");
    addRow("POSIX name outside a class", "[:alpha:]", "[:alpha:]");
    addRow("bracket first in a class", "[]a[:b:]]", "[]a⟨[:b:]⟩]");
    addRow("group marks in a class", "[(?i)]", "[(?i)]");
    addRow("escape in a class", "[\\d-z]", "[⟨\\d⟩-z]");
    addRow("lone backslash at the end", "ab\\", "ab⟨\\⟩");
    // The escaped letter takes both UTF-16 units of its surrogate pair, so the run does not split
    // the character.
    addRow("letter beyond the BMP", "\\𝔸a", "⟨\\𝔸⟩a");
    addRow("no syntax", "a.c[a-zé]+s?(ab|cd)$", "a.c[a-zé]+s?(ab|cd)$");
    addRow("empty", "", "");
}

void TestPatternText::syntaxStandsApartFromLiteralText()
{
    QFETCH(QString, pattern);
    QFETCH(QString, shown);
    QCOMPARE(marked(PatternText(pattern)), shown);
}

void TestPatternText::onlyLiteralTextIsChanged()
{
    // Positions count UTF-16 units: ab starts at 0, \w takes 2 and 3, cd starts at 4, (?i) takes 6
    // to 9, and e sits at 10.
    const PatternText text(QStringLiteral("ab\\wcd(?i)e"));
    QStringList seen;
    const QString changed = text.withLiteralsChanged([&seen](const PatternText::Run &run) {
        seen.append(QString::number(run.position) + u':' + run.text);
        return run.text.toUpper();
    });
    // The callback's return value replaces each literal run, while syntax is copied as it is, so
    // \w and (?i) stay lowercase.
    QCOMPARE(changed, QStringLiteral("AB\\wCD(?i)E"));
    QCOMPARE(seen, QStringList({"0:ab", "4:cd", "10:e"}));
}

LEXVANE_REGISTER_TEST(TestPatternText)
#include "tst_patterntext.moc"
