/*
 * Table-driven checks of text helpers: NumberText reads a leading decimal number or integer and
 * formats integers against a zero mask, Fields counts and picks separator-delimited fields by
 * 1-based index, CodePoints takes ends, reverses, counts and compares by Unicode code point rather
 * than by UTF-16 unit, and CiMap looks keys up regardless of case. QTest feeds each row built by a
 * _data function to the test function of the same name.
 */
#include "common/testregistry.h"
#include "platform/cimap.h"
#include "platform/codepoints.h"
#include "platform/fields.h"
#include "platform/numbertext.h"

#include <limits>
#include <memory>
#include <QTest>

class TestNumbersAndText : public QObject
{
    Q_OBJECT

private slots:
    void leadingNumber_data();
    void leadingNumber();
    void leadingInteger_data();
    void leadingInteger();
    void formatWithMask_data();
    void formatWithMask();
    void fields_data();
    void fields();
    void codePoints_data();
    void codePoints();
    void codePointOrder();
    void ciMap();
};

void TestNumbersAndText::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // Only a prefix of ASCII decimal digits, with an optional leading blank, sign, fraction and
    // exponent, is read; text that does not start with a plain decimal number gives 0.
    QTest::newRow("digits then letters") << "12abc" << 12.0;
    QTest::newRow("letters then digits") << "fasc2" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("fraction") << "12.9 Greek" << 12.9;
    QTest::newRow("negative") << "-3 Old" << -3.0;
    QTest::newRow("leading zeros") << "012" << 12.0;
    QTest::newRow("file name") << "01.pdf" << 1.0;
    QTest::newRow("zero then letters") << "0abc" << 0.0;
    QTest::newRow("no hexadecimal") << "0x10" << 0.0;
    QTest::newRow("no inf") << "inf" << 0.0;
    QTest::newRow("no infinity") << "Infinity" << 0.0;
    QTest::newRow("no nan") << "nan" << 0.0;
    QTest::newRow("leading blank") << " 7 x" << 7.0;
    QTest::newRow("plus sign") << "+4" << 4.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("dot alone") << "." << 0.0;
    QTest::newRow("fraction only") << ".5" << 0.5;
    QTest::newRow("exponent") << "1e3x" << 1000.0;
    // A trailing e with no digits after it ends the number, so 2e reads as 2 rather than failing
    // as an exponent.
    QTest::newRow("e without digits is no exponent") << "2e" << 2.0;
    QTest::newRow("no thousands separator") << "1,234" << 1.0;
    QTest::newRow("full-width digits are not digits") << QStringLiteral("１２") << 0.0;
    // 1e999 overflows a double; the expected result is 0, not infinity.
    QTest::newRow("too large is no number") << "1e999" << 0.0;
}

void TestNumbersAndText::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(NumberText::leadingNumber(text), value);
}

void TestNumbersAndText::leadingInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    QTest::newRow("fraction dropped") << "12.9 Greek" << qint64(12);
    // Conversion truncates toward zero: -3.7 becomes -3, not -4.
    QTest::newRow("toward zero") << "-3.7" << qint64(-3);
    QTest::newRow("none") << "fasc2" << qint64(0);
    // This value lies far above the qint64 maximum of 9,223,372,036,854,775,807, so it is clamped
    // to that maximum instead of wrapping.
    QTest::newRow("huge clamped") << "99999999999999999999 x" << std::numeric_limits<qint64>::max();
    // 9.21e18 is below the maximum and exact as a double, so it must come back unchanged rather
    // than clamped.
    QTest::newRow("large but in range") << "9210000000000000000 x" << qint64(9210000000000000000);
    QTest::newRow("huge negative clamped")
        << "-99999999999999999999" << std::numeric_limits<qint64>::min();
}

void TestNumbersAndText::leadingInteger()
{
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QCOMPARE(NumberText::leadingInteger(text), value);
}

void TestNumbersAndText::formatWithMask_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    // The mask's length sets a minimum digit count: 1234 against 000 keeps all four digits, while
    // 12 is padded to 012.
    QTest::newRow("digits beyond the mask kept") << qint64(1234) << "000"
                                                 << "1234";
    QTest::newRow("zero-filled") << qint64(12) << "000"
                                 << "012";
    QTest::newRow("zero") << qint64(0) << "00"
                          << "00";
    QTest::newRow("one place") << qint64(7) << "0"
                               << "7";
    // The sign goes before the zero padding and is not counted in the mask's width: -5 with 000
    // gives -005.
    QTest::newRow("negative") << qint64(-5) << "000"
                              << "-005";
    QTest::newRow("negative beyond the mask") << qint64(-1234) << "00"
                                              << "-1234";
    QTest::newRow("empty mask") << qint64(42) << ""
                                << "42";
    // The smallest qint64 has no positive counterpart in qint64, so this row checks that all its
    // digits still come out.
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << "0"
                              << "-9223372036854775808";
}

void TestNumbersAndText::formatWithMask()
{
    QFETCH(qint64, value);
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QCOMPARE(NumberText::formatWithMask(value, mask), text);
}

