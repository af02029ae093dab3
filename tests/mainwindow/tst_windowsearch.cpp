#include "common/dialogwatch.h"
#include "common/loopgapmeter.h"
#include "common/testregistry.h"
#include "dictionary/searchmode.h"
#include "fixtures/dictionaryfixture.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/segmentedcontrol.h"
#include "mainwindow/windowmessages.h"
#include "mainwindow/wordlistmodel.h"
#include "platform/messagesink.h"
#include "testhost.h"
#include "windowdriving.h"

#include <algorithm>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QThreadPool>
#include <QtTest>

// The window's search runs beside it: the window answers while a search of many rows runs,
// a newer search, Esc, another dictionary or group and closing the window stop it, and the
// rows of a stopped search never reach the list. What is typed meanwhile is kept for the next
// search, and a message about the search holds its own window alone. A first opening that
// builds the lists of a large dictionary runs beside it too, telling how far it has come.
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
    void escEndsTheSearchWorker();
    void typingDuringASearchIsKeptForTheNext();
    void theTitleTellsNoEarlierSuccess_data();
    void theTitleTellsNoEarlierSuccess();
    void aMessageHoldsItsOwnWindowAlone();
    void aFirstOpeningBuildsBesideTheWindow();
    void aStoppedOpeningIsBuiltAgainByTheNext();
    void returnOpensAgainAfterAStoppedOpening();
    void aFailedOpeningClearsItsProgress();

private:
    void startCostlySearch();
    // A group "Fresh" holding a copy of "Big" without its built lists; the window lists it.
    void chooseFreshCopy();
    // Lets every search end, the stopped ones too, and what they send the window arrive.
    bool allSearchesEnd() const;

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

// As the keyboard does: each key goes to the window, and from it to the control with the focus.
void typeIntoWindow(QWidget &window, const QString &text)
{
    for (const QChar letter : text)
        QTest::keyClick(window.windowHandle(), letter.toLatin1());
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
    QVERIFY(allSearchesEnd());
    m_window.reset();
}

void TestWindowSearch::startCostlySearch()
{
    typeAndReturn(*m_window, QStringLiteral("a"));
    QVERIFY(m_window->isBusy());
}

bool TestWindowSearch::allSearchesEnd() const
{
    const bool ended = m_window->workers().waitForDone(60000);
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
    QCOMPARE(m_window->SearchTF()->cursor().shape(), Qt::BusyCursor);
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
    QCOMPARE(m_window->SearchTF()->cursor().shape(), Qt::IBeamCursor);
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
        // Closing waits for the window's workers.
        QCOMPARE(m_window->workers().activeThreadCount(), 0);
    }
    QVERIFY(WindowDriving::workEnds(*m_window));
    QVERIFY(allSearchesEnd());
    QCOMPARE(listedWords(*m_window), listed);
    QVERIFY(!m_shownCounts.contains(manyRows));
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
}

// The worker of a stopped search is told to stop: it ends long before the search would have.
void TestWindowSearch::escEndsTheSearchWorker()
{
    startCostlySearch();
    QTest::keyClick(m_window->SearchTF(), Qt::Key_Escape);
    QVERIFY(!m_window->isBusy());
    QElapsedTimer stopping;
    stopping.start();
    QVERIFY(m_window->workers().waitForDone(60000));
    const qint64 stoppedMs = stopping.elapsed();

    startCostlySearch();
    QElapsedTimer searching;
    searching.start();
    QVERIFY(WindowDriving::workEnds(*m_window));
    QVERIFY2(stoppedMs * 2 < searching.elapsed(),
             qPrintable(QStringLiteral("stopped in %1 ms, searched in %2 ms")
                            .arg(stoppedMs)
                            .arg(searching.elapsed())));
}

// The letters typed while a search runs all stay in the field, which keeps the focus when the
// search ends; Return then searches them.
void TestWindowSearch::typingDuringASearchIsKeptForTheNext()
{
    startCostlySearch();
    QLineEdit &field = *m_window->SearchTF();
    QCOMPARE(QApplication::focusWidget(), &field);
    field.selectAll();
    typeIntoWindow(*m_window, QStringLiteral("xy"));
    QVERIFY2(m_window->isBusy(), "the search should take longer");
    QVERIFY(WindowDriving::workEnds(*m_window));
    QCOMPARE(m_window->wordListModel()->rowCount(), manyRows);
    QCOMPARE(QApplication::focusWidget(), &field);

    typeIntoWindow(*m_window, QStringLiteral("lo"));
    QCOMPARE(field.text(), QStringLiteral("xylo"));
    QTest::keyClick(m_window->windowHandle(), Qt::Key_Return);
    QVERIFY(m_window->isBusy());
    QVERIFY(WindowDriving::workEnds(*m_window));
    QCOMPARE(listedWords(*m_window), QStringList(QStringLiteral("xylo")));
    QCOMPARE(QApplication::focusWidget(), m_window->WordLB());
}

void TestWindowSearch::theTitleTellsNoEarlierSuccess_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("Esc") << "Esc" << QStringList();
    QTest::newRow("a word that is no pattern") << "(" << QStringList("Something wrong.");
    // Given up where a backtracking matcher has to; an automaton may answer it, without a hit.
    QTest::newRow("a pattern too costly to match")
        << "(.*)*#$" << QStringList("The search word is a pattern too costly to match.");
}

