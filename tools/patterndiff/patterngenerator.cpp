/*
 * Builds random regular expressions by recursive descent. A pattern is alternatives of sequences
 * of pieces, a piece is an atom with an optional quantifier, and an atom may be a group that
 * recurses one level deeper. Every choice comes from the class's seeded generator, so one seed
 * always yields the same stream of patterns. m_groups counts the capturing groups opened in the
 * current pattern and is reset by next, so named groups within one pattern get distinct numbers.
 */
#include "patterngenerator.h"

#include <QStringList>

namespace {

const QStringList letters{
    "a", "e", "i", "o", "u", "s", "k", "t",  "r", "n", "l", "z",      "x",      "b", "S",
    "K", "E", "é", "è", "ê", "ç", "à", "œ",  "ß", "ẞ", "ſ", "\u212A", "ǅ",      "ǆ", "Ǆ",
    "σ", "ς", "Σ", "µ", "μ", "Μ", "ı", "İ",  "I", "ﬀ", "å", "Å",      "\u2126", "ω", "0",
    "1", "4", " ", "-", "'", "#", ",", "\t", "2", "9", "y", "ǈ",
};
const QStringList escapes{
    "\\w",      "\\W",        "\\d",        "\\D",         "\\s",         "\\S",       "\\p{L}",
    "\\p{Lu}",  "\\p{Ll}",    "\\p{Lt}",    "\\P{L}",      "\\P{Lu}",     "\\pL",      "\\p{^Ll}",
    "\\p{Any}", "\\p{Nd}",    "\\p{Greek}", "\\p{Latin}",  "\\t",         "\\.",       "\\-",
    "\\x{17F}", "\\x{212A}",  "\\xDF",      "\\x{1E9E}",   "\\x{3C3}",    "\\x{3C2}",  "\\x{B5}",
    "\\x{1C5}", "\\xE9",      "\\x4B",      "\\#",         "\\ ",         "\\é",       "\\n",
    "\\a",      "\\f",        "\\e",        "\\p{L&}",     "\\p{Xan}",    "\\p{Xwd}",  "\\p{Zs}",
    "\\p{P}",   "\\p{S}",     "\\p{M}",     "\\p{lu}",     "\\h",         "\\H",       "\\v",
    "\\V",      "\\P{Greek}", "\\p{Han}",   "\\p{Common}", "\\p{^Latin}", "\\p{Latn}",
};
const QStringList scripts{"\\p{Cyrillic}", "\\p{Inherited}", "\\p{scx:Latin}", "\\P{Arabic}"};
// "^", "$" and "\\Z" appear twice, so each is drawn twice as often as the other anchors.
const QStringList anchors{"^", "$", "\\b", "\\B", "\\A", "\\z", "\\Z", "^", "$", "\\Z"};
const QStringList backtrackingOnly{
    "\\1",       "(?=e)",       "(?!s)",     "(?<=a)", "(?<!\\t)", "(?>a+)", "\\R", "\\X",
    "\\K",       "\\G",         "\\Qa.\\E",  "(?x) a", "\\N",      "\\cA",   "\\0", "\\o{101}",
    "(*FAIL)|a", "(?|(a)|(b))", "(?(1)a|b)", "\\g{1}", "(?1)",     "(?R)?",
};
const QStringList flags{"(?i)", "(?-i)", "(?m)", "(?s)", "(?U)", "(?n)", "(?x)", "(?J)", "(?-s)"};
const QStringList classEscapes{
    "\\w",        "\\W", "\\d", "\\D", "\\s", "\\S",        "\\p{L}",    "\\p{Lu}",  "\\P{Ll}",
    "\\p{Nd}",    "\\t", "\\b", "\\-", "\\]", "\\\\",       "\\x{212A}", "\\x{17F}", "\\h",
    "\\p{Greek}", "\\n", "\\H", "\\v", "\\V", "\\P{Latin}", "\\p{Han}",
};
const QStringList posixClasses{
    "[:alpha:]", "[:upper:]", "[:lower:]",  "[:^alpha:]", "[:word:]",   "[:space:]",
    "[:digit:]", "[:punct:]", "[:alnum:]",  "[:^upper:]", "[:xdigit:]", "[:blank:]",
    "[:graph:]", "[:foo:]",   "[:^digit:]", "[:^space:]", "[:^word:]",  "[:cntrl:]",
};
const QStringList ranges{"a-z",
                         "A-Z",
                         "0-9",
                         "à-ÿ",
                         "α-ω",
                         "k-s",
                         "K-S",
                         "j-l",
                         "r-t",
                         "À-Ö",
                         "Σ-σ",
                         "a-e",
                         "\\x{100}-\\x{17F}",
                         "!-/",
                         " -@"};

} // namespace

