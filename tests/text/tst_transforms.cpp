/*
 * Checks each StringModule text transform with data rows, each giving an input and its expected
 * output. The transforms narrow full-width letters, marks, digits and spaces, turn katakana into
 * hiragana, strip accents from Latin letters, and map Latin spelling to Greek letters and Greek
 * upper case. Other rows reverse a string by character and a list by item, and give the digit mask
 * of a number. Rows named "stay" mark the edges of each range. Two slots chain transforms in a
 * fixed order, so a change to one transform's range also shows up in those chains.
 */
#include "common/testregistry.h"
#include "platform/numbertext.h"
#include "text/datamodule.h"
#include "text/stringmodule.h"

#include <memory>
#include <QTest>

using namespace StringModule;

namespace {

// Each data function starts with these two columns, so the rows line up with the two QFETCH calls
// in its slot.
void addColumns()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
}

void addRow(const char *name, const QString &input, const QString &output)
{
    QTest::newRow(name) << input << output;
}

// Builds the string from one code point; above U+FFFF the result is a surrogate pair of two QChar
// units.
QString nonBmp(char32_t codePoint)
{
    return QString::fromUcs4(&codePoint, 1);
}

} // namespace

class TestTransforms : public QObject
{
    Q_OBJECT

private slots:
    void zenToHanAlph_data();
    void zenToHanAlph();
    void zenToHanMark_data();
    void zenToHanMark();
    void zenToHanNum_data();
    void zenToHanNum();
    void zenToHanSpace_data();
    void zenToHanSpace();
    void kataToHira_data();
    void kataToHira();
    void searchWordFolding_data();
    void searchWordFolding();
    void removeAccents_data();
    void removeAccents();
    void latinToGreek_data();
    void latinToGreek();
    void greekUppercase_data();
    void greekUppercase();
    void greekSearchWord();
    void reverseSpell_data();
    void reverseSpell();
    void reverseList_data();
    void reverseList();
    void formatOfNumber_data();
    void formatOfNumber();
};

void TestTransforms::zenToHanAlph_data()
{
    addColumns();
    addRow("empty", "", "");
    addRow("case kept", "ＡｂＣ", "AbC");
    // Both ends of the upper and lower full-width ranges, so an off-by-one at either limit shows.
    addRow("ends of both ranges", "ＡＺａｚ", "AZaz");
    // The characters just outside each range stay full-width.
    addRow("neighbours of the ranges stay", "＠［｀｛", "＠［｀｛");
    addRow("digits and marks stay", "１２！（", "１２！（");
    addRow("mixed with other text", "漢Ｌａｔｉｎ字", "漢Latin字");
}

void TestTransforms::zenToHanAlph()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QCOMPARE(mStrMod_ZenToHan_Alph(input), output);
}

void TestTransforms::zenToHanMark_data()
{
    addColumns();
    addRow("empty", "", "");
    // Each mark maps to the ASCII mark at the same position in the expected string.
    addRow("all thirty marks", "！”＃＄％＆’（）＝＾＋−〜｜＼｛｝［］＊＜＞／＿？：；．，",
           "!\"#$%&'()=^+-~|\\{}[]*<>/_?:;.,");
    addRow("left quotation marks stay", "“‘", "“‘");
    // Other full-width forms of the same ASCII marks are left alone; only the listed code points
    // convert.
    addRow("full-width quotes, hyphen-minus and tilde stay", "＂＇－～", "＂＇－～");
    addRow("at, grave, ideographic comma and stop, corner brackets stay", "＠｀、。「」",
           "＠｀、。「」");
    addRow("letters and digits stay", "Ａ１", "Ａ１");
}

void TestTransforms::zenToHanMark()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QCOMPARE(mStrMod_ZenToHan_Mark(input), output);
}

void TestTransforms::zenToHanNum_data()
{
    addColumns();
    addRow("empty", "", "");
    addRow("all digits", "０１２３４５６７８９", "0123456789");
    // Besides the digits, the full-width comma becomes ASCII here, but the brackets do not.
    addRow("brackets left to the marks", "（１２，５）", "（12,5）");
    addRow("full stop", "１．５", "1.5");
    addRow("letters and other marks stay", "Ａ！", "Ａ！");
}

