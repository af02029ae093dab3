/*
 * Finds text in the PDF view one hit per Return. SearchPDF_KeyDown starts a SteppedPdfFind from
 * the view's current selection. Its callback then selects the hit in hitColour and scrolls to it,
 * or clears the selection when no hit comes back.
 */
#include "mainwindow/mainwindow.h"
#include "mainwindow/menutoolbutton.h"
#include "mainwindow/steppedpdffind.h"
#include "platform/handlerguard.h"
#include "viewers/mypdfview.h"

#include <QLineEdit>

namespace {

// The find option is the chosen row plus one; before a row is chosen the find ignores case.
constexpr int literalOption = 2;

const QColor hitColour = QColor::fromRgbF(1.0, 0.5, 0.2, 1.0);

void showFindResult(MyPDFView &view, std::optional<PdfTextSelection> hit)
{
    if (!hit) {
        view.clearSelection();
        return;
    }
    hit->color = hitColour;
    view.setCurrentSelection(*hit);
    view.goToSelection();
}

} // namespace

void MainWindow::SearchOptionBV_Open()
{
    SearchOptionBV()->addRow(QStringLiteral("Case Insensitive"));
    SearchOptionBV()->addRow(QStringLiteral("Literal"));
}

// Each Return finds the next occurrence after the view's selection, which the hit becomes.
bool MainWindow::SearchPDF_KeyDown(int key)
{
    // Tab takes focus back to the search field, and is eaten so that focus navigation does not
    // move it elsewhere.
    if (key == Qt::Key_Tab) {
        SearchTF()->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // Return is still eaten when no PDF is shown, so it does nothing.
    if (!m_pdfView || !m_pdfDoc)
        return true;
    // The find is made on the first Return, parented to the window, and reused by later ones.
    if (!m_pdfFind)
        m_pdfFind = new SteppedPdfFind(this);
    // With Literal at row 1, a MenuValue of 1 gives 1 + 1 = 2, which is literalOption and so
    // case-sensitive. Row 0 gives 1, so case is ignored.
    const Qt::CaseSensitivity sensitivity = SearchOptionBV()->MenuValue() + 1 == literalOption
                                                ? Qt::CaseSensitive
                                                : Qt::CaseInsensitive;
    m_pdfFind->start(*m_pdfView, SearchPDF()->text(), sensitivity, m_pdfView->currentSelection(),
                     [view = m_pdfView](const std::optional<PdfTextSelection> &hit) {
                         if (view)
                             runGuarded([&] { showFindResult(*view, hit); });
                     });
    return true;
}

bool MainWindow::_EditSearchPDF_Action()
{
    SearchPDF()->setFocus(Qt::ShortcutFocusReason);
    return true;
}