void TestNumbersAndText::fields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<qsizetype>("count");
    QTest::addColumn<QStringList>("nth");

    // The count is one more than the number of separators found; the nth column lists fields 1 to
    // count plus one index past the end, which must be empty.
    QTest::newRow("three fields") << "a\tb\tc"
                                  << "\t" << qsizetype(3) << QStringList{"a", "b", "c", ""};
    QTest::newRow("no separator") << "abc"
                                  << "\t" << qsizetype(1) << QStringList{"abc", ""};
    QTest::newRow("empty text") << ""
                                << "\t" << qsizetype(1) << QStringList{"", ""};
    QTest::newRow("empty middle field") << "a\t\tc"
                                        << "\t" << qsizetype(3) << QStringList{"a", "", "c", ""};
    QTest::newRow("trailing separator") << "a\t"
                                        << "\t" << qsizetype(2) << QStringList{"a", "", ""};
    QTest::newRow("book page") << "5=fasc2=045"
                               << "=" << qsizetype(3) << QStringList{"5", "fasc2", "045", ""};
    // Matches are taken left to right without overlap: aa matches at 0, the search resumes at 2,
    // and the leftover a becomes the second field.
    QTest::newRow("separators do not overlap") << "aaa"
                                               << "aa" << qsizetype(2) << QStringList{"", "a", ""};
}

void TestNumbersAndText::fields()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(qsizetype, count);
    QFETCH(QStringList, nth);

    QCOMPARE(Fields::count(text, separator), count);
    for (qsizetype n = 1; n <= nth.size(); ++n)
        QCOMPARE(Fields::nth(text, separator, n), nth[n - 1]);
    // Index 0 and indexes past the end give an empty string.
    QCOMPARE(Fields::nth(text, separator, 0), QString());
    QCOMPARE(Fields::nth(text, separator, count + 5), QString());
}

void TestNumbersAndText::codePoints_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("reversed");
    QTest::addColumn<qsizetype>("length");

    // U+1D538 and U+1D539 lie outside the Basic Multilingual Plane, so each takes two UTF-16
    // units; a + bc + b is six units but four code points, and reversing by units would split the
    // pairs.
    const QString a = QString::fromUcs4(U"\U0001D538", 1);
    const QString b = QString::fromUcs4(U"\U0001D539", 1);
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << "" << qsizetype(0);
    QTest::newRow("one character") << "a"
                                   << "a"
                                   << "a"
                                   << "a" << qsizetype(1);
    QTest::newRow("non-BMP at both ends") << a + "bc" + b << a << b << b + "cb" + a << qsizetype(4);
    QTest::newRow("only non-BMP") << a << a << a << a << qsizetype(1);
    QTest::newRow("Greek and kana")
        << QStringLiteral("λόγοςかな") << QStringLiteral("λ") << QStringLiteral("な")
        << QStringLiteral("なかςογόλ") << qsizetype(7);
    // Reversal works on code points, not on characters as displayed: the accent moves in front of
    // the e.
    QTest::newRow("combining accent is its own code point")
        << QStringLiteral("e\u0301") << "e" << QStringLiteral("\u0301") << QStringLiteral("\u0301e")
        << qsizetype(2);
}

void TestNumbersAndText::codePoints()
{
    QFETCH(QString, text);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, reversed);
    QFETCH(qsizetype, length);
    QCOMPARE(CodePoints::first(text), first);
    QCOMPARE(CodePoints::last(text), last);
    QCOMPARE(CodePoints::reversed(text), reversed);
    QCOMPARE(CodePoints::length(text), length);
    QCOMPARE(CodePoints::reversed(reversed), text);
}

void TestNumbersAndText::codePointOrder()
{
    const QString fullWidthA = QStringLiteral("Ａ");
    const QString emoji = QString::fromUcs4(U"\U0001F600", 1);
    // Full-width A is the single unit U+FF21, while the emoji begins with the high surrogate
    // 0xD83D; a UTF-16 unit comparison would put the emoji first, code point order puts it after.
    QVERIFY(CodePoints::compare(fullWidthA, emoji) < 0);
    QVERIFY(CodePoints::compare(emoji, fullWidthA) > 0);
    QVERIFY(CodePoints::compare(u"ab", u"abc") < 0);
    QCOMPARE(CodePoints::compare(emoji, emoji), 0);
    QVERIFY(CodePoints::equalsIgnoringCase(u"Émile", u"éMILE"));
    // Case is ignored but accents are not: E and É stay different.
    QVERIFY(!CodePoints::equalsIgnoringCase(u"Emile", u"Émile"));
}

void TestNumbersAndText::ciMap()
{
    CiMap<QString> map;
    map.insert("01.pdf#012", "01=012");
    // Keys match whatever their case, for lookup as well as for insertion.
    QVERIFY(map.hasKey("01.PDF#012"));
    QCOMPARE(map.value("01.Pdf#012"), QStringLiteral("01=012"));
    // A missing key gives a null pointer from find and the given default from value.
    QVERIFY(map.find("01.pdf#013") == nullptr);
    QCOMPARE(map.value("01.pdf#013", "none"), QStringLiteral("none"));

    // Inserting a key that differs only in case replaces the stored value instead of adding a
    // second entry.
    map.insert("01.PDF#012", "01=099");
    QCOMPARE(map.size(), 1);
    QCOMPARE(*map.find("01.pdf#012"), QStringLiteral("01=099"));

    // Case-insensitive matching reaches beyond ASCII to Greek.
    map.insert(QStringLiteral("ΛΟΓΟΣ"), "Greek");
    QCOMPARE(map.value(QStringLiteral("λογος")), QStringLiteral("Greek"));
    QCOMPARE(map.size(), 2);
}

LEXVANE_REGISTER_TEST(TestNumbersAndText)

#include "tst_numbersandtext.moc"