void TestTransforms::zenToHanNum()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QCOMPARE(mStrMod_ZenToHan_Num(input), output);
}

void TestTransforms::zenToHanSpace_data()
{
    addColumns();
    addRow("empty", "", "");
    // Each ideographic space becomes one ASCII blank, so a run keeps its length.
    addRow("run kept as many blanks", "\u3000\u3000a\u3000", "  a ");
    // No-break and em spaces are not ideographic spaces and stay as they are.
    addRow("other spaces stay", "a\u00A0b\u2003c", "a\u00A0b\u2003c");
}

void TestTransforms::zenToHanSpace()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QCOMPARE(mStrMod_ZenToHan_Space(input), output);
}

void TestTransforms::kataToHira_data()
{
    addColumns();
    addRow("empty", "", "");
    addRow("sa row", "サシスセソ", "さしすせそ");
    // The two ends of the converted katakana range, small a and vu.
    addRow("first and last letters", "ァヴ", "ぁゔ");
    addRow("n", "ン", "ん");
    addRow("small letters", "ッャュョァィゥェォ", "っゃゅょぁぃぅぇぉ");
    addRow("voiced and half-voiced", "ガボパポ", "がぼぱぽ");
    addRow("prolonged sound mark stays", "コーヒー", "こーひー");
    // Small wa, small ka and ke, and the va row past vu lie outside the converted letters and are
    // kept.
    addRow("small wa stays", "ヮ", "ヮ");
    addRow("small ka and ke stay", "ヵヶ", "ヵヶ");
    addRow("va row beyond vu stays", "ヷヸヹヺ", "ヷヸヹヺ");
    addRow("middle dot and iteration marks stay", "・ヽヾヿ", "・ヽヾヿ");
    // Half-width katakana is a separate block and is not converted.
    addRow("half-width katakana stays", "ｶﾀｶﾅｰ", "ｶﾀｶﾅｰ");
    addRow("hiragana stays", "ひらがな", "ひらがな");
}

void TestTransforms::kataToHira()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QCOMPARE(mStrMod_ConvertKataToHira(input), output);
}

void TestTransforms::searchWordFolding_data()
{
    addColumns();
    // The slot below runs Alph, Mark, Num, Space, then KataToHira, so letters, brackets, digits,
    // the space and the kana all fold.
    addRow("the main window's order", "ＡＢＣ（１２３）　カナ", "ABC(123) かな");
    // Mark runs before Num, so the full-width comma and stop are already ASCII when Num sees them.
    addRow("comma and stop taken by the marks first", "１，０００．５", "1,000.5");
}

void TestTransforms::searchWordFolding()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    // The nesting fixes the order: the innermost call, ZenToHan_Alph, runs first.
    const QString folded = mStrMod_ConvertKataToHira(mStrMod_ZenToHan_Space(
        mStrMod_ZenToHan_Num(mStrMod_ZenToHan_Mark(mStrMod_ZenToHan_Alph(input)))));
    QCOMPARE(folded, output);
}

