/*
 * Tests how the main window switches its menu items on and off, and how handleMenuCommand runs a
 * command given by name and index. Each test builds a fresh TestHost and MainWindow. The host
 * hands out the menu actions and records, in host.calls, what the window asks of it, such as
 * opening a dialog or looking up a word. Popups are filled with their signals blocked, so a test
 * can set rows and a selection without the window opening any dictionary, and then drive the
 * window directly. One fixture dictionary is made per run in a temporary directory.
 */
#include "common/testregistry.h"
#include "fixtures/dictionaryfixture.h"
#include "mainwindow/grouppopup.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/wordlistmodel.h"
#include "shownpage.h"
#include "testhost.h"
#include "viewers/mypdfview.h"
#include "windowdriving.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The items the window may set, in the order of the flags in the table below.
const QList<QPair<QString, qint64>> items{
    {"PageManipulation", 0}, {"PageManipulation", 1},  {"PageManipulation", 2},
    {"PageManipulation", 3}, {"PageManipulation", 4},  {"PageManipulation", 5},
    {"PageManipulation", 6}, {"PageManipulation", 7},  {"DictionarySetdictionarygroup", -1},
    {"ChangeDic", 0},        {"ChangeDic", 1},         {"ChangeDic", 2},
    {"ChangeDic", 3},        {"DicAppWinfromPDF", -1}, {"EditSearchPDF", -1},
    {"SpecialAdvanced", -1}};

// Reads the enabled state of each item in the order of items, one character per item, so the
// result compares directly with a data row; "1111111100000000" means that only the eight page
// items are on.
QString enabledFlags(const TestHost &host)
{
    QString flags;
    for (const auto &[name, index] : items)
        flags += host.menuItem(name, index)->isEnabled() ? u'1' : u'0';
    return flags;
}

// Rows put in without the popup's change handling, as a listed group leaves them.
void fillPopup(QComboBox *popup, int rows, int selected)
{
    const QSignalBlocker quiet(popup);
    popup->clear();
    for (int row = 0; row < rows; ++row)
        popup->addItem(QStringLiteral("Dic%1").arg(row));
    // With zero rows and -1, the popup has no selection, which is how the data tables describe an
    // empty list.
    popup->setCurrentIndex(selected);
}

// A selection on the first page that covers the whole text; an empty text gives length 0, a
// selection with nothing in it.
PdfTextSelection selectionOf(const QString &text)
{
    PdfTextSelection selection;
    selection.page = 0;
    selection.length = int(text.size());
    selection.text = text;
    return selection;
}

} // namespace

class TestMenus : public QObject
{
    Q_OBJECT

private:
    // Owns the fixture files for the whole run; m_folder lies inside it and is removed with it.
    QTemporaryDir m_tmp;
    FsItem m_folder;

private slots:
    void initTestCase();
    void menuStateFollowsTheWindow_data();
    void menuStateFollowsTheWindow();
    void menuStateFollowsAChangeOfTheDictionaryList();
    void commandsAreFoundByNameWithoutCase();
    void changeDicStepsRoundTheList_data();
    void changeDicStepsRoundTheList();
    void changeDicOpensTheDictionaryItSelects();
    void setDictionaryGroupOpensTheOrderDialog();
    void lookUpOfThePdfSelection_data();
    void lookUpOfThePdfSelection();
    void advancedNeedsAnOpenDictionary();
    void searchPdfTakesTheFocus();
};

void TestMenus::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    m_folder = DictionaryFixture(m_tmp.filePath(QStringLiteral("Dic"))).folder();
}

