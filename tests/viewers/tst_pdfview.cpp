/*
 * Tests MyPDFView against PDFs that initTestCase writes once into one folder shared by every test:
 * a three-page text file, a three-page file of varied widths and a two-page tall file. Each test
 * loads its own QPdfDocument and keeps it alive while a shown view uses it. Helpers grab the
 * painted viewport, map a run of page text from points into viewport pixels through
 * pageRectInViewport, and drag the mouse. The tests then check page stepping and history,
 * scrolling, selection by drag, find order and case, the selection's painted colour, and what an
 * unreadable or replaced document leaves behind.
 */
#include "common/testregistry.h"
#include "fixtures/pagefiles.h"
#include "viewers/mypdfview.h"

#include <QPdfDocument>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace PageFiles;

namespace {

// In 0 to 255 terms this is red 255, green about 128 and blue 51, which isOrange checks with small
// tolerances.
const QColor orange = QColor::fromRgbF(1.0, 0.5, 0.2);

bool isWhite(QRgb pixel)
{
    // Every channel above 250 counts as white, so slightly off-white pixels still count.
    return qRed(pixel) > 250 && qGreen(pixel) > 250 && qBlue(pixel) > 250;
}

bool isOrange(QRgb pixel)
{
    return qRed(pixel) > 245 && qAbs(qGreen(pixel) - 128) < 8 && qAbs(qBlue(pixel) - 51) < 8;
}

// Returns the bounding rectangle of every near-white pixel, or an empty rectangle when there is
// none; the layout test takes this as the painted page.
QRect whiteArea(const QImage &image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isWhite(image.pixel(x, y)))
                area |= QRect(x, y, 1, 1);
    return area;
}

} // namespace

class TestPdfView : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_textPdf;
    QString m_tallPdf;
    QString m_numberedPdf; // pages of different widths

    std::unique_ptr<QPdfDocument> load(const QString &path)
    {
        auto document = std::make_unique<QPdfDocument>();
        document->load(path);
        return document;
    }
    // The view gets its geometry in its constructor, 400×300 unless a test asks otherwise.
    static std::unique_ptr<MyPDFView> shownView(QPdfDocument *document, QSize size = {400, 300})
    {
        auto view = std::make_unique<MyPDFView>(QRectF(QPointF(0, 0), size));
        view->setDocument(document);
        view->show();
        return view;
    }
    static QImage paintedViewport(MyPDFView &view)
    {
        // The first grab and the event pass let work posted while painting finish before the grab
        // that is returned.
        view.viewport()->grab();
        QCoreApplication::processEvents();
        return view.viewport()->grab().toImage();
    }
    // Where a run of the page's text lies in the viewport.
    static QRectF viewportRectOf(MyPDFView &view, int startIndex, int length)
    {
        const int page = view.currentPage();
        const QRectF points =
            view.document()->getSelectionAtIndex(page, startIndex, length).boundingRectangle();
        const QRect shown = view.pageRectInViewport();
        const QSizeF size = view.document()->pagePointSize(page);
        // The scale is viewport pixels per page point. A 300-point-wide page shown 600 pixels wide
        // gives sx of 2, so a run starting 10 points in starts 20 pixels right of the page's left
        // edge.
        const double sx = shown.width() / size.width();
        const double sy = shown.height() / size.height();
        return QRectF(shown.x() + points.x() * sx, shown.y() + points.y() * sy, points.width() * sx,
                      points.height() * sy);
    }
    static void drag(MyPDFView &view, QPoint from, QPoint to)
    {
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, from);
        // The midway move gives the view a move with the button held before the release.
        QTest::mouseMove(view.viewport(), (from + to) / 2);
        QTest::mouseMove(view.viewport(), to);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, to);
    }

private slots:
    void initTestCase();
    void startsWithTheHostFrameAndNoDocument();
    void pageLayoutMatchesThePaintedPage_data();
    void pageLayoutMatchesThePaintedPage();
    void steppingStaysInsideTheDocument();
    void historyStartsAfreshWithEachDocument();
    void topAndBottomOfThePage();
    void mouseDragSelectsText();
    void findWithAndWithoutCase_data();
    void findWithAndWithoutCase();
    void handSelectionMovesTheFindStart();
    void goToSelectionShowsItsPageAndScrollsToIt();
    void selectionIsPaintedInItsColour();
    void unreadableDocumentShowsNothing();
    void replacingDocumentsRepeatedly();
};

