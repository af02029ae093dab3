/*
 * Generates reproducible headword lines from a seed. A Maker strings random syllables and an
 * ending into a key, sometimes adding an unusual letter, digits, upper case or a second word. It
 * then derives a display form and a page location from the line's index. writeDictionary groups
 * the lines by their lowercased first code point, hands each group to DictionaryFixture, and
 * writes all lines into one further file.
 */
#include "wordlistmaker.h"

#include "fixtures/dictionaryfixture.h"
#include "platform/codepoints.h"

#include <map>
#include <QFile>
#include <random>

namespace WordListMaker {

namespace {

const QStringList frenchSyllables{
    "ba", "be", "bé", "bou", "ca",  "ce",  "ché", "ci", "co", "cœ", "da", "de", "dé", "di",
    "do", "en", "fa", "fe",  "fi",  "fo",  "ga",  "gè", "gi", "gu", "ja", "je", "la", "le",
    "lè", "li", "lo", "ma",  "me",  "mê",  "mi",  "mo", "na", "ne", "ni", "no", "on", "ou",
    "pa", "pe", "pi", "po",  "qua", "que", "ra",  "re", "ré", "ri", "ro", "sa", "se", "si",
    "so", "ta", "te", "té",  "ti",  "to",  "tr",  "un", "va", "ve", "vi", "vo", "ç",  "ai",
    "ei", "œu", "au", "eau", "ê",   "î",   "ô",   "û",  "à",  "x",  "z",  "y",  "ph", "gn",
};
const QStringList frenchEndings{"",  "",   "e",   "er",  "ir",  "ment", "tion", "eux", "euse",
                                "é", "ée", "ais", "ait", "ons", "ez",   "oir",  "aux"};
const QStringList englishSyllables{
    "ab", "ac", "al", "an", "ar", "at", "ba", "be", "bi", "bo", "ca", "ch", "co", "cr",
    "de", "di", "do", "dr", "ea", "el", "en", "er", "ex", "fa", "fi", "fl", "fo", "fr",
    "ga", "gr", "ha", "he", "hi", "ho", "in", "is", "ja", "ke", "ki", "la", "le", "li",
    "lo", "ma", "me", "mi", "mo", "na", "ne", "no", "oo", "or", "ou", "pa", "pe", "pl",
    "pr", "qu", "ra", "re", "ri", "ro", "sa", "se", "sh", "si", "sk", "sl", "sp", "st",
    "ta", "te", "th", "ti", "to", "tr", "un", "wa", "we", "wh", "wi", "wo", "ya", "zy",
};
const QStringList englishEndings{"",     "",     "s",   "ed",   "ing", "er", "ly",    "ness",
                                 "tion", "able", "ful", "less", "ish", "'s", "-like", "est"};
// Each alone, in a word, or as its first letter; and spaces and scripts that the engines name
// otherwise.
const QStringList unusualLetters{
    "ſ",      "\u212A", "ß",      "ẞ",      "ǅ",      "ǆ",        "Ǆ",          "σ",
    "ς",      "Σ",      "µ",      "μ",      "ı",      "İ",        "ﬀ",          "Å",
    "Ω",      "ǈ",      "\u00A0", "\u3000", "\u2028", "\xC2\x85", "\v",         "\u0363",
    "\u202F", "\u3001", "λ",      "Ж",      "漢",     "ā",        "\U0001DF25",
};
const QStringList displayTails{"", "", "", ", -a", " (n.)", " 2", " v.", " [1]", " ?", "\t(adj.)"};

class Maker
{
public:
    // The syllable and ending lists are held by reference to the namespace-level constants, which
    // outlive any Maker.
    Maker(Language language, unsigned seed)
        : m_syllables(language == Language::French ? frenchSyllables : englishSyllables),
          m_endings(language == Language::French ? frenchEndings : englishEndings), m_random(seed)
    {
    }

    QString line(int index)
    {
        const QString key = word();
        QString display = key;
        // A quarter of display forms get their first UTF-16 unit upper-cased; the key itself is
        // never changed.
        if (below(4) == 0)
            display[0] = display[0].toUpper();
        // Three of the ten tails are empty, so 30% of display forms get no tail.
        display += pick(displayTails);
        return key + u'\t' + display + u'\t' + location(index);
    }

private:
    QString word()
    {
        QString word;
        // One to four syllables, then an ending; both ending lists hold "" twice, so bare stems
        // are common.
        const int count = 1 + below(4);
        for (int i = 0; i < count; ++i)
            word += pick(m_syllables);
        word += pick(m_endings);
        // About 1 word in 40 gets an unusual letter at any of the size()+1 positions, from before
        // the first unit to after the last.
        if (below(40) == 0)
            word.insert(below(int(word.size()) + 1), pick(unusualLetters));
        if (below(60) == 0)
            word += QString::number(below(3000));
        if (below(80) == 0)
            word = word.toUpper();
        if (below(100) == 0)
            word += u' ' + pick(m_syllables) + pick(m_endings);
        return word;
    }

    QString location(int index)
    {
        // Every 100 lines share a page and every 100000 a file. Example: index 234567 gives file 1
        // + 2 = 3 and page 1 + 34567 / 100 = 346, so "03.pdf#0346".
        return QStringLiteral("%1.pdf#%2")
            .arg(1 + index / 100000, 2, 10, QLatin1Char('0'))
            .arg(1 + index % 100000 / 100, 4, 10, QLatin1Char('0'));
    }

    // Modulo of a 32-bit draw; limit must be positive.
    int below(int limit) { return int(m_random() % unsigned(limit)); }
    const QString &pick(const QStringList &from) { return from.at(below(int(from.size()))); }

    const QStringList &m_syllables;
    const QStringList &m_endings;
    std::mt19937 m_random;
};

} // namespace

QStringList lines(Language language, int count, unsigned seed)
{
    Maker maker(language, seed);
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines.append(maker.line(i));
    return lines;
}

bool writeDictionary(const QStringList &lines, const QString &folder, const QString &allLinesFile)
{
    std::map<QString, QStringList> byFirst;
    for (const QString &line : lines)
        byFirst[CodePoints::first(line).toLower()].append(line);
    DictionaryFixture dictionary(folder);
    for (auto &[first, listLines] : byFirst)
        dictionary.headWords(first, listLines);
    QFile all(allLinesFile);
    if (!all.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // true only when the file opened and write reported no error; the text ends with a newline
    // after the last line.
    return all.write((lines.join(u'\n') + u'\n').toUtf8()) >= 0;
}

} // namespace WordListMaker
