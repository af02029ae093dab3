/*
 * Checks SearchWordBuilder with Qt's data-driven tests: each row added in a _data slot feeds one
 * run of the slot of the same name, which fetches the columns by name and compares them with what
 * SearchWordBuilder returns. The first table pairs a typed word, a page-number format and a
 * language marker with the expected key and book-page flag. The second pairs Latin typing with the
 * expected Greek preview and Greek key. The rows cover page-number masks, words folded to upper
 * case, rules tied to one marker, and regular-expression syntax that must pass through as typed.
 */
#include "common/testregistry.h"
#include "mainwindow/searchwordbuilder.h"

#include <QtTest>

class TestSearchWordBuilder : public QObject
{
    Q_OBJECT

private slots:
    void typedWordsBecomeSearchKeys_data();
    void typedWordsBecomeSearchKeys();
    void greekLettersAreTypedAsLatin_data();
    void greekLettersAreTypedAsLatin();
};

namespace {

// Adds one row in the column order declared by typedWordsBecomeSearchKeys_data (typed, format,
// language, key, isBookPage); QTest checks each value against its column's type, so a reordered
// call fails the row.
void searchKeyRow(const char *name, const QString &typed, const QString &format,
                  const QString &language, const QString &key, bool isBookPage)
{
    QTest::newRow(name) << typed << format << language << key << isBookPage;
}

} // namespace

void TestSearchWordBuilder::typedWordsBecomeSearchKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("isBookPage");
    // An empty QString means no format or no language; in the key column it means the word yields
    // an empty key.
    const QString none;

    // Book pages, in the page-number format's masks.
    searchKeyRow("3 12", "3 12", "000=000", none, "003=012", true);
    // A hyphen splits parts as a blank does; each number is zero-padded to its mask's width, and
    // the masks are joined by '=': 3 becomes 003.
    searchKeyRow("3-12", "3-12", "000=000", none, "003=012", true);
    // A dot splits too, and each part takes its own mask's width: 3 under 00 gives 03, 12 under
    // 000 gives 012.
    searchKeyRow("3.12", "3.12", "00=000", none, "03=012", true);
    searchKeyRow("12", "12", "000", none, "012", true);
    // A number wider than its mask is kept whole rather than cut: 1234 under 000 stays 1234.
    searchKeyRow("longer than the mask", "1234", "000", none, "1234", true);
    searchKeyRow("three masks", "1 2 3", "0=00=000", none, "1=02=003", true);
    // A part without leading digits counts as zero and is padded, so 'a' gives 000.
    searchKeyRow("a part without a number", "0 a", "000=000", none, "000=000", true);
    // Only the leading digits are used and any letters after them are dropped.
    searchKeyRow("number before letters", "12abc", "000", none, "012", true);
    searchKeyRow("zero", "0", "000", none, "000", true);
    searchKeyRow("zero before letters", "0abc", "000", none, "000", true);
    // Numbers that fit no format are searched as words.
    searchKeyRow("two blanks", "3  12", "000=000", none, "3  12", false);
    // A format with two masks needs two parts, so a single number is no book page.
    searchKeyRow("too few parts", "12", "00=000", none, "12", false);
    searchKeyRow("trailing blank", "12 ", "000", none, "12 ", false);
    searchKeyRow("no format", "12", none, none, "12", false);
    // Without a format the input is an ordinary word, so its letters are upper-cased: 0a gives 0A.
    searchKeyRow("zero without a format", "0a", none, none, "0A", false);
    // Words.
    searchKeyRow("__NUM__ cut", "dolor__NUM__2", none, none, "DOLOR", false);
    searchKeyRow("only __NUM__", "__NUM__x", none, none, none, false);
    // Full-width letters fold to ASCII, accents are stripped, and katakana become hiragana in the
    // key.
    searchKeyRow("full-width", "Ｃｈｅｖａｌ", none, none, "CHEVAL", false);
    searchKeyRow("accents", "été", none, none, "ETE", false);
    searchKeyRow("katakana", "カナ", none, none, "かな", false);
    // Final sigma and stigma both fold to capital sigma here.
    searchKeyRow("small Greek letters kept apart", "ιμςϛ", none, none, "ΙΜΣΣ", false);
    // Under the Mittelhochdeutsch marker a leading F becomes V, a leading C becomes Z and æ folds
    // to A, while an inner f stays.
    searchKeyRow("MHG leading f", "Fuoz", none, "Mittelhochdeutsch", "VUOZ", false);
    searchKeyRow("MHG ligature, leading c", "Cæsar", none, "Mittelhochdeutsch", "ZASAR", false);
    searchKeyRow("MHG inner f", "offen", none, "Mittelhochdeutsch", "OFFEN", false);
    searchKeyRow("MHG œ", "Sœne", none, "Mittelhochdeutsch", "SONE", false);
    searchKeyRow("IJUV", "Juvenis", none, "IJUV", "IUUENIS", false);
    // The Spanish marker turns ch and ll each into a single letter.
    searchKeyRow("Spanish ch", "chico", none, "Spanish", "CƩICO", false);
    searchKeyRow("Spanish ll", "calle", none, "Spanish", "CALʎE", false);
    // The marker is matched without regard to case.
    searchKeyRow("marker case", "chico", none, "spanish", "CƩICO", false);
    // These rules apply only under their own marker.
    searchKeyRow("no marker rules elsewhere", "chico", none, "IJUV", "CHICO", false);
    // The word is a regular expression: its syntax stays as typed, its letters are folded.
    searchKeyRow("word class", "^zo\\w", none, none, "^ZO\\w", false);
    searchKeyRow("digit", "\\d", none, none, "\\d", false);
    searchKeyRow("space", "\\s", none, none, "\\s", false);
    searchKeyRow("word boundary", "\\bzo\\b", none, none, "\\bZO\\b", false);
    searchKeyRow("TAB at the key's end", "ing\\t", none, none, "ING\\t", false);
    searchKeyRow("options", "(?i)abc", none, none, "(?i)ABC", false);
    searchKeyRow("property", "\\p{Lu}x", none, none, "\\p{Lu}X", false);
    searchKeyRow("code point", "\\x{e9}", none, none, "\\x{e9}", false);
    searchKeyRow("back-reference", "(a+)\\1+c", none, none, "(A+)\\1+C", false);
    searchKeyRow("named group", "(?<n>a)\\k<n>", none, none, "(?<n>A)\\k<n>", false);
    searchKeyRow("verb", "(*UCP)x", none, none, "(*UCP)X", false);
    searchKeyRow("POSIX class", "[[:alpha:]]x", none, none, "[[:alpha:]]X", false);
    searchKeyRow("quoted text", "\\Qé\\E", none, none, "\\Qé\\E", false);
    // A trailing lone backslash is copied as typed.
    searchKeyRow("lone backslash at the end", "ab\\", none, none, "AB\\", false);
    // The v of \v belongs to the escape and stays, while the v in juv becomes U.
    searchKeyRow("IJUV beside escapes", "\\vjuv\\w", none, "IJUV", "\\vIUU\\w", false);
    searchKeyRow("accents beside escapes", "é\\x{e9}è\\w", none, none, "E\\x{e9}E\\w", false);
    searchKeyRow("MHG leading f beside an escape", "fuoz\\d", none, "Mittelhochdeutsch", "VUOZ\\d",
                 false);
    // The f of \f belongs to the escape, so the word begins with u and the leading-f rule does not
    // fire.
    searchKeyRow("MHG f after an escape", "\\fuoz", none, "Mittelhochdeutsch", "\\fUOZ", false);
    // An f that follows an escape is not taken as a word's start, so it stays F.
    searchKeyRow("MHG f after an escaped digit", "ab\\dfisch", none, "Mittelhochdeutsch",
                 "AB\\dFISCH", false);
    searchKeyRow("Spanish beside an escape", "ch\\w", none, "Spanish", "CƩ\\w", false);
    searchKeyRow("full-width letters beside an escape", "ｚｏ\\w", none, none, "ZO\\w", false);
    // Full-width backslashes and parentheses fold to ASCII first and then act as syntax: the w
    // after the folded backslash stays lowercase.
    searchKeyRow("full-width escape", "＼ｗａ", none, none, "\\wA", false);
    searchKeyRow("full-width options", "（?i）ａ", none, none, "(?i)A", false);
    // Without a backslash or "(?", a word is what it always was, in every mode.
    searchKeyRow("any character", "a.c", none, none, "A.C", false);
    searchKeyRow("class and repeats", "[a-zé]+s?", none, none, "[A-ZE]+S?", false);
    searchKeyRow("alternatives", "^(ab|cd)$", none, "IJUV", "^(AB|CD)$", false);
}

