/*
 * Exercises HtmlViewer against pages written into a fresh temporary folder. Before each test, init
 * makes the folder and a shown 600×400 viewer, and cleanup destroys the viewer before the folder.
 * showPage writes page.html, points the viewer at it and forces layout and painting. Each test
 * then inspects the viewer's document: the pixmap stored for a picture's address, the source after
 * a click, or the colour a style sheet gave a word.
 */
#include "common/hostileinputs.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "fixtures/pagefiles.h"
#include "viewers/htmlviewer.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

// What a page draws in comes from the page's folder, which comes from anyone.
class TestHtmlViewer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void picturesAreShownWithinTheirBounds_data();
    void picturesAreShownWithinTheirBounds();
    void aClickedLinkOpensInTheViewerThroughTheBoundedReader();
    void styleSheetsAreReadOncePerPage_data();
    void styleSheetsAreReadOncePerPage();

private:
    QString showPage(const QByteArray &body);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<HtmlViewer> m_viewer;
};

void TestHtmlViewer::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_viewer = std::make_unique<HtmlViewer>();
    m_viewer->resize(600, 400);
    m_viewer->show();
}

void TestHtmlViewer::cleanup()
{
    m_viewer.reset();
    m_folder.reset();
}

// The page's text, laid out whole.
QString TestHtmlViewer::showPage(const QByteArray &body)
{
    const QString page = m_folder->filePath(QStringLiteral("page.html"));
    // A body holding its own </head> is wrapped from <html><head>, so its link tags land in the
    // head; any other body is wrapped from <html><body>. Either way the page closes with
    // </body></html>.
    const QByteArray head = body.contains("</head>") ? "<html><head>" : "<html><body>";
    TestFiles::makeFile(page, head + body + "</body></html>");
    m_viewer->setSource(QUrl::fromLocalFile(page));
    // Asking for the size lays the document out and grabbing paints the viewer, so resources
    // pulled in by layout or painting are loaded before the text or the stored resources are
    // examined.
    m_viewer->document()->size();
    m_viewer->grab();
    return m_viewer->toPlainText();
}

void TestHtmlViewer::picturesAreShownWithinTheirBounds_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("dataAddress");
    QTest::addColumn<bool>("shown");
    QTest::newRow("a page picture") << QSize(400, 300) << false << true;
    // Few bytes, but seconds to decode and a gigabyte on the screen.
    QTest::newRow("past the pixel bound") << QSize(4200, 4000) << false << false;
    QTest::newRow("a data address") << QSize(400, 300) << true << true;
    QTest::newRow("a data address past the pixel bound") << QSize(4200, 4000) << true << false;
}

void TestHtmlViewer::picturesAreShownWithinTheirBounds()
{
    QFETCH(QSize, size);
    QFETCH(bool, dataAddress);
    QFETCH(bool, shown);
    // A one-bit picture filled with a single value compresses to a small PNG however many pixels
    // it has.
    QImage picture(size, QImage::Format_Mono);
    picture.fill(1);
    const QByteArray png = PageFiles::encodedPicture(picture);
    const QString file = m_folder->filePath(QStringLiteral("picture.png"));
    TestFiles::makeFile(file, png);
    // The picture's bytes are either inlined as a base64 data address or named as the file beside
    // the page.
    const QByteArray source =
        dataAddress ? "data:image/png;base64," + png.toBase64() : QByteArray("picture.png");
    showPage("<img src=\"" + source + "\">");
    // The resource is looked up under its resolved address: the data address as written, or the
    // file's absolute local URL.
    const QUrl drawnUrl =
        dataAddress ? QUrl(QString::fromLatin1(source)) : QUrl::fromLocalFile(file);
    const QVariant drawn = m_viewer->document()->resource(QTextDocument::ImageResource, drawnUrl);
    // Every row expects a pixmap to be stored; only a pixmap of the picture's own size counts as
    // shown, so a picture past the bound must come back at another size.
    QCOMPARE(drawn.userType(), QMetaType::QPixmap);
    QCOMPARE(drawn.value<QPixmap>().size() == size, shown);
}

// As in a browser, the linked page takes the viewer's place; a pipe named like a page is not
// waited on.
void TestHtmlViewer::aClickedLinkOpensInTheViewerThroughTheBoundedReader()
{
    const QString pipe = m_folder->filePath(QStringLiteral("pipe.html"));
    // Opening a named pipe for reading blocks until a writer appears, so a viewer that read it
    // like a plain file would hang here.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    showPage("<p><a href=\"pipe.html\">Elsewhere</a></p>");
    QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
    QTextCursor at = m_viewer->document()->find(QStringLiteral("Elsewhere"));
    // One character into the found word puts the cursor inside the link, and its rectangle gives
    // the point to click.
    at.setPosition(at.selectionStart() + 1);
    const HangWatchdog watchdog("following a link to a pipe");
    QTest::mouseClick(m_viewer->viewport(), Qt::LeftButton, {}, m_viewer->cursorRect(at).center());
    // The viewer moves to the pipe's address and shows a notice in place of its contents.
    QCOMPARE(m_viewer->source(), QUrl::fromLocalFile(pipe));
    QVERIFY(m_viewer->toPlainText().contains(QStringLiteral("not a regular file")));
}

void TestHtmlViewer::styleSheetsAreReadOncePerPage_data()
{
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<bool>("red");
    const QByteArray red = ".last { color: #ff0000; }\n";
    // Each filler rule is 20 bytes, so 4000 of them make 80,000 bytes; four times that, 320,000
    // bytes, is the row past the bound.
    const QByteArray filler = QByteArray(".a { margin: 1px; }\n").repeated(4000);
    QTest::newRow("a sheet of 80 KB") << filler + red << true;
    // The query makes sheet.css?2 another name for the same file the page links as sheet.css?1.
    QTest::newRow("a sheet importing itself") << "@import \"sheet.css?2\";\n" + red << true;
    QTest::newRow("past the page's bound") << filler.repeated(4) + red << false;
}

void TestHtmlViewer::styleSheetsAreReadOncePerPage()
{
    QFETCH(QByteArray, sheet);
    QFETCH(bool, red);
    TestFiles::makeFile(m_folder->filePath(QStringLiteral("sheet.css")), sheet);
    showPage("<link type=\"text/css\" href=\"sheet.css?1\"></head><body>"
             "<p>closing <span class='last'>omega</span></p>");
    QTextCursor word = m_viewer->document()->find(QStringLiteral("omega"));
    // Red reaching the word shows the sheet's last rule was applied; for the oversized sheet the
    // test expects it not to be.
    QCOMPARE(word.charFormat().foreground().color() == QColor(0xff, 0, 0), red);
}

LEXVANE_REGISTER_TEST(TestHtmlViewer)
#include "tst_htmlviewer.moc"
