/*
 * Converts text one UTF-16 unit at a time or by whole-text replacement. Accents are dropped from
 * Latin letters by table lookup, Latin is transliterated to Greek by ordered replacements, and
 * small Greek letters are mapped to capitals. The transliteration runs five tables and the
 * final-sigma step in a fixed order. Each pair replaces every match before the next pair runs, so
 * a longer pattern must come before the letters it holds.
 */
#include "platform/codepoints.h"
#include "text/charactermap.h"
#include "text/stringmodule.h"

#include <QHash>
#include <QRegularExpression>

namespace {

const QHash<char16_t, QString> &accentTable()
{
    // Keys are single UTF-16 units, but values may be longer: ß gives ss and Æ gives AE.
    static const QHash<char16_t, QString> table{
        {u'à', "a"},  {u'á', "a"},  {u'â', "a"}, {u'ä', "a"}, {u'ì', "i"}, {u'í', "i"},
        {u'î', "i"},  {u'ï', "i"},  {u'ù', "u"}, {u'ú', "u"}, {u'û', "u"}, {u'ü', "u"},
        {u'è', "e"},  {u'é', "e"},  {u'ê', "e"}, {u'ë', "e"}, {u'ò', "o"}, {u'ó', "o"},
        {u'ô', "o"},  {u'ö', "o"},  {u'ÿ', "y"}, {u'ç', "c"}, {u'ñ', "n"}, {u'ß', "ss"},
        {u'æ', "ae"}, {u'œ', "oe"}, {u'ā', "a"}, {u'ī', "i"}, {u'ū', "u"}, {u'ē', "e"},
        {u'ō', "o"},  {u'ă', "a"},  {u'ĭ', "i"}, {u'ŭ', "u"}, {u'ĕ', "e"}, {u'ŏ', "o"},
        {u'ã', "a"},  {u'ĩ', "i"},  {u'ũ', "u"}, {u'ẽ', "e"}, {u'õ', "o"},

        {u'À', "A"},  {u'Á', "A"},  {u'Â', "A"}, {u'Ä', "A"}, {u'Ì', "I"}, {u'Í', "I"},
        {u'Î', "I"},  {u'Ï', "I"},  {u'Ù', "U"}, {u'Ú', "U"}, {u'Û', "U"}, {u'Ü', "U"},
        {u'È', "E"},  {u'É', "E"},  {u'Ê', "E"}, {u'Ë', "E"}, {u'Ò', "O"}, {u'Ó', "O"},
        {u'Ô', "O"},  {u'Ö', "O"},  {u'Ÿ', "Y"}, {u'Ç', "C"}, {u'Ñ', "N"}, {u'Æ', "AE"},
        {u'Œ', "OE"}, {u'Ā', "A"},  {u'Ī', "I"}, {u'Ū', "U"}, {u'Ē', "E"}, {u'Ō', "O"},
        {u'Ă', "A"},  {u'Ĭ', "I"},  {u'Ŭ', "U"}, {u'Ĕ', "E"}, {u'Ŏ', "O"}, {u'Ã', "A"},
        {u'Ĩ', "I"},  {u'Ũ', "U"},  {u'Ẽ', "E"}, {u'Õ', "O"},
    };
    return table;
}

struct Replacement
{
    QStringView from;
    QStringView to;
};

// The transliteration is a chain of replacements in which order decides the result:
// digraphs before their letters, and small letters before the final-sigma rules, which
// come before the capitals so that a final capital S stays Σ.
constexpr Replacement smallDigraphs[] = {
    {u"th", u"θ"}, {u"ph", u"φ"}, {u"f", u"φ"}, {u"kh", u"χ"}, {u"ps", u"ψ"},
};

// These run before the small letters, which would otherwise turn the h of Th into η first.
constexpr Replacement mixedDigraphs[] = {
    {u"Th", u"Θ"},
    {u"Ph", u"Φ"},
    {u"Kh", u"Χ"},
    {u"Ps", u"Ψ"},
};

// ê, ē, ô and ō map to η and ω, so these marks must still be in the text when this table runs.
constexpr Replacement smallLetters[] = {
    {u"a", u"α"}, {u"b", u"β"}, {u"g", u"γ"}, {u"d", u"δ"}, {u"e", u"ε"}, {u"z", u"ζ"},
    {u"ê", u"η"}, {u"ē", u"η"}, {u"i", u"ι"}, {u"k", u"κ"}, {u"l", u"λ"}, {u"m", u"μ"},
    {u"n", u"ν"}, {u"x", u"ξ"}, {u"o", u"ο"}, {u"p", u"π"}, {u"r", u"ρ"}, {u"s", u"σ"},
    {u"t", u"τ"}, {u"y", u"υ"}, {u"ô", u"ω"}, {u"ō", u"ω"}, {u"u", u"υ"}, {u"v", u"ν"},
    {u"w", u"ω"}, {u"h", u"η"},
};

constexpr Replacement capitalDigraphs[] = {
    {u"TH", u"Θ"}, {u"PH", u"Φ"}, {u"F", u"Φ"}, {u"KH", u"Χ"}, {u"PS", u"Ψ"},
};

constexpr Replacement capitalLetters[] = {
    {u"A", u"Α"}, {u"B", u"Β"}, {u"G", u"Γ"}, {u"D", u"Δ"}, {u"E", u"Ε"}, {u"Z", u"Ζ"},
    {u"Ê", u"Η"}, {u"Ē", u"Η"}, {u"I", u"Ι"}, {u"K", u"Κ"}, {u"L", u"Λ"}, {u"M", u"Μ"},
    {u"N", u"Ν"}, {u"X", u"Ξ"}, {u"O", u"Ο"}, {u"P", u"Π"}, {u"R", u"Ρ"}, {u"S", u"Σ"},
    {u"T", u"Τ"}, {u"Y", u"Υ"}, {u"Ô", u"Ω"}, {u"Ō", u"Ω"}, {u"H", u"Η"},
};

template <size_t N> void replaceInOrder(QString &text, const Replacement (&table)[N])
{
    // Replaces every match in the whole text, case-sensitively. For example, theos becomes θeos
    // after th, and θεοσ after the small letters.
    for (const Replacement &pair : table)
        text.replace(pair.from.constData(), pair.from.size(), pair.to.constData(), pair.to.size(),
                     Qt::CaseSensitive);
}

// A sigma typed in Greek, capital or final, counts as σ here as well, as every text
// comparison of the program ignores case.
void writeFinalSigmas(QString &text)
{
    static const QRegularExpression beforeWordEnd(QStringLiteral("σ([ \\.,\\?\\!;:])"),
                                                  QRegularExpression::CaseInsensitiveOption);
    const QString stigma = QStringLiteral("ϛ");
    // Replaces each σ or Σ (the pattern ignores case) that is followed by one of the listed marks,
    // and keeps the mark through \1.
    text.replace(beforeWordEnd, stigma + QStringLiteral("\\1"));
    const QString last = CodePoints::last(text);
    // A σ at the very end has no mark after it, so it is replaced here, its length counted from
    // the end.
    if (CodePoints::equalsIgnoringCase(last, u"σ"))
        text.replace(text.size() - last.size(), last.size(), stigma);
}

} // namespace

