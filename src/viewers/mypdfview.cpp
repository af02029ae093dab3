/*
 * Shows a PDF one page at a time on top of QPdfView and adds mouse text selection, find and a
 * drawn highlight. Page moves go through moveTo, which keeps the navigator's history and scrolls
 * to the page top. Selection and find map between viewport pixels and PDF points through
 * pageRectInViewport and pageToViewport, which recompute the base class's single-page layout.
 * Selection, drag, cached page texts and history are shared state that startAfresh wipes whenever
 * the shown document changes or changes status. pageCount is 0 until the document is Ready, so
 * every move, find and history step does nothing before then.
 */
#include "viewers/mypdfview.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfPageRenderer>
#include <QPdfSelection>
#include <QScreen>
#include <QScrollBar>

namespace {

// Pixels kept clear around a selection that scrollIntoView brings into sight.
constexpr int selectionMargin = 20;

// PDF sizes are in points, 72 to the inch, so a 96 dpi screen gives 96 / 72 ≈ 1.333 pixels per
// point.
double screenPixelsPerPoint()
{
    return QGuiApplication::primaryScreen()->logicalDotsPerInch() / 72.0;
}

} // namespace

MyPDFView::MyPDFView(const QRectF &frame, QWidget *parent) : QPdfView(parent)
{
    setGeometry(frame.toRect());
    setPageMode(PageMode::SinglePage);
    // No margins and no spacing: a page fitted in the view then fits exactly.
    setDocumentMargins({});
    setPageSpacing(0);
    // A render on another thread could finish after a document change and be cached as a
    // page of the new document.
    if (auto *renderer = findChild<QPdfPageRenderer *>())
        renderer->setRenderMode(QPdfPageRenderer::RenderMode::SingleThreaded);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPdfView::documentChanged, this, &MyPDFView::followDocument);
}

// Only the document shown may start the view afresh: one replaced earlier and released later
// would otherwise wipe the page, history and selection of the one shown now.
void MyPDFView::followDocument(QPdfDocument *shown)
{
    // The previous document's status connection is dropped first, so only the document shown now
    // can trigger startAfresh.
    disconnect(m_documentStatus);
    if (shown)
        m_documentStatus =
            connect(shown, &QPdfDocument::statusChanged, this, &MyPDFView::startAfresh);
    // Runs for a null document too, so the view is left empty rather than keeping the old page's
    // state.
    startAfresh();
}

void MyPDFView::startAfresh()
{
    // Clearing the page-text cache matters because its keys are page numbers, which would
    // otherwise return texts of the previous document.
    m_selection.reset();
    m_dragStart.reset();
    m_pageTexts.clear();
    m_historyEmpty = true;
    pageNavigator()->clear();
    emit selectionChanged();
}

int MyPDFView::pageCount() const
{
    const QPdfDocument *shown = document();
    return shown && shown->status() == QPdfDocument::Status::Ready ? shown->pageCount() : 0;
}

// The navigator can still hold a page of an earlier or unloaded document; any page outside
// 0..pageCount()-1 is reported as -1.
int MyPDFView::currentPage() const
{
    const int page = pageNavigator()->currentPage();
    return page >= 0 && page < pageCount() ? page : -1;
}

// The first page shown of a document is no step that going back can return to.
void MyPDFView::moveTo(int page)
{
    // update() replaces the navigator's current location without adding a history step; jump()
    // pushes one. A jump to the page already shown adds nothing.
    if (m_historyEmpty) {
        m_historyEmpty = false;
        pageNavigator()->update(page, {}, 0);
    } else if (page != pageNavigator()->currentPage()) {
        pageNavigator()->jump(page, {}, 0);
    }
    scrollToPageTop();
}

void MyPDFView::goToPage(int page)
{
    // Out-of-range pages are clamped: in a 10-page document, 12 goes to 9 and -3 goes to 0. With
    // no ready document nothing happens.
    const int count = pageCount();
    if (count > 0)
        moveTo(std::clamp(page, 0, count - 1));
}

void MyPDFView::goToFirstPage()
{
    goToPage(0);
}

void MyPDFView::goToLastPage()
{
    // With no pages this asks for -1, which goToPage ignores because the count is 0.
    goToPage(pageCount() - 1);
}

void MyPDFView::goToNextPage()
{
    const int page = currentPage();
    if (page >= 0 && page + 1 < pageCount())
        moveTo(page + 1);
}

void MyPDFView::goToPreviousPage()
{
    const int page = currentPage();
    if (page > 0)
        moveTo(page - 1);
}

bool MyPDFView::canGoBack() const
{
    // The navigator's history is checked only while a document is ready, so stale history of a
    // loading document is never offered.
    return pageCount() > 0 && pageNavigator()->backAvailable();
}

bool MyPDFView::canGoForward() const
{
    return pageCount() > 0 && pageNavigator()->forwardAvailable();
}