void TestMenus::menuStateFollowsTheWindow_data()
{
    QTest::addColumn<qint64>("viewerIndex");
    QTest::addColumn<qint64>("pdfMode");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");
    // Page items 0-7, group, ChangeDic 0-3, of the PDF, SearchPDF, Advanced.
    QTest::addColumn<QString>("flags");
    // In this row the last six characters, 100100, read: ChangeDic 1 on, ChangeDic 2 and 3 off,
    // DicAppWinfromPDF on, EditSearchPDF and SpecialAdvanced off.
    QTest::newRow("PDF view") << qint64(0) << qint64(0) << 0 << 3 << 1 << "1111111111100100";
    // Same as the PDF view except that page items 4 and 5 are off in canvas mode.
    QTest::newRow("canvas") << qint64(0) << qint64(1) << 0 << 3 << 1 << "1111001111100100";
    // The HTML viewer in PDF mode keeps only page items 4 and 5; in canvas mode it has no page
    // items at all.
    QTest::newRow("HTML viewer, PDF mode")
        << qint64(1) << qint64(0) << 0 << 3 << 1 << "0000110011100100";
    QTest::newRow("HTML viewer, canvas mode")
        << qint64(1) << qint64(1) << 0 << 3 << 1 << "0000000011100100";
    // Compared with the next two rows: the group item needs a selected group, ChangeDic 0 and 1
    // need dictionary rows, and the PDF look-up needs a selected row.
    QTest::newRow("no group chosen")
        << qint64(0) << qint64(0) << -1 << 0 << -1 << "1111111100000000";
    QTest::newRow("group without dictionaries")
        << qint64(0) << qint64(0) << 0 << 0 << -1 << "1111111110000000";
    QTest::newRow("no dictionary row selected")
        << qint64(0) << qint64(0) << 0 << 2 << -1 << "1111111111100000";
}

// The items the window leaves alone keep the state they had (disabled here to show it).
void TestMenus::menuStateFollowsTheWindow()
{
    QFETCH(qint64, viewerIndex);
    QFETCH(qint64, pdfMode);
    QFETCH(int, group);
    QFETCH(int, rows);
    QFETCH(int, row);
    QFETCH(QString, flags);
    TestHost host;
    MainWindow window(host);
    for (const auto &[name, index] : items)
        host.menuItem(name, index)->setEnabled(false);
    // The checkboxes choose the viewer; the two QCOMPAREs confirm that ViewerIndex and
    // ViewerPDFMode follow them before any flag is read.
    window.HTMLmodeCB()->setChecked(viewerIndex == 1);
    window.CanvasCB()->setChecked(pdfMode == 1);
    QCOMPARE(window.ViewerIndex(), viewerIndex);
    QCOMPARE(window.ViewerPDFMode(), pdfMode);
    fillPopup(window.DicGrPU(), 2, group);
    fillPopup(window.DicPU(), rows, row);
    // Called directly, because fillPopup blocked the popup signals that could otherwise refresh
    // the items.
    window.Event_EnableMenuItems();
    QCOMPARE(enabledFlags(host), flags);
}

// A shortcut of a disabled item never fires, so the state may not wait for a menu to open.
void TestMenus::menuStateFollowsAChangeOfTheDictionaryList()
{
    TestHost host;
    MainWindow window(host);
    QAction *next = host.menuItem(QStringLiteral("ChangeDic"), 0);
    window.Event_EnableMenuItems();
    // With no dictionary rows, ChangeDic 0 starts disabled.
    QVERIFY(!next->isEnabled());
    fillPopup(window.DicPU(), 2, 0);
    // fillPopup blocks the popup's own signals, so this passes only if the window sees the change
    // some other way; QTRY_VERIFY allows for an update that arrives later in the event loop.
    QTRY_VERIFY(next->isEnabled());
    fillPopup(window.DicPU(), 0, -1);
    QTRY_VERIFY(!next->isEnabled());
}

void TestMenus::commandsAreFoundByNameWithoutCase()
{
    TestHost host;
    MainWindow window(host);
    // Only case is ignored: a name with extra characters, or one that names no command, returns
    // false.
    QVERIFY(window.handleMenuCommand(QStringLiteral("pagemanipulation"), 1));
    QVERIFY(window.handleMenuCommand(QStringLiteral("CHANGEDIC"), 0));
    QVERIFY(window.handleMenuCommand(QStringLiteral("specialadvanced"), -1));
    QVERIFY(!window.handleMenuCommand(QStringLiteral("FileNewmainwindow"), -1));
    QVERIFY(!window.handleMenuCommand(QStringLiteral("PageManipulationX"), 1));
}