void TestPdfView::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_textPdf = m_folder.filePath(QStringLiteral("text.pdf"));
    writeTextPdf(m_textPdf,
                 {QStringLiteral("Amor amor Literal\nbeta gamma"),
                  QStringLiteral("nothing here\namor again"), QStringLiteral("AMOR last")});
    m_numberedPdf = m_folder.filePath(QStringLiteral("numbered.pdf"));
    writeNumberedPdf(m_numberedPdf, 3);
    m_tallPdf = m_folder.filePath(QStringLiteral("tall.pdf"));
    writeTextPdf(m_tallPdf,
                 {QStringLiteral("top of one\nbottom of one"),
                  QStringLiteral("top of two\nfar down marker")},
                 QSizeF(300, 1200), true);
}

void TestPdfView::startsWithTheHostFrameAndNoDocument()
{
    QWidget host;
    host.resize(500, 300);
    MyPDFView view(QRectF(0, 0, host.width(), host.height()), &host);
    QCOMPARE(view.geometry(), QRect(0, 0, 500, 300));
    // With no document the page is -1, and stepping or going back leaves it there.
    QVERIFY(!view.document());
    QCOMPARE(view.currentPage(), -1);
    view.goToNextPage();
    view.goBack();
    QCOMPARE(view.currentPage(), -1);
}

void TestPdfView::pageLayoutMatchesThePaintedPage_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("whole page") << int(QPdfView::ZoomMode::FitInView);
    QTest::newRow("width") << int(QPdfView::ZoomMode::FitToWidth);
    // Only the custom mode uses the 1.5 factor set below; the fitting modes size the page
    // themselves.
    QTest::newRow("zoom 1.5") << int(QPdfView::ZoomMode::Custom);
}

// Selection and find draw over the page through this layout, which copies QPdfView's own.
void TestPdfView::pageLayoutMatchesThePaintedPage()
{
    QFETCH(int, mode);
    const auto document = load(m_numberedPdf);
    const auto view = shownView(document.get());
    view->setZoomMode(QPdfView::ZoomMode(mode));
    view->setZoomFactor(1.5);
    view->goToPage(2);
    // Scrolling on page 2 pushes part of the page out of sight, so the comparison clips the
    // layout's rectangle to the viewport, as the painting is clipped.
    view->verticalScrollBar()->setValue(20);
    const QRect painted = whiteArea(paintedViewport(*view));
    QCOMPARE(painted, view->pageRectInViewport().intersected(view->viewport()->rect()));
}

void TestPdfView::steppingStaysInsideTheDocument()
{
    const auto document = load(m_textPdf);
    const auto view = shownView(document.get());
    QCOMPARE(view->currentPage(), 0);
    view->goToPreviousPage();
    QCOMPARE(view->currentPage(), 0);
    view->goToNextPage();
    QCOMPARE(view->currentPage(), 1);
    view->goToLastPage();
    QCOMPARE(view->currentPage(), 2);
    view->goToNextPage();
    QCOMPARE(view->currentPage(), 2);
    view->goToFirstPage();
    QCOMPARE(view->currentPage(), 0);
    // Out-of-range page numbers are clamped to the last and first pages.
    view->goToPage(99);
    QCOMPARE(view->currentPage(), 2);
    view->goToPage(-1);
    QCOMPARE(view->currentPage(), 0);
}

void TestPdfView::historyStartsAfreshWithEachDocument()
{
    auto first = load(m_textPdf);
    const auto view = shownView(first.get());
    view->goToPage(1);
    QVERIFY(!view->canGoBack());
    view->goToPage(2);
    // The test expects a back step only after the second jump; going back and then forward returns
    // to page 2.
    QVERIFY(view->canGoBack());
    view->goBack();
    QCOMPARE(view->currentPage(), 1);
    QVERIFY(view->canGoForward());
    view->goForward();
    QCOMPARE(view->currentPage(), 2);

    const auto second = load(m_tallPdf);
    // A new document starts on page 0 with no back or forward step, and going back with no history
    // leaves the page unchanged.
    view->setDocument(second.get());
    QCOMPARE(view->currentPage(), 0);
    QVERIFY(!view->canGoBack());
    QVERIFY(!view->canGoForward());
    view->goToPage(1);
    QVERIFY(!view->canGoBack());
    view->goBack();
    QCOMPARE(view->currentPage(), 1);

    // The earlier document released later takes nothing of the one shown with it.
    view->goToPage(0);
    const auto found = view->findString(QStringLiteral("two"), std::nullopt, Qt::CaseSensitive);
    QVERIFY(found);
    view->setCurrentSelection(*found);
    // Going to the selection on page 1 records a back step, which must survive the release below.
    view->goToSelection();
    first.reset();
    QCOMPARE(view->currentPage(), 1);
    QVERIFY(view->canGoBack());
    QVERIFY(view->currentSelection());
}

