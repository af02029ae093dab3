#include "common/testregistry.h"
#include "platform/showntext.h"

#include <QTest>

class TestShownText : public QObject
{
    Q_OBJECT

private slots:
    void cut_data();
    void cut();
};

void TestShownText::cut_data()
{
    QTest::addColumn<bool>("html");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("bound");
    // What is kept of the text; the whole text when nothing is cut.
    QTest::addColumn<QString>("kept");
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("plain within the bound") << false << "abc" << qsizetype(3) << "abc";
    QTest::newRow("plain past the bound") << false << "abcd" << qsizetype(3) << "abc";
    QTest::newRow("plain before a character of two units")
        << false << "a" + face << qsizetype(2) << "a";
    QTest::newRow("html within the bound") << true << "<b>a</b>" << qsizetype(8) << "<b>a</b>";
    QTest::newRow("html inside a tag") << true << "<p>ab<b>cd</b>" << qsizetype(7) << "<p>ab";
    QTest::newRow("html after a tag") << true << "<p>ab<b>cd</b>" << qsizetype(9) << "<p>ab<b>c";
    QTest::newRow("html inside an unclosed tag")
        << true << "<p>ab<img src=\"x" << qsizetype(12) << "<p>ab";
    QTest::newRow("html before a character of two units")
        << true << "<p>" + face << qsizetype(4) << "<p>";
}

void TestShownText::cut()
{
    QFETCH(bool, html);
    QFETCH(QString, text);
    QFETCH(qsizetype, bound);
    QFETCH(QString, kept);
    const QString shown = html ? ShownText::cutHtml(text, bound) : ShownText::cutPlain(text, bound);
    if (kept == text) {
        QCOMPARE(shown, text);
        return;
    }
    const QString notice = ShownText::cutNotice(bound);
    QCOMPARE(shown, html ? kept + "<p>" + notice + "</p>" : kept + '\n' + notice);
}

LEXVANE_REGISTER_TEST(TestShownText)
#include "tst_showntext.moc"