void TestMenus::changeDicStepsRoundTheList_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("field");
    // Index 0 steps to the next row and 1 to the previous one. Indexes 2 and 3 do the same but
    // empty the search field. Stepping wraps: from row 2 of 3, next gives (2 + 1) mod 3 = 0.
    QTest::newRow("next") << 3 << 1 << 0 << 2 << "amor";
    QTest::newRow("next after the last row") << 3 << 2 << 0 << 0 << "amor";
    QTest::newRow("previous") << 3 << 1 << 1 << 0 << "amor";
    QTest::newRow("previous before the first row") << 3 << 0 << 1 << 2 << "amor";
    QTest::newRow("next, search word emptied") << 3 << 2 << 2 << 0 << "";
    QTest::newRow("previous, search word emptied") << 3 << 0 << 3 << 2 << "";
    // A single dictionary has nowhere to step, so the row stays and the field keeps its word.
    QTest::newRow("one dictionary stays") << 1 << 0 << 0 << 0 << "amor";
    // The field is emptied even when there is no dictionary to select.
    QTest::newRow("no dictionary, search word emptied") << 0 << -1 << 2 << -1 << "";
    QTest::newRow("no dictionary") << 0 << -1 << 1 << -1 << "amor";
    // An unknown index is still handled, since the call returns true, but it selects nothing and
    // keeps the field.
    QTest::newRow("an item that does not exist") << 3 << 1 << 4 << 1 << "amor";
}

// Each step selects one row once, which opens that dictionary.
void TestMenus::changeDicStepsRoundTheList()
{
    QFETCH(int, rows);
    QFETCH(int, start);
    QFETCH(int, index);
    QFETCH(int, target);
    QFETCH(QString, field);
    TestHost host;
    MainWindow window(host);
    fillPopup(window.DicPU(), rows, start);
    window.SearchTF()->setText(QStringLiteral("amor"));
    // Counts selection changes, which the window reacts to by opening the selected dictionary.
    QSignalSpy changes(window.DicPU(), &QComboBox::currentIndexChanged);
    QVERIFY(window.handleMenuCommand(QStringLiteral("ChangeDic"), index));
    QCOMPARE(window.DicPU()->currentIndex(), target);
    // A step that lands on the starting row emits no change; any other step emits exactly one.
    QCOMPARE(changes.size(), target == start ? 0 : 1);
    QCOMPARE(window.SearchTF()->text(), field);
}

// The plain steps search the word in the field again in the dictionary they open; the other
// steps empty the field first, so that no search runs.
void TestMenus::changeDicOpensTheDictionaryItSelects()
{
    TestHost host;
    // Three dictionaries in group G, each holding the head word amor, so a search can succeed in
    // any of them.
    for (const QString name : {"A", "B", "C"})
        DictionaryFixture(host.groupPath(QStringLiteral("G")) + u'/' + name)
            .headWords(QStringLiteral("a"), {QStringLiteral("amor\tamor\t01.pdf#1")})
            .pdf(QStringLiteral("01.pdf"), 1);
    MainWindow window(host);
    // Choosing the group selects row 0, dictionary A.
    WindowDriving::chooseGroup(window, QStringLiteral("G"));
    QCOMPARE(window.CurrentDicItemNum(), 0);
    window.SearchTF()->setText(QStringLiteral("amor"));

    QVERIFY(window.handleMenuCommand(QStringLiteral("ChangeDic"), 0));
    QCOMPARE(window.CurrentDicItemNum(), 1);
    // Waits for the search that opening B starts, before its result is read.
    QVERIFY(WindowDriving::workEnds(window));
    QCOMPARE(window.SearchTF()->text(), QStringLiteral("amor"));
    QCOMPARE(window.CurrentSearchInfo(), QStringLiteral("【CURRENT SEARCH】successful: AMOR in B"));
    QCOMPARE(window.wordListModel()->rowCount(), 1);
    // C was never selected, so its entry in DicItems is still empty.
    QVERIFY(!window.DicItems().at(2));

    // Previous with the field emptied: back from B to A, and with no word to search, the search
    // info and the word list are cleared.
    QVERIFY(window.handleMenuCommand(QStringLiteral("ChangeDic"), 3));
    QCOMPARE(window.CurrentDicItemNum(), 0);
    QCOMPARE(window.SearchTF()->text(), QString());
    QCOMPARE(window.CurrentSearchInfo(), QString());
    QCOMPARE(window.wordListModel()->rowCount(), 0);
    QVERIFY(!window.DicItems().at(2));

    // Previous from row 0 wraps round to the last row, 2.
    QVERIFY(window.handleMenuCommand(QStringLiteral("ChangeDic"), 1));
    QCOMPARE(window.CurrentDicItemNum(), 2);
}

