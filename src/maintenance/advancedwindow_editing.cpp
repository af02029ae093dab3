/*
 * Builds and edits the page lists of AdvancedWindow. MakeList reads the dictionary's page listing
 * into one tree per PDF file; tab k, PdfFi[k], m_lists[k] and m_listing.files[k] always belong
 * together. Selecting a row shows its page in the main window and puts its contents label into
 * TocTA, and edits of TocTA are written back into the selected row. Save_Action joins the rows of
 * every tab and writes the page index and the contents together. Every write the window itself
 * makes into TocTA raises ProtectTOCTA, so that TocTA_TextChange does not store that text back
 * into a row.
 */
#include "dictionary/dicitem.h"
#include "maintenance/advancedwindow.h"
#include "maintenance/filestogether.h"
#include "mainwindow/mainwindow.h"
#include "platform/codepoints.h"
#include "platform/messagesink.h"
#include "platform/numbertext.h"
#include "platform/pdfpagecounter.h"

#include <algorithm>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextCursor>
#include <QTreeWidget>

namespace {

// Columns of each page list; the location column holds both the PDF file name and the page in it,
// as PageListing splits it.
enum Column { LocationColumn = 0, BookPageColumn = 1, ContentsColumn = 2 };

QTreeWidgetItem *selectedRow(const QTreeWidget *list)
{
    // The first selected item; null both for a null list and for a list with nothing selected,
    // since value(0) of an empty list is null.
    return list ? list->selectedItems().value(0) : nullptr;
}

int selectedRowIndex(const QTreeWidget *list)
{
    QTreeWidgetItem *row = selectedRow(list);
    // -1 when nothing is selected, which callers treat as "no row".
    return row ? list->indexOfTopLevelItem(row) : -1;
}

} // namespace

void AdvancedWindow::MakeList()
{
    // The lists are emptied before PageListing::read, so when the read throws, the window stays as
    // resetLists leaves it: one empty tab and nothing to save.
    resetLists();
    if (!ObjDicItem)
        return;
    DictionaryFi = ObjDicItem->DictionaryFi;
    mImg = ObjDicItem->mImg;
    PageIndexFi = ObjDicItem->PageIndexFi;
    m_listing = PageListing::read(*ObjDicItem, QtPdfPageCounter());

    // Tab signals stay blocked while tabs are added, so that TP_Change never runs against
    // half-filled lists.
    const QSignalBlocker quietTabs(m_tp);
    for (const PageFileRows &file : std::as_const(m_listing.files)) {
        PdfFi.append(file.file);
        // The first file reuses the built tab 0, renamed; each later file gets a tab of its own.
        // The '&' is doubled so that the tab shows it instead of taking it as a shortcut mark:
        // "A&B" becomes "A&&B".
        QTreeWidget *list = m_lists.first();
        if (PdfFi.size() == 1)
            m_tp->setTabText(0, QString(file.caption).replace(u'&', QStringLiteral("&&")));
        else
            list = addPageListTab(file.caption);
        fillList(list, file.rows);
    }
    if (m_listing.bookPageMissing)
        MessageSink::show(QStringLiteral("Some error occurs ! AdvancedWindow MakeList"));
    // Unreadable files have no rows; saveIsRefused keeps refusing Save for as long as any remain.
    const QStringList unreadable = m_listing.unreadableFileNames();
    if (!unreadable.isEmpty())
        MessageSink::show(QStringLiteral("Some PDF files could not be read; their pages are not "
                                         "listed and the page index cannot be saved: ") +
                          unreadable.join(QStringLiteral(", ")));
}

