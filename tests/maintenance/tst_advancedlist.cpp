/*
 * Checks how the advanced editor builds its tabs and rows. AdvancedWindow::instance() gives an
 * empty window, and opening it for a dictionary gives one tab per PDF with a row per page, filled
 * from PageIndex and TOC. Pages that lack a book page give a single message. On a screen lower
 * than the window, the window fits and its contents scroll. Opening for another dictionary reuses
 * the same window and rebuilds it, and a failed opening clears the rows so that nothing stale can
 * be saved. Escape closes without writing, and with no open dictionary no editor appears.
 */
#include "advancedfixture.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "dictionary/dicitem.h"
#include "fixtures/dictionaryfixture.h"
#include "maintenance/advancedwindow.h"
#include "maintenancetesting.h"
#include "platform/messagesink.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

using MaintenanceTesting::saveScreenshot;

class TestAdvancedList : public QObject
{
    Q_OBJECT

private slots:
    void newWindowIsEmptyAndScrollsOnASmallScreen();
    void wideningStretchesOnlyTheWarning();
    void listsEveryPageOfEveryPdf();
    void pagesWithoutBookPageGiveOneMessage();
    void reopeningRebuildsForTheNewDictionary();
    void contentsComeFromTheFile();
    void unreadableIndexLeavesNothingToSave();
    void escapeClosesWithoutWriting();
    void noOpenDictionaryOpensNothing();
};

// A window that has no dictionary yet has one tab named "Tab 0" with no rows, the three column
// headings, an empty field, a recount start of 1 and the first choice of columns.
void TestAdvancedList::newWindowIsEmptyAndScrollsOnASmallScreen()
{
    AdvancedFixture fixture;
    AdvancedWindow *editor = AdvancedWindow::instance();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QCOMPARE(editor->TP()->count(), 1);
    QCOMPARE(editor->TP()->tabText(0), QStringLiteral("Tab 0"));
    QTreeWidget *list = editor->LB(0);
    QCOMPARE(list->topLevelItemCount(), 0);
    const QStringList headings{list->headerItem()->text(0), list->headerItem()->text(1),
                               list->headerItem()->text(2)};
    QCOMPARE(headings, QStringList({"PDF page", "Book page", "TOC"}));
    QVERIFY(editor->TocTA()->toPlainText().isEmpty());
    QCOMPARE(editor->RecountTF()->text(), QStringLiteral("1"));
    QCOMPARE(editor->ColumnsPU()->currentText(), QStringLiteral("1 column : 1, 2, 3, ..."));

    // The offscreen screen is lower than the window's 1152 pixels: the window fits the screen,
    // the lists scroll, and Save and Cancel stay in view below them.
    const QRect screen = editor->screen()->availableGeometry();
    // The screen must be lower than the window for the scrolling checks below to mean anything.
    QVERIFY(screen.height() < 1152);
    QVERIFY(editor->height() <= screen.height());
    QScrollArea *scroll = editor->scrollArea();
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    // Only vertical scrolling is expected; the width fits.
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    // childAt returns the button itself, so each button lies inside the window and no other widget
    // covers it.
    for (QPushButton *button : {editor->Save(), editor->CloseBV()}) {
        const QPoint centre = button->mapTo(editor, button->rect().center());
        QVERIFY(editor->rect().contains(centre));
        QCOMPARE(editor->childAt(centre), button);
    }
    saveScreenshot(editor, QStringLiteral("advanced-empty-scrolled"));
}

// Widening the window by 100 pixels gives all of it to ST(0); the tab widget, field, buttons and
// ST(1) keep their exact geometry.
void TestAdvancedList::wideningStretchesOnlyTheWarning()
{
    AdvancedFixture fixture;
    AdvancedWindow *editor = AdvancedWindow::instance();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    const QList<QWidget *> controls{editor->TP(),      editor->TocTA(),     editor->Save(),
                                    editor->CloseBV(), editor->RecountBV(), editor->ST(1)};
    QList<QRect> before;
    for (QWidget *control : controls)
        before.append(control->geometry());
    const int warningWidth = editor->ST(0)->width();

    editor->resize(editor->width() + 100, editor->height());
    // QTRY_COMPARE waits, because the layout applies the new size only after the resize is
    // handled.
    QTRY_COMPARE(editor->ST(0)->width(), warningWidth + 100);
    for (qsizetype i = 0; i < controls.size(); ++i)
        QCOMPARE(controls[i]->geometry(), before[i]);
}

