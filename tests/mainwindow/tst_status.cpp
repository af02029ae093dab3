#include "common/testregistry.h"
#include "fixtures/dictionaryfixture.h"
#include "mainwindow/mainwindow.h"
#include "platform/messagesink.h"
#include "shownpage.h"
#include "testhost.h"
#include "viewers/mypdfview.h"
#include "viewers/newsmartcanvas.h"
#include "windowdriving.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

const QString searchStatus = QStringLiteral("【CURRENT SEARCH】successful: AMOR in Dic");

// Three pages: the first two in the page index, only the second with an errata note.
DictionaryFixture writeDictionary(const QString &path)
{
    DictionaryFixture dic(path);
    dic.format(QStringLiteral("00=000"))
        .headWords(QStringLiteral("a"), {QStringLiteral("amor\tamor\t01.pdf#1")})
        .pdf(QStringLiteral("01.pdf"), 3)
        .zipOfPictures(QStringLiteral("02.zip"), 2)
        .htmlPage(QStringLiteral("0012.html"), QStringLiteral("<p>twelve</p>"))
        .pageIndex({QStringLiteral("01.pdf#001\t01=010"), QStringLiteral("01.pdf#002\t01=011")})
        .pimg({QStringLiteral("01.pdf#002\tp2")})
        .errataNote(QStringLiteral("p2"), QStringLiteral("<p>read 11 for 12</p>"));
    return dic;
}

// The search that the title's status names.
void searchAmor(MainWindow &window)
{
    window.SearchTF()->setText(QStringLiteral("amor"));
    QTest::keyClick(window.SearchTF(), Qt::Key_Return);
    QVERIFY(WindowDriving::workEnds(window));
    QCOMPARE(window.CurrentSearchInfo(), searchStatus);
}

void waitForTick(MainWindow &window)
{
    QSignalSpy tick(window.Timer1(), &QTimer::timeout);
    QVERIFY(tick.wait(2000));
}

// Group "G" holds "A" and "B", group "H" holds "C", all with "amor" on a page of their own;
// group "M" holds "Missing", whose headword names a page file it lacks.
void writeGroups(const TestHost &host)
{
    const QStringList amor{QStringLiteral("amor\tamor\t01.pdf#1")};
    for (const auto &[group, name] : {std::pair{"G", "A"}, {"G", "B"}, {"H", "C"}})
        DictionaryFixture(host.groupPath(QString::fromLatin1(group)) + u'/' +
                          QString::fromLatin1(name))
            .headWords(QStringLiteral("a"), amor)
            .pdf(QStringLiteral("01.pdf"), 1);
    DictionaryFixture(host.groupPath(QStringLiteral("M")) + QStringLiteral("/Missing"))
        .headWords(QStringLiteral("a"), amor);
}

// A step a user takes, by the name used in the tables.
void takeStep(MainWindow &window, const QString &step)
{
    if (step.startsWith(QStringLiteral("search "))) {
        window.SearchTF()->setText(step.mid(7));
        QTest::keyClick(window.SearchTF(), Qt::Key_Return);
    } else if (step == QStringLiteral("next dictionary")) {
        QVERIFY(window.handleMenuCommand(QStringLiteral("ChangeDic"), 0));
    } else if (step == QStringLiteral("next dictionary, word emptied")) {
        QVERIFY(window.handleMenuCommand(QStringLiteral("ChangeDic"), 2));
    } else {
        WindowDriving::chooseGroup(window, step.section(u' ', -1));
    }
    QVERIFY(WindowDriving::workEnds(window));
}

} // namespace

class TestStatus : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    FsItem m_folder;

private slots:
    void initTestCase();
    void titleFollowsThePdfViewPage_data();
    void titleFollowsThePdfViewPage();
    void canvasTitleNamesTheCanvasPage();
    void htmlTitleNamesThePageFile();
    void nothingHappensWithoutACurrentDictionary();
    void aSearchWithoutAHitIsToldWithoutAPage();
    void withoutAPageOnlyTheCurrentSearchWithoutAHitIsTold_data();
    void withoutAPageOnlyTheCurrentSearchWithoutAHitIsTold();
    void pdfViewWithoutPageFileLeavesTheStatus();
    void errataWindowPlacement_data();
    void errataWindowPlacement();
};

