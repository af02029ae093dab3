/*
 * Drives the advanced editor as a user would (clicking tabs and rows, typing into the contents
 * field, recounting book pages, saving) and checks the dictionary's state and the PageIndex and
 * TOC files afterwards. Each test builds its own AdvancedFixture, so every case starts from the
 * fixture's files. Some tests rewrite those files with DictionaryFixture before opening the
 * editor, because the editor reads them when it opens. The save tests also block a file with a
 * folder or put links, pipes or devices in its place. A refused or interrupted save must then
 * leave both files as they were, and nothing may be written outside the dictionary folder.
 */
#include "advancedfixture.h"
#include "common/hostileinputs.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "dictionary/dicitem.h"
#include "fixtures/dictionaryfixture.h"
#include "maintenance/advancedwindow.h"
#include "maintenancetesting.h"
#include "platform/messagesink.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using MaintenanceTesting::saveScreenshot;

// Each private slot is one Qt Test case; a slot ending in _data supplies rows to the slot of the
// same name, which reads them with QFETCH.
class TestAdvancedEditing : public QObject
{
    Q_OBJECT

private slots:
    void selectingARowPointsTheDictionaryAtItsPage();
    void rowsStillWorkAfterTheMainWindowIsGone();
    void typedAndPastedContentsStayOneLine();
    void typingWithoutARowStoresNothing();
    void returnMovesToTheNextRow();
    void anotherTabKeepsTheContentsText();
    void recountNumbersFromTheSelectedRow();
    void recountWithoutSelectionDoesNothing();
    void saveWritesBothFiles();
    void unpaddedPagesMeetTheirRows();
    void saveIsRefusedWhenPagesAreMissing_data();
    void saveIsRefusedWhenPagesAreMissing();
    void interruptedSaveKeepsBothFiles_data();
    void interruptedSaveKeepsBothFiles();
    void saveReplacesWhatIsNoFile_data();
    void saveReplacesWhatIsNoFile();
    void interruptedSavePutsTheLinkBack();
    void formatHasAZeroPerCharacter_data();
    void formatHasAZeroPerCharacter();
};

// Tab 1 lists the pages of 02.PDF, so its row 1 is that PDF's second page. Selecting it must move
// the dictionary to that file and page, name the file in the main window's title and put the row's
// contents into the field.
void TestAdvancedEditing::selectingARowPointsTheDictionaryAtItsPage()
{
    AdvancedFixture fixture;
    AdvancedWindow *editor = fixture.openEditor();
    // Clicking the centre of tab 1's rectangle goes through the tab bar the way a user's click
    // does, rather than setting the index directly.
    QTest::mouseClick(editor->TP()->tabBar(), Qt::LeftButton, {},
                      editor->TP()->tabBar()->tabRect(1).center());
    QCOMPARE(editor->TP()->currentIndex(), 1);
    AdvancedFixture::clickRow(editor->LB(1), 1);

    QCOMPARE(fixture.dic->PictureFi, FsItem(fixture.dicPath("mImg/02.PDF")));
    QCOMPARE(fixture.dic->PdfPageNum, 2);
    QVERIFY2(fixture.window->windowTitle().contains(QStringLiteral("02.PDF")),
             qPrintable(fixture.window->windowTitle()));
    QCOMPARE(editor->TocTA()->toPlainText(), QStringLiteral("Second file"));
    QCOMPARE(editor->LB(1)->topLevelItem(1)->text(2), QStringLiteral("Second file"));
    // Once the row has been shown, ProtectTOCTA is expected to be false.
    QVERIFY(!editor->ProtectTOCTA);
}

// The editor keeps its rows working after the main window is destroyed. Row 2 of tab 0 still sets
// the dictionary to page 3 and shows that row's contents.
void TestAdvancedEditing::rowsStillWorkAfterTheMainWindowIsGone()
{
    AdvancedFixture fixture;
    AdvancedWindow *editor = fixture.openEditor();
    // Resetting the unique_ptr deletes the MainWindow while the editor stays open.
    fixture.window.reset();
    AdvancedFixture::clickRow(editor->LB(0), 2);
    QCOMPARE(fixture.dic->PdfPageNum, 3);
    QCOMPARE(editor->TocTA()->toPlainText(), QStringLiteral("The third page words"));
}

