#include "common/testregistry.h"
#include "common/viewertext.h"
#include "fixtures/dictionaryfixture.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/menutoolbutton.h"
#include "mainwindow/segmentedcontrol.h"
#include "mainwindow/wordlistmodel.h"
#include "platform/messagesink.h"
#include "testhost.h"
#include "viewers/htmlviewer.h"
#include "viewers/mypdfview.h"
#include "viewers/newsmartcanvas.h"
#include "windowdriving.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

const QString pdfDic = QStringLiteral("1 PDF");
const QString zipDic = QStringLiteral("2 zip");
const QString htmlDic = QStringLiteral("3 HTML");

// Group "G" holds a dictionary of each kind of page file, each with "amor" on its first page
// and a contents entry for its second; the PDF's second page has an errata note. Group "Other"
// holds one PDF dictionary.
void writeGroups(const TestHost &host)
{
    const QString group = host.groupPath(QStringLiteral("G")) + u'/';
    DictionaryFixture(group + pdfDic)
        .headWords(QStringLiteral("a"), {QStringLiteral("amor\tamor\t01.pdf#1")})
        .pdf(QStringLiteral("01.pdf"), 2)
        .toc({QStringLiteral("01.pdf#2\tTwo")})
        .pimg({QStringLiteral("01.pdf#2\tp2")})
        .errataNote(QStringLiteral("p2"), QStringLiteral("<p>Erratum on page 2</p>"));
    DictionaryFixture(group + zipDic)
        .headWords(QStringLiteral("a"), {QStringLiteral("amor\tamor\t01.zip#1")})
        .zipOfPictures(QStringLiteral("01.zip"), 2)
        .toc({QStringLiteral("01.zip#2\tTwo")});
    DictionaryFixture(group + htmlDic)
        .headWords(QStringLiteral("a"), {QStringLiteral("amor\tamor\t0001.html")})
        .htmlPage(QStringLiteral("0001.html"), QStringLiteral("<p>amor</p>"))
        .htmlPage(QStringLiteral("0002.html"), QStringLiteral("<p>two</p>"))
        .toc({QStringLiteral("0002.html\tTwo")});
    DictionaryFixture(host.groupPath(QStringLiteral("Other")) + QStringLiteral("/Q"))
        .headWords(QStringLiteral("a"), {QStringLiteral("amor\tamor\t01.pdf#1")})
        .pdf(QStringLiteral("01.pdf"), 1);
}

void waitForTick(MainWindow &window)
{
    QSignalSpy tick(window.Timer1(), &QTimer::timeout);
    QVERIFY(tick.wait(2000));
}

void search(MainWindow &window, const QString &word)
{
    window.SearchTF()->setText(word);
    QTest::keyClick(window.SearchTF(), Qt::Key_Return);
    QVERIFY(WindowDriving::workEnds(window));
}

// Chosen from the pop-up with what the search field holds.
void chooseDictionary(MainWindow &window, const QString &name)
{
    const int row = window.DicPU()->findText(name);
    QVERIFY2(row >= 0, qPrintable(name));
    window.DicPU()->setCurrentIndex(row);
    QVERIFY(WindowDriving::workEnds(window));
}

void chooseContentsEntry(MainWindow &window, int row)
{
    const QList<QAction *> entries = window.ContentsBV()->rowMenu()->actions();
    QVERIFY(row < entries.size());
    entries.at(row)->trigger();
}

// Another dictionary opened with no search following, by the way named in the tables.
void openAnother(MainWindow &window, const QString &way)
{
    if (way == QStringLiteral("Alt+Down")) {
        QVERIFY(window.handleMenuCommand(QStringLiteral("ChangeDic"), 2));
    } else if (way == QStringLiteral("Alt+Up")) {
        QVERIFY(window.handleMenuCommand(QStringLiteral("ChangeDic"), 3));
    } else if (way == QStringLiteral("group change")) {
        WindowDriving::chooseGroup(window, QStringLiteral("Other"));
    } else {
        QTest::keyClick(window.SearchTF(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window.SearchTF(), Qt::Key_Delete);
        const int next = (window.DicPU()->currentIndex() + 1) % window.DicPU()->count();
        window.DicPU()->setCurrentIndex(next);
    }
}

// No viewer shows anything, and nothing found in the last dictionary is left to choose.
void verifyNothingShown(MainWindow &window)
{
    QVERIFY(!window.PDFView()->document());
    QVERIFY(!window.PDFdoc());
    QVERIFY(window.ViewerCanvas()->picture().isNull());
    QVERIFY(window.ViewerCanvas()->ReturnPictureFi().isNull());
    QCOMPARE(ViewerText::settled(*window.Viewer_html()), QString());
    QCOMPARE(ViewerText::settled(*window.TextHV()), QString());
    QVERIFY(window.Viewer_html()->url().isEmpty());
    QCOMPARE(window.wordListModel()->rowCount(), 0);
    QCOMPARE(window.CounterST()->text(), QStringLiteral("0"));
    QCOMPARE(window.CurrentSearchInfo(), QString());
}

// What the viewer area shows: the viewer in front and whether the page controls are there.
QStringList viewerAreaLook(MainWindow &window)
{
    QStringList shown;
    const QList<QWidget *> parts{window.viewer(), window.ViewerCanvas(), window.Viewer_html(),
                                 window.PDFPageSizeSelection(), window.PageBT(0)};
    for (QWidget *part : parts) {
        if (!part->isHidden())
            shown << part->objectName();
    }
    return shown;
}

} // namespace

