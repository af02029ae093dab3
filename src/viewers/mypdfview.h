#pragma once

#include "viewers/pdftextselection.h"

#include <optional>
#include <QHash>
#include <QPdfView>

class QPdfDocument;
class QPdfSelection;

// The PDF view of the main window: one page at a time, with page stepping kept inside the
// document, a history that starts afresh with every document, text selection by mouse, find
// and a coloured highlight of the selection. Pages are counted from 0.
class MyPDFView : public QPdfView
{
    Q_OBJECT

public:
    explicit MyPDFView(const QRectF &frame, QWidget *parent = nullptr);

    // The page shown, or -1 when there is none.
    int currentPage() const;
    int pageCount() const;
    void goToPage(int page);
    void goToFirstPage();
    void goToLastPage();
    void goToNextPage();
    void goToPreviousPage();
    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();

    void scrollToPageTop();
    void scrollToPageBottom();
    void fitWholePage();
    void fitWidth();

    const std::optional<PdfTextSelection> &currentSelection() const { return m_selection; }
    // With line ends made "\n"; "" when nothing is selected.
    QString currentSelectionText() const;
    void setCurrentSelection(const PdfTextSelection &selection);
    void clearSelection();
    void goToSelection();
    // The next occurrence after `after` in document order (from the first page when none);
    // no wrapping round.
    std::optional<PdfTextSelection> findString(const QString &text,
                                               const std::optional<PdfTextSelection> &after,
                                               Qt::CaseSensitivity sensitivity);
    // The first occurrence on one page at or after the text index `from`; lets a caller
    // search a long document a few pages at a time.
    std::optional<PdfTextSelection> findStringOnPage(const QString &text, int page, int from,
                                                     Qt::CaseSensitivity sensitivity);

    // Where the current page lies in the viewport; empty when no page is shown.
    QRect pageRectInViewport() const;

    static QColor defaultSelectionColor();

signals:
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void followDocument(QPdfDocument *shown);
    void startAfresh();
    void moveTo(int page);
    QSize shownPageSize(int page) const;
    std::optional<QPointF> pagePointAt(const QPoint &viewportPoint) const;
    QTransform pageToViewport() const;
    void selectTo(const QPoint &viewportPoint);
    const QString &pageText(int page);
    PdfTextSelection selectionFrom(const QPdfSelection &found, int page) const;
    void scrollIntoView(const QRect &area);

    std::optional<PdfTextSelection> m_selection;
    std::optional<QPointF> m_dragStart;
    QHash<int, QString> m_pageTexts;
    bool m_historyEmpty = true;
    QMetaObject::Connection m_documentStatus;
};
