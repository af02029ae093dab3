/*
 * Holds two fixed tables: the script names both engines know alike, and, for some of those
 * scripts, RE2 class items for the characters PCRE2 gives the script through its extensions while
 * RE2 gives them to another script. isScript answers with a linear search of the names.
 * extensionItems does a linear search of the extension entries by script name and returns an empty
 * view when none is listed. The reader uses isScript to accept a "scx:" name, and
 * AutomatonVocabulary uses both functions to accept names and to build property expressions. Both
 * tables are constexpr arrays of views into string literals, so everything the functions return
 * stays valid for the program's lifetime.
 */
#include "dictionary/automatonscripts.h"

#include <algorithm>
#include <array>

namespace {

// The scripts both engines name alike (PCRE2 knows no script newer than its Unicode tables).
constexpr std::array<std::u32string_view, 158> scripts{
    U"Adlam",
    U"Ahom",
    U"Anatolian_Hieroglyphs",
    U"Arabic",
    U"Armenian",
    U"Avestan",
    U"Balinese",
    U"Bamum",
    U"Bassa_Vah",
    U"Batak",
    U"Bengali",
    U"Bhaiksuki",
    U"Bopomofo",
    U"Brahmi",
    U"Braille",
    U"Buginese",
    U"Buhid",
    U"Canadian_Aboriginal",
    U"Carian",
    U"Caucasian_Albanian",
    U"Chakma",
    U"Cham",
    U"Cherokee",
    U"Chorasmian",
    U"Common",
    U"Coptic",
    U"Cuneiform",
    U"Cypriot",
    U"Cypro_Minoan",
    U"Cyrillic",
    U"Deseret",
    U"Devanagari",
    U"Dives_Akuru",
    U"Dogra",
    U"Duployan",
    U"Egyptian_Hieroglyphs",
    U"Elbasan",
    U"Elymaic",
    U"Ethiopic",
    U"Georgian",
    U"Glagolitic",
    U"Gothic",
    U"Grantha",
    U"Greek",
    U"Gujarati",
    U"Gunjala_Gondi",
    U"Gurmukhi",
    U"Han",
    U"Hangul",
    U"Hanifi_Rohingya",
    U"Hanunoo",
    U"Hatran",
    U"Hebrew",
    U"Hiragana",
    U"Imperial_Aramaic",
    U"Inherited",
    U"Inscriptional_Pahlavi",
    U"Inscriptional_Parthian",
    U"Javanese",
    U"Kaithi",
    U"Kannada",
    U"Katakana",
    U"Kayah_Li",
    U"Kharoshthi",
    U"Khitan_Small_Script",
    U"Khmer",
    U"Khojki",
    U"Khudawadi",
    U"Lao",
    U"Latin",
    U"Lepcha",
    U"Limbu",
    U"Linear_A",
    U"Linear_B",
    U"Lisu",
    U"Lycian",
    U"Lydian",
    U"Mahajani",
    U"Makasar",
    U"Malayalam",
    U"Mandaic",
    U"Manichaean",
    U"Marchen",
    U"Masaram_Gondi",
    U"Medefaidrin",
    U"Meetei_Mayek",
    U"Mende_Kikakui",
    U"Meroitic_Cursive",
    U"Meroitic_Hieroglyphs",
    U"Miao",
    U"Modi",
    U"Mongolian",
    U"Mro",
    U"Multani",
    U"Myanmar",
    U"Nabataean",
    U"Nandinagari",
    U"New_Tai_Lue",
    U"Newa",
    U"Nko",
    U"Nushu",
    U"Nyiakeng_Puachue_Hmong",
    U"Ogham",
    U"Ol_Chiki",
    U"Old_Hungarian",
    U"Old_Italic",
    U"Old_North_Arabian",
    U"Old_Permic",
    U"Old_Persian",
    U"Old_Sogdian",
    U"Old_South_Arabian",
    U"Old_Turkic",
    U"Old_Uyghur",
    U"Oriya",
    U"Osage",
    U"Osmanya",
    U"Pahawh_Hmong",
    U"Palmyrene",
    U"Pau_Cin_Hau",
    U"Phags_Pa",
    U"Phoenician",
    U"Psalter_Pahlavi",
    U"Rejang",
    U"Runic",
    U"Samaritan",
    U"Saurashtra",
    U"Sharada",
    U"Shavian",
    U"Siddham",
    U"Sinhala",
    U"Sora_Sompeng",
    U"Soyombo",
    U"Sundanese",
    U"Syloti_Nagri",
    U"Syriac",
    U"Tagalog",
    U"Tagbanwa",
    U"Tai_Le",
    U"Tai_Tham",
    U"Tai_Viet",
    U"Takri",
    U"Tamil",
    U"Tangsa",
    U"Tangut",
    U"Telugu",
    U"Thaana",
    U"Thai",
    U"Tibetan",
    U"Tifinagh",
    U"Tirhuta",
    U"Toto",
    U"Ugaritic",
    U"Vai",
    U"Vithkuqi",
    U"Wancho",
    U"Warang_Citi",
    U"Yezidi",
    U"Zanabazar_Square",
};

// One extension entry, with its items already in RE2 class syntax, ready to be placed inside
// brackets.
struct Extension
{
    // Compared exactly by extensionItems, so it must be spelled as in the scripts table; a name
    // spelt any other way yields no extension.
    std::u32string_view script;
    // Single "\x{...}" escapes and "\x{...}-\x{...}" ranges, joined with no separator, so they can
    // be pasted between "[" and "]" or after "[^\p{Name}".
    std::string_view items;
};

// The characters PCRE2 gives a script through its script extensions (it reads a bare script
// name as them), where RE2 gives them another script; found by comparing every code point.
constexpr std::array<Extension, 66> extensions{{
    {U"Adlam", "\\x{61F}\\x{640}"},
    {U"Arabic", "\\x{60C}\\x{61B}\\x{61F}\\x{640}\\x{64B}-\\x{655}\\x{670}"
                "\\x{FD3E}-\\x{FD3F}\\x{102E0}-\\x{102FB}"},
    {U"Bengali", "\\x{951}-\\x{952}\\x{964}-\\x{965}\\x{1CD0}\\x{1CD2}\\x{1CD5}-\\x{1CD6}"
                 "\\x{1CD8}\\x{1CE1}\\x{1CEA}\\x{1CED}\\x{1CF2}\\x{1CF5}-\\x{1CF7}"
                 "\\x{A8F1}"},
    {U"Bopomofo", "\\x{3001}-\\x{3003}\\x{3008}-\\x{3011}\\x{3013}-\\x{301F}"
                  "\\x{302A}-\\x{302D}\\x{3030}\\x{3037}\\x{30FB}\\x{FE45}-\\x{FE46}"
                  "\\x{FF61}-\\x{FF65}"},
    {U"Buginese", "\\x{A9CF}"},
    {U"Buhid", "\\x{1735}-\\x{1736}"},
    {U"Chakma", "\\x{9E6}-\\x{9EF}\\x{1040}-\\x{1049}"},
    {U"Coptic", "\\x{102E0}-\\x{102FB}"},
    {U"Cypriot", "\\x{10100}-\\x{10102}\\x{10107}-\\x{10133}\\x{10137}-\\x{1013F}"},
    {U"Cypro_Minoan", "\\x{10100}-\\x{10101}"},
    {U"Cyrillic", "\\x{485}-\\x{486}\\x{1DF8}\\x{2E43}"},
    {U"Devanagari", "\\x{951}-\\x{952}\\x{964}-\\x{965}\\x{1CD0}-\\x{1CF6}\\x{1CF8}-\\x{1CF9}"
                    "\\x{20F0}\\x{A830}-\\x{A839}"},
    {U"Dogra", "\\x{964}-\\x{96F}\\x{A830}-\\x{A839}"},
    {U"Duployan", "\\x{1BCA0}-\\x{1BCA3}"},
    {U"Georgian", "\\x{10FB}"},
    {U"Glagolitic", "\\x{484}\\x{487}\\x{2E43}\\x{A66F}"},
    {U"Grantha", "\\x{951}-\\x{952}\\x{964}-\\x{965}\\x{BE6}-\\x{BF3}\\x{1CD0}"
                 "\\x{1CD2}-\\x{1CD3}\\x{1CF2}-\\x{1CF4}\\x{1CF8}-\\x{1CF9}\\x{20F0}"
                 "\\x{1133B}\\x{11FD0}-\\x{11FD1}\\x{11FD3}"},
    {U"Greek", "\\x{342}\\x{345}\\x{1DC0}-\\x{1DC1}"},
    {U"Gujarati", "\\x{951}-\\x{952}\\x{964}-\\x{965}\\x{A830}-\\x{A839}"},
    {U"Gunjala_Gondi", "\\x{964}-\\x{965}"},
    {U"Gurmukhi", "\\x{951}-\\x{952}\\x{964}-\\x{965}\\x{A830}-\\x{A839}"},
    {U"Han", "\\x{3001}-\\x{3003}\\x{3006}\\x{3008}-\\x{3011}\\x{3013}-\\x{301F}"
             "\\x{302A}-\\x{302D}\\x{3030}\\x{3037}\\x{303C}-\\x{303F}\\x{30FB}"
             "\\x{3190}-\\x{319F}\\x{31C0}-\\x{31E3}\\x{3220}-\\x{3247}"
             "\\x{3280}-\\x{32B0}\\x{32C0}-\\x{32CB}\\x{32FF}\\x{3358}-\\x{3370}"
             "\\x{337B}-\\x{337F}\\x{33E0}-\\x{33FE}\\x{A700}-\\x{A707}"
             "\\x{FE45}-\\x{FE46}\\x{FF61}-\\x{FF65}\\x{1D360}-\\x{1D371}"
             "\\x{1F250}-\\x{1F251}"},
    {U"Hangul", "\\x{3001}-\\x{3003}\\x{3008}-\\x{3011}\\x{3013}-\\x{301F}\\x{3030}"
                "\\x{3037}\\x{30FB}\\x{FE45}-\\x{FE46}\\x{FF61}-\\x{FF65}"},
    {U"Hanifi_Rohingya", "\\x{60C}\\x{61B}\\x{61F}\\x{640}\\x{6D4}"},
    {U"Hanunoo", "\\x{1735}-\\x{1736}"},
    {U"Hiragana", "\\x{3001}-\\x{3003}\\x{3008}-\\x{3011}\\x{3013}-\\x{301F}"
                  "\\x{3030}-\\x{3035}\\x{3037}\\x{303C}-\\x{303D}\\x{3099}-\\x{309C}"
                  "\\x{30A0}\\x{30FB}-\\x{30FC}\\x{FE45}-\\x{FE46}\\x{FF61}-\\x{FF65}"
                  "\\x{FF70}\\x{FF9E}-\\x{FF9F}"},
    {U"Javanese", "\\x{A9CF}"},
    {U"Kaithi", "\\x{966}-\\x{96F}\\x{A830}-\\x{A839}"},
    {U"Kannada", "\\x{951}-\\x{952}\\x{964}-\\x{965}\\x{1CD0}\\x{1CD2}\\x{1CDA}\\x{1CF2}"
                 "\\x{1CF4}\\x{A830}-\\x{A835}"},
    {U"Katakana", "\\x{3001}-\\x{3003}\\x{3008}-\\x{3011}\\x{3013}-\\x{301F}"
                  "\\x{3030}-\\x{3035}\\x{3037}\\x{303C}-\\x{303D}\\x{3099}-\\x{309C}"
                  "\\x{30A0}\\x{30FB}-\\x{30FC}\\x{FE45}-\\x{FE46}\\x{FF61}-\\x{FF65}"
                  "\\x{FF70}\\x{FF9E}-\\x{FF9F}"},
    {U"Kayah_Li", "\\x{A92E}"},
    {U"Khojki", "\\x{AE6}-\\x{AEF}\\x{A830}-\\x{A839}"},
    {U"Khudawadi", "\\x{964}-\\x{965}\\x{A830}-\\x{A839}"},
    {U"Latin", "\\x{363}-\\x{36F}\\x{485}-\\x{486}\\x{951}-\\x{952}\\x{10FB}\\x{202F}"
               "\\x{20F0}\\x{A700}-\\x{A707}\\x{A92E}"},
    {U"Limbu", "\\x{965}"},
    {U"Linear_A", "\\x{10107}-\\x{10133}"},
    {U"Linear_B", "\\x{10100}-\\x{10102}\\x{10107}-\\x{10133}\\x{10137}-\\x{1013F}"},
    {U"Mahajani", "\\x{964}-\\x{96F}\\x{A830}-\\x{A839}"},
    {U"Malayalam", "\\x{951}-\\x{952}\\x{964}-\\x{965}\\x{1CDA}\\x{A830}-\\x{A832}"},
    {U"Mandaic", "\\x{640}"},
    {U"Manichaean", "\\x{640}"},
    {U"Masaram_Gondi", "\\x{964}-\\x{965}"},
    {U"Modi", "\\x{A830}-\\x{A839}"},
    {U"Mongolian", "\\x{1802}-\\x{1803}\\x{1805}\\x{202F}"},
    {U"Multani", "\\x{A66}-\\x{A6F}"},
    {U"Myanmar", "\\x{A92E}"},
    {U"Nandinagari", "\\x{964}-\\x{965}\\x{CE6}-\\x{CEF}\\x{1CE9}\\x{1CF2}\\x{1CFA}"
                     "\\x{A830}-\\x{A835}"},
    {U"Nko", "\\x{60C}\\x{61B}\\x{61F}\\x{FD3E}-\\x{FD3F}"},
    {U"Old_Permic", "\\x{483}"},
    {U"Old_Uyghur", "\\x{640}\\x{10AF2}"},
    {U"Oriya", "\\x{951}-\\x{952}\\x{964}-\\x{965}\\x{1CDA}\\x{1CF2}"},
    {U"Phags_Pa", "\\x{1802}-\\x{1803}\\x{1805}"},
    {U"Psalter_Pahlavi", "\\x{640}"},
    {U"Sharada", "\\x{951}\\x{1CD7}\\x{1CD9}\\x{1CDC}-\\x{1CDD}\\x{1CE0}"},
    {U"Sinhala", "\\x{964}-\\x{965}"},
    {U"Syloti_Nagri", "\\x{964}-\\x{965}\\x{9E6}-\\x{9EF}"},
    {U"Syriac", "\\x{60C}\\x{61B}-\\x{61C}\\x{61F}\\x{640}\\x{64B}-\\x{655}\\x{670}"
                "\\x{1DF8}\\x{1DFA}"},
    {U"Tagalog", "\\x{1735}-\\x{1736}"},
    {U"Tagbanwa", "\\x{1735}-\\x{1736}"},
    {U"Tai_Le", "\\x{1040}-\\x{1049}"},
    {U"Takri", "\\x{964}-\\x{965}\\x{A830}-\\x{A839}"},
    {U"Tamil", "\\x{951}-\\x{952}\\x{964}-\\x{965}\\x{1CDA}\\x{A8F3}\\x{11301}\\x{11303}"
               "\\x{1133B}-\\x{1133C}"},
    {U"Telugu", "\\x{951}-\\x{952}\\x{964}-\\x{965}\\x{1CDA}\\x{1CF2}"},
    {U"Thaana", "\\x{60C}\\x{61B}-\\x{61C}\\x{61F}\\x{660}-\\x{669}\\x{FDF2}\\x{FDFD}"},
    {U"Tirhuta", "\\x{951}-\\x{952}\\x{964}-\\x{965}\\x{1CF2}\\x{A830}-\\x{A839}"},
    {U"Yezidi", "\\x{60C}\\x{61B}\\x{61F}\\x{660}-\\x{669}"},
}};

} // namespace

namespace AutomatonScripts {

// An exact, case-sensitive match against the 158 names: "Greek" is found, "greek" is not, so
// "\p{greek}" is left to PCRE2.
bool isScript(std::u32string_view name)
{
    return std::find(scripts.begin(), scripts.end(), name) != scripts.end();
}

// Gives the items of the first entry with exactly this script name, or an empty view; callers
// treat empty as "no extension".
std::string_view extensionItems(std::u32string_view script)
{
    const auto found = std::find_if(extensions.begin(), extensions.end(),
                                    [&](const Extension &entry) { return entry.script == script; });
    // The returned view points into a string literal, so it stays valid after the call.
    return found == extensions.end() ? std::string_view() : found->items;
}

} // namespace AutomatonScripts
