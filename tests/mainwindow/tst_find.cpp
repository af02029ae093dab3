/*
 * Tests the window's find field for PDF pages. Each test builds a window on a fresh test host,
 * shows a page of one dictionary, puts text in the find field and presses Return, then reads the
 * page of the view's selection, its colour and the view's cursor. initTestCase writes the
 * dictionary once into a temporary folder: a three-page document from the page-file fixture and a
 * long one written byte by byte. All tests share it through m_folder. A find runs in turns between
 * events and shows a busy cursor while it runs, so most tests wait for that cursor to go before
 * reading the result.
 */
#include "common/testregistry.h"
#include "fixtures/dictionaryfixture.h"
#include "fixtures/pagefiles.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/menutoolbutton.h"
#include "shownpage.h"
#include "testhost.h"
#include "viewers/mypdfview.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Used both to write the long document and to check that the view counts that many pages, so the
// two cannot drift apart.
constexpr int longDocumentPages = 1700;

// The selection colour a hit must have; findWithAndWithoutCase compares it exactly, alpha
// included.
const QColor orange = QColor::fromRgbF(1.0, 0.5, 0.2, 1.0);

// A PDF of many small pages written directly, page n holding the text "Page n": a drawing
// writer would take many seconds for a document this long.
void writeLongPdf(const QString &path, int pages)
{
    // The header comes first, so the first object's byte offset is the header's length.
    QByteArray pdf = "%PDF-1.4\n";
    // Entry 0 stands for the free object 0 of the cross-reference table, so the n-th object
    // written gets number n.
    QList<qsizetype> offsets{0};
    // Records where the object starts, then numbers it from the count of entries before it: the
    // first call gives 1, the second 2.
    const auto object = [&](const QByteArray &body) {
        offsets << pdf.size();
        pdf += QByteArray::number(offsets.size() - 1) + " 0 obj\n" + body + "\nendobj\n";
    };
    // Page n (from 0) is object 4 + 2n, because objects 1 to 3 come first and each page brings a
    // page object and a contents stream. For three pages the kids are "4 0 R 6 0 R 8 0 R".
    QByteArray kids;
    for (int page = 0; page < pages; ++page)
        kids += QByteArray::number(4 + 2 * page) + " 0 R ";
    // Objects 1, 2 and 3 must be written in this order, because the kids list, the pages' /Parent
    // and the font reference assume those numbers.
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>");
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    for (int page = 1; page <= pages; ++page) {
        const QByteArray text =
            "BT /F1 24 Tf 40 300 Td (Page " + QByteArray::number(page) + ") Tj ET";
        // When the page object is written, offsets holds one entry per object so far, plus entry
        // 0. For the first page that is 4 entries, so the page becomes object 4 and its contents,
        // written next, object 5 = offsets.size() + 1.
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /Resources << /Font << "
               "/F1 3 0 R >> >> /Contents " +
               QByteArray::number(offsets.size() + 1) + " 0 R >>");
        // /Length counts only the stream's text, not the line breaks around it.
        object("<< /Length " + QByteArray::number(text.size()) + " >>\nstream\n" + text +
               "\nendstream");
    }
    // startxref must give the byte offset of the "xref" keyword, so it is taken before the table
    // is appended.
    const qsizetype xref = pdf.size();
    // The count includes object 0. For 1700 pages that is 3 + 2 × 1700 + 1 = 3404 entries, the
    // first marked free.
    pdf += "xref\n0 " + QByteArray::number(offsets.size()) + "\n0000000000 65535 f \n";
    for (qsizetype i = 1; i < offsets.size(); ++i)
        pdf += QByteArray::number(offsets.at(i)).rightJustified(10, '0') + " 00000 n \n";
    // /Size repeats the entry count, and /Root points at the catalog, object 1.
    pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size()) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A short write fails here rather than later, when the view opens a truncated document.
    QCOMPARE(file.write(pdf), pdf.size());
}

// A negative row triggers nothing and leaves the window's default option, which the data row "no
// row chosen ignores case" relies on.
void chooseOption(MainWindow &window, int row)
{
    if (row >= 0)
        window.SearchOptionBV()->rowMenu()->actions().at(row)->trigger();
}

// Does not wait. The find may still be running on return, which the tests of the long document
// need.
void findByReturn(MainWindow &window, const QString &text)
{
    window.SearchPDF()->setText(text);
    QTest::keyClick(window.SearchPDF(), Qt::Key_Return);
}