// Back to the window as it was built: one empty tab "Tab 0", nothing to save.
void AdvancedWindow::resetLists()
{
    // The rollback restores ProtectTOCTA on return, so clearing TocTA here never touches a row.
    const QScopedValueRollback protect(ProtectTOCTA, true);
    const QSignalBlocker quietTabs(m_tp);
    // Tabs are removed from the last one down, and tab 0 is kept. The index comes from m_lists,
    // since tab k holds m_lists[k]. The page widget is deleted by hand, because
    // QTabWidget::removeTab does not delete it.
    while (m_lists.size() > 1) {
        QWidget *page = m_tp->widget(int(m_lists.size()) - 1);
        m_tp->removeTab(int(m_lists.size()) - 1);
        m_lists.removeLast();
        delete page;
    }
    m_lists.first()->clear();
    m_tp->setTabText(0, QStringLiteral("Tab 0"));
    m_tp->setCurrentIndex(0);
    PdfFi.clear();
    m_listing = PageListing();
    m_tocTA->clear();
}

void AdvancedWindow::fillList(QTreeWidget *list, const QList<PageRow> &rows)
{
    // The items are added in one call rather than one by one.
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const PageRow &row : rows)
        items.append(new QTreeWidgetItem({row.location, row.bookPage, row.contents}));
    list->addTopLevelItems(items);
}

QTreeWidget *AdvancedWindow::currentList() const
{
    return LB(m_tp->currentIndex());
}

void AdvancedWindow::setTocText(const QString &text)
{
    const QScopedValueRollback protect(ProtectTOCTA, true);
    m_tocTA->setPlainText(text);
}

void AdvancedWindow::LB_Change(QTreeWidget *list)
{
    // The location is split into the file name and the page, which are set on the dictionary item.
    // The picture is drawn only while the main window still exists, since MainWin becomes null
    // when that window is deleted.
    QTreeWidgetItem *row = selectedRow(list);
    if (!row)
        return;
    const QScopedValueRollback protect(ProtectTOCTA, true);
    const QString location = row->text(LocationColumn);
    if (ObjDicItem) {
        ObjDicItem->setPageFile(PageListing::locationFileName(location));
        ObjDicItem->PdfPageNum = PageListing::locationPage(location);
        if (MainWin)
            MainWin->ShowPagePicture(ObjDicItem);
    }
    m_tocTA->setPlainText(row->text(ContentsColumn));
}

void AdvancedWindow::TP_Change()
{
    // With no selected row in the new tab, TocTA keeps its text; TocTA_TextChange clears it at the
    // next edit.
    if (QTreeWidgetItem *row = selectedRow(currentList()))
        setTocText(row->text(ContentsColumn));
}

void AdvancedWindow::TocTA_TextChange()
{
    if (ProtectTOCTA)
        return;
    QTreeWidgetItem *row = selectedRow(currentList());
    // Text typed with no row selected has nowhere to go, so it is wiped. The clear runs this
    // handler again, which then finds the field empty and stops.
    if (!row) {
        if (!m_tocTA->toPlainText().isEmpty())
            m_tocTA->clear();
        return;
    }
    storeCleanTocText(row);
}

// A pasted or typed line end or TAB is taken out where it stands; the caret keeps its place
// in the text around it.
void AdvancedWindow::storeCleanTocText(QTreeWidgetItem *row)
{
    const QString text = m_tocTA->toPlainText();
    const QString clean = PageListing::cleanContentsText(text);
    if (clean != text) {
        // The caret moves to the length of the cleaned text before it: for "ab\ncd" with the caret
        // after 'c' (position 4), the prefix "ab\nc" cleans to "abc", so the caret lands at 3 in
        // "abcd", again after 'c'.
        const int caret = m_tocTA->textCursor().position();
        const int cleanCaret = int(PageListing::cleanContentsText(text.left(caret)).size());
        m_tocTA->setPlainText(clean);
        QTextCursor cursor = m_tocTA->textCursor();
        cursor.setPosition(cleanCaret);
        m_tocTA->setTextCursor(cursor);
    }
    row->setText(ContentsColumn, clean);
}