void TestStatus::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    m_folder = writeDictionary(m_tmp.filePath(QStringLiteral("Dic"))).folder();
}

void TestStatus::titleFollowsThePdfViewPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("bookPage");
    QTest::addColumn<bool>("errata");
    QTest::newRow("first page") << 1 << "1/10" << false;
    QTest::newRow("page with a note") << 2 << "1/11" << true;
    QTest::newRow("page missing from the index") << 3 << "Ex-3" << false;
}

// A search shows the headword's page; the user pages on in the view, and the next tick of
// the real timer brings the dictionary's page, the title and the errata button in step.
void TestStatus::titleFollowsThePdfViewPage()
{
    QFETCH(int, page);
    QFETCH(QString, bookPage);
    QFETCH(bool, errata);
    TestHost host;
    MainWindow window(host);
    auto dic = ShownPage::openDictionary(window, m_folder);
    window.show();
    window.SearchTF()->setText(QStringLiteral("amor"));
    QTest::keyClick(window.SearchTF(), Qt::Key_Return);
    QVERIFY(WindowDriving::workEnds(window));
    QCOMPARE(window.PDFView()->currentPage(), 0);
    for (int step = 1; step < page; ++step)
        QTest::mouseClick(window.PageBT(1), Qt::LeftButton);
    waitForTick(window);

    QCOMPARE(dic->PdfPageNum, page);
    QCOMPARE(window.windowTitle(), QStringLiteral("【CURRENT SEARCH】successful: AMOR in Dic"
                                                  "【CURRENT PAGE】bookpage: ") +
                                       bookPage + QStringLiteral("; pdfpage: 01.pdf/") +
                                       QString::number(page));
    QCOMPARE(window.ErrataBV()->isEnabled(), errata);
    QCOMPARE(window.ErrataFi().isNull(), !errata);
    if (errata)
        QCOMPARE(window.ErrataFi(), m_folder.child("mPimg").child("p2").child("Note.html"));
}

// The canvas chosen as the page viewer shows a zip's picture, then a PDF page.
void TestStatus::canvasTitleNamesTheCanvasPage()
{
    TestHost host;
    MainWindow window(host);
    auto dic = ShownPage::openDictionary(window, m_folder);
    searchAmor(window);
    window.CanvasCB()->setChecked(true);
    ShownPage::showPage(window, dic, QStringLiteral("02.zip"), 1);
    window.Timer1_Action();
    QCOMPARE(window.windowTitle(), searchStatus + QStringLiteral("【CURRENT PAGE】pdfpage: -1"));
    QVERIFY(!window.ErrataBV()->isEnabled());

    ShownPage::showPage(window, dic, QStringLiteral("01.pdf"), 2);
    window.Timer1_Action();
    QCOMPARE(window.windowTitle(), searchStatus + QStringLiteral("【CURRENT PAGE】pdfpage: 2"));
    QVERIFY(window.ErrataBV()->isEnabled());
}

// The HTML viewer leaves the errata note and its button as they were.
void TestStatus::htmlTitleNamesThePageFile()
{
    TestHost host;
    MainWindow window(host);
    auto dic = ShownPage::openDictionary(window, m_folder);
    searchAmor(window);
    window.ErrataBV()->setEnabled(true);
    dic->SetPDFandPage(QStringLiteral("0012.html"));
    window.ShowPagePicture(dic);
    QCOMPARE(window.ViewerIndex(), 1);
    window.Timer1_Action();
    QCOMPARE(window.windowTitle(),
             searchStatus + QStringLiteral("【CURRENT PAGE】html file: 0012.html"));
    QVERIFY(window.ErrataBV()->isEnabled());
}

// No group listed, or a group whose entries are not opened yet.
void TestStatus::nothingHappensWithoutACurrentDictionary()
{
    TestHost host;
    MainWindow window(host);
    window.setWindowTitle(QStringLiteral("as opened"));
    window.Timer1_Action();
    QCOMPARE(window.windowTitle(), QStringLiteral("as opened"));
    ShownPage::listUnopened(window, {m_folder}, {QStringLiteral("Dic\t0\t0")});
    window.setWindowTitle(QStringLiteral("as listed"));
    window.Timer1_Action();
    QCOMPARE(window.windowTitle(), QStringLiteral("as listed"));
}

