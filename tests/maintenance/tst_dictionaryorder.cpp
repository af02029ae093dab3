/*
 * Tests the dialog that reorders the dictionaries of the group a main window is browsing. Each
 * test builds an OrderFixture, which writes three dictionary folders and the group's preference
 * lines, lists the group in a new window and keeps the dictionary that opened. The test then opens
 * the dialog, moves tree rows directly or presses its buttons and keys, and checks the pop-up, the
 * window's group lines and slots, and the bytes of the group file. The fixture's destructor
 * deletes any dialog still open, so each test starts without one.
 */
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "fixtures/dictionaryfixture.h"
#include "maintenance/changedictionaryorderdlg.h"
#include "maintenancetesting.h"
#include "mainwindow/mainwindow.h"
#include "platform/messagesink.h"
#include "testhost.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

// A main window browsing group "G" of three dictionaries A (opened flag 1, display size 1),
// B (1, 0) and C (0, 0); A is open.
class OrderFixture
{
public:
    OrderFixture()
    {
        const FsItem group = host.dictionaryGroupFolder().child(QStringLiteral("G"));
        // Each temporary DictionaryFixture lays out one dictionary folder and is dropped at once;
        // only the folders matter.
        for (const QString name : {"A", "B", "C"})
            DictionaryFixture(group.child(name).path());
        // The group file exists before the window lists the group, so that the dialog later shows
        // these flags (see listsTheGroupLines).
        TestFiles::makeFile(groupFilePath(), lines.join(u'\n').toUtf8());
        window = std::make_unique<MainWindow>(host);
        window->MakeDicPU(group);
        // Kept so that later checks can tell whether slot 0 still holds this DicItem or a newly
        // made one.
        opened = window->currentDicItem();
    }

    QString groupFilePath() const
    {
        return host.dictionaryGroupPrefFolder().child(QStringLiteral("G.text")).path();
    }

    ~OrderFixture() { MaintenanceTesting::deleteOpenWindows<ChangeDictionaryOrderDlg>(); }

    // One entry per pop-up row, the row text and the last path part of its tag, e.g. "C C" for
    // text "C" tagged ".../G/C".
    QStringList popupRows() const
    {
        QStringList rows;
        for (int i = 0; i < window->DicPU()->count(); ++i)
            rows.append(window->DicPU()->itemText(i) + u' ' +
                        window->DicPU()->itemData(i).toString().section(u'/', -1));
        return rows;
    }

    ChangeDictionaryOrderDlg *openDialog()
    {
        // The dialog is reached through its static instance rather than through a return value of
        // openFor.
        ChangeDictionaryOrderDlg::openFor(*window);
        return ChangeDictionaryOrderDlg::instance();
    }

    const QStringList lines{"A\t1\t1", "B\t1\t0", "C\t0\t0"};
    // Declared before window, so the window is destroyed first and never outlives the host it was
    // built on.
    TestHost host;
    std::unique_ptr<MainWindow> window;
    std::shared_ptr<DicItem> opened;
};

class TestDictionaryOrder : public QObject
{
    Q_OBJECT

private slots:
    void listsTheGroupLines();
    void okAppliesTheNewOrder();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void returnDoesNotPressOk();
    void aFirstFolderThatIsNoDictionaryIsStillWritten();
    void emptyGroupWritesAnEmptyFile();
    void unwritableFileKeepsTheDialog();
};

void TestDictionaryOrder::listsTheGroupLines()
{
    OrderFixture fixture;
    ChangeDictionaryOrderDlg *dialog = fixture.openDialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTreeWidget *list = dialog->LB();
    QCOMPARE(list->topLevelItemCount(), 3);
    QStringList rows;
    for (int i = 0; i < 3; ++i) {
        const QTreeWidgetItem *row = list->topLevelItem(i);
        rows.append(row->text(0) + u'|' + row->text(1) + u'|' + row->text(2));
        // Each row carries the same tag as the pop-up row at its index, i.e. the dictionary folder
        // path.
        QCOMPARE(row->data(0, Qt::UserRole), fixture.window->DicPU()->itemData(i));
        // A drop between rows moves the row; a drop on a row never nests it.
        QVERIFY(!(row->flags() & Qt::ItemIsDropEnabled));
    }
    QCOMPARE(rows, QStringList({"A|1|1", "B|1|0", "C|0|0"}));
    // Rows can be reordered only within this list.
    QCOMPARE(list->dragDropMode(), QAbstractItemView::InternalMove);
    QVERIFY(dialog->isModal());
    MaintenanceTesting::saveScreenshot(dialog, QStringLiteral("dictionary-order"));
}