void TestTransforms::removeAccents_data()
{
    addColumns();
    addRow("empty", "", "");
    addRow("name", "Émile Zoë", "Emile Zoe");
    // Sharp s and the ligatures expand into two letters, and a capital ligature gives two
    // capitals.
    addRow("sharp s", "Straße", "Strasse");
    addRow("capital ligature", "Œuvre", "OEuvre");
    addRow("small ligatures", "æther cœur", "aether coeur");
    addRow("four marks of a", "àáâäÀÁÂÄ", "aaaaAAAA");
    addRow("four marks of i, u, e, o", "ìíîïùúûüèéêëòóôö", "iiiiuuuueeeeoooo");
    addRow("capitals of i, u, e, o", "ÌÍÎÏÙÚÛÜÈÉÊËÒÓÔÖ", "IIIIUUUUEEEEOOOO");
    addRow("y, c and n", "ÿŸçÇñÑ", "yYcCnN");
    addRow("macron, breve, tilde", "āīūēō ăĭŭĕŏ ãĩũẽõ", "aiueo aiueo aiueo");
    addRow("their capitals", "ĀĪŪĒŌ ĂĬŬĔŎ ÃĨŨẼÕ", "AIUEO AIUEO AIUEO");
    // Only the listed marks are stripped; ring, stroke, caron, acute on y, double acute, ogonek
    // and capital sharp s are kept.
    addRow("ring, stroke, caron stay", "åøč", "åøč");
    addRow("y acute, double acute, ogonek stay", "ýőą", "ýőą");
    addRow("capital sharp s stays", "ẞ", "ẞ");
    // A base letter followed by a combining accent is not matched; only precomposed letters
    // change.
    addRow("decomposed accent stays", "e\u0301", "e\u0301");
}

void TestTransforms::removeAccents()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QCOMPARE(mStrMod_RemoveAccentFromLetters(input), output);
}

void TestTransforms::latinToGreek_data()
{
    addColumns();
    addRow("empty", "", "");
    // An s at the end of a word becomes ϛ, the final form this transform writes, and any other s
    // becomes σ.
    addRow("final s", "logos", "λογοϛ");
    addRow("s before a blank and at the end", "logos kai ergon", "λογοϛ και εργον");
    // Only a blank, the end of the text, or one of . , ? ! ; : ends a word; a hyphen or a digit
    // does not.
    addRow("hyphen does not end a word", "logos-ergon", "λογοσ-εργον");
    addRow("ph digraph", "philosophia", "φιλοσοφια");
    // c has no Greek pair and passes through; since ch is no digraph, its h is read alone as eta.
    addRow("c passes, ch is no digraph", "psyche", "ψυcηε");
    addRow("lone h is eta", "hodos", "ηοδοϛ");
    addRow("capital digraph", "Theos", "Θεοϛ");
    // A Latin capital S at the end of a word stays Σ, while a Σ already in Greek script turns into
    // ϛ, as the last row shows.
    addRow("final capital S stays sigma", "THEOS", "ΘΕΟΣ");
    addRow("capital U has no pair", "Uranos", "Uρανοϛ");
    addRow("trailing blank", "logos ", "λογοϛ ");
    addRow("every word-ending mark", "nos.nos,nos?nos!nos;nos:", "νοϛ.νοϛ,νοϛ?νοϛ!νοϛ;νοϛ:");
    addRow("digit does not end a word", "s2", "σ2");
    // Digraphs are taken before single letters, so ps gives ψ rather than π then σ, and ph gives
    // φ.
    addRow("ps before p and s", "Pelops", "Πελοψ");
    addRow("ph before p and h", "sphinx", "σφινξ");
    addRow("f and kh", "khif", "χιφ");
    // ē gives η, ô and ō give ω, and a word ending in s after them still takes ϛ.
    addRow("long vowels", "ēthôs Ēô ŌÔ", "ηθωϛ Ηω ΩΩ");
    addRow("capital digraphs and F", "PHōs KHAOS PSI FOS", "Φωϛ ΧΑΟΣ ΨΙ ΦΟΣ");
    addRow("letters without a pair pass", "cjq CJQ UVW", "cjq CJQ UVW");
    // u, v and w give υ, ν and ω.
    addRow("u, v, w", "uvw", "υνω");
    addRow("sigma typed in Greek ends a word", "λογος και ΛΟΓΟΣ", "λογοϛ και ΛΟΓΟϛ");
}

void TestTransforms::latinToGreek()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QCOMPARE(mStrMod_ConvertGreek_LtToGr(input), output);
}