// Typed and pasted text is kept on one line. "Intro: " followed by the pasted "line
// one\nline\ttwo" gives "Intro: line oneline two": the line break is dropped and the tab becomes a
// space. The same text lands in the row's TOC column.
void TestAdvancedEditing::typedAndPastedContentsStayOneLine()
{
    AdvancedFixture fixture;
    AdvancedWindow *editor = fixture.openEditor();
    AdvancedFixture::clickRow(editor->LB(0), 0);
    QPlainTextEdit *field = editor->TocTA();
    QTest::keyClicks(field, QStringLiteral("Intro: "));
    QGuiApplication::clipboard()->setText(QStringLiteral("line one\nline\ttwo"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->toPlainText(), QStringLiteral("Intro: line oneline two"));
    // The caret stays at the end of what was pasted.
    QTest::keyClicks(field, QStringLiteral("!"));
    QCOMPARE(field->toPlainText(), QStringLiteral("Intro: line oneline two!"));
    QCOMPARE(editor->LB(0)->topLevelItem(0)->text(2), QStringLiteral("Intro: line oneline two!"));
    // Waiting until the window is exposed makes the screenshot show painted widgets.
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    saveScreenshot(editor, QStringLiteral("advanced-editing"));
    // The scroll area's inner widget holds the whole form, so this image also shows the parts
    // scrolled out of view.
    saveScreenshot(editor->scrollArea()->widget(), QStringLiteral("advanced-editing-whole"));
}

// With no row selected, the field takes no typed text: it stays empty and the TOC column keeps the
// loaded values.
void TestAdvancedEditing::typingWithoutARowStoresNothing()
{
    AdvancedFixture fixture;
    AdvancedWindow *editor = fixture.openEditor();
    QTest::keyClicks(editor->TocTA(), QStringLiteral("lost"));
    QCOMPARE(editor->TocTA()->toPlainText(), QString());
    QCOMPARE(AdvancedFixture::column(editor->LB(0), 2),
             QStringList({"", "", "The third page words"}));
}

// Return steps through the rows. The first Return, with nothing selected, selects row 0 (page 1).
// Two more reach row 2, whose contents then fill the field. A fourth Return on the last row keeps
// row 2, page 3 and its text.
void TestAdvancedEditing::returnMovesToTheNextRow()
{
    AdvancedFixture fixture;
    AdvancedWindow *editor = fixture.openEditor();
    QTreeWidget *list = editor->LB(0);
    QPlainTextEdit *field = editor->TocTA();

    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(AdvancedFixture::selectedRow(list), 0);
    QCOMPARE(fixture.dic->PdfPageNum, 1);
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(AdvancedFixture::selectedRow(list), 2);
    QCOMPARE(field->toPlainText(), QStringLiteral("The third page words"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(AdvancedFixture::selectedRow(list), 2);
    QCOMPARE(fixture.dic->PdfPageNum, 3);
    QCOMPARE(list->topLevelItem(2)->text(2), QStringLiteral("The third page words"));
}

// Switching to tab 1 leaves the field showing tab 0's selected row. After a row in tab 1 is
// clicked, going back to tab 0 shows tab 0's row text again, while the dictionary stays on page 2
// chosen in tab 1.
void TestAdvancedEditing::anotherTabKeepsTheContentsText()
{
    AdvancedFixture fixture;
    AdvancedWindow *editor = fixture.openEditor();
    AdvancedFixture::clickRow(editor->LB(0), 2);
    QTabBar *tabs = editor->TP()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(editor->TocTA()->toPlainText(), QStringLiteral("The third page words"));

    AdvancedFixture::clickRow(editor->LB(1), 1);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QCOMPARE(editor->TocTA()->toPlainText(), QStringLiteral("The third page words"));
    QCOMPARE(fixture.dic->PdfPageNum, 2);
}

void TestAdvancedEditing::recountNumbersFromTheSelectedRow()
{
    AdvancedFixture fixture;
    // 02.PDF is replaced by a 10-page PDF. Rows 02.PDF#003 to #010 have no page-index line, which
    // gives a message on opening; the capture below takes it.
    DictionaryFixture(fixture.dicPath(), DictionaryFixture::Start::Empty).pdf("02.PDF", 10);
    const MessageCapture bookPagesMissing;
    AdvancedWindow *editor = fixture.openEditor();
    QTabBar *tabs = editor->TP()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    AdvancedFixture::clickRow(editor->LB(1), 3);
    // Index 1 of the columns choice numbers every second page, as the expected 001, 003, 005 show.
    editor->ColumnsPU()->setCurrentIndex(1);
    QTest::mouseClick(editor->RecountBV(), Qt::LeftButton);

    // The recount starts at the selected row 3, from the field's default 1, and rises by 2 per
    // row. Rows 3 to 9 get 02=001 to 02=013: the prefix comes from the tab and the three digits
    // from the mask 000. Rows 0 to 2 get no number, tab 0 is untouched and the selection stays on
    // row 3.
    QCOMPARE(AdvancedFixture::column(editor->LB(1), 1),
             QStringList({"", "", "", "02=001", "02=003", "02=005", "02=007", "02=009", "02=011",
                          "02=013"}));
    QCOMPARE(AdvancedFixture::column(editor->LB(0), 1),
             QStringList({"01=001", "01=010", "01=003"}));
    QCOMPARE(AdvancedFixture::selectedRow(editor->LB(1)), 3);

    // A start of "x" is not a number. With index 0 (one per page) from row 8, the result below
    // shows counting from 0: row 8 gets 02=000 and row 9 gets 02=001.
    editor->RecountTF()->setText(QStringLiteral("x"));
    editor->ColumnsPU()->setCurrentIndex(0);
    AdvancedFixture::clickRow(editor->LB(1), 8);
    QTest::mouseClick(editor->RecountBV(), Qt::LeftButton);
    QCOMPARE(AdvancedFixture::column(editor->LB(1), 1).mid(7),
             QStringList({"", "02=000", "02=001"}));
}

// Without a selected row, Recount leaves tab 0's book pages exactly as loaded from PageIndex.
void TestAdvancedEditing::recountWithoutSelectionDoesNothing()
{
    AdvancedFixture fixture;
    AdvancedWindow *editor = fixture.openEditor();
    QTest::mouseClick(editor->RecountBV(), Qt::LeftButton);
    QCOMPARE(AdvancedFixture::column(editor->LB(0), 1),
             QStringList({"01=001", "01=010", "01=003"}));
}

void TestAdvancedEditing::saveWritesBothFiles()
{
    AdvancedFixture fixture;
    AdvancedWindow *editor = fixture.openEditor();
    AdvancedFixture::clickRow(editor->LB(0), 0);
    QTest::keyClicks(editor->TocTA(), QStringLiteral("Preface"));
    QTabBar *tabs = editor->TP()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    AdvancedFixture::clickRow(editor->LB(1), 0);
    // Selecting all first makes the typed "5" replace the default "1", so the recount starts at 5.
    editor->RecountTF()->selectAll();
    QTest::keyClicks(editor->RecountTF(), QStringLiteral("5"));
    editor->ColumnsPU()->setCurrentIndex(1);
    QTest::mouseClick(editor->RecountBV(), Qt::LeftButton);
    // Return in a field is the default button's.
    QTest::keyClick(editor->RecountTF(), Qt::Key_Return);

    // With step 2 from 5, 02.PDF's two rows become 02=005 and 02=007. The zip and HTML lines,
    // which have no PDF rows, are kept after the PDF rows.
    const QByteArray pageIndex = "01.pdf#001\t01=001\n01.pdf#002\t01=010\n01.pdf#003\t01=003\n"
                                 "02.PDF#001\t02=005\n02.PDF#002\t02=007\n"
                                 "03.zip#001\t03=001\n0001.html\t04=001\n";
    // TOC keeps only rows with contents: "Preface" for page 1, the untouched page 3 and
    // 02.PDF#002, followed by the HTML entry that has no row.
    const QByteArray toc = "01.pdf#001\tPreface\n01.pdf#003\tThe third page words\n"
                           "02.PDF#002\tSecond file\n0001.html\tAn HTML entry\n";
    QCOMPARE(TestFiles::fileBytes(fixture.dicPath("PageIndex")), pageIndex);
    QCOMPARE(TestFiles::fileBytes(fixture.dicPath("TOC")), toc);
    // The dictionary's in-memory TOC is updated to the same lines that were written, without the
    // trailing newline.
    QCOMPARE(fixture.dic->TOC.join(u'\n').toUtf8() + '\n', toc);
    // Saving through Return leaves the editor open.
    QVERIFY(editor->isVisible());

    // A second save through the Save button writes the same bytes again.
    QTest::mouseClick(editor->Save(), Qt::LeftButton);
    QCOMPARE(TestFiles::fileBytes(fixture.dicPath("PageIndex")), pageIndex);
    QCOMPARE(TestFiles::fileBytes(fixture.dicPath("TOC")), toc);
}

// The guide writes "01.pdf#1" where the page index and the editor write "01.pdf#001".
void TestAdvancedEditing::unpaddedPagesMeetTheirRows()
{
    AdvancedFixture fixture;
    // Locations in the files may differ from the rows in case and zero padding. "01.pdf#1",
    // "02.pdf#02" and "01.PDF#0003" still meet rows 01.pdf#001, 02.PDF#002 and 01.pdf#003. For
    // page 3 the later "F – L" line is shown, not "Older label".
    DictionaryFixture(fixture.dicPath(), DictionaryFixture::Start::Empty)
        .pageIndex({"01.pdf#1\t01=001", "01.pdf#2\t01=002", "01.pdf#3\t01=003", "02.PDF#1\t02=001",
                    "02.pdf#02\t02=002"})
        .toc({"01.pdf#1\tA – C", "01.pdf#3\tOlder label", "01.PDF#0003\tF – L",
              "02.pdf#2\tSecond file", "01.pdf#9\tNo such page"});
    ScriptedPrompts prompts;
    AdvancedWindow *editor = fixture.openEditor();

    // Uneven locations raise no prompt on opening.
    QCOMPARE(prompts.messages(), QStringList());
    QCOMPARE(AdvancedFixture::column(editor->LB(0), 1),
             QStringList({"01=001", "01=002", "01=003"}));
    QCOMPARE(AdvancedFixture::column(editor->LB(0), 2), QStringList({"A – C", "", "F – L"}));
    QCOMPARE(AdvancedFixture::column(editor->LB(1), 2), QStringList({"", "Second file"}));
    AdvancedFixture::clickRow(editor->LB(0), 2);
    QCOMPARE(editor->TocTA()->toPlainText(), QStringLiteral("F – L"));
    QTest::keyClick(editor->TocTA(), Qt::Key_End);
    QTest::keyClicks(editor->TocTA(), QStringLiteral(" new"));
    QTest::mouseClick(editor->Save(), Qt::LeftButton);

    // The saved TOC uses the rows' padded, correctly cased locations. It drops "Older label",
    // carries the edit, and keeps "01.pdf#9", which matches no row, after the rest.
    const QByteArray toc = "01.pdf#001\tA – C\n01.pdf#003\tF – L new\n02.PDF#002\tSecond file\n"
                           "01.pdf#9\tNo such page\n";
    QCOMPARE(TestFiles::fileBytes(fixture.dicPath("TOC")), toc);
    // The page index is rewritten the same way, so "02.pdf#02" becomes "02.PDF#002".
    QCOMPARE(TestFiles::fileBytes(fixture.dicPath("PageIndex")),
             QByteArray("01.pdf#001\t01=001\n01.pdf#002\t01=002\n01.pdf#003\t01=003\n"
                        "02.PDF#001\t02=001\n02.PDF#002\t02=002\n"));
    // The contents menu shows each entry once.
    QCOMPARE(fixture.dic->TOC.join(u'\n').toUtf8() + '\n', toc);

    // Opened again, the saved contents stand in their rows and a second save changes nothing.
    editor = fixture.openEditor();
    // Page 3 now reads the saved "F – L new", and page 1 keeps "A – C".
    QCOMPARE(AdvancedFixture::column(editor->LB(0), 2), QStringList({"A – C", "", "F – L new"}));
    QTest::mouseClick(editor->Save(), Qt::LeftButton);
    QCOMPARE(TestFiles::fileBytes(fixture.dicPath("TOC")), toc);
}

// Two ways for a save to lack PDF pages. Without "unreadable", both PDFs are removed, so no page
// is listed. With it, 02.PDF is overwritten with bytes that are not a PDF, and the message names
// that file.
void TestAdvancedEditing::saveIsRefusedWhenPagesAreMissing_data()
{
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<QString>("message");
    QTest::newRow("no PDF at all")
        << false
        << "The page index and the contents were not saved, because no PDF page is listed.";
    QTest::newRow("an unreadable PDF")
        << true
        << "The page index and the contents were not saved, because some PDF files could not "
           "be read: 02.PDF";
}

void TestAdvancedEditing::saveIsRefusedWhenPagesAreMissing()
{
    QFETCH(bool, unreadable);
    QFETCH(QString, message);
    AdvancedFixture fixture;
    if (unreadable) {
        DictionaryFixture(fixture.dicPath(), DictionaryFixture::Start::Empty)
            .bytes("mImg/02.PDF", "no PDF here");
    } else {
        QVERIFY(QFile::remove(fixture.dicPath("mImg/01.pdf")));
        QVERIFY(QFile::remove(fixture.dicPath("mImg/02.PDF")));
    }
    ScriptedPrompts prompts;
    AdvancedWindow *editor = fixture.openEditor();
    // Clearing the log drops whatever the opening prompted, so only the save's message is
    // compared.
    prompts.log.clear();
    QTest::mouseClick(editor->Save(), Qt::LeftButton);

    QCOMPARE(prompts.messages(), QStringList({message}));
    // The files still hold the fixture's lines, joined by newlines with one trailing newline.
    QCOMPARE(TestFiles::fileBytes(fixture.dicPath("PageIndex")),
             AdvancedFixture::pageIndexLines.join(u'\n').toUtf8() + '\n');
    QCOMPARE(TestFiles::fileBytes(fixture.dicPath("TOC")),
             AdvancedFixture::tocLines.join(u'\n').toUtf8() + '\n');
}

// Each row blocks one of the two files and checks that the other keeps its bytes.
void TestAdvancedEditing::interruptedSaveKeepsBothFiles_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<QString>("kept");
    QTest::newRow("contents cannot be written") << "TOC"
                                                << "PageIndex";
    QTest::newRow("page index cannot be written") << "PageIndex"
                                                  << "TOC";
}

void TestAdvancedEditing::interruptedSaveKeepsBothFiles()
{
    QFETCH(QString, blocked);
    QFETCH(QString, kept);
    AdvancedFixture fixture;
    AdvancedWindow *editor = fixture.openEditor();
    AdvancedFixture::clickRow(editor->LB(0), 0);
    QTest::keyClicks(editor->TocTA(), QStringLiteral("Preface"));
    // The typed "Preface" changes TOC, and the recount turns 01=010 into 01=002, so both files
    // have changes that a partial save would write.
    QTest::mouseClick(editor->RecountBV(), Qt::LeftButton);
    // The kept file is read before the save, to prove afterwards that it was not rewritten.
    const QByteArray keptBytes = TestFiles::fileBytes(fixture.dicPath(kept));
    const QDir folder(fixture.dicPath());
    // Hidden entries are listed too, so a leftover temporary file would be caught.
    const auto everything = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
    const QStringList itemsBefore = folder.entryList(everything);
    // A folder where the file should be cannot be replaced by a file.
    QVERIFY(QFile::remove(fixture.dicPath(blocked)));
    TestFiles::makeFile(fixture.dicPath(blocked + "/inside"));
    MessageCapture messages;
    QTest::mouseClick(editor->Save(), Qt::LeftButton);

    // The failure gives one message, and the blocking folder is still in place.
    QCOMPARE(messages.messages(), QStringList({"Something wrong."}));
    QCOMPARE(TestFiles::fileBytes(fixture.dicPath(kept)), keptBytes);
    QVERIFY(QFileInfo(fixture.dicPath(blocked)).isDir());
    // No half-written file is left beside them.
    QCOMPARE(folder.entryList(everything), itemsBefore);
}

// Each row names a file and the kind of item that HostileInputs::make puts where that file was.
void TestAdvancedEditing::saveReplacesWhatIsNoFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::newRow("contents linked outside") << "TOC"
                                             << "outside link";
    QTest::newRow("page index linked outside") << "PageIndex"
                                               << "outside link";
    QTest::newRow("contents dangling") << "TOC"
                                       << "dangling link";
    QTest::newRow("contents a pipe") << "TOC"
                                     << "fifo";
    QTest::newRow("page index a device") << "PageIndex"
                                         << "device link";
}

// A dictionary folder comes from anyone: a file saved into it lands in it, never elsewhere.
void TestAdvancedEditing::saveReplacesWhatIsNoFile()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    AdvancedFixture fixture;
    AdvancedWindow *editor = fixture.openEditor();
    const QString path = fixture.dicPath(name);
    // A first, ordinary save gives the bytes that the later save must write.
    QTest::mouseClick(editor->Save(), Qt::LeftButton);
    const QByteArray saved = TestFiles::fileBytes(path);
    QVERIFY(QFile::remove(path));
    const QTemporaryDir outside;
    // The item of the row's kind replaces the file. The outside folder is given for anything that
    // must stay untouched.
    HostileInputs::make(kind, path, 0, outside.path(), "kept outside");
    MessageCapture messages;
    {
        // The watchdog covers this save, because opening a fifo for writing can block while there
        // is no reader.
        const HangWatchdog watchdog("saving over a hostile item");
        QTest::mouseClick(editor->Save(), Qt::LeftButton);
    }
    QCOMPARE(messages.messages(), QStringList());
    // The save replaced the item with a real file holding the normal bytes, and raised no message.
    QVERIFY(!QFileInfo(path).isSymLink());
    QCOMPARE(TestFiles::fileBytes(path), saved);
    if (kind == "outside link")
        QCOMPARE(TestFiles::fileBytes(outside.filePath("outside-target")), "kept outside");
    // QDir::count includes "." and "..". So 3 means only the link's target is in the outside
    // folder, and 2 means that folder is empty: nothing was written there.
    QCOMPARE(QDir(outside.path()).count(), kind == "outside link" ? 3u : 2u);
}