// A find goes on between events once its time for a turn is over, which a busy machine can
// make it pass on the first pages.
void findToTheEnd(MainWindow &window, const QString &text)
{
    findByReturn(window, text);
    // Relies on the view showing a busy cursor while a find runs, as longDocumentIsSearchedInSteps
    // checks. The 60-second bound is for slow machines.
    QTRY_VERIFY_WITH_TIMEOUT(window.PDFView()->cursor().shape() != Qt::BusyCursor, 60000);
}

int selectedPage(const MainWindow &window)
{
    const auto &selection = window.PDFView()->currentSelection();
    // -1 when nothing is selected. Pages count from 0: the hit on "Amor 2" is on page 1.
    return selection ? selection->page : -1;
}

} // namespace

class TestFind : public QObject
{
    Q_OBJECT

private:
    // Holds the dictionary for the whole test case; the folder goes when the test object does.
    QTemporaryDir m_tmp;
    FsItem m_folder;

    // Opens the dictionary afresh on each call. documentChangeDropsARunningFind calls it twice to
    // change the shown document while a find runs.
    std::shared_ptr<DicItem> showPage(MainWindow &window, const QString &file, int page = 1)
    {
        auto dic = ShownPage::openDictionary(window, m_folder);
        ShownPage::showPage(window, dic, file, page);
        return dic;
    }

private slots:
    void initTestCase();
    void optionRows();
    void findWithAndWithoutCase_data();
    void findWithAndWithoutCase();
    void returnStepsThroughTheHits();
    void handSelectionMovesTheStart();
    void tabMovesTheFocusAndOtherKeysType();
    void returnBeforeAnyPageDoesNothing();
    void longDocumentIsSearchedInSteps();
    void documentChangeDropsARunningFind();
};

void TestFind::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    DictionaryFixture dic(m_tmp.filePath(QStringLiteral("Dic")));
    PageFiles::writePdf(dic.filePath(QStringLiteral("mImg/01.pdf")), 3, QStringLiteral("Amor"));
    writeLongPdf(dic.filePath(QStringLiteral("mImg/02.pdf")), longDocumentPages);
    m_folder = dic.folder();
}

// chooseOption picks rows by index, so the data of findWithAndWithoutCase depends on this order: 0
// ignores case, 1 is literal.
void TestFind::optionRows()
{
    TestHost host;
    MainWindow window(host);
    QCOMPARE(window.SearchOptionBV()->rowCount(), 2);
    QCOMPARE(window.SearchOptionBV()->rowText(0), QStringLiteral("Case Insensitive"));
    QCOMPARE(window.SearchOptionBV()->rowText(1), QStringLiteral("Literal"));
}

void TestFind::findWithAndWithoutCase_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("page");
    // A page of -1 means no hit is expected. "amor" with the literal option finds nothing, because
    // the document writes "Amor".
    QTest::newRow("no row chosen ignores case") << -1 << "amor" << 0;
    QTest::newRow("case insensitive") << 0 << "aMOR 2" << 1;
    QTest::newRow("literal, other case") << 1 << "amor" << -1;
    QTest::newRow("literal, same case") << 1 << "Amor 3" << 2;
}

// A hit is selected in orange and shown; no hit clears the selection.
void TestFind::findWithAndWithoutCase()
{
    QFETCH(int, option);
    QFETCH(QString, text);
    QFETCH(int, page);
    TestHost host;
    MainWindow window(host);
    showPage(window, QStringLiteral("01.pdf"));
    chooseOption(window, option);
    findToTheEnd(window, text);
    QCOMPARE(selectedPage(window), page);
    // With no hit there is no selection to read colour or text from.
    if (page < 0)
        return;
    QCOMPARE(window.PDFView()->currentPage(), page);
    QCOMPARE(window.PDFView()->currentSelection()->color, orange);
    // Case-folded on both sides, since a case-insensitive hit selects the document's own case.
    QCOMPARE(window.PDFView()->currentSelectionText().toCaseFolded(), text.toCaseFolded());
    QTest::qWait(300); // the page is drawn on its own time
    // The screenshot goes to the working directory for a person to look at; only the save itself
    // is checked.
    QVERIFY(window.grab().save(QDir::current().filePath(QStringLiteral("find-hit.png"))));
}

// After the last hit the selection goes, and the next Return starts again.
void TestFind::returnStepsThroughTheHits()
{
    TestHost host;
    MainWindow window(host);
    showPage(window, QStringLiteral("01.pdf"));
    // Three hits in page order, then none, then back to the first: each Return starts after the
    // current selection.
    for (int page : {0, 1, 2, -1, 0}) {
        findToTheEnd(window, QStringLiteral("amor"));
        QCOMPARE(selectedPage(window), page);
        if (page >= 0)
            QCOMPARE(window.PDFView()->currentPage(), page);
    }
    // Stepping through the hits never changes the field's text.
    QCOMPARE(window.SearchPDF()->text(), QStringLiteral("amor"));
}

