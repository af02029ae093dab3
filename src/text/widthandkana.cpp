/*
 * Maps each UTF-16 unit to one unit through CharacterMap::mapEachUnit. Letters and digits move
 * down by a fixed offset, marks go through a lookup table, and katakana moves down to its
 * hiragana.
 */
#include "text/charactermap.h"
#include "text/stringmodule.h"

#include <QHash>

// No replacement in these tables yields a character that the same table seeks, so one
// pass mapping each character gives the result of the ordered replacements.

namespace {

// Full-width forms lie this far above ASCII: 'Ａ' U+FF21 minus 0xFEE0 gives 'A' U+0041.
constexpr char16_t fullWidthOffset = 0xFEE0;

bool isFullWidthLetter(char16_t c)
{
    return (c >= u'Ａ' && c <= u'Ｚ') || (c >= u'ａ' && c <= u'ｚ');
}

bool isFullWidthDigit(char16_t c)
{
    return c >= u'０' && c <= u'９';
}

// Small wa has no hiragana in the table and stays.
bool isConvertedKatakana(char16_t c)
{
    return c >= u'ァ' && c <= u'ヴ' && c != u'ヮ';
}

const QHash<char16_t, char16_t> &markTable()
{
    // Keys that are not full-width, such as the curly quotes, the minus sign and the wave dash,
    // are typographic marks; a key not in the table keeps its character through value(c, c).
    static const QHash<char16_t, char16_t> table{
        {u'！', u'!'}, {u'”', u'"'},  {u'＃', u'#'}, {u'＄', u'$'},  {u'％', u'%'}, {u'＆', u'&'},
        {u'’', u'\''}, {u'（', u'('}, {u'）', u')'}, {u'＝', u'='},  {u'＾', u'^'}, {u'＋', u'+'},
        {u'−', u'-'},  {u'〜', u'~'}, {u'｜', u'|'}, {u'＼', u'\\'}, {u'｛', u'{'}, {u'｝', u'}'},
        {u'［', u'['}, {u'］', u']'}, {u'＊', u'*'}, {u'＜', u'<'},  {u'＞', u'>'}, {u'／', u'/'},
        {u'＿', u'_'}, {u'？', u'?'}, {u'：', u':'}, {u'；', u';'},  {u'．', u'.'}, {u'，', u','},
    };
    return table;
}

} // namespace

using CharacterMap::mapEachUnit;

namespace StringModule {

QString mStrMod_ZenToHan_Alph(const QString &text)
{
    return mapEachUnit(
        text, [](char16_t c) { return isFullWidthLetter(c) ? char16_t(c - fullWidthOffset) : c; });
}

QString mStrMod_ZenToHan_Mark(const QString &text)
{
    return mapEachUnit(text, [](char16_t c) { return markTable().value(c, c); });
}

QString mStrMod_ZenToHan_Num(const QString &text)
{
    return mapEachUnit(text, [](char16_t c) -> char16_t {
        if (isFullWidthDigit(c))
            return c - fullWidthOffset;
        // Comma and full stop are in the mark table too; mapping them here converts numbers
        // without the mark transform.
        if (c == u'，')
            return u',';
        if (c == u'．')
            return u'.';
        return c;
    });
}

QString mStrMod_ZenToHan_Space(const QString &text)
{
    return mapEachUnit(text, [](char16_t c) { return c == u'\u3000' ? u' ' : c; });
}

QString mStrMod_ConvertKataToHira(const QString &text)
{
    // Katakana sits 0x60 above hiragana: 'カ' U+30AB gives 'か' U+304B.
    return mapEachUnit(text,
                       [](char16_t c) { return isConvertedKatakana(c) ? char16_t(c - 0x60) : c; });
}

} // namespace StringModule