void MyPDFView::goBack()
{
    if (canGoBack())
        pageNavigator()->back();
}

void MyPDFView::goForward()
{
    if (canGoForward())
        pageNavigator()->forward();
}

void MyPDFView::scrollToPageTop()
{
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void MyPDFView::scrollToPageBottom()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void MyPDFView::fitWholePage()
{
    setZoomMode(ZoomMode::FitInView);
}

void MyPDFView::fitWidth()
{
    setZoomMode(ZoomMode::FitToWidth);
}

// ---- page geometry, the same as the single-page layout of QPdfView

QSize MyPDFView::shownPageSize(int page) const
{
    const QSizeF points = document()->pagePointSize(page);
    const QMargins margins = documentMargins();
    QSize size = (points * screenPixelsPerPoint()).toSize();
    switch (zoomMode()) {
    case ZoomMode::Custom:
        // Custom zoom scales the natural size, points times pixels per point, by the zoom factor.
        return (points * screenPixelsPerPoint() * zoomFactor()).toSize();
    case ZoomMode::FitToWidth:
        // An empty size is returned as it is to avoid a division by zero width. Otherwise the page
        // is scaled so its width fills the viewport less the side margins: an A4 page of 595×842
        // points at 96 dpi is 793×1122 pixels, and a 600-pixel viewport gives 600×849.
        return size.isEmpty()
                   ? size
                   : size * (qreal(viewport()->width() - margins.left() - margins.right()) /
                             size.width());
    case ZoomMode::FitInView:
        // The page is scaled to fit inside the viewport, less margins and page spacing, keeping
        // its aspect ratio.
        return size.scaled(viewport()->size() -
                               QSize(margins.left() + margins.right(), pageSpacing()),
                           Qt::KeepAspectRatio);
    }
    return size;
}

QRect MyPDFView::pageRectInViewport() const
{
    const int page = currentPage();
    if (page < 0)
        return {};
    const QSize size = shownPageSize(page);
    const QMargins margins = documentMargins();
    const int documentWidth = size.width() + margins.left() + margins.right();
    // The page is centred when the viewport is wider than the document: a 600-pixel page in an
    // 800-pixel viewport starts at x = 100. Scroll offsets are then subtracted to give viewport
    // coordinates.
    const int x = (std::max(documentWidth, viewport()->width()) - size.width()) / 2;
    return QRect(QPoint(x, margins.top()), size)
        .translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

QTransform MyPDFView::pageToViewport() const
{
    // Callers must have a current page; pagePointAt and selection code check this before calling.
    const QRect shown = pageRectInViewport();
    const QSizeF points = document()->pagePointSize(currentPage());
    QTransform transform;
    transform.translate(shown.x(), shown.y());
    transform.scale(shown.width() / points.width(), shown.height() / points.height());
    return transform;
}

std::optional<QPointF> MyPDFView::pagePointAt(const QPoint &viewportPoint) const
{
    const QRect shown = pageRectInViewport();
    if (shown.isEmpty())
        return std::nullopt;
    // A point outside the page is pulled to its nearest edge, so a drag that leaves the page still
    // selects up to the edge.
    const QPoint inside(std::clamp(viewportPoint.x(), shown.left(), shown.right()),
                        std::clamp(viewportPoint.y(), shown.top(), shown.bottom()));
    return pageToViewport().inverted().map(QPointF(inside));
}

// ---- selection

QColor MyPDFView::defaultSelectionColor()
{
    return QColor(0x99, 0xC8, 0xFF);
}

QString MyPDFView::currentSelectionText() const
{
    if (!m_selection)
        return {};
    QString text = m_selection->text;
    // "\r\n" is replaced before lone "\r", so a Windows line end becomes one "\n" and not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

void MyPDFView::setCurrentSelection(const PdfTextSelection &selection)
{
    m_selection = selection;
    viewport()->update();
    emit selectionChanged();
}

void MyPDFView::clearSelection()
{
    m_selection.reset();
    viewport()->update();
    emit selectionChanged();
}

void MyPDFView::goToSelection()
{
    // A selection whose page is outside the ready document is ignored.
    if (!m_selection || m_selection->page < 0 || m_selection->page >= pageCount())
        return;
    // Changing page goes through moveTo, so the jump is recorded in history and the page is
    // scrolled to its top before the selection is scrolled into view.
    if (m_selection->page != currentPage())
        moveTo(m_selection->page);
    scrollIntoView(pageToViewport().mapRect(m_selection->boundingRectangle()).toAlignedRect());
}

void MyPDFView::scrollIntoView(const QRect &area)
{
    const QRect wanted = area.marginsAdded(
        QMargins(selectionMargin, selectionMargin, selectionMargin, selectionMargin));
    const QRect visible = viewport()->rect();
    QScrollBar *vertical = verticalScrollBar();
    // The bottom is checked before the top, so for an area taller than the viewport the top edge
    // wins and stays visible. The horizontal axis works the same way, with the left edge winning.
    if (wanted.bottom() > visible.bottom())
        vertical->setValue(vertical->value() + wanted.bottom() - visible.bottom());
    if (wanted.top() < visible.top())
        vertical->setValue(vertical->value() + wanted.top() - visible.top());
    QScrollBar *horizontal = horizontalScrollBar();
    if (wanted.right() > visible.right())
        horizontal->setValue(horizontal->value() + wanted.right() - visible.right());
    if (wanted.left() < visible.left())
        horizontal->setValue(horizontal->value() + wanted.left() - visible.left());
}

PdfTextSelection MyPDFView::selectionFrom(const QPdfSelection &found, int page) const
{
    PdfTextSelection selection;
    selection.page = page;
    selection.startIndex = found.startIndex();
    // QPdfSelection gives an end index; the length is the difference between the end and the
    // start.
    selection.length = found.endIndex() - found.startIndex();
    selection.text = found.text();
    selection.bounds = found.bounds();
    selection.color = defaultSelectionColor();
    return selection;
}

const QString &MyPDFView::pageText(int page)
{
    // Texts are read once per page and kept until the document changes.
    auto cached = m_pageTexts.constFind(page);
    if (cached == m_pageTexts.constEnd())
        cached = m_pageTexts.insert(page, document()->getAllText(page).text());
    return cached.value();
}

std::optional<PdfTextSelection> MyPDFView::findString(const QString &text,
                                                      const std::optional<PdfTextSelection> &after,
                                                      Qt::CaseSensitivity sensitivity)
{
    // The search starts just after the previous hit on its page; every later page is searched from
    // index 0. There is no wrap-around to earlier pages.
    int from = after ? after->endIndex() : 0;
    for (int page = after ? std::max(after->page, 0) : 0; page < pageCount(); ++page, from = 0)
        if (auto hit = findStringOnPage(text, page, from, sensitivity))
            return hit;
    return std::nullopt;
}

std::optional<PdfTextSelection> MyPDFView::findStringOnPage(const QString &text, int page, int from,
                                                            Qt::CaseSensitivity sensitivity)
{
    if (text.isEmpty() || page < 0 || page >= pageCount())
        return std::nullopt;
    // Matching is done on the cached plain text. The engine is then asked only for the bounds of
    // the found range.
    const qsizetype at = pageText(page).indexOf(text, from, sensitivity);
    if (at < 0)
        return std::nullopt;
    PdfTextSelection hit =
        selectionFrom(document()->getSelectionAtIndex(page, int(at), int(text.size())), page);
    // Index and length are taken from the text match and not from the engine's selection, so a
    // later search resumes exactly after this hit.
    hit.startIndex = int(at);
    hit.length = int(text.size());
    return hit;
}

void MyPDFView::mousePressEvent(QMouseEvent *event)
{
    // Buttons other than the left one keep the base class behaviour.
    if (event->button() != Qt::LeftButton) {
        QPdfView::mousePressEvent(event);
        return;
    }
    // With no page shown the drag start is empty, so later moves select nothing.
    m_dragStart = pagePointAt(event->position().toPoint());
    if (m_selection)
        clearSelection();
}

void MyPDFView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragStart && (event->buttons() & Qt::LeftButton))
        selectTo(event->position().toPoint());
}

void MyPDFView::mouseReleaseEvent(QMouseEvent *event)
{
    // The release position is applied once more before the drag ends, so a quick click-and-release
    // still selects.
    if (m_dragStart && event->button() == Qt::LeftButton) {
        selectTo(event->position().toPoint());
        m_dragStart.reset();
    }
}

void MyPDFView::selectTo(const QPoint &viewportPoint)
{
    const std::optional<QPointF> end = pagePointAt(viewportPoint);
    if (!end)
        return;
    const int page = currentPage();
    // A selection is always made on the current page, between the drag start and the point under
    // the mouse, both in page points.
    const QPdfSelection found = document()->getSelection(page, *m_dragStart, *end);
    if (found.isValid())
        setCurrentSelection(selectionFrom(found, page));
}

void MyPDFView::paintEvent(QPaintEvent *event)
{
    QPdfView::paintEvent(event);
    // The highlight is drawn only while its page is the one shown.
    if (!m_selection || m_selection->page != currentPage())
        return;
    QPainter painter(viewport());
    // Multiplying keeps dark text dark inside the coloured highlight.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    // With the page-to-viewport transform set, the line rectangles, which are in PDF points, land
    // on the shown text at any zoom.
    painter.setTransform(pageToViewport());
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_selection->color);
    for (const QRectF &line : m_selection->lineRectangles())
        painter.drawRect(line);
}