void TestDictionaryOrder::okAppliesTheNewOrder()
{
    OrderFixture fixture;
    ChangeDictionaryOrderDlg *dialog = fixture.openDialog();
    QPointer<ChangeDictionaryOrderDlg> watched = dialog;
    QTreeWidget *list = dialog->LB();
    // Moves the third row to the top, giving C, A, B.
    list->insertTopLevelItem(0, list->takeTopLevelItem(2));

    // The pop-up's change opens the first dictionary; it must find the pop-up, the lines and
    // the dictionary slots complete.
    QStringList seenRows;
    QStringList seenLines;
    int changes = 0;
    // Dies before what it writes and the window: the end of the window may still change the pop-up.
    const QObject listener;
    // The listener captures by reference and records the window's state at the moment the pop-up
    // signals.
    connect(fixture.window->DicPU(), &QComboBox::currentIndexChanged, &listener, [&](int index) {
        ++changes;
        QCOMPARE(index, 0);
        seenRows = fixture.popupRows();
        seenLines = fixture.window->DictionaryGroupPref();
    });
    QTest::mouseClick(dialog->OKBT(), Qt::LeftButton);

    // Exactly one index change reaches the listener, so refilling the pop-up emits none of its
    // own.
    QCOMPARE(changes, 1);
    // The listener already saw the new order, not the old one or a half-filled pop-up.
    QCOMPARE(seenRows, QStringList({"C C", "A A", "B B"}));
    QCOMPARE(seenLines.size(), 3);
    QCOMPARE(fixture.popupRows(), seenRows);
    QCOMPARE(fixture.window->DicPU()->currentIndex(), 0);
    // C is open, marked as opened, and the file was written after that.
    QCOMPARE(fixture.window->CurrentDicItemNum(), 0);
    QVERIFY(fixture.window->DicItems()[0]);
    QCOMPARE(fixture.window->DicItems()[0]->DictionaryFi.name(), QStringLiteral("C"));
    QCOMPARE(fixture.window->DicItems().size(), size_t(3));
    for (const std::shared_ptr<DicItem> &slot : fixture.window->DicItems())
        QVERIFY(slot != fixture.opened);
    // C's opened flag went from 0 to 1 because it was opened; its display size and A's and B's
    // lines moved with their names unchanged.
    QCOMPARE(fixture.window->DictionaryGroupPref(), QStringList({"C\t1\t0", "A\t1\t1", "B\t1\t0"}));
    // Lines are joined with '\n' and have no trailing newline.
    QCOMPARE(TestFiles::fileBytes(fixture.window->DictionaryGroupPrefFi().path()),
             QByteArray("C\t1\t0\nA\t1\t1\nB\t1\t0"));
    // The dialog is deleted later, so the check waits through the event loop.
    QTRY_VERIFY(!watched);

    // A new dialog lists the group as it now stands.
    dialog = fixture.openDialog();
    QCOMPARE(dialog->LB()->topLevelItem(0)->text(0), QStringLiteral("C"));
    QCOMPARE(dialog->LB()->topLevelItem(0)->text(1), QStringLiteral("1"));
}

// Two ways of dismissing the dialog, one per row.
void TestDictionaryOrder::cancelChangesNothing_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Escape") << true;
}

void TestDictionaryOrder::cancelChangesNothing()
{
    QFETCH(bool, escape);
    OrderFixture fixture;
    ChangeDictionaryOrderDlg *dialog = fixture.openDialog();
    QPointer<ChangeDictionaryOrderDlg> watched = dialog;
    // A change in the dialog that both ways must discard.
    dialog->LB()->insertTopLevelItem(0, dialog->LB()->takeTopLevelItem(2));
    const QStringList rowsBefore = fixture.popupRows();
    QSignalSpy changes(fixture.window->DicPU(), &QComboBox::currentIndexChanged);
    if (escape)
        QTest::keyClick(dialog->LB(), Qt::Key_Escape);
    else
        QTest::mouseClick(dialog->CancelBT(), Qt::LeftButton);

    QTRY_VERIFY(!watched);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(fixture.popupRows(), rowsBefore);
    // The group lines still equal the ones the fixture wrote.
    QCOMPARE(fixture.window->DictionaryGroupPref(), fixture.lines);
    QCOMPARE(fixture.window->DicItems()[0], fixture.opened);
    QCOMPARE(fixture.window->CurrentDicItemNum(), 0);
    QCOMPARE(TestFiles::fileBytes(fixture.window->DictionaryGroupPrefFi().path()),
             fixture.lines.join(u'\n').toUtf8());
}