void TestAdvancedList::listsEveryPageOfEveryPdf()
{
    AdvancedFixture fixture;
    MessageCapture messages;
    AdvancedWindow *editor = fixture.openEditor();
    QVERIFY(QTest::qWaitForWindowExposed(editor));

    // One tab per PDF, named by the file's name without suffix: 01.pdf and 02.PDF. The hidden
    // .x.pdf and the other files get no tab.
    QCOMPARE(editor->TP()->count(), 2);
    QCOMPARE(editor->TP()->tabText(0), QStringLiteral("01"));
    QCOMPARE(editor->TP()->tabText(1), QStringLiteral("02"));
    QCOMPARE(TestFiles::itemNames(editor->PdfFi), QStringList({"01.pdf", "02.PDF"}));
    // Each row's location is the file name, "#" and the page number padded to three digits.
    QCOMPARE(AdvancedFixture::column(editor->LB(0), 0),
             QStringList({"01.pdf#001", "01.pdf#002", "01.pdf#003"}));
    // A location in another case finds its line.
    QCOMPARE(AdvancedFixture::column(editor->LB(0), 1),
             QStringList({"01=001", "01=010", "01=003"}));
    QCOMPARE(AdvancedFixture::column(editor->LB(0), 2),
             QStringList({"", "", "The third page words"}));
    QCOMPARE(AdvancedFixture::column(editor->LB(1), 0), QStringList({"02.PDF#001", "02.PDF#002"}));
    // 02.PDF#002 has no book page, while its TOC text is still shown.
    QCOMPARE(AdvancedFixture::column(editor->LB(1), 1), QStringList({"02=001", ""}));
    QCOMPARE(AdvancedFixture::column(editor->LB(1), 2), QStringList({"", "Second file"}));
    // An empty book page is an entry all the same.
    QCOMPARE(messages.messages(), QStringList());
    QCOMPARE(editor->TP()->currentIndex(), 0);
    // Opening selects no row, so selectedRow gives -1.
    QCOMPARE(AdvancedFixture::selectedRow(editor->LB(0)), -1);
    QCOMPARE(editor->DictionaryFi, FsItem(fixture.dicPath()));
    QCOMPARE(editor->ObjDicItem, fixture.dic);
    saveScreenshot(editor, QStringLiteral("advanced-listed"));
}

// PageIndex is reduced to one line for 02.PDF, so all three pages of 01.pdf lack a book page. Only
// one message is expected for them, not one per page.
void TestAdvancedList::pagesWithoutBookPageGiveOneMessage()
{
    AdvancedFixture fixture;
    DictionaryFixture(fixture.dicPath(), DictionaryFixture::Start::Empty)
        .pageIndex({"02.PDF#001\t02=001"});
    MessageCapture messages;
    AdvancedWindow *editor = fixture.openEditor();

    QCOMPARE(messages.messages(), QStringList({"Some error occurs ! AdvancedWindow MakeList"}));
    QCOMPARE(AdvancedFixture::column(editor->LB(0), 1), QStringList({"", "", ""}));
    QCOMPARE(AdvancedFixture::column(editor->LB(1), 1), QStringList({"02=001", ""}));
    // The message comes once the contents are in place too.
    QCOMPARE(editor->LB(0)->topLevelItem(2)->text(2), QStringLiteral("The third page words"));
}

// The second dictionary uses the mask "00=00", so its locations pad to two digits ("05.pdf#01").
// Opening again returns the same window, now rebuilt with the other dictionary's two PDFs.
void TestAdvancedList::reopeningRebuildsForTheNewDictionary()
{
    AdvancedFixture fixture;
    const QString otherPath = fixture.tmp.filePath(QStringLiteral("Other"));
    DictionaryFixture(otherPath)
        .format("00=00")
        .pdf("05.pdf", 1)
        .pdf("06.pdf", 1)
        .pageIndex({"05.pdf#01\t05=01", "06.pdf#01\t06=01"});
    fixture.listDictionaries({fixture.dicPath(), otherPath});
    AdvancedWindow *first = fixture.openEditor();
    QCOMPARE(first->TP()->count(), 2);

    fixture.window->DicPU()->setCurrentIndex(1);
    AdvancedWindow *second = fixture.openEditor();
    QCOMPARE(second, first);
    QCOMPARE(second->TP()->count(), 2);
    QCOMPARE(second->TP()->tabText(0), QStringLiteral("05"));
    QCOMPARE(AdvancedFixture::column(second->LB(0), 0), QStringList({"05.pdf#01"}));
    QCOMPARE(AdvancedFixture::column(second->LB(1), 0), QStringList({"06.pdf#01"}));
    QCOMPARE(TestFiles::itemNames(second->PdfFi), QStringList({"05.pdf", "06.pdf"}));

    // Saving from the rebuilt window writes only the other dictionary's PageIndex, leaving the
    // first one's bytes unchanged.
    const QByteArray firstIndex = TestFiles::fileBytes(fixture.dicPath("PageIndex"));
    second->Save()->click();
    QCOMPARE(TestFiles::fileBytes(otherPath + "/PageIndex"),
             QByteArray("05.pdf#01\t05=01\n06.pdf#01\t06=01\n"));
    QCOMPARE(TestFiles::fileBytes(fixture.dicPath("PageIndex")), firstIndex);
}