bool AdvancedWindow::TocTA_KeyDown(const QString &key)
{
    // Only Return is taken; it counts as handled even when the list is empty, so it never reaches
    // TocTA as a line end.
    if (key != u"\r")
        return false;
    QTreeWidget *list = currentList();
    // The next row is clamped to the last one. With nothing selected, -1 + 1 gives row 0; with 5
    // rows and row 4 selected, min(5, 4) stays on row 4; with an empty list, min(0, -1) is -1 and
    // nothing is selected.
    const int next = std::min(selectedRowIndex(list) + 1, list->topLevelItemCount() - 1);
    if (next >= 0) {
        list->setCurrentItem(list->topLevelItem(next));
        list->scrollToItem(list->currentItem());
    }
    return true;
}

void AdvancedWindow::RecountBV_Action()
{
    QTreeWidget *list = currentList();
    const int first = selectedRowIndex(list);
    const qint64 tab = m_tp->currentIndex();
    // The tab check skips the initial "Tab 0", which has no PDF file behind it.
    if (first < 0 || !ObjDicItem || tab >= PdfFi.size())
        return;
    // Every book page of the tab is cleared first, so rows above the selected one end up empty.
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        list->topLevelItem(row)->setText(BookPageColumn, QString());
    const QString mask = PageListing::pageMask(ObjDicItem->PageNumFormat);
    const qint64 start = NumberText::leadingInteger(m_recountTF->text());
    // The step is the combo index plus 1. With RecountTF "10", combo index 1 (step 2) and row 3
    // selected, rows 3, 4 and 5 get 10, 12 and 14, each formatted with the mask and written as
    // "caption=number".
    const qint64 step = m_columnsPU->currentIndex() + 1;
    const QString caption = m_listing.files[tab].caption;
    for (int row = first; row < list->topLevelItemCount(); ++row) {
        const qint64 number = start + (row - first) * step;
        list->topLevelItem(row)->setText(BookPageColumn,
                                         caption + u'=' + NumberText::formatWithMask(number, mask));
    }
}

QList<PageRow> AdvancedWindow::rowsOfAllLists() const
{
    QList<PageRow> rows;
    // Only tabs with a PDF file count. The rows come tab by tab in list order, the order that
    // pageIndexLines and tocLines receive.
    for (qsizetype tab = 0; tab < PdfFi.size(); ++tab) {
        const QTreeWidget *list = m_lists[tab];
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *row = list->topLevelItem(i);
            rows.append(
                {row->text(LocationColumn), row->text(BookPageColumn), row->text(ContentsColumn)});
        }
    }
    return rows;
}

// Saving a window without its pages would leave the page index without them.
bool AdvancedWindow::saveIsRefused() const
{
    const QString notSaved = QStringLiteral("The page index and the contents were not saved, ");
    if (!ObjDicItem || m_listing.rowCount() == 0) {
        MessageSink::show(notSaved + QStringLiteral("because no PDF page is listed."));
        return true;
    }
    const QStringList unreadable = m_listing.unreadableFileNames();
    if (!unreadable.isEmpty()) {
        MessageSink::show(notSaved + QStringLiteral("because some PDF files could not be read: ") +
                          unreadable.join(QStringLiteral(", ")));
        return true;
    }
    return false;
}

void AdvancedWindow::Save_Action()
{
    if (saveIsRefused())
        return;
    const QList<PageRow> rows = rowsOfAllLists();
    const QStringList contents = m_listing.tocLines(rows);
    // ObjDicItem->TOC is updated only after the write has returned, so that a throwing write
    // leaves the TOC in memory unchanged.
    FilesTogether::write({{ObjDicItem->PageIndexFi.path(), m_listing.pageIndexLines(rows)},
                          {ObjDicItem->TOCFi.path(), contents}});
    ObjDicItem->TOC = contents;
}

QString AdvancedWindow::GetFormat(const QString &text)
{
    // The length is counted in code points: "a" followed by an emoji gives "00", not "000".
    return QString(CodePoints::length(text), u'0');
}