void TestTransforms::greekUppercase_data()
{
    addColumns();
    addRow("empty", "", "");
    // ϛ has no capital here and stays small, while ς becomes Σ.
    addRow("stigma stays small", "λογοϛ", "ΛΟΓΟϛ");
    // Only unaccented letters are raised, so ό stays lower case.
    addRow("accented letter stays small", "λόγος", "ΛόΓΟΣ");
    addRow("whole alphabet", "αβγδεζηθικλμνξοπρστυφχψω", "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ");
    addRow("final sigma", "ς", "Σ");
    // The symbol variants ϐ ϑ ϕ are not mapped to capitals.
    addRow("symbol variants stay", "ϐϑϕ", "ϐϑϕ");
    addRow("Latin stays", "abc", "abc");
}

void TestTransforms::greekUppercase()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QCOMPARE(mStrMod_GreekUppercase(input), output);
}

void TestTransforms::greekSearchWord()
{
    // The chain gives ΛΟΓΟϛ rather than ΛΟΓΟΣ, because upper-casing leaves the ϛ from the Latin
    // conversion small.
    QCOMPARE(mStrMod_GreekUppercase(mStrMod_ConvertGreek_LtToGr("logos kai ergon")),
             QStringLiteral("ΛΟΓΟϛ ΚΑΙ ΕΡΓΟΝ"));
}

void TestTransforms::reverseSpell_data()
{
    addColumns();
    addRow("empty", "", "");
    addRow("one character", "a", "a");
    addRow("plain", "abc", "cba");
    // Reversal moves whole code points: a precomposed é moves as one unit, and a surrogate pair
    // keeps its inner order.
    addRow("precomposed letter kept whole", "café", "éfac");
    addRow("Greek", "λόγος", "ςογόλ");
    addRow("kana", "かな", "なか");
    addRow("non-BMP character kept whole", "a" + nonBmp(U'\U00020B9F') + "b",
           "b" + nonBmp(U'\U00020B9F') + "a");
    // A combining accent counts as its own character, so after reversal it follows x instead of e.
    addRow("combining accent is a character", "e\u0301x", "x\u0301e");
}

void TestTransforms::reverseSpell()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QCOMPARE(mStrMod_ReverseSpell(input), output);
}

void TestTransforms::reverseList_data()
{
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<QStringList>("output");
    QTest::newRow("empty") << QStringList() << QStringList();
    QTest::newRow("one") << QStringList{"A"} << QStringList{"A"};
    QTest::newRow("three") << QStringList{"A", "B", "C"} << QStringList{"C", "B", "A"};
    QTest::newRow("four") << QStringList{"A", "B", "C", "D"} << QStringList{"D", "C", "B", "A"};
}

void TestTransforms::reverseList()
{
    QFETCH(QStringList, input);
    QFETCH(QStringList, output);
    // mDataMod_Reverse changes the list in place; the rows cover empty, single, odd and even
    // lengths.
    DataModule::mDataMod_Reverse(input);
    QCOMPARE(input, output);
}

void TestTransforms::formatOfNumber_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("sevenWritten");
    // The mask has one 0 for each decimal digit of the number, and zero takes one digit; for
    // example, 120 gives 000.
    QTest::newRow("0") << qint64(0) << "0"
                       << "7";
    QTest::newRow("9") << qint64(9) << "0"
                       << "7";
    QTest::newRow("10") << qint64(10) << "00"
                        << "07";
    QTest::newRow("99") << qint64(99) << "00"
                        << "07";
    QTest::newRow("100") << qint64(100) << "000"
                         << "007";
    QTest::newRow("120") << qint64(120) << "000"
                         << "007";
    QTest::newRow("1000000") << qint64(1000000) << "0000000"
                             << "0000007";
}

void TestTransforms::formatOfNumber()
{
    QFETCH(qint64, number);
    QFETCH(QString, mask);
    QFETCH(QString, sevenWritten);
    QCOMPARE(mStrMod_GetFormatOfNumber(number), mask);
    // Formatting 7 with the mask pads it with zeros to the mask's width, for example 007 for a
    // three-digit number.
    QCOMPARE(NumberText::formatWithMask(7, mStrMod_GetFormatOfNumber(number)), sevenWritten);
}

LEXVANE_REGISTER_TEST(TestTransforms)

#include "tst_transforms.moc"