void TestMenus::setDictionaryGroupOpensTheOrderDialog()
{
    TestHost host;
    MainWindow window(host);
    QVERIFY(window.handleMenuCommand(QStringLiteral("DictionarySetdictionarygroup"), -1));
    // The command only asks the host for the dialog; host.calls holds exactly that one request.
    QCOMPARE(host.calls, QStringList{QStringLiteral("showDictionaryOrderDialog")});
}

void TestMenus::lookUpOfThePdfSelection_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("nothing selected") << false << "" << QStringList();
    // A selection whose text is empty looks nothing up, just like no selection.
    QTest::newRow("a selection without text") << true << "" << QStringList();
    QTest::newRow("a word") << true << "amor" << QStringList{"lookUpWord amor"};
}

// Whichever viewer is shown; the window's own search field is not touched.
void TestMenus::lookUpOfThePdfSelection()
{
    QFETCH(bool, selected);
    QFETCH(QString, text);
    QFETCH(QStringList, calls);
    TestHost host;
    MainWindow window(host);
    // The HTML viewer is shown, yet the selection is read from the PDF view.
    window.HTMLmodeCB()->setChecked(true);
    window.SearchTF()->setText(QStringLiteral("typed"));
    if (selected)
        window.PDFView()->setCurrentSelection(selectionOf(text));
    // The command counts as handled even when nothing is looked up.
    QVERIFY(window.handleMenuCommand(QStringLiteral("DicAppWinfromPDF"), -1));
    QCOMPARE(host.calls, calls);
    QCOMPARE(window.SearchTF()->text(), QStringLiteral("typed"));
}

void TestMenus::advancedNeedsAnOpenDictionary()
{
    TestHost host;
    MainWindow window(host);
    // With no dictionary at all, the command is accepted but asks the host for nothing.
    QVERIFY(window.handleMenuCommand(QStringLiteral("SpecialAdvanced"), -1));
    // A dictionary that is listed but not opened still does not count.
    ShownPage::listUnopened(window, {m_folder}, {QStringLiteral("Dic\t0\t0")});
    QVERIFY(window.handleMenuCommand(QStringLiteral("SpecialAdvanced"), -1));
    QCOMPARE(host.calls, QStringList());
    ShownPage::openDictionary(window, m_folder);
    QVERIFY(window.handleMenuCommand(QStringLiteral("SpecialAdvanced"), -1));
    // Across the three calls, only the one made after opening reaches the host.
    QCOMPARE(host.calls, QStringList{QStringLiteral("showAdvancedWindow")});
}

void TestMenus::searchPdfTakesTheFocus()
{
    TestHost host;
    MainWindow window(host);
    // Focus can only be checked in a shown, active window, so the test waits until the window is
    // active.
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.SearchTF()->setFocus();
    // The name is matched without case, as in commandsAreFoundByNameWithoutCase.
    QVERIFY(window.handleMenuCommand(QStringLiteral("editsearchpdf"), -1));
    QVERIFY(window.SearchPDF()->hasFocus());
}

// The registration adds this class to the test run; the moc include is needed because a Q_OBJECT
// class is declared in this .cpp file.
LEXVANE_REGISTER_TEST(TestMenus)
#include "tst_menus.moc"