void TestAdvancedEditing::interruptedSavePutsTheLinkBack()
{
    AdvancedFixture fixture;
    AdvancedWindow *editor = fixture.openEditor();
    const QTemporaryDir outside;
    const QString target = outside.filePath("PageIndex");
    QVERIFY(QFile::rename(fixture.dicPath("PageIndex"), target));
    // PageIndex becomes a link to a file outside the folder, and TOC is blocked by a folder, so
    // the save fails partway.
    TestFiles::makeLink(target, fixture.dicPath("PageIndex"));
    const QByteArray outsideBytes = TestFiles::fileBytes(target);
    QVERIFY(QFile::remove(fixture.dicPath("TOC")));
    TestFiles::makeFile(fixture.dicPath("TOC/inside"));
    MessageCapture messages;
    QTest::mouseClick(editor->Save(), Qt::LeftButton);

    QCOMPARE(messages.messages(), QStringList({"Something wrong."}));
    // After the failure, PageIndex is again a link to the same target, and the target's bytes are
    // unchanged.
    QCOMPARE(QFileInfo(fixture.dicPath("PageIndex")).symLinkTarget(), target);
    QCOMPARE(TestFiles::fileBytes(target), outsideBytes);
}

// GetFormat gives one "0" per character. "x" followed by two characters outside the BMP is five
// UTF-16 units but three characters, so "000" is expected; an empty text gives an empty format.
void TestAdvancedEditing::formatHasAZeroPerCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::newRow("letters and digits") << "a1b"
                                        << "000";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("outside the BMP") << QString::fromUtf8("x\U0001D51E\U0001F600") << "000";
}

void TestAdvancedEditing::formatHasAZeroPerCharacter()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QCOMPARE(AdvancedWindow::GetFormat(text), format);
}

LEXVANE_REGISTER_TEST(TestAdvancedEditing)
#include "tst_advancedediting.moc"
