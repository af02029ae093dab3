/*
 * Tests PageResources on its own, without a viewer. Each test starts a page at page.html in a
 * fresh folder. It then either loads pictures or style sheets through load, with names relative to
 * that page, or hands text a page's markup so the linked sheets are read. The checks show one
 * budget per page. A file asked for under several query strings is decoded or read once, and the
 * pixels decoded across a page are capped until startPage begins another. Sheets are also cut off
 * by import depth and by count.
 */
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "fixtures/pagefiles.h"
#include "viewers/pageresources.h"

#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

// What one page draws in has one budget, however often and under whatever names it asks.
class TestPageResources : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void aPictureNamedManyTimesIsDecodedOnce();
    void thePicturesOfAPageShareOneBudget();
    void styleSheetsAreReadOnceWithinTheirBounds_data();
    void styleSheetsAreReadOnceWithinTheirBounds();

private:
    QUrl file(const QString &name) const;
    QPixmap picture(const QString &name);
    QByteArray styleSheet(const QString &name);

    std::unique_ptr<QTemporaryDir> m_folder;
    // Unlike the folder, this object lives across tests; the startPage call in init is what gives
    // each test a fresh budget.
    PageResources m_resources;
};

namespace {

// 4096×4096 is 16,777,216 pixels, yet filled with one value the PNG stays small.
QByteArray bigPng()
{
    QImage picture(4096, 4096, QImage::Format_Mono);
    picture.fill(1);
    return PageFiles::encodedPicture(picture);
}

} // namespace

void TestPageResources::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_resources.startPage(file(QStringLiteral("page.html")));
}

QUrl TestPageResources::file(const QString &name) const
{
    return QUrl::fromLocalFile(m_folder->filePath(name));
}

QPixmap TestPageResources::picture(const QString &name)
{
    // The relative name is passed as is; the tests expect it to be found beside the page given to
    // startPage.
    return m_resources.load(QTextDocument::ImageResource, QUrl(name)).value<QPixmap>();
}

QByteArray TestPageResources::styleSheet(const QString &name)
{
    return m_resources.load(QTextDocument::StyleSheetResource, QUrl(name)).toByteArray();
}

void TestPageResources::aPictureNamedManyTimesIsDecodedOnce()
{
    TestFiles::makeFile(m_folder->filePath(QStringLiteral("big.png")), bigPng());
    const QPixmap first = picture(QStringLiteral("big.png?1"));
    QCOMPARE(first.size(), QSize(4096, 4096));
    // Each query string is a new name for big.png; an equal cache key shows the same decoded
    // pixmap is handed back each time.
    for (int n = 2; n <= 50; ++n)
        QCOMPARE(picture("big.png?" + QString::number(n)).cacheKey(), first.cacheKey());
}

void TestPageResources::thePicturesOfAPageShareOneBudget()
{
    const QByteArray png = bigPng();
    // Integer division gives how many big pictures fit whole. Were the bound three and a half of
    // them, fitting would be 3: files 0.png to 3.png would be written, the first three would load
    // whole and 3.png would come back narrower.
    const int fitting = int(PageResources::pagePixelBound / (4096 * 4096));
    for (int n = 0; n <= fitting; ++n)
        TestFiles::makeFile(m_folder->filePath(QString::number(n) + ".png"), png);
    for (int n = 0; n < fitting; ++n)
        QCOMPARE(picture(QString::number(n) + ".png").size(), QSize(4096, 4096));
    QVERIFY(picture(QString::number(fitting) + ".png").width() < 4096);
    // Starting another page resets the budget, so the picture refused a moment ago now loads
    // whole.
    m_resources.startPage(file(QStringLiteral("next.html")));
    QCOMPARE(picture(QString::number(fitting) + ".png").size(), QSize(4096, 4096));
}

void TestPageResources::styleSheetsAreReadOnceWithinTheirBounds_data()
{
    QTest::addColumn<QStringList>("links");
    // Every sheet named by the links or imported, and whether the document gets its text.
    QTest::addColumn<QStringList>("sheets");
    QTest::addColumn<QList<bool>>("served");
    QStringList chain;
    QList<bool> chainServed;
    // The chain runs from s0.css to one sheet past the import depth. With a depth of 2 that is s0
    // to s3, and only s3 is expected unread.
    for (int depth = 0; depth <= PageResources::importDepth + 1; ++depth) {
        chain.append("s" + QString::number(depth) + ".css");
        chainServed.append(depth <= PageResources::importDepth);
    }
    QTest::newRow("imports past the depth") << QStringList{chain.first()} << chain << chainServed;
    QStringList many;
    QList<bool> manyServed;
    // One more sheet than the count is linked, and only the last is expected unread.
    for (int n = 0; n <= PageResources::styleSheetCount; ++n) {
        many.append("m" + QString::number(n) + ".css");
        manyServed.append(n < PageResources::styleSheetCount);
    }
    QTest::newRow("more sheets than the count") << many << many << manyServed;
    // Both links and the bare name reach the same a.css, which is expected to be served once, for
    // the first link.
    QTest::newRow("the same file under other names")
        << QStringList{"a.css?1", "a.css?2"} << QStringList{"a.css?1", "a.css?2", "a.css"}
        << QList<bool>{true, false, false};
}

void TestPageResources::styleSheetsAreReadOnceWithinTheirBounds()
{
    QFETCH(QStringList, links);
    QFETCH(QStringList, sheets);
    QFETCH(QList<bool>, served);
    // Sheets of one link import each other in a chain.
    for (qsizetype n = 0; n < sheets.size(); ++n) {
        // With a single link each sheet imports the one after it, and the last imports an empty
        // address. With several links every sheet imports the empty address, so only the links
        // bring them in.
        const QString next = links.size() == 1 && n + 1 < sheets.size() ? sheets[n + 1] : QString();
        // The path drops the query, so a.css?1, a.css?2 and a.css all write one file.
        TestFiles::makeFile(m_folder->filePath(QUrl(sheets[n]).path()),
                            "@import url(\"" + next.toUtf8() + "\");\n.x { color: red; }\n");
    }
    QString page;
    for (const QString &link : links)
        page += "<link type=\"text/css\" href=\"" + link + "\">";
    // text reads the sheets linked from the page, resolved against page.html; the load calls that
    // follow are expected to return text only for sheets that were served.
    m_resources.text(page, file(QStringLiteral("page.html")));
    for (qsizetype n = 0; n < sheets.size(); ++n)
        QVERIFY2(styleSheet(sheets[n]).isEmpty() != served[n], qPrintable(sheets[n]));
}

LEXVANE_REGISTER_TEST(TestPageResources)
#include "tst_pageresources.moc"
