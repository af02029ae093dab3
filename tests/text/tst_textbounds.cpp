/*
 * Checks TextBounds::cut and TextBounds::fits against one small set of bounds. Text over any bound
 * is cut at that bound and gets the notice after a blank line. Text marked as not whole gets the
 * notice even when it fits.
 */
#include "common/testregistry.h"
#include "text/textbounds.h"

#include <QTest>

namespace {

// Small bounds, so that each row shows which one cuts.
constexpr TextBounds::Bounds small{12, 3, 5};
// Marker that cut appends: after a blank line when text precedes it, or alone when nothing does.
const QString notice = QStringLiteral("cut");

} // namespace

class TestTextBounds : public QObject
{
    Q_OBJECT

private slots:
    void cut_data();
    void cut();
};

void TestTextBounds::cut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("fits");
    // The rows show that small allows 12 characters with line ends counted, 3 lines, and 5
    // characters on a line; text within all three comes back unchanged.
    QTest::newRow("within every bound") << "ab\ncd\nef" << true << "ab\ncd\nef" << true;
    // A closing line end starts no fourth line, so these three lines stay within bounds.
    QTest::newRow("final line end, no line after it") << "ab\ncd\nef\n"
                                                      << true << "ab\ncd\nef\n"
                                                      << true;
    QTest::newRow("empty") << "" << true << "" << true;
    QTest::newRow("at the length of a line") << "abcde" << true << "abcde" << true;
    QTest::newRow("one line too many") << "a\nb\nc\nd" << true << "a\nb\nc\n\ncut" << false;
    QTest::newRow("a line too long") << "ab\nabcdefgh\ncd" << true << "ab\nabcde\n\ncut" << false;
    // 4 + 1 + 4 + 1 + 2 = 12 characters with line ends counted, so the limit is reached at "ab".
    QTest::newRow("too many characters")
        << "abcd\nabcd\nabcd" << true << "abcd\nabcd\nab\n\ncut" << false;
    QTest::newRow("the first line too long") << "abcdefgh" << true << "abcde\n\ncut" << false;
    // Four line ends make five empty lines; the three that are kept are two line ends, then the
    // blank line and the notice follow.
    QTest::newRow("empty lines count") << "\n\n\n\n" << true << "\n\n\n\ncut" << false;
    // The pair would begin at the fifth unit, so cutting at five would split it; the line stops at
    // four units instead.
    QTest::newRow("surrogate pair kept whole")
        << QString("abcd") + QChar(0xD83D) + QChar(0xDE00) << true << "abcd\n\ncut" << false;
    // whole false means the text was already cut before, so the notice is added even though the
    // text fits.
    QTest::newRow("cut earlier, fits now") << "ab\ncd\n" << false << "ab\ncd\n\ncut" << true;
    QTest::newRow("cut earlier, nothing came") << "" << false << "cut" << true;
}

void TestTextBounds::cut()
{
    QFETCH(QString, text);
    QFETCH(bool, whole);
    QFETCH(QString, shown);
    QFETCH(bool, fits);
    QCOMPARE(TextBounds::cut(text, notice, whole, small), shown);
    QCOMPARE(TextBounds::fits(text, small), fits);
}

LEXVANE_REGISTER_TEST(TestTextBounds)
#include "tst_textbounds.moc"