void TestSearchWordBuilder::typedWordsBecomeSearchKeys()
{
    QFETCH(QString, typed);
    QFETCH(QString, format);
    QFETCH(QString, language);
    QFETCH(QString, key);
    QFETCH(bool, isBookPage);
    // Both fields of the result are checked, so a row cannot pass with the right key on the wrong
    // road.
    const SearchWordBuilder::SearchKey made = SearchWordBuilder::make(typed, format, language);
    QCOMPARE(made.key, key);
    QCOMPARE(made.isBookPage, isBookPage);
}

void TestSearchWordBuilder::greekLettersAreTypedAsLatin_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<QString>("key");
    // A trailing s is written as stigma, and the key keeps that letter as it is while upper-casing
    // the rest.
    QTest::newRow("logos") << "logos"
                           << "λογοϛ"
                           << "ΛΟΓΟϛ";
    // The digraphs ps and kh each become one letter, and ê gives eta.
    QTest::newRow("digraphs") << "psukhê"
                              << "ψυχη"
                              << "ΨΥΧΗ";
    // Escapes are no Latin letters; a word before one ends there.
    QTest::newRow("escapes") << "logos\\b\\d+ta"
                             << "λογοϛ\\b\\d+τα"
                             << "ΛΟΓΟϛ\\b\\d+ΤΑ";
    // The option group is copied as typed, and only the word after it is transliterated.
    QTest::newRow("options") << "(?i)theos"
                             << "(?i)θεοϛ"
                             << "(?i)ΘΕΟϛ";
    // A Greek word takes no book-page road.
    QTest::newRow("digits") << "12"
                            << "12"
                            << "12";
}

void TestSearchWordBuilder::greekLettersAreTypedAsLatin()
{
    QFETCH(QString, typed);
    QFETCH(QString, preview);
    QFETCH(QString, key);
    // Both functions get the same Latin input, and the preview and the key are checked separately.
    QCOMPARE(SearchWordBuilder::greekPreview(typed), preview);
    QCOMPARE(SearchWordBuilder::greekKey(typed), key);
}

LEXVANE_REGISTER_TEST(TestSearchWordBuilder)
#include "tst_searchwordbuilder.moc"