// A search that ends without its rows leaves the title telling nothing of the one before.
void TestWindowSearch::theTitleTellsNoEarlierSuccess()
{
    QFETCH(QString, way);
    QFETCH(QStringList, messages);
    typeAndReturn(*m_window, QStringLiteral("xylo"));
    QVERIFY(WindowDriving::workEnds(*m_window));
    const QString success = QStringLiteral("successful: XYLO in Big");
    QTRY_VERIFY(m_window->windowTitle().contains(success));

    const MessageCapture told;
    if (way == QStringLiteral("Esc")) {
        startCostlySearch();
        QTest::keyClick(m_window->SearchTF(), Qt::Key_Escape);
    } else {
        typeAndReturn(*m_window, way);
    }
    QVERIFY(WindowDriving::workEnds(*m_window));
    QVERIFY2(told.messages() == messages || (told.messages().isEmpty() && way.endsWith(u'$')),
             qPrintable(told.messages().join(u'|')));
    QCOMPARE(m_window->CounterST()->text(), QStringLiteral("0"));
    QVERIFY2(!m_window->windowTitle().contains(success), qPrintable(m_window->windowTitle()));
    // Nor once the title has followed the page again.
    QTest::qWait(2 * m_window->Timer1()->interval());
    QVERIFY2(!m_window->windowTitle().contains(success), qPrintable(m_window->windowTitle()));
}

// A message about the search in one window is modal to it alone: another window goes on
// taking keys and searching while it is shown.
void TestWindowSearch::aMessageHoldsItsOwnWindowAlone()
{
    const DialogWatch::Expected shownOnPurpose;
    QStringList unscoped;
    const MessageSink::Handler previous = MessageSink::setHandler([&unscoped](const QString &text) {
        if (QWidget *window = WindowMessages::scopeWindow())
            WindowMessages::showIn(*window, text);
        else
            unscoped.append(text);
    });
    const auto restore = qScopeGuard([&previous] { MessageSink::setHandler(previous); });
    typeAndReturn(*m_window, QStringLiteral("("));
    QVERIFY(WindowDriving::workEnds(*m_window));
    auto *box = m_window->findChild<QMessageBox *>();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->text(), QStringLiteral("Something wrong."));
    QCOMPARE(box->windowModality(), Qt::WindowModal);

    MainWindow second(*m_host);
    WindowDriving::showAndWait(second);
    QApplication::setActiveWindow(&second);
    QVERIFY(QTest::qWaitForWindowActive(&second));
    WindowDriving::chooseGroup(second, QStringLiteral("H"));
    QVERIFY(WindowDriving::workEnds(second));
    second.SearchTF()->setFocus();
    typeIntoWindow(second, QStringLiteral("amor"));
    QTest::keyClick(second.windowHandle(), Qt::Key_Return);
    QVERIFY(WindowDriving::workEnds(second));
    QCOMPARE(second.SearchTF()->text(), QStringLiteral("amor"));
    QCOMPARE(listedWords(second), QStringList(QStringLiteral("amor")));
    QVERIFY(box->isVisible());
    QCOMPARE(unscoped, QStringList());
    box->accept();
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
    // The window outlives this function: a title after an early failure must not reach titles.
    const QObject listener;
    connect(m_window.get(), &QWidget::windowTitleChanged, &listener,
            [&titles](const QString &title) { titles.append(title); });
    chooseFreshCopy();
    const LoopGapMeter meter;
    QVERIFY(m_window->isBusy());
    QCOMPARE(m_window->cursor().shape(), Qt::BusyCursor);
    QCOMPARE(m_window->SearchTF()->cursor().shape(), Qt::BusyCursor);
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

// Return after Esc stopped a first opening opens the dictionary again, then searches it.
void TestWindowSearch::returnOpensAgainAfterAStoppedOpening()
{
    chooseFreshCopy();
    QVERIFY(m_window->isBusy());
    QTest::keyClick(m_window->SearchTF(), Qt::Key_Escape);
    QVERIFY(!m_window->isBusy());
    QVERIFY(!m_window->DicItems().at(0));

    m_window->SearchTF()->setText(QStringLiteral("^a299999"));
    QTest::keyClick(m_window->SearchTF(), Qt::Key_Return);
    QVERIFY(m_window->isBusy());
    QVERIFY(m_window->windowTitle().startsWith(QStringLiteral("Opening Big")));
    QVERIFY(WindowDriving::workEnds(*m_window));
    QVERIFY(m_window->DicItems().at(0) && m_window->DicItems().at(0)->isOpen());
    QCOMPARE(listedWords(*m_window), QStringList(QStringLiteral("a299999")));
}

// An opening that fails tells why, and its progress no longer.
void TestWindowSearch::aFailedOpeningClearsItsProgress()
{
    const QString folder = m_host->groupPath(QStringLiteral("Broken")) + QStringLiteral("/Big");
    DictionaryFixture(folder)
        .headWords(QStringLiteral("a"), manyLines())
        .keywordHeadWords(0, {QStringLiteral("amor	amor	01.pdf#1")})
        .bytes(QStringLiteral("KW/BW"), "a file where the keyword lists belong")
        .pdf(QStringLiteral("01.pdf"), 1);
    const MessageCapture told;
    WindowDriving::chooseGroup(*m_window, QStringLiteral("Broken"));
    QVERIFY(m_window->isBusy());
    QVERIFY(m_window->windowTitle().startsWith(QStringLiteral("Opening Big")));
    QVERIFY(WindowDriving::workEnds(*m_window));
    QCOMPARE(told.messages(), QStringList(QStringLiteral("Something wrong.")));
    QCOMPARE(m_window->windowTitle(), QString());
    QVERIFY(!m_window->DicItems().at(0));
}

LEXVANE_REGISTER_TEST(TestWindowSearch)

#include "tst_windowsearch.moc"