namespace StringModule {

QString mStrMod_RemoveAccentFromLetters(const QString &text)
{
    const QHash<char16_t, QString> &table = accentTable();
    QString result;
    result.reserve(text.size());
    // Looks up each unit on its own, so a base letter followed by a combining accent passes
    // through unchanged.
    for (const QChar c : text) {
        const auto found = table.constFind(c.unicode());
        if (found == table.constEnd())
            result.append(c);
        else
            result.append(*found);
    }
    return result;
}

QString mStrMod_ConvertGreek_LtToGr(const QString &text)
{
    QString result = text;
    replaceInOrder(result, smallDigraphs);
    replaceInOrder(result, mixedDigraphs);
    replaceInOrder(result, smallLetters);
    writeFinalSigmas(result);
    replaceInOrder(result, capitalDigraphs);
    replaceInOrder(result, capitalLetters);
    return result;
}

QString mStrMod_GreekUppercase(const QString &text)
{
    return CharacterMap::mapEachUnit(text, [](char16_t c) -> char16_t {
        // ς must be caught first: it lies inside α..ω, but minus 0x20 it would land on U+03A2,
        // which holds no letter.
        if (c == u'ς')
            return u'Σ';
        // Small and capital letters are 0x20 apart here; for example, α U+03B1 gives Α U+0391.
        // Accented small letters lie outside the range and stay as they are.
        if (c >= u'α' && c <= u'ω')
            return c - 0x20;
        return c;
    });
}

} // namespace StringModule
