/*
 * Tests of opening dictionaries from MainWindow's dictionary pop-up. Each test starts with a fresh
 * TestHost, a group folder holding dictionaries A and B built by DictionaryFixture, a window over
 * that host, and the group chosen. list() feeds rows straight to fillDicPU, and choose() changes
 * the pop-up's index and waits for the window's work to end. The tests then read back the DicItems
 * slots, the current item number, the stored group lines, and the widgets that follow the open
 * dictionary. cleanup() destroys the window before the host it was built over.
 */
#include "common/testregistry.h"
#include "fixtures/dictionaryfixture.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/menutoolbutton.h"
#include "mainwindow/segmentedcontrol.h"
#include "platform/messagesink.h"
#include "testhost.h"
#include "viewers/mypdfview.h"
#include "windowdriving.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QtTest>

// Opening a dictionary from the dictionary pop-up: what is made, kept and shown.
class TestOpening : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstOpeningTakesTheDisplaySizeOfItsLine_data();
    void firstOpeningTakesTheDisplaySizeOfItsLine();
    void aDictionaryIsMadeOnceAndKept();
    void contentsAndKeywordsFollowTheDictionary();
    void rowsThatAreNoDictionaryKeepThePreviousOne();
    void aDictionaryThatFailsToOpenIsMadeAgainNextTime();
    void openingEmptiesThePdfView();

private:
    void list(const QStringList &lines);
    void choose(int row);

    std::unique_ptr<TestHost> m_host;
    std::unique_ptr<MainWindow> m_window;
    // Path of the group folder, and the prefix for every row's folder in list().
    QString m_group;
};

void TestOpening::init()
{
    m_host = std::make_unique<TestHost>();
    m_group = m_host->dictionaryGroupFolder().path() + QStringLiteral("/Group");
    // A has no format, contents or keywords, only one head word pointing at page 1 of a two-page
    // PDF; the tests use it as the plain dictionary to switch back to.
    DictionaryFixture(m_group + QStringLiteral("/A"))
        .headWords(QStringLiteral("a"), {QStringLiteral("amo\tamo\t01.pdf#1")})
        .pdf(QStringLiteral("01.pdf"), 2);
    // B's third contents line has no tab, which contentsAndKeywordsFollowTheDictionary expects to
    // show as a row with empty text.
    DictionaryFixture(m_group + QStringLiteral("/B"))
        .format(QStringLiteral("00=000"))
        .pageIndex({QStringLiteral("01.pdf#001\t01=001")})
        .toc({QStringLiteral("01.pdf#1\tOne"), QStringLiteral("01.pdf#2\tTwo"),
              QStringLiteral("no tab")})
        .keywordTitles({QStringLiteral("a"), QStringLiteral("b")})
        .pdf(QStringLiteral("01.pdf"), 2);
    // The fixtures are already on disk when the window is made and the group chosen.
    m_window = std::make_unique<MainWindow>(*m_host);
    WindowDriving::chooseGroup(*m_window, QStringLiteral("Group"));
}

void TestOpening::cleanup()
{
    // The window goes first, then the host it was made with.
    m_window.reset();
    m_host.reset();
}

// The group's rows as given, one per line, named by the line's first field; the first opens.
void TestOpening::list(const QStringList &lines)
{
    QList<FsItem> folders;
    for (const QString &line : lines)
        folders.append(FsItem(m_group + u'/' + line.section(u'\t', 0, 0)));
    m_window->fillDicPU(folders, lines);
}

void TestOpening::choose(int row)
{
    // QVERIFY only returns from this helper, so a failed wait is recorded but the calling test
    // goes on.
    m_window->DicPU()->setCurrentIndex(row);
    QVERIFY(WindowDriving::workEnds(*m_window));
}

void TestOpening::firstOpeningTakesTheDisplaySizeOfItsLine_data()
{
    // Each row gives B's stored line, the display size its item should get on first opening, and
    // the line written back. "B\t0\t1" gives size 1 and becomes "B\t1\t1"; a third field "x" gives
    // 0 and is kept as "x"; a bare "B" gives 0 and is padded to "B\t1\t0".
    QTest::addColumn<QString>("line");
    QTest::addColumn<qint64>("displaySize");
    QTest::addColumn<QString>("lineAfter");
    QTest::newRow("fit width") << "B\t0\t1" << qint64(1) << "B\t1\t1";
    QTest::newRow("no number") << "B\t0\tx" << qint64(0) << "B\t1\tx";
    QTest::newRow("extra fields kept") << "B\t0\t1\tmore" << qint64(1) << "B\t1\t1\tmore";
    QTest::newRow("fields missing") << "B" << qint64(0) << "B\t1\t0";
}

void TestOpening::firstOpeningTakesTheDisplaySizeOfItsLine()
{
    QFETCH(QString, line);
    QFETCH(qint64, displaySize);
    QFETCH(QString, lineAfter);
    // The first row opens on listing, so B at row 1 is opened for the first time by choose(1).
    list({QStringLiteral("A\t0\t0"), line});
    choose(1);
    QCOMPARE(m_window->CurrentDicItemNum(), 1);
    QCOMPARE(m_window->DicItems().at(1)->PDFdisplaysize, displaySize);
    // The size selector's segment is the item's display size, e.g. size 1 selects segment 1.
    QCOMPARE(m_window->PDFPageSizeSelection()->selectedSegment(), int(displaySize));
    QCOMPARE(m_window->DictionaryGroupPref().at(1), lineAfter);
}

