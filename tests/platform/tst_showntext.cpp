/*
 * Checks ShownText::cutPlain, which keeps as much plain text as its bounds allow and then adds a
 * blank line and the given note, and ShownText::fits, which tells whether text is within bounds.
 * In plainTextBounds the bounds are 12 characters in all, 3 lines and 5 characters a line, with
 * line ends counted among the 12. A character of two UTF-16 units, or a letter with its marks, is
 * kept whole or dropped whole. The whole flag tells cutPlain whether the text is all there was. If
 * it is not, the note is added even when nothing more needs cutting.
 */
#include "common/testregistry.h"
#include "platform/showntext.h"

#include <QTest>

class TestShownText : public QObject
{
    Q_OBJECT

private slots:
    void cut_data();
    void cut();
    void plainTextBounds_data();
    void plainTextBounds();
    void accentedTextFitsWhole_data();
    void accentedTextFitsWhole();
};

void TestShownText::cut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("bound");
    // What is kept of the text; the whole text when nothing is cut.
    QTest::addColumn<QString>("kept");
    // Four UTF-8 bytes that decode to one character of two UTF-16 units.
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("plain within the bound") << "abc" << qsizetype(3) << "abc";
    QTest::newRow("plain past the bound") << "abcd" << qsizetype(3) << "abc";
    // After a, the bound of 2 leaves room for only one unit, so the two-unit face is dropped
    // rather than split.
    QTest::newRow("plain before a character of two units") << "a" + face << qsizetype(2) << "a";
}

void TestShownText::cut()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, bound);
    QFETCH(QString, kept);
    // Only the first bound is set here, and true says the text is complete.
    const QString shown = ShownText::cutPlain(text, QStringLiteral("(cut)"), true, {bound});
    // Rows that keep everything must come back unchanged, with no note.
    if (kept == text) {
        QCOMPARE(shown, text);
        return;
    }
    // A cut adds a blank line and then the note after the kept text.
    QCOMPARE(shown, kept + "\n\n(cut)");
}

void TestShownText::plainTextBounds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("fits");
    QTest::newRow("within every bound") << "ab\ncd\nef" << true << "ab\ncd\nef" << true;
    // A final line end does not start a fourth line, so three lines still fit.
    QTest::newRow("final line end, no line after it") << "ab\ncd\nef\n"
                                                      << true << "ab\ncd\nef\n"
                                                      << true;
    QTest::newRow("empty") << "" << true << "" << true;
    // A line of exactly 5 characters still fits.
    QTest::newRow("at the length of a line") << "abcde" << true << "abcde" << true;
    QTest::newRow("a line at the length, more after it")
        << "abcde\nab" << true << "abcde\nab" << true;
    // The fourth line passes the 3-line bound, so it is dropped and the note follows.
    QTest::newRow("one line too many") << "a\nb\nc\nd" << true << "a\nb\nc\n\ncut" << false;
    QTest::newRow("a line too long") << "ab\nabcdefgh\ncd" << true << "ab\nabcde\n\ncut" << false;
    // Line ends count toward the 12: 4 + 1 + 4 + 1 + 2 reaches 12 after "ab".
    QTest::newRow("too many characters")
        << "abcd\nabcd\nabcd" << true << "abcd\nabcd\nab\n\ncut" << false;
    QTest::newRow("the first line too long") << "abcdefgh" << true << "abcde\n\ncut" << false;
    QTest::newRow("empty lines count") << "\n\n\n\n" << true << "\n\n\n\ncut" << false;
    // abcd plus the two units make 6 on one line, past the 5 allowed, so the pair is dropped
    // whole.
    QTest::newRow("character of two units kept whole")
        << QString("abcd") + QChar(0xD83D) + QChar(0xDE00) << true << "abcd\n\ncut" << false;
    QTest::newRow("accented letter within the bounds")
        << QString::fromUtf8("e\u0301a") << true << QString::fromUtf8("e\u0301a") << true;
    // The marks weigh more than one character each, so two accented letters pass the bounds. The
    // first is kept with its mark.
    QTest::newRow("marks count as several characters")
        << QString::fromUtf8("e\u0301e\u0301") << true << QString::fromUtf8("e\u0301\n\ncut")
        << false;
    // Keeping e would cut it off from its mark, so the cut falls before e.
    QTest::newRow("a letter kept with its marks")
        << QString::fromUtf8("abcde\u0301") << true << "abcd\n\ncut" << false;
    // The text was cut before it came here, so the note is added although the text itself fits.
    QTest::newRow("cut earlier, fits now") << "ab\ncd\n" << false << "ab\ncd\n\ncut" << true;
    // When nothing came, the note stands alone with no blank line before it.
    QTest::newRow("cut earlier, nothing came") << "" << false << "cut" << true;
}

// Small bounds, so that each row shows which one cuts.
void TestShownText::plainTextBounds()
{
    QFETCH(QString, text);
    QFETCH(bool, whole);
    QFETCH(QString, shown);
    QFETCH(bool, fits);
    // 12 characters in all, 3 lines and 5 characters a line, as the rows show.
    constexpr ShownText::Bounds small{12, 3, 5};
    QCOMPARE(ShownText::cutPlain(text, QStringLiteral("cut"), whole, small), shown);
    QCOMPARE(ShownText::fits(text, small), fits);
}

void TestShownText::accentedTextFitsWhole_data()
{
    // Each row is one line, to be repeated 2000 times.
    QTest::addColumn<QString>("line");
    // Letters and their accents written apart, as some sources send them.
    QTest::newRow("Greek") << QString(
        "α\u0313\u0301\u0345νθρωπος ε\u0301ν τη\u0303\u0345 πο\u0301λει");
    // Vowels carry two separate marks each, stacked one after the other.
    QTest::newRow("Vietnamese") << QString(
        "Tie\u0302\u0301ng Vie\u0323\u0302t co\u0301 da\u0302\u0301u");
    // Phonetic letters with combining marks, including a tie bar joining two letters.
    QTest::newRow("phonetics") << QString("ˈfəʊ\u0303nɪ\u0308k t\u0361ʃe\u031E\u0325 n\u0329");
}

// The length of a long dictionary answer, which the look-up window shows whole.
void TestShownText::accentedTextFitsWhole()
{
    QFETCH(QString, line);
    // With the default bounds, 2000 such lines must fit whole, even though marks weigh more than
    // plain letters.
    QVERIFY(ShownText::fits((line + '\n').repeated(2000)));
}

LEXVANE_REGISTER_TEST(TestShownText)
#include "tst_showntext.moc"
