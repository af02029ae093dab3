#include "common/loopgapmeter.h"
#include "common/testregistry.h"
#include "dictionary/searchmode.h"
#include "fixtures/dictionaryfixture.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/segmentedcontrol.h"
#include "mainwindow/wordlistmodel.h"
#include "testhost.h"
#include "windowdriving.h"

#include <algorithm>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QThreadPool>
#include <QtTest>

// The window's search runs beside it: the window answers while a search of many rows runs,
// a newer search, Esc, another dictionary or group and closing the window stop it, and the
// rows of a stopped search never reach the list. A first opening that builds the lists of a
// large dictionary runs beside it too, telling how far it has come.
class TestWindowSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void theWindowAnswersWhileItSearches();
    void aNewSearchOvertakesTheRunningOne();
    void aStoppedSearchShowsNothing_data();
    void aStoppedSearchShowsNothing();
    void aFirstOpeningBuildsBesideTheWindow();
    void aStoppedOpeningIsBuiltAgainByTheNext();

private:
    void startCostlySearch();
    // A group "Fresh" holding a copy of "Big" without its built lists; the window lists it.
    void chooseFreshCopy();
    // Lets every search end, the stopped ones too, and what they send the window arrive.
    static bool allSearchesEnd();

    std::unique_ptr<TestHost> m_host;
    std::unique_ptr<MainWindow> m_window;
    // The row count of each list shown.
    QList<qsizetype> m_shownCounts;
};

namespace {

// A row for each: enough that building them takes seconds in the test build.
constexpr int manyRows = 300000;
// A freeze, not a slow turn of a loaded machine.
constexpr qint64 freezeMs = 500;

QStringList manyLines()
{
    QStringList lines;
    lines.reserve(manyRows);
    for (int i = 0; i < manyRows; ++i)
        lines.append(QStringLiteral("a%1\ta%1\t01.pdf#1").arg(i));
    return lines;
}

// Group "G" holds "Big", where "a" is found in every line, and "Small"; group "H" holds "Other".
void writeGroups(const TestHost &host)
{
    const QString group = host.groupPath(QStringLiteral("G")) + u'/';
    DictionaryFixture(group + QStringLiteral("Big"))
        .headWords(QStringLiteral("a"), manyLines())
        .headWords(QStringLiteral("x"), {QStringLiteral("xylo\txylo\t01.pdf#1")})
        .pdf(QStringLiteral("01.pdf"), 1);
    DictionaryFixture(group + QStringLiteral("Small"))
        .headWords(QStringLiteral("a"), {QStringLiteral("amor\tamor\t01.pdf#1")})
        .pdf(QStringLiteral("01.pdf"), 1);
    DictionaryFixture(host.groupPath(QStringLiteral("H")) + QStringLiteral("/Other"))
        .headWords(QStringLiteral("a"), {QStringLiteral("amor\tamor\t01.pdf#1")})
        .pdf(QStringLiteral("01.pdf"), 1);
}

void typeAndReturn(MainWindow &window, const QString &word)
{
    window.SearchTF()->setFocus();
    window.SearchTF()->setText(word);
    QTest::keyClick(window.SearchTF(), Qt::Key_Return);
}

QStringList listedWords(const MainWindow &window)
{
    QStringList words;
    for (qsizetype row = 0; row < window.wordListModel()->rowCount(); ++row)
        words.append(window.wordListModel()->text(row));
    return words;
}

} // namespace

void TestWindowSearch::initTestCase()
{
    m_host = std::make_unique<TestHost>();
    writeGroups(*m_host);
}

void TestWindowSearch::init()
{
    m_window = std::make_unique<MainWindow>(*m_host);
    WindowDriving::showAndWait(*m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    WindowDriving::chooseGroup(*m_window, QStringLiteral("G"));
    QCOMPARE(m_window->DicPU()->currentText(), QStringLiteral("Big"));
    QVERIFY(WindowDriving::workEnds(*m_window));
    WindowDriving::clickSegment(*m_window->SearchTypeSC(), int(SearchMode::Grep));
    m_shownCounts.clear();
    connect(m_window->wordListModel(), &QAbstractItemModel::modelReset, this,
            [this] { m_shownCounts.append(m_window->wordListModel()->rowCount()); });
}

void TestWindowSearch::cleanup()
{
    m_window.reset();
    QVERIFY(allSearchesEnd());
}

void TestWindowSearch::startCostlySearch()
{
    typeAndReturn(*m_window, QStringLiteral("a"));
    QVERIFY(m_window->isBusy());
}

bool TestWindowSearch::allSearchesEnd()
{
    const bool ended = QThreadPool::globalInstance()->waitForDone(60000);
    QCoreApplication::processEvents();
    return ended;
}

// What the search ends with comes in the order of a search in the window's own hands: the
// list, its first row, the page, the focus.
void TestWindowSearch::theWindowAnswersWhileItSearches()
{
    const QString statusBefore = m_window->CurrentSearchInfo();
    LoopGapMeter meter;
    startCostlySearch();
    QCOMPARE(m_window->cursor().shape(), Qt::BusyCursor);
    QCOMPARE(m_window->CounterST()->text(), QStringLiteral("…"));
    QCOMPARE(m_window->wordListModel()->rowCount(), 0);
    QTest::qWait(100);
    QVERIFY2(m_window->isBusy(), "the search should take longer");
    QCOMPARE(m_window->CurrentSearchInfo(), statusBefore);

    QVERIFY(WindowDriving::workEnds(*m_window));
    QVERIFY2(meter.largestBlockedGapMs() < freezeMs,
             qPrintable(QStringLiteral("the loop stood %1 ms").arg(meter.largestBlockedGapMs())));
    QCOMPARE(m_window->wordListModel()->rowCount(), manyRows);
    QCOMPARE(m_window->CounterST()->text(), QString::number(manyRows));
    QCOMPARE(m_window->WordLB()->currentIndex().row(), 0);
    QCOMPARE(m_window->currentDicItem()->PdfPageNum, 1);
    QCOMPARE(m_window->CurrentSearchInfo(),
             QStringLiteral("【CURRENT SEARCH】successful: A in Big"));
    QCOMPARE(QApplication::focusWidget(), m_window->WordLB());
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
}

void TestWindowSearch::aNewSearchOvertakesTheRunningOne()
{
    startCostlySearch();
    QTest::qWait(100);
    QVERIFY2(m_window->isBusy(), "the search should take longer");
    typeAndReturn(*m_window, QStringLiteral("xylo"));
    QVERIFY(WindowDriving::workEnds(*m_window));
    QCOMPARE(listedWords(*m_window), QStringList(QStringLiteral("xylo")));
    QVERIFY(allSearchesEnd());
    QCOMPARE(listedWords(*m_window), QStringList(QStringLiteral("xylo")));
    QVERIFY(!m_shownCounts.contains(manyRows));
}

void TestWindowSearch::aStoppedSearchShowsNothing_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("Esc in the search field") << "Esc" << QStringList();
    QTest::newRow("another dictionary") << "another dictionary" << QStringList("amor");
    QTest::newRow("another group") << "another group" << QStringList();
    QTest::newRow("window closed") << "close" << QStringList();
}