// Opening it again reuses it, and leaves the size selector as the other dictionary left it.
void TestOpening::aDictionaryIsMadeOnceAndKept()
{
    list({QStringLiteral("A\t0\t0"), QStringLiteral("B\t0\t1")});
    // A is already open from listing; its item is kept to compare identity after B has been
    // opened.
    const std::shared_ptr<DicItem> a = m_window->currentDicItem();
    // Setting A's size to 0 makes it differ from B's 1. The selector still reads 1 after A is
    // chosen again, so reopening a kept item leaves the selector alone.
    a->PDFdisplaysize = 0;
    choose(1);
    QCOMPARE(m_window->PDFPageSizeSelection()->selectedSegment(), 1);
    choose(0);
    // The slot holds the very same shared_ptr, so no second DicItem was made for A.
    QCOMPARE(m_window->DicItems().at(0), a);
    QCOMPARE(m_window->PDFPageSizeSelection()->selectedSegment(), 1);
    QCOMPARE(m_window->PageTF()->text(), QStringLiteral("P. form:00=0"));
}

void TestOpening::contentsAndKeywordsFollowTheDictionary()
{
    // The spy exists before the opening, so any index change while the keyword list fills is
    // counted; none may happen.
    QSignalSpy keywordChanges(m_window->KeyWordPU(), &QComboBox::currentIndexChanged);
    choose(1);
    QCOMPARE(m_window->PageTF()->text(), QStringLiteral("P. form:00=000"));
    MenuToolButton &contents = *m_window->ContentsBV();
    QCOMPARE(contents.rowCount(), 3);
    QCOMPARE(contents.rowText(0), QStringLiteral("One"));
    QCOMPARE(contents.rowText(2), QString());
    QVERIFY(contents.isEnabled());
    QComboBox &keywords = *m_window->KeyWordPU();
    // Two keyword titles give four entries, "b" at 1 and "No selection" last, with no entry
    // current.
    QCOMPARE(keywords.count(), 4);
    QCOMPARE(keywords.itemText(1), QStringLiteral("b"));
    QCOMPARE(keywords.itemText(3), QStringLiteral("No selection"));
    QCOMPARE(keywords.currentIndex(), -1);
    QVERIFY(keywords.isEnabled());
    QCOMPARE(keywordChanges.count(), 0);

    // A has no contents or keywords, so both controls are emptied and disabled.
    choose(0);
    QCOMPARE(contents.rowCount(), 0);
    QVERIFY(!contents.isEnabled());
    QCOMPARE(keywords.count(), 0);
    QVERIFY(!keywords.isEnabled());
}

void TestOpening::rowsThatAreNoDictionaryKeepThePreviousOne()
{
    const QString incomplete = m_group + QStringLiteral("/NoPages");
    // The folder starts empty and gets only an FW folder item and an empty ImageIndex file;
    // opening it must fail with "Error !".
    DictionaryFixture(incomplete, DictionaryFixture::Start::Empty)
        .folderItem(QStringLiteral("FW"))
        .bytes(QStringLiteral("ImageIndex"), {});
    // "Gone" has no folder at all.
    list({QStringLiteral("A\t0\t0"), QStringLiteral("B\t0\t0"), QStringLiteral("NoPages\t0\t0"),
          QStringLiteral("Gone\t0\t0")});

    MessageCapture messages;
    choose(2);
    QCOMPARE(messages.messages(), QStringList(QStringLiteral("Error !")));
    QCOMPARE(m_window->CurrentDicItemNum(), 0);
    // The missing folder adds no message, and A stays current.
    choose(3);
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(m_window->CurrentDicItemNum(), 0);
    // The failed row's line is not rewritten; its second field stays 0, where a successful opening
    // sets 1.
    QCOMPARE(m_window->DictionaryGroupPref().at(2), QStringLiteral("NoPages\t0\t0"));
}

void TestOpening::aDictionaryThatFailsToOpenIsMadeAgainNextTime()
{
    const QString pageIndex = m_group + QStringLiteral("/B/PageIndex");
    QVERIFY(QFile::remove(pageIndex));
    // Replacing B's PageIndex file with a folder makes B fail to open.
    QVERIFY(QDir().mkpath(pageIndex)); // a folder where a text file belongs
    MessageCapture messages;
    choose(1);
    QCOMPARE(messages.messages(), QStringList(QStringLiteral("Something wrong.")));
    // After this failure the current number moves to 1, but its slot stays empty and B's line
    // keeps its 0.
    QCOMPARE(m_window->CurrentDicItemNum(), 1);
    QVERIFY(!m_window->DicItems().at(1));
    QCOMPARE(m_window->DictionaryGroupPref().at(1), QStringLiteral("B\t0\t0"));
    // An override cursor left behind would stay in force for the whole application.
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);

    QVERIFY(QDir(pageIndex).removeRecursively());
    // Choosing 0 first makes the index change again, because setting a QComboBox to the index it
    // already has changes nothing.
    choose(0);
    choose(1);
    // The empty slot left by the failure is filled this time, and the line is marked with a 1.
    QVERIFY(m_window->DicItems().at(1));
    QCOMPARE(m_window->DictionaryGroupPref().at(1), QStringLiteral("B\t1\t0"));
}

void TestOpening::openingEmptiesThePdfView()
{
    // Searching "amo" in A shows page 1 of its PDF, so both the view and the window hold a
    // document before B is opened.
    m_window->SearchTF()->setText(QStringLiteral("amo"));
    m_window->SearchBT_Action();
    QVERIFY(WindowDriving::workEnds(*m_window));
    QVERIFY(m_window->PDFView()->document());
    QVERIFY(m_window->PDFdoc());
    m_window->SearchTF()->clear();
    choose(1);
    QVERIFY(!m_window->PDFView()->document());
    QVERIFY(!m_window->PDFdoc());
}

LEXVANE_REGISTER_TEST(TestOpening)
#include "tst_opening.moc"