void TestPdfView::topAndBottomOfThePage()
{
    const auto document = load(m_tallPdf);
    const auto view = shownView(document.get());
    // Fitted to width, the 1200-point-tall page is taller than the viewport, so the scroll range
    // exceeds one page step.
    view->fitWidth();
    QScrollBar *scroll = view->verticalScrollBar();
    QVERIFY(scroll->maximum() > scroll->pageStep());
    view->scrollToPageBottom();
    QCOMPARE(scroll->value(), scroll->maximum());
    view->scrollToPageTop();
    QCOMPARE(scroll->value(), 0);
    view->scrollToPageBottom();
    // A new page starts at its top even when the previous one was left at its bottom.
    view->goToNextPage();
    QCOMPARE(view->currentPage(), 1);
    QCOMPARE(scroll->value(), 0);
}

void TestPdfView::mouseDragSelectsText()
{
    const auto document = load(m_textPdf);
    const auto view = shownView(document.get());
    view->fitWidth();
    QSignalSpy changes(view.get(), &MyPDFView::selectionChanged);
    const QRectF words = viewportRectOf(*view, 0, 9); // "Amor amor"
    // The drag runs from one pixel inside the run's left edge to one pixel inside its right edge
    // at mid height, so the last letter may be missed; the check allows for that by matching only
    // Amor amo.
    drag(*view, QPoint(int(words.left()) + 1, int(words.center().y())),
         QPoint(int(words.right()) - 1, int(words.center().y())));
    QVERIFY(view->currentSelection());
    QCOMPARE(view->currentSelection()->page, 0);
    QVERIFY2(view->currentSelectionText().startsWith(QStringLiteral("Amor amo")),
             qPrintable(view->currentSelectionText()));
    QVERIFY(!changes.isEmpty());
    view->clearSelection();
    QVERIFY(!view->currentSelection());
    QCOMPARE(view->currentSelectionText(), QString());
}

void TestPdfView::findWithAndWithoutCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QList<QPoint>>("hits"); // page, index
    // Hits are given as page and start index in page order. The literal row keeps only the
    // lowercase amor, and an absent word gives none.
    QTest::newRow("any case") << "amor" << false << QList<QPoint>{{0, 0}, {0, 5}, {1, 14}, {2, 0}};
    QTest::newRow("literal") << "amor" << true << QList<QPoint>{{0, 5}, {1, 14}};
    QTest::newRow("absent") << "omega" << false << QList<QPoint>{};
}

void TestPdfView::findWithAndWithoutCase()
{
    QFETCH(QString, text);
    QFETCH(bool, caseSensitive);
    QFETCH(QList<QPoint>, hits);
    const auto document = load(m_textPdf);
    const auto view = shownView(document.get());
    const Qt::CaseSensitivity sensitivity = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    std::optional<PdfTextSelection> found;
    for (const QPoint &hit : hits) {
        // Each search starts after the previous hit, and an empty start begins at the start of the
        // document.
        found = view->findString(text, found, sensitivity);
        QVERIFY(found);
        QCOMPARE(QPoint(found->page, found->startIndex), hit);
        QCOMPARE(found->text.compare(text, Qt::CaseInsensitive), 0);
    }
    // After the last hit the search returns nothing rather than wrapping.
    QVERIFY(!view->findString(text, found, sensitivity));
}

