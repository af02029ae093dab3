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
};

void TestShownText::cut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("bound");
    // What is kept of the text; the whole text when nothing is cut.
    QTest::addColumn<QString>("kept");
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("plain within the bound") << "abc" << qsizetype(3) << "abc";
    QTest::newRow("plain past the bound") << "abcd" << qsizetype(3) << "abc";
    QTest::newRow("plain before a character of two units") << "a" + face << qsizetype(2) << "a";
}

void TestShownText::cut()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, bound);
    QFETCH(QString, kept);
    const QString notice = ShownText::cutNotice(bound);
    const QString shown = ShownText::cutPlain(text, notice, true, {bound});
    if (kept == text) {
        QCOMPARE(shown, text);
        return;
    }
    QCOMPARE(shown, kept + "\n\n" + notice);
}

void TestShownText::plainTextBounds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("fits");
    QTest::newRow("within every bound") << "ab\ncd\nef" << true << "ab\ncd\nef" << true;
    QTest::newRow("final line end, no line after it") << "ab\ncd\nef\n"
                                                      << true << "ab\ncd\nef\n"
                                                      << true;
    QTest::newRow("empty") << "" << true << "" << true;
    QTest::newRow("at the length of a line") << "abcde" << true << "abcde" << true;
    QTest::newRow("one line too many") << "a\nb\nc\nd" << true << "a\nb\nc\n\ncut" << false;
    QTest::newRow("a line too long") << "ab\nabcdefgh\ncd" << true << "ab\nabcde\n\ncut" << false;
    QTest::newRow("too many characters")
        << "abcd\nabcd\nabcd" << true << "abcd\nabcd\nab\n\ncut" << false;
    QTest::newRow("the first line too long") << "abcdefgh" << true << "abcde\n\ncut" << false;
    QTest::newRow("empty lines count") << "\n\n\n\n" << true << "\n\n\n\ncut" << false;
    QTest::newRow("character of two units kept whole")
        << QString("abcd") + QChar(0xD83D) + QChar(0xDE00) << true << "abcd\n\ncut" << false;
    QTest::newRow("cut earlier, fits now") << "ab\ncd\n" << false << "ab\ncd\n\ncut" << true;
    QTest::newRow("cut earlier, nothing came") << "" << false << "cut" << true;
}

// Small bounds, so that each row shows which one cuts.
void TestShownText::plainTextBounds()
{
    QFETCH(QString, text);
    QFETCH(bool, whole);
    QFETCH(QString, shown);
    QFETCH(bool, fits);
    constexpr ShownText::Bounds small{12, 3, 5};
    QCOMPARE(ShownText::cutPlain(text, QStringLiteral("cut"), whole, small), shown);
    QCOMPARE(ShownText::fits(text, small), fits);
}

LEXVANE_REGISTER_TEST(TestShownText)
#include "tst_showntext.moc"
