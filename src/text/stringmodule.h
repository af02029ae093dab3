#pragma once

#include <optional>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Transforms that turn a typed word into the form in which headwords are written.
// Each takes a text and returns a new one; a character is one code point.
namespace StringModule {

// Full-width Latin letters to ASCII, case kept ("Ａｂ" gives "Ab").
QString mStrMod_ZenToHan_Alph(const QString &text);
// Full-width and typographic punctuation marks to ASCII.
QString mStrMod_ZenToHan_Mark(const QString &text);
// Full-width digits, comma and full stop to ASCII.
QString mStrMod_ZenToHan_Num(const QString &text);
// The ideographic space to a blank.
QString mStrMod_ZenToHan_Space(const QString &text);
// Katakana letters to hiragana; the prolonged sound mark and half-width kana stay.
QString mStrMod_ConvertKataToHira(const QString &text);

// Precomposed accented Latin letters and the ligatures to plain letters.
QString mStrMod_RemoveAccentFromLetters(const QString &text);
// Latin transliteration to Greek letters; a word-final sigma is written ϛ (U+03DB).
QString mStrMod_ConvertGreek_LtToGr(const QString &text);
// Small Greek letters α…ω and ς to capitals; everything else stays.
QString mStrMod_GreekUppercase(const QString &text);

// The characters in reverse order.
QString mStrMod_ReverseSpell(const QString &text);
// "0" as many times as the decimal form of n has characters (120 gives "000").
QString mStrMod_GetFormatOfNumber(qint64 n);

// Module set-up, run once at start.
void mStrMod_OpenThisModule();
// Regular-expression object kept by the set-up (multi-line, case-sensitive, no pattern);
// empty before it.
const std::optional<QRegularExpression> &Grep();
// Names of the text encodings the set-up lists, UTF-8 first.
const QStringList &pStrMod_Encodings();

} // namespace StringModule