// Opening a dictionary leaves nothing of the one before in force: no page, no list, no
// status, no title, no errata note.
class TestDictionaryChange : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openingForgetsTheLastDictionary_data();
    void openingForgetsTheLastDictionary();
    void titleTellsOnlyTheOpenDictionarysSearch_data();
    void titleTellsOnlyTheOpenDictionarysSearch();
    void errataFollowAPageOfTheOpenDictionaryOnly_data();
    void errataFollowAPageOfTheOpenDictionaryOnly();
    void aPageOfAnotherDictionaryIsNotTakenForTheOpenOnes();

private:
    std::unique_ptr<TestHost> m_host;
    std::unique_ptr<MainWindow> m_window;
};

void TestDictionaryChange::init()
{
    m_host = std::make_unique<TestHost>();
    writeGroups(*m_host);
    m_window = std::make_unique<MainWindow>(*m_host);
    WindowDriving::showAndWait(*m_window);
    WindowDriving::chooseGroup(*m_window, QStringLiteral("G"));
}

void TestDictionaryChange::cleanup()
{
    m_window.reset();
    m_host.reset();
}

void TestDictionaryChange::openingForgetsTheLastDictionary_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("way");
    for (const QString &from : {pdfDic, zipDic, htmlDic}) {
        for (const char *way : {"Alt+Down", "group change", "pop-up, word deleted"})
            QTest::addRow("%s, %s", qPrintable(from), way) << from << QString::fromLatin1(way);
    }
}

// The paging keys and a click where the list's first row stood reach nothing of it either.
void TestDictionaryChange::openingForgetsTheLastDictionary()
{
    QFETCH(QString, from);
    QFETCH(QString, way);
    MainWindow &window = *m_window;
    chooseDictionary(window, from);
    search(window, QStringLiteral("amor"));
    QCOMPARE(window.wordListModel()->rowCount(), 1);
    waitForTick(window);
    QVERIFY(!window.windowTitle().isEmpty());

    openAnother(window, way);
    verifyNothingShown(window);
    // The same whatever the last page was: the PDF view and its page controls.
    QCOMPARE(viewerAreaLook(window), QStringList({window.viewer()->objectName(),
                                                  window.PDFPageSizeSelection()->objectName(),
                                                  window.PageBT(0)->objectName()}));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!window.ErrataBV()->isEnabled());
    waitForTick(window);
    QCOMPARE(window.windowTitle(), QString());

    const MessageCapture messages;
    QVERIFY(window.handleMenuCommand(QStringLiteral("PageManipulation"), 1));
    QTest::mouseClick(window.WordLB()->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    verifyNothingShown(window);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(messages.messages(), QStringList());
    waitForTick(window);
    QCOMPARE(window.windowTitle(), QString());
}

void TestDictionaryChange::titleTellsOnlyTheOpenDictionarysSearch_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("title");
    QTest::newRow("zip, then PDF")
        << zipDic << pdfDic << "【CURRENT PAGE】bookpage: 1/2; pdfpage: 01.pdf/2";
    QTest::newRow("HTML, then zip") << htmlDic << zipDic << "【CURRENT PAGE】pdfpage: -1";
    QTest::newRow("PDF, then HTML") << pdfDic << htmlDic << "【CURRENT PAGE】html file: 0002.html";
}

// A page of the new dictionary, shown from its contents, is told without the search made in
// the last one.
void TestDictionaryChange::titleTellsOnlyTheOpenDictionarysSearch()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, title);
    MainWindow &window = *m_window;
    chooseDictionary(window, from);
    search(window, QStringLiteral("amor"));
    QVERIFY(window.CurrentSearchInfo().contains(QStringLiteral("AMOR")));
    window.SearchTF()->clear();
    chooseDictionary(window, to);
    chooseContentsEntry(window, 0);
    waitForTick(window);
    QCOMPARE(window.windowTitle(), title);
}

void TestDictionaryChange::errataFollowAPageOfTheOpenDictionaryOnly_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("next, a zip") << "Alt+Down";
    QTest::newRow("previous, an HTML dictionary") << "Alt+Up";
    QTest::newRow("another group") << "group change";
}

// The HTML viewer, and a PDF view or canvas with no page, leave the note as it is: the last
// dictionary's note must not stay with them.
void TestDictionaryChange::errataFollowAPageOfTheOpenDictionaryOnly()
{
    QFETCH(QString, way);
    MainWindow &window = *m_window;
    chooseDictionary(window, pdfDic);
    chooseContentsEntry(window, 0);
    waitForTick(window);
    QVERIFY(window.ErrataBV()->isEnabled());

    openAnother(window, way);
    waitForTick(window);
    QVERIFY(window.ErrataFi().isNull());
    QVERIFY(!window.ErrataBV()->isEnabled());
}

// The page editor shows the pages of the dictionary it was opened for, also after the window
// has opened another: the timer must not take that page for the open dictionary's.
void TestDictionaryChange::aPageOfAnotherDictionaryIsNotTakenForTheOpenOnes()
{
    MainWindow &window = *m_window;
    chooseDictionary(window, pdfDic);
    chooseContentsEntry(window, 0);
    waitForTick(window);
    QVERIFY(window.ErrataBV()->isEnabled());
    const std::shared_ptr<DicItem> open = window.currentDicItem();

    auto other = std::make_shared<DicItem>();
    other->Make(FsItem(m_host->groupPath(QStringLiteral("Other")) + QStringLiteral("/Q")));
    other->SetPDFandPage(QStringLiteral("01.pdf#1"));
    window.ShowPagePicture(other);
    const QString title = window.windowTitle();
    waitForTick(window);
    QCOMPARE(open->PdfPageNum, 2);
    QCOMPARE(window.windowTitle(), title);
    QVERIFY(window.ErrataFi().isNull());
    QVERIFY(!window.ErrataBV()->isEnabled());
}

LEXVANE_REGISTER_TEST(TestDictionaryChange)
#include "tst_dictionarychange.moc"