void TestWindowSearch::aStoppedSearchShowsNothing()
{
    QFETCH(QString, way);
    QFETCH(QStringList, listed);
    startCostlySearch();
    QTest::qWait(50);
    if (way == QStringLiteral("Esc")) {
        QTest::keyClick(m_window->SearchTF(), Qt::Key_Escape);
        QCOMPARE(m_window->CounterST()->text(), QStringLiteral("0"));
    } else if (way == QStringLiteral("another dictionary")) {
        m_window->DicPU()->setCurrentIndex(1);
    } else if (way == QStringLiteral("another group")) {
        WindowDriving::chooseGroup(*m_window, QStringLiteral("H"));
    } else {
        m_window->close();
    }
    QVERIFY(WindowDriving::workEnds(*m_window));
    QVERIFY(allSearchesEnd());
    QCOMPARE(listedWords(*m_window), listed);
    QVERIFY(!m_shownCounts.contains(manyRows));
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
}

void TestWindowSearch::chooseFreshCopy()
{
    const QString folder = m_host->groupPath(QStringLiteral("Fresh")) + QStringLiteral("/Big");
    QDir(folder).removeRecursively();
    DictionaryFixture(folder)
        .headWords(QStringLiteral("a"), manyLines())
        .pdf(QStringLiteral("01.pdf"), 1);
    WindowDriving::chooseGroup(*m_window, QStringLiteral("Fresh"));
}

void TestWindowSearch::aFirstOpeningBuildsBesideTheWindow()
{
    QStringList titles;
    connect(m_window.get(), &QWidget::windowTitleChanged, this,
            [&titles](const QString &title) { titles.append(title); });
    chooseFreshCopy();
    const LoopGapMeter meter;
    QVERIFY(m_window->isBusy());
    QCOMPARE(m_window->cursor().shape(), Qt::BusyCursor);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Opening Big: building its lists, 0%"));
    QVERIFY(!m_window->DicItems().at(0));

    QVERIFY(WindowDriving::workEnds(*m_window));
    QVERIFY2(meter.largestBlockedGapMs() < freezeMs,
             qPrintable(QStringLiteral("the loop stood %1 ms").arg(meter.largestBlockedGapMs())));
    QVERIFY(m_window->DicItems().at(0) && m_window->DicItems().at(0)->isOpen());
    QCOMPARE(m_window->DictionaryGroupPref().value(0).section(u'\t', 1, 1), QStringLiteral("1"));
    QCOMPARE(QApplication::focusWidget(), m_window->SearchTF());
    QCOMPARE(m_window->windowTitle(), QString());
    // Each step told as it came, never back.
    QList<int> percents;
    for (const QString &title : std::as_const(titles)) {
        if (title.startsWith(QStringLiteral("Opening Big")))
            percents.append(title.section(u' ', -1).chopped(1).toInt());
    }
    QVERIFY(!percents.isEmpty());
    QVERIFY(std::is_sorted(percents.cbegin(), percents.cend()));
}

void TestWindowSearch::aStoppedOpeningIsBuiltAgainByTheNext()
{
    chooseFreshCopy();
    QVERIFY(m_window->isBusy());
    QTest::keyClick(m_window->SearchTF(), Qt::Key_Escape);
    QVERIFY(!m_window->isBusy());
    QCOMPARE(m_window->windowTitle(), QString());
    QVERIFY(allSearchesEnd());
    QVERIFY(!m_window->DicItems().at(0));
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);

    m_window->DicPU()->setCurrentIndex(-1);
    m_window->DicPU()->setCurrentIndex(0);
    QVERIFY(WindowDriving::workEnds(*m_window));
    QVERIFY(m_window->DicItems().at(0));
    typeAndReturn(*m_window, QStringLiteral("a"));
    QVERIFY(WindowDriving::workEnds(*m_window));
    QCOMPARE(m_window->wordListModel()->rowCount(), manyRows);
}

LEXVANE_REGISTER_TEST(TestWindowSearch)

#include "tst_windowsearch.moc"