// No page in view, so no page to tell of: the search's status is the title.
void TestStatus::aSearchWithoutAHitIsToldWithoutAPage()
{
    TestHost host;
    MainWindow window(host);
    ShownPage::openDictionary(window, m_folder);
    window.show();
    window.SearchTF()->setText(QStringLiteral("zzz"));
    QTest::keyClick(window.SearchTF(), Qt::Key_Return);
    QVERIFY(WindowDriving::workEnds(window));
    waitForTick(window);
    QCOMPARE(window.windowTitle(), QStringLiteral("No matching word. Searched word: ZZZ"));
}

void TestStatus::withoutAPageOnlyTheCurrentSearchWithoutAHitIsTold_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("title");
    const QString noHit = QStringLiteral("No matching word. Searched word: ZZZ");
    QTest::newRow("a hit whose page file is missing")
        << "M" << QStringList{"search amor"} << QString();
    QTest::newRow("next dictionary, word emptied")
        << "G" << QStringList{"search zzz", "next dictionary, word emptied"} << QString();
    QTest::newRow("another group") << "G" << QStringList{"search zzz", "group H"} << QString();
    QTest::newRow("a hit, then next dictionary, word emptied")
        << "G" << QStringList{"search amor", "next dictionary, word emptied"} << QString();
    QTest::newRow("next dictionary searches without a hit")
        << "G" << QStringList{"search zzz", "next dictionary"} << noHit;
}

// The PDF view shows no page: the title may tell the search only when it is this
// dictionary's and found nothing, never a status left from another dictionary or a hit.
void TestStatus::withoutAPageOnlyTheCurrentSearchWithoutAHitIsTold()
{
    QFETCH(QString, group);
    QFETCH(QStringList, steps);
    QFETCH(QString, title);
    TestHost host;
    writeGroups(host);
    MainWindow window(host);
    WindowDriving::showAndWait(window);
    WindowDriving::chooseGroup(window, group);
    const MessageCapture messages;
    for (const QString &step : steps) {
        takeStep(window, step);
        waitForTick(window);
    }
    QVERIFY(!window.PDFView()->document());
    QCOMPARE(window.windowTitle(), title);
}

// A row with an empty page location leaves the view showing a document and no page file.
void TestStatus::pdfViewWithoutPageFileLeavesTheStatus()
{
    TestHost host;
    MainWindow window(host);
    auto dic = ShownPage::openDictionary(window, m_folder);
    ShownPage::showPage(window, dic, QStringLiteral("01.pdf"), 2);
    window.Timer1_Action();
    QVERIFY(window.ErrataBV()->isEnabled());
    const QString title = window.windowTitle();
    dic->SetPDFandPage(QString());
    window.Timer1_Action();
    QCOMPARE(window.windowTitle(), title);
    QVERIFY(window.ErrataBV()->isEnabled());
    QVERIFY(!window.ErrataFi().isNull());
}

void TestStatus::errataWindowPlacement_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("windowLeft");
    QTest::addColumn<int>("errataLeft");
    QTest::newRow("no room beside: near the screen's edge") << 1440 << 300 << 840;
    QTest::newRow("no room, wherever the window stands") << 1440 << 0 << 840;
    QTest::newRow("room beside the window") << 1600 << 100 << 1120;
    QTest::newRow("exactly 500 free is room") << 1500 << 100 << 1120;
}

void TestStatus::errataWindowPlacement()
{
    QFETCH(int, screenWidth);
    QFETCH(int, windowLeft);
    QFETCH(int, errataLeft);
    TestHost host;
    host.screenWidth = screenWidth;
    MainWindow window(host);
    WindowDriving::showAndWait(window);
    window.setGeometry(windowLeft, 40, window.width(), window.height());
    QTRY_COMPARE(window.geometry().left(), windowLeft);
    QCOMPARE(window.width(), 1000);
    window.ErrataBV()->setEnabled(true);
    QTest::mouseClick(window.ErrataBV(), Qt::LeftButton);
    QCOMPARE(host.calls, QStringList{QStringLiteral("showErrataWindow %1").arg(errataLeft)});
}

LEXVANE_REGISTER_TEST(TestStatus)
#include "tst_status.moc"
