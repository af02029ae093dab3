#include "common/testregistry.h"
#include "viewers/noticelabel.h"

#include <QtTest>

// A notice names a file as the page gave it, of any length: the name is seen by both its
// ends, and no line of the notice goes past the label's edge.
class TestNoticeLabel : public QObject
{
    Q_OBJECT

private slots:
    void namesAreSeenByBothEnds_data();
    void namesAreSeenByBothEnds();
};

void TestNoticeLabel::namesAreSeenByBothEnds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("whole");
    const QString longName = QStringLiteral("start-") + QString(1'000'000, u'n') + "-end.bin";
    QTest::newRow("a short name") << "notes.bin" << 400 << true;
    QTest::newRow("a name as wide as the label")
        << "start-" + QString(60, u'n') + "-end.bin" << 400 << false;
    QTest::newRow("a million letters") << longName << 400 << false;
    QTest::newRow("a million letters, in a wide label") << longName << 1200 << false;
}

void TestNoticeLabel::namesAreSeenByBothEnds()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(bool, whole);
    NoticeLabel label;
    label.resize(width, 100);
    label.show();
    label.setNotice(QStringLiteral("The file \"%1\" cannot be shown in this viewer."), name);
    const QString told = label.text();
    QCOMPARE(told.contains(name), whole);
    QVERIFY2(whole || (told.contains(u"\"start-") && told.contains(u"…") &&
                       told.contains(u"-end.bin\"")),
             qPrintable(told));
    QVERIFY(told.endsWith(u" cannot be shown in this viewer."));
    const int room = label.contentsRect().width() - 2 * label.margin();
    for (const QString &word : told.split(u' '))
        QVERIFY2(label.fontMetrics().horizontalAdvance(word) <= room, qPrintable(word));
    // Narrowed, the label shortens the name further.
    label.resize(width / 2, 100);
    for (const QString &word : label.text().split(u' '))
        QVERIFY2(label.fontMetrics().horizontalAdvance(word) <= room / 2, qPrintable(word));
}

LEXVANE_REGISTER_TEST(TestNoticeLabel)
#include "tst_noticelabel.moc"