QString PatternGenerator::next()
{
    // Group numbering starts again for each pattern.
    m_groups = 0;
    return alternatives(0);
}

QString PatternGenerator::alternatives(int depth)
{
    QString text = sequence(depth);
    // Each further branch is added with a 12% chance, so a level has one branch 88% of the time
    // and two about 10.6% of the time.
    while (chance(12))
        text += u'|' + sequence(depth);
    return text;
}

QString PatternGenerator::sequence(int depth)
{
    QString text;
    // Top-level sequences hold 1 to 5 pieces; nested ones hold 1 to 3.
    const int count = 1 + below(depth == 0 ? 5 : 3);
    for (int i = 0; i < count; ++i)
        text += piece(depth);
    return text;
}

QString PatternGenerator::piece(int depth)
{
    const QString item = atom(depth);
    // Anchors and anything starting with "(?" (inline flags, non-capturing, named and look-around
    // groups) are never quantified. Other atoms get a quantifier 35% of the time.
    if (item.startsWith(u'^') || item.startsWith(u'$') || item.startsWith(QStringLiteral("(?")) ||
        !chance(35))
        return item;
    return item + quantifier();
}

QString PatternGenerator::atom(int depth)
{
    // One draw in 0..99 picks the kind by cumulative bands: 0–33 letter, 34–46 escape, 47 script,
    // 48–57 dot, 58–67 bracketed class, 68–79 group, 80–86 anchor, 87–90 flag, 91–94
    // backtracking-only construct, 95–99 two letters. At depth 3 a draw of 68–79 falls through to
    // the anchor band, so 68–86 all give anchors there and nesting stops.
    const int kind = below(100);
    if (kind < 34)
        return letters.at(below(int(letters.size())));
    if (kind < 47)
        return escapes.at(below(int(escapes.size())));
    if (kind < 48)
        return scripts.at(below(int(scripts.size())));
    if (kind < 58)
        return QStringLiteral(".");
    if (kind < 68)
        return bracketedClass();
    if (kind < 80 && depth < 3)
        return group(depth);
    if (kind < 87)
        return anchors.at(below(int(anchors.size())));
    if (kind < 91)
        return flags.at(below(int(flags.size())));
    if (kind < 95)
        return backtrackingOnly.at(below(int(backtrackingOnly.size())));
    return letters.at(below(int(letters.size()))) + letters.at(below(int(letters.size())));
}

QString PatternGenerator::quantifier()
{
    static const QStringList plain{"*",     "+",   "?",    "{2}",   "{1,}", "{0,2}",
                                   "{3,5}", "{4}", "{,2}", "{1,3}", "*",    "+"};
    QString text = plain.at(below(int(plain.size())));
    // A second draw makes 25% of quantifiers lazy and 5% possessive; "*" and "+" are listed twice,
    // so they are the likeliest bases.
    const int kind = below(100);
    if (kind < 25)
        text += u'?';
    else if (kind < 30)
        text += u'+';
    return text;
}

QString PatternGenerator::bracketedClass()
{
    QString text = QStringLiteral("[");
    if (chance(30))
        text += u'^';
    if (chance(5))
        text += u']';
    // One to four items, after an optional "^" (30%) and an optional leading "]" (5%).
    const int count = 1 + below(4);
    for (int i = 0; i < count; ++i)
        text += classItem();
    if (chance(8))
        text += u'-';
    return text + u']';
}

QString PatternGenerator::classItem()
{
    // Cumulative bands: 40% single letter, 25% range, 20% class escape, 15% POSIX class name.
    const int kind = below(100);
    if (kind < 40)
        return letters.at(below(int(letters.size())));
    if (kind < 65)
        return ranges.at(below(int(ranges.size())));
    if (kind < 85)
        return classEscapes.at(below(int(classEscapes.size())));
    return posixClasses.at(below(int(posixClasses.size())));
}

QString PatternGenerator::group(int depth)
{
    static const QStringList openings{"(", "(", "(?:", "(?:", "(?i:", "(?-i:", "(?<n>", "(?m:"};
    QString opening = openings.at(below(int(openings.size())));
    // The named opening takes the current count as its suffix: with two groups already opened it
    // becomes "(?<n2>".
    if (opening == u"(?<n>")
        opening = QStringLiteral("(?<n%1>").arg(m_groups);
    // Only plain "(" and named "(?<" openings are counted; "(?:", "(?i:" and the other flag groups
    // are not.
    if (!opening.startsWith(QStringLiteral("(?")) || opening.startsWith(QStringLiteral("(?<")))
        ++m_groups;
    return opening + alternatives(depth + 1) + u')';
}