void TestDictionaryOrder::returnDoesNotPressOk()
{
    OrderFixture fixture;
    ChangeDictionaryOrderDlg *dialog = fixture.openDialog();
    // Return is sent both to the list and to the dialog; neither may act as OK, so the dialog
    // stays and slot 0 keeps the opened dictionary.
    QTest::keyClick(dialog->LB(), Qt::Key_Return);
    QTest::keyClick(dialog, Qt::Key_Return);
    QVERIFY(dialog->isVisible());
    QCOMPARE(fixture.window->DicItems()[0], fixture.opened);
}

void TestDictionaryOrder::aFirstFolderThatIsNoDictionaryIsStillWritten()
{
    OrderFixture fixture;
    // Without "mImg" C no longer counts as a dictionary folder, so opening it fails once it is
    // moved first.
    QVERIFY(QDir(fixture.host.dictionaryGroupFolder().child("G").child("C").path() + "/mImg")
                .removeRecursively());
    ChangeDictionaryOrderDlg *dialog = fixture.openDialog();
    dialog->LB()->insertTopLevelItem(0, dialog->LB()->takeTopLevelItem(2));
    MessageCapture messages;
    QTest::mouseClick(dialog->OKBT(), Qt::LeftButton);

    // The one message is the failure to open C.
    QCOMPARE(messages.messages(), QStringList({"Error !"}));
    // A is closed like every dictionary, and nothing else is open.
    QCOMPARE(fixture.window->CurrentDicItemNum(), -1);
    // The file is written anyway; C keeps "0\t0" because it never opened, unlike in
    // okAppliesTheNewOrder.
    QCOMPARE(TestFiles::fileBytes(fixture.window->DictionaryGroupPrefFi().path()),
             QByteArray("C\t0\t0\nA\t1\t1\nB\t1\t0"));
}

void TestDictionaryOrder::emptyGroupWritesAnEmptyFile()
{
    OrderFixture fixture;
    const FsItem empty = fixture.host.dictionaryGroupFolder().child(QStringLiteral("E"));
    TestFiles::makeFolder(empty.path());
    {
        // Absorbs the message the window gives for a group without dictionaries.
        MessageCapture noDictionary;
        fixture.window->MakeDicPU(empty);
    }
    ChangeDictionaryOrderDlg *dialog = fixture.openDialog();
    QCOMPARE(dialog->LB()->topLevelItemCount(), 0);
    QTest::mouseClick(dialog->OKBT(), Qt::LeftButton);

    QCOMPARE(fixture.window->DicPU()->count(), 0);
    QCOMPARE(fixture.window->DicPU()->currentIndex(), -1);
    QVERIFY(fixture.window->DicItems().empty());
    // An empty file is written, not no file.
    QCOMPARE(TestFiles::fileBytes(fixture.window->DictionaryGroupPrefFi().path()), QByteArray());
}

void TestDictionaryOrder::unwritableFileKeepsTheDialog()
{
    OrderFixture fixture;
    // Its folder is gone: the file cannot be written.
    QVERIFY(QDir(fixture.host.dictionaryGroupPrefFolder().path()).removeRecursively());
    ChangeDictionaryOrderDlg *dialog = fixture.openDialog();
    MessageCapture messages;
    QTest::mouseClick(dialog->OKBT(), Qt::LeftButton);

    // The write failure is reported, the dialog stays open, and no file appears.
    QCOMPARE(messages.messages(), QStringList({"Something wrong."}));
    QVERIFY(dialog->isVisible());
    QVERIFY(!QFileInfo::exists(fixture.groupFilePath()));
}

LEXVANE_REGISTER_TEST(TestDictionaryOrder)
#include "tst_dictionaryorder.moc"