void TestFind::handSelectionMovesTheStart()
{
    TestHost host;
    MainWindow window(host);
    showPage(window, QStringLiteral("01.pdf"));
    // The selection on "Amor 2" (page 1) is the start of the next find, so "amor" goes on to page
    // 2.
    window.PDFView()->setCurrentSelection(
        *window.PDFView()->findString(QStringLiteral("Amor 2"), std::nullopt, Qt::CaseSensitive));
    findToTheEnd(window, QStringLiteral("amor"));
    QCOMPARE(selectedPage(window), 2);
}

void TestFind::tabMovesTheFocusAndOtherKeysType()
{
    TestHost host;
    MainWindow window(host);
    showPage(window, QStringLiteral("01.pdf"));
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.SearchPDF()->setFocus();
    // Typing alone finds nothing; only Return starts a find.
    QTest::keyClicks(window.SearchPDF(), QStringLiteral("amor"));
    QCOMPARE(window.SearchPDF()->text(), QStringLiteral("amor"));
    QCOMPARE(selectedPage(window), -1);
    // Tab moves the focus to the word search field without carrying the find text there.
    QTest::keyClick(window.SearchPDF(), Qt::Key_Tab);
    QVERIFY(window.SearchTF()->hasFocus());
    QCOMPARE(window.SearchPDF()->text(), QStringLiteral("amor"));
    QCOMPARE(window.SearchTF()->text(), QString());
}

void TestFind::returnBeforeAnyPageDoesNothing()
{
    TestHost host;
    MainWindow window(host);
    // No document is shown, so Return has nothing to search and selects nothing.
    findByReturn(window, QStringLiteral("amor"));
    QCOMPARE(selectedPage(window), -1);
    QCOMPARE(window.SearchPDF()->text(), QStringLiteral("amor"));
}

// A word that is not in a long document: the window goes on between the steps, and the
// find ends by clearing the selection it started from.
void TestFind::longDocumentIsSearchedInSteps()
{
    TestHost host;
    MainWindow window(host);
    showPage(window, QStringLiteral("02.pdf"));
    QCOMPARE(window.PDFView()->pageCount(), longDocumentPages);
    // Page 0 is selected, so the find starts after it and the selection stays on page 0 until the
    // find ends.
    window.PDFView()->setCurrentSelection(
        *window.PDFView()->findString(QStringLiteral("Page 1"), std::nullopt, Qt::CaseSensitive));
    bool eventsRan = false;
    const QObject timers;
    // The lambda runs only when the event loop next turns. eventsRan is true only if the find was
    // still running then, with the start selection still in place. The timers object is the
    // lambda's context, so the lambda is dropped if the object dies first.
    QTimer::singleShot(0, &timers, [&] { eventsRan = selectedPage(window) == 0; });

    findByReturn(window, QStringLiteral("absent"));
    // Right after Return the find has not finished: the selection and the busy cursor are still
    // those of a running find.
    QCOMPARE(selectedPage(window), 0);
    QCOMPARE(window.PDFView()->cursor().shape(), Qt::BusyCursor);
    // The word is absent, so the find ends by clearing the selection. The bound is long enough for
    // all 1700 pages on a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(selectedPage(window) == -1, 120000);
    QVERIFY(eventsRan);
    QCOMPARE(window.PDFView()->cursor().shape(), Qt::ArrowCursor);
}

void TestFind::documentChangeDropsARunningFind()
{
    TestHost host;
    MainWindow window(host);
    showPage(window, QStringLiteral("02.pdf"));
    findByReturn(window, QStringLiteral("absent"));
    QCOMPARE(window.PDFView()->cursor().shape(), Qt::BusyCursor);
    // Showing another document must end the running find, which the cursor's return to an arrow
    // shows.
    showPage(window, QStringLiteral("01.pdf"));
    QTRY_COMPARE(window.PDFView()->cursor().shape(), Qt::ArrowCursor);

    // A find on the new document works at once; with no option row chosen, case is ignored and
    // "Amor 2" is found on page 1.
    findToTheEnd(window, QStringLiteral("amor 2"));
    QCOMPARE(selectedPage(window), 1);
}

LEXVANE_REGISTER_TEST(TestFind)
#include "tst_find.moc"