// Contents saved by an earlier editor are not undone by the dictionary's older lines.
void TestAdvancedList::contentsComeFromTheFile()
{
    // TOC on disk is rewritten after the fixture loaded the dictionary, so the dictionary's lines
    // differ from the file. The rows must show the file's "Newer label".
    AdvancedFixture fixture;
    DictionaryFixture(fixture.dicPath(), DictionaryFixture::Start::Empty)
        .toc({"01.pdf#001\tNewer label"});
    QVERIFY(fixture.dic->TOC != QStringList({"01.pdf#001\tNewer label"}));
    AdvancedWindow *editor = fixture.openEditor();
    QCOMPARE(AdvancedFixture::column(editor->LB(0), 2), QStringList({"Newer label", "", ""}));
}

// A failed opening must not leave the earlier dictionary's rows to be saved into this one.
void TestAdvancedList::unreadableIndexLeavesNothingToSave()
{
    AdvancedFixture fixture;
    const QString otherPath = fixture.tmp.filePath(QStringLiteral("Other"));
    DictionaryFixture(otherPath).pdf("05.pdf", 1).pdf("06.pdf", 1).pageIndex({"05.pdf#1\t05=1"});
    fixture.listDictionaries({fixture.dicPath(), otherPath});
    // Opened once, the dictionary is kept when the user comes back to it.
    fixture.window->DicPU()->setCurrentIndex(1);
    fixture.window->DicPU()->setCurrentIndex(0);
    AdvancedWindow *editor = fixture.openEditor();
    // Replacing the other dictionary's PageIndex with a folder makes reading it fail on the next
    // opening.
    QVERIFY(QFile::remove(otherPath + "/PageIndex"));
    TestFiles::makeFile(otherPath + "/PageIndex/inside");
    fixture.window->DicPU()->setCurrentIndex(1);
    MessageCapture messages;
    fixture.openEditor();

    QCOMPARE(messages.messages(), QStringList({"Something wrong."}));
    // After the failure the window holds a single empty tab, like a new one.
    QCOMPARE(editor->TP()->count(), 1);
    QCOMPARE(editor->LB(0)->topLevelItemCount(), 0);
    // Save then refuses with the no-page message and does not touch the blocking folder.
    QTest::mouseClick(editor->Save(), Qt::LeftButton);
    QCOMPARE(messages.messages().last(), QStringLiteral("The page index and the contents were not "
                                                        "saved, because no PDF page is listed."));
    QVERIFY(QFileInfo(otherPath + "/PageIndex").isDir());
}

void TestAdvancedList::escapeClosesWithoutWriting()
{
    AdvancedFixture fixture;
    // QPointer turns null when the window is deleted, which QTRY_VERIFY waits for after Escape.
    QPointer<AdvancedWindow> editor = fixture.openEditor();
    AdvancedFixture::clickRow(editor->LB(0), 0);
    QTest::keyClicks(editor->TocTA(), QStringLiteral("unsaved"));
    QTest::keyClick(editor->LB(0), Qt::Key_Escape);
    QTRY_VERIFY(!editor);
    // The unsaved "unsaved" text never reached TOC.
    QCOMPARE(TestFiles::fileBytes(fixture.dicPath("TOC")),
             AdvancedFixture::tocLines.join(u'\n').toUtf8() + '\n');

    // After the deletion, instance() gives a new window with one empty tab.
    AdvancedWindow *fresh = AdvancedWindow::instance();
    QCOMPARE(fresh->TP()->count(), 1);
    QCOMPARE(fresh->LB(0)->topLevelItemCount(), 0);
}

void TestAdvancedList::noOpenDictionaryOpensNothing()
{
    AdvancedFixture fixture;
    // Filling the dictionary list with nothing leaves no open dictionary, so openFor must create
    // no editor window.
    fixture.window->fillDicPU({}, {});
    AdvancedWindow::openFor(*fixture.window);
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<AdvancedWindow *>(widget));
}

LEXVANE_REGISTER_TEST(TestAdvancedList)
#include "tst_advancedlist.moc"