void TestPdfView::handSelectionMovesTheFindStart()
{
    const auto document = load(m_textPdf);
    const auto view = shownView(document.get());
    view->fitWidth();
    // Literal starts at index 10, after both amor hits on page 0.
    const QRectF literal = viewportRectOf(*view, 10, 7); // "Literal"
    drag(*view, QPoint(int(literal.left()) + 1, int(literal.center().y())),
         QPoint(int(literal.right()) - 1, int(literal.center().y())));
    QVERIFY(view->currentSelection());
    // Starting from the selection made by mouse, the next amor is on page 1, so a hand selection
    // moves where find resumes.
    const auto found =
        view->findString(QStringLiteral("amor"), view->currentSelection(), Qt::CaseInsensitive);
    QVERIFY(found);
    QCOMPARE(found->page, 1);
}

void TestPdfView::goToSelectionShowsItsPageAndScrollsToIt()
{
    const auto document = load(m_tallPdf);
    const auto view = shownView(document.get());
    view->fitWidth();
    view->goToPage(0);
    // The word lies far down the second tall page, out of sight while page 0 is shown.
    auto found = view->findString(QStringLiteral("marker"), std::nullopt, Qt::CaseSensitive);
    QVERIFY(found);
    QCOMPARE(found->page, 1);
    found->color = orange;
    view->setCurrentSelection(*found);
    // Going to the selection switches to its page, scrolls down until its whole run lies in the
    // viewport and records a back step.
    view->goToSelection();
    QCOMPARE(view->currentPage(), 1);
    QVERIFY(view->verticalScrollBar()->value() > 0);
    const QRectF shown = viewportRectOf(*view, found->startIndex, found->length);
    QVERIFY(view->viewport()->rect().contains(shown.toAlignedRect()));
    QVERIFY(view->canGoBack());
}

void TestPdfView::selectionIsPaintedInItsColour()
{
    const auto document = load(m_textPdf);
    const auto view = shownView(document.get());
    view->fitWidth();
    auto found = view->findString(QStringLiteral("Literal"), std::nullopt, Qt::CaseSensitive);
    QVERIFY(found);
    found->color = orange;
    view->setCurrentSelection(*found);
    const QImage painted = paintedViewport(*view);
    // The run's rectangle in viewport pixels, rounded outward to whole pixels.
    const QRect area = viewportRectOf(*view, found->startIndex, found->length).toAlignedRect();
    int orangePixels = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isOrange(painted.pixel(x, y)))
                ++orangePixels;
    // More than a quarter of the run's box must be orange, and a pixel 8 below the box must still
    // be white, so the colour stays close to the run.
    QVERIFY(orangePixels > area.width() * area.height() / 4);
    QVERIFY(isWhite(painted.pixel(area.left(), area.bottom() + 8)));
}

void TestPdfView::unreadableDocumentShowsNothing()
{
    const QString notPdf = m_folder.filePath(QStringLiteral("not.pdf"));
    QFile file(notPdf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file opens with a PDF header, but nothing after it parses.
    file.write("%PDF-1.4 this is not really a PDF");
    file.close();
    const auto document = load(notPdf);
    const auto view = shownView(document.get());
    view->goToPage(3);
    view->goToLastPage();
    // Nothing loaded means no page, an empty page rectangle and no hits; painting must still
    // return.
    QCOMPARE(view->currentPage(), -1);
    QVERIFY(view->pageRectInViewport().isEmpty());
    QVERIFY(!view->findString(QStringLiteral("a"), std::nullopt, Qt::CaseInsensitive));
    paintedViewport(*view);
}

void TestPdfView::replacingDocumentsRepeatedly()
{
    // The view starts with no document at all.
    const auto view = shownView(nullptr);
    std::unique_ptr<QPdfDocument> shown;
    for (int round = 0; round < 50; ++round) {
        // Odd rounds show the three-page text file and even rounds the two-page tall file, so
        // round % 3 sometimes asks for page 2 of the tall file and relies on clamping.
        auto next = load(round % 2 ? m_textPdf : m_tallPdf);
        view->setDocument(next.get());
        // The previous document is released only after the view has switched to the next one.
        shown = std::move(next);
        view->goToPage(round % 3);
        view->viewport()->repaint();
    }
    // Clearing the document brings the page back to -1 with no selection.
    view->setDocument(nullptr);
    QCOMPARE(view->currentPage(), -1);
    QVERIFY(!view->currentSelection());
}

LEXVANE_REGISTER_TEST(TestPdfView)
#include "tst_pdfview.moc"
