/*
 * Tests how the window lists dictionary groups and a group's dictionaries, and how it reads and
 * writes each group's file of tab-separated lines: a name, then two flags. Each test builds a test
 * host with folders, makes a window on it and chooses groups, mostly with the dictionary pop-up's
 * signals blocked so that no dictionary opens. Checks compare the pop-up rows, the lines held by
 * DictionaryGroupPref, DicItems, the messages captured and the bytes of the group file. The file
 * is written when another group or the same group is chosen, or when the window closes. The second
 * flag becomes 1 once its dictionary is opened, and the third once fit width is chosen for it.
 */
#include "common/hostileinputs.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "mainwindow/grouppopup.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/segmentedcontrol.h"
#include "platform/messagesink.h"
#include "testhost.h"
#include "windowdriving.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using WindowDriving::chooseGroup;
using WindowDriving::rowTexts;

namespace {

// The text captured each time a chosen group holds no dictionary.
const QString noDictionary =
    QStringLiteral("No dictionary is available in this dictionary group !");

// The listing alone: opening the first dictionary that the listing selects is another
// concern's, so the dictionary pop-up's signal is held back.
void chooseGroupQuietly(MainWindow &window, const QString &group)
{
    // The blocker lasts until the function returns, so later changes to the pop-up open
    // dictionaries as usual.
    const QSignalBlocker noOpening(window.DicPU());
    chooseGroup(window, group);
}

// The size selector's second segment, clicked as a user does.
void chooseFitWidth(MainWindow &window)
{
    // Shown first, so the segment is on screen for the click; the clicks that follow then land on
    // it.
    window.show();
    WindowDriving::clickSegment(*window.PDFPageSizeSelection(), 1);
}

// Each row's data is its dictionary's folder path, not the name shown.
QStringList rowPaths(const QComboBox &popup)
{
    QStringList paths;
    for (int row = 0; row < popup.count(); ++row)
        paths.append(popup.itemData(row).toString());
    return paths;
}

} // namespace

class TestGroups : public QObject
{
    Q_OBJECT

private slots:
    void groupsAreListedByTheirNumbers();
    void openingThePopupChangesNothing();
    void firstUseListsEveryDictionaryAndWritesThem();
    void theGroupFileOrderComesFirst();
    void linesAreKeptPaddedOrDropped();
    void aNameThatWouldSplitItsLineIsLeftOut_data();
    void aNameThatWouldSplitItsLineIsLeftOut();
    void aByteOrderMarkIsTheNamesOnlyWhenItsFolderIsThere_data();
    void aByteOrderMarkIsTheNamesOnlyWhenItsFolderIsThere();
    void aFolderNameThatIsNotUtf8IsTold_data();
    void aFolderNameThatIsNotUtf8IsTold();
    void hostileGroupFile_data();
    void hostileGroupFile();
    void aGroupWithoutDictionaries();
    void choosingTheShownGroupAgain();
    void theDictionaryListOpensItsFirstRowOnce();
    void aWheelOverAnUnfocusedPopupChangesNothing();
    void closingWritesTheGroupFile();
};

// Groups are listed from the group folders only: no hidden folder, plain file or link.
void TestGroups::groupsAreListedByTheirNumbers()
{
    TestHost host;
    for (const char *group : {"Latin", "10 X", "2 Y", "Alpha", "02 Z", ".hidden"})
        TestFiles::makeFolder(host.groupPath(QString::fromLatin1(group)));
    TestFiles::makeFile(host.groupPath(QStringLiteral("3 notes.txt")));
    // A link is not followed, so it is no group.
    TestFiles::makeLink(host.groupPath(QStringLiteral("Alpha")),
                        host.groupPath(QStringLiteral("1 Link")));
    MainWindow window(host);
    // No row exists before the pop-up is first opened: the rows are made when it is shown.
    QCOMPARE(window.DicGrPU()->count(), 0);
    window.DicGrPU()->showPopup();
    window.DicGrPU()->hidePopup();
    // Leading numbers order the rows as numbers, so 2 comes before 10. Names without a number
    // follow in alphabetical order.
    QCOMPARE(rowTexts(*window.DicGrPU()), QStringList({"02 Z", "2 Y", "10 X", "Alpha", "Latin"}));
    // Row 4's data is the full folder path.
    QCOMPARE(window.DicGrPU()->itemData(4).toString(), host.groupPath(QStringLiteral("Latin")));
}

// The rows are made afresh with none chosen; the list of the group chosen before stays.
void TestGroups::openingThePopupChangesNothing()
{
    TestHost host;
    host.makeDictionary(QStringLiteral("G"), QStringLiteral("A"));
    MainWindow window(host);
    chooseGroupQuietly(window, QStringLiteral("G"));
    const QStringList lines = window.DictionaryGroupPref();
    // Counts any change of the group pop-up's row while it is opened and closed.
    QSignalSpy changes(window.DicGrPU(), &QComboBox::currentIndexChanged);
    window.DicGrPU()->showPopup();
    window.DicGrPU()->hidePopup();
    QCOMPARE(changes.count(), 0);
    // The rows are made anew with none chosen, even though G is the group in use.
    QCOMPARE(window.DicGrPU()->currentIndex(), -1);
    QCOMPARE(rowTexts(*window.DicPU()), QStringList({"A"}));
    QCOMPARE(window.DictionaryGroupPref(), lines);
}

void TestGroups::firstUseListsEveryDictionaryAndWritesThem()
{
    TestHost host;
    for (const char *name : {"b", "A", "c"})
        host.makeDictionary(QStringLiteral("G"), QString::fromLatin1(name));
    // Not dictionaries: no "mImg", hidden, a plain file.
    TestFiles::makeFolder(host.groupPath(QStringLiteral("G/Incomplete/FW")));
    host.makeDictionary(QStringLiteral("G"), QStringLiteral(".Hidden"));
    TestFiles::makeFile(host.groupPath(QStringLiteral("G/readme")));
    TestFiles::makeFolder(host.groupPath(QStringLiteral("Other")));
    MainWindow window(host);
    window.SearchTF()->setText(QStringLiteral("amo"));
    chooseGroupQuietly(window, QStringLiteral("G"));

    // The rows ignore case when sorted: A, b, c, not the folder's byte order.
    QCOMPARE(rowTexts(*window.DicPU()), QStringList({"A", "b", "c"}));
    QCOMPARE(rowPaths(*window.DicPU()).at(1), host.groupPath(QStringLiteral("G/b")));
    // A group with no file starts with each dictionary's flags at 0.
    QCOMPARE(window.DictionaryGroupPref(), QStringList({"A\t0\t0", "b\t0\t0", "c\t0\t0"}));
    // One entry per row, whether or not its dictionary has been opened.
    QCOMPARE(window.DicItems().size(), size_t(3));
    QCOMPARE(window.SearchTF()->text(), QString());
    QVERIFY(window.ThanksST()->isHidden());
    // Written at the next group change, not before.
    QVERIFY(!QFile::exists(host.groupPrefPath(QStringLiteral("G"))));
    // Other holds no dictionary, so choosing it raises the no-dictionary message, which the
    // capture takes in.
    MessageCapture messages;
    chooseGroupQuietly(window, QStringLiteral("Other"));
    // Lines are joined by line feeds, with none after the last.
    QCOMPARE(TestFiles::fileBytes(host.groupPrefPath(QStringLiteral("G"))),
             QByteArray("A\t0\t0\nb\t0\t0\nc\t0\t0"));
}

void TestGroups::theGroupFileOrderComesFirst()
{
    TestHost host;
    for (const char *name : {"A", "B", "C", "Latin"})
        host.makeDictionary(QStringLiteral("G"), QString::fromLatin1(name));
    TestFiles::makeFolder(host.groupPath(QStringLiteral("Other")));
    TestFiles::makeFile(host.groupPrefPath(QStringLiteral("G")),
                        "B\t1\t1\nGone\t1\t0\nA\t0\t1\nlatin\t1\t0\nB\t0\t0\r\n");
    MainWindow window(host);
    chooseGroupQuietly(window, QStringLiteral("G"));
    // The file's lines first, unchanged (a name twice counts once, with its first line; a name
    // found in another case is the folder's), then the new one; the vanished one is gone.
    QCOMPARE(rowTexts(*window.DicPU()), QStringList({"B", "A", "Latin", "C"}));
    // The written file keeps these lines byte for byte, "latin" in the file's own case included.
    const QStringList lines{"B\t1\t1", "A\t0\t1", "latin\t1\t0", "C\t0\t0"};
    QCOMPARE(window.DictionaryGroupPref(), lines);
    MessageCapture messages;
    chooseGroupQuietly(window, QStringLiteral("Other"));
    QCOMPARE(TestFiles::fileBytes(host.groupPrefPath(QStringLiteral("G"))),
             lines.join(u'\n').toUtf8());
}

// Lines edited by hand: missing fields become "0"; empty and unsafe names are dropped.
void TestGroups::linesAreKeptPaddedOrDropped()
{
    TestHost host;
    for (const char *name : {"A", "B", "C"})
        host.makeDictionary(QStringLiteral("G"), QString::fromLatin1(name));
    host.makeDictionary(QStringLiteral("Elsewhere"), QStringLiteral("Outside"));
    // Traced through: "C" becomes "C\t0\t0" and "B\t1" becomes "B\t1\t0". The empty line, the
    // lines naming ".", ".." or a path out of the group, and the line with an empty name are
    // dropped.
    TestFiles::makeFile(
        host.groupPrefPath(QStringLiteral("G")),
        "C\nB\t1\n\n..\t0\t0\n.\t0\t0\n../Elsewhere/Outside\t0\t0\n\t1\t1\nA\t1\t0\t9");
    MainWindow window(host);
    chooseGroupQuietly(window, QStringLiteral("G"));
    QCOMPARE(rowTexts(*window.DicPU()), QStringList({"C", "B", "A"}));
    // A fourth field is kept as it stands, not cut.
    QCOMPARE(window.DictionaryGroupPref(), QStringList({"C\t0\t0", "B\t1\t0", "A\t1\t0\t9"}));
}

void TestGroups::aNameThatWouldSplitItsLineIsLeftOut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shownInLine");
    // The second column is the name as its line shows it in memory, with a space in place of the
    // character that would split the line.
    QTest::newRow("tab") << "Tab\tName"
                         << "Tab Name";
    QTest::newRow("line feed") << "Line\nBreak"
                               << "Line Break";
    QTest::newRow("carriage return") << "Carriage\rReturn"
                                     << "Carriage Return";
}

// Such a folder's flags hold while the window lives; the file lists the others only.
void TestGroups::aNameThatWouldSplitItsLineIsLeftOut()
{
    QFETCH(QString, name);
    QFETCH(QString, shownInLine);
    TestHost host;
    host.makeDictionary(QStringLiteral("G"), QStringLiteral("A"));
    host.makeDictionary(QStringLiteral("G"), name);
    TestFiles::makeFolder(host.groupPath(QStringLiteral("Other")));
    MainWindow window(host);
    MessageCapture messages;
    chooseGroup(window, QStringLiteral("G"));
    // One message, naming the folder, tells that the folder is left out of the file.
    QCOMPARE(messages.messages().size(), 1);
    QVERIFY(messages.messages().at(0).contains(name));
    // The pop-up is not blocked here, so choosing row 1 opens that dictionary and sets its second
    // flag.
    window.DicPU()->setCurrentIndex(1);
    chooseFitWidth(window);
    QCOMPARE(window.DictionaryGroupPref(), QStringList({"A\t1\t0", shownInLine + "\t1\t1"}));

    chooseGroupQuietly(window, QStringLiteral("Other"));
    // Only A's line is written; the other folder's flags last only while the window lives.
    QCOMPARE(TestFiles::fileBytes(host.groupPrefPath(QStringLiteral("G"))), QByteArray("A\t1\t0"));
}

void TestGroups::aByteOrderMarkIsTheNamesOnlyWhenItsFolderIsThere_data()
{
    QTest::addColumn<QStringList>("dictionaries");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("lines");
    // The UTF-8 encoding of U+FEFF, as an editor puts it before a file's first line.
    const QByteArray bom = "\xEF\xBB\xBF";
    const QString feff(QChar(0xFEFF));
    // A mark at the file's start is kept as the name's first character when only the marked folder
    // is there.
    QTest::newRow("a name beginning with U+FEFF, written without a mark before it")
        << QStringList{"A", feff + "Bom"} << bom + "Bom\t1\t1\nA\t0\t0"
        << QStringList{feff + "Bom\t1\t1", "A\t0\t0"};
    // Here both folders are there: the mark at the file's start is dropped, and the one opening
    // the second line is kept as part of that name.
    QTest::newRow("an editor's mark before a name that is there with and without U+FEFF")
        << QStringList{"Bom", feff + "Bom"} << bom + "Bom\t1\t1\n" + bom + "Bom\t0\t1"
        << QStringList{"Bom\t1\t1", feff + "Bom\t0\t1"};
    // With no marked folder, the mark at the file's start is dropped and the line names the
    // ordinary folder.
    QTest::newRow("an editor's mark before an ordinary name")
        << QStringList{"A", "Plain"} << bom + "Plain\t1\t1\nA\t0\t0"
        << QStringList{"Plain\t1\t1", "A\t0\t0"};
}

// The group file keeps each dictionary's place and flags through a restart.
void TestGroups::aByteOrderMarkIsTheNamesOnlyWhenItsFolderIsThere()
{
    QFETCH(QStringList, dictionaries);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, lines);
    TestHost host;
    for (const QString &name : dictionaries)
        host.makeDictionary(QStringLiteral("G"), name);
    TestFiles::makeFolder(host.groupPath(QStringLiteral("Other")));
    TestFiles::makeFile(host.groupPrefPath(QStringLiteral("G")), file);
    // The second run reads the file written by the first, so the lines must come back unchanged:
    // no mark is lost or added by writing.
    for (int run = 1; run <= 2; ++run) {
        MainWindow window(host);
        {
            const MessageCapture messages;
            chooseGroupQuietly(window, QStringLiteral("G"));
            // Reading a mark is never told as an error.
            QCOMPARE(messages.messages(), QStringList());
        }
        QCOMPARE(window.DictionaryGroupPref(), lines);
        // The first line's name is the first row, so the file's order holds.
        QCOMPARE(rowTexts(*window.DicPU()).first(), lines.first().section(u'\t', 0, 0));
        // Leaving G writes its file for the next run to read.
        chooseGroupQuietly(window, QStringLiteral("Other"));
    }
}

void TestGroups::aFolderNameThatIsNotUtf8IsTold_data()
{
    QTest::addColumn<QByteArrayList>("badNames");
    QTest::addColumn<QString>("told");
    // The byte that is not UTF-8 is shown as one U+FFFD in the message.
    QTest::newRow("one folder") << QByteArrayList{"Bad\xFF"}
                                << "The folder \"Bad\uFFFD\" in this dictionary group has a name "
                                   "that is not UTF-8; it is left out.";
    // Three such folders make one message, with the names in sorted order (Bad, Mid, Z). The cut
    // sequence "\xC3" gives one U+FFFD and the two "\xFE" bytes give two.
    QTest::newRow("three folders, in one message")
        << QByteArrayList{"Z\xC3", "Bad\xFF", "Mid\xFE\xFE"}
        << "The folders \"Bad\uFFFD\", \"Mid\uFFFD\uFFFD\", \"Z\uFFFD\" in this dictionary group "
           "have names that are not UTF-8; they are left out.";
}

// Such a folder cannot be opened: it is left out of the list, and the user is told why, once
// each time the group is listed.
void TestGroups::aFolderNameThatIsNotUtf8IsTold()
{
    QFETCH(QByteArrayList, badNames);
    QFETCH(QString, told);
    TestHost host;
    host.makeDictionary(QStringLiteral("G"), QStringLiteral("A"));
    for (const QByteArray &badName : badNames) {
        // Built from bytes, because a QString cannot hold a name that is not UTF-8.
        const QByteArray folder =
            QFile::encodeName(host.groupPath(QStringLiteral("G"))) + '/' + badName;
        // The empty suffix makes the folder itself first, before its subfolders. FW, ImageIndex
        // and mImg make it look like a dictionary, so only its name keeps it out.
        for (const char *inside : {"", "/FW", "/ImageIndex", "/mImg"})
            QVERIFY(::mkdir(folder + inside, 0700) == 0);
    }
    MainWindow window(host);
    MessageCapture messages;
    chooseGroupQuietly(window, QStringLiteral("G"));
    QCOMPARE(rowTexts(*window.DicPU()), QStringList{"A"});
    // One message for the whole listing, with A still listed.
    QCOMPARE(messages.messages(), QStringList{told});
}

void TestGroups::hostileGroupFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("told");
    // Read by index in the order of HostileInputs::kinds(), so this list must have exactly one
    // entry per kind.
    const QList<int> told{1, 0, 0, 1, 1, 1, 0};
    const QStringList kinds = HostileInputs::kinds();
    for (qsizetype i = 0; i < kinds.size(); ++i)
        QTest::newRow(qPrintable(kinds[i])) << kinds[i] << told[i];
}

// A group file that cannot be taken is told once and the group listed as if it had none;
// what is no regular file stays as it is.
void TestGroups::hostileGroupFile()
{
    QFETCH(QString, kind);
    QFETCH(int, told);
    TestHost host;
    for (const char *name : {"A", "B"})
        host.makeDictionary(QStringLiteral("G"), QString::fromLatin1(name));
    host.makeDictionary(QStringLiteral("Other"), QStringLiteral("C"));
    const QTemporaryDir outside;
    const QString path = host.groupPrefPath(QStringLiteral("G"));
    // The file is made in the given kind, with 200 KiB (200 << 10 = 204800 bytes) where the kind
    // uses a size, and with these lines where it holds text.
    HostileInputs::make(kind, path, 200 << 10, outside.path(), "B\t1\t0\nA\t0\t0");
    // Only through the link to a file outside the group are the lines taken (B before A); every
    // other kind leaves the folder order A, B.
    const QStringList rows = kind == "outside link" ? QStringList{"B", "A"} : QStringList{"A", "B"};
    MessageCapture messages;
    // Fails the test if the listing below hangs.
    const HangWatchdog watchdog("listing a group over a hostile group file");
    MainWindow window(host);
    // Leaving G and coming back makes the window write G's file and then read it again, with the
    // file still in its hostile kind.
    for (const char *group : {"G", "Other", "G"})
        chooseGroupQuietly(window, QString::fromLatin1(group));
    QCOMPARE(rowTexts(*window.DicPU()), rows);
    QCOMPARE(messages.messages().size(), told);

    // Whatever the kind, the window must leave it as it was, not replace it with a file of its
    // own.
    HostileInputs::verifyKindKept(kind, path, outside.path());
    if (kind == "outside link")
        QCOMPARE(TestFiles::fileBytes(outside.filePath("outside-target")), "B\t1\t0\nA\t0\t0");
}

void TestGroups::aGroupWithoutDictionaries()
{
    TestHost host;
    host.makeDictionary(QStringLiteral("G"), QStringLiteral("A"));
    // The folder inside has no dictionary parts, so the group holds no dictionary.
    TestFiles::makeFolder(host.groupPath(QStringLiteral("Empty/NotADictionary")));
    MainWindow window(host);
    MessageCapture messages;
    chooseGroupQuietly(window, QStringLiteral("Empty"));
    QCOMPARE(messages.messages(), QStringList({noDictionary}));
    // Chosen again: written empty, and the message again.
    chooseGroupQuietly(window, QStringLiteral("Empty"));
    QCOMPARE(messages.messages(), QStringList({noDictionary, noDictionary}));
    QCOMPARE(window.DicPU()->count(), 0);
    QCOMPARE(window.DicPU()->currentIndex(), -1);
    QVERIFY(window.DicItems().empty());
    // The group's file exists and is empty.
    QCOMPARE(TestFiles::fileBytes(host.groupPrefPath(QStringLiteral("Empty"))), QByteArray());
}

// Its lines are written and read back; what was opened is dropped.
void TestGroups::choosingTheShownGroupAgain()
{
    TestHost host;
    for (const char *name : {"A", "B"})
        host.makeDictionary(QStringLiteral("G"), QString::fromLatin1(name));
    MainWindow window(host);
    chooseGroupQuietly(window, QStringLiteral("G"));
    // Signals are not blocked here, so row 1 opens B.
    window.DicPU()->setCurrentIndex(1);
    chooseFitWidth(window);
    // The opened dictionary has its entry.
    QVERIFY(window.DicItems()[1]);
    window.SearchTF()->setText(QStringLiteral("amo"));
    // Choosing the shown group writes its file, then lists it from the file again.
    chooseGroupQuietly(window, QStringLiteral("G"));
    QCOMPARE(TestFiles::fileBytes(host.groupPrefPath(QStringLiteral("G"))),
             QByteArray("A\t0\t0\nB\t1\t1"));
    QCOMPARE(window.DictionaryGroupPref(), QStringList({"A\t0\t0", "B\t1\t1"}));
    // Two empty entries: the rows stay, but nothing opened before is kept.
    QCOMPARE(window.DicItems(), std::vector<std::shared_ptr<DicItem>>(2));
    // No dictionary is current after the listing.
    QCOMPARE(window.CurrentDicItemNum(), -1);
    QCOMPARE(window.SearchTF()->text(), QString());
}

// Filling the pop-up selects nothing by itself: the one change is the first row's selection,
// made when the window's lists already have their rows.
void TestGroups::theDictionaryListOpensItsFirstRowOnce()
{
    TestHost host;
    for (const char *name : {"A", "B", "C"})
        host.makeDictionary(QStringLiteral("G"), QString::fromLatin1(name));
    host.makeDictionary(QStringLiteral("H"), QStringLiteral("D"));
    MainWindow window(host);
    QList<qsizetype> listSizesWhenChanged;
    // Dies before the list and the window: the end of the window may still change the pop-up.
    const QObject listener;
    connect(window.DicPU(), &QComboBox::currentIndexChanged, &listener,
            [&] { listSizesWhenChanged << qsizetype(window.DicItems().size()); });
    QSignalSpy changes(window.DicPU(), &QComboBox::currentIndexChanged);
    chooseGroup(window, QStringLiteral("G"));
    QCOMPARE(changes.count(), 1);
    // The one change selects row 0.
    QCOMPARE(changes.at(0).at(0).toInt(), 0);
    chooseGroup(window, QStringLiteral("H"));
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(1).at(0).toInt(), 0);
    // Three entries for G and one for H when their first rows were selected.
    QCOMPARE(listSizesWhenChanged, QList<qsizetype>({3, 1}));
}

void TestGroups::aWheelOverAnUnfocusedPopupChangesNothing()
{
    TestHost host;
    for (const char *name : {"A", "B"})
        host.makeDictionary(QStringLiteral("G"), QString::fromLatin1(name));
    host.makeDictionary(QStringLiteral("H"), QStringLiteral("C"));
    MainWindow window(host);
    WindowDriving::showAndWait(window);
    chooseGroupQuietly(window, QStringLiteral("G"));
    // The group pop-up shows no row, as after any group choice.
    window.DicGrPU()->setCurrentIndex(-1);
    // Neither pop-up has the focus when the wheel comes.
    window.SearchTF()->setFocus();
    for (QComboBox *popup : {static_cast<QComboBox *>(window.DicGrPU()), window.DicPU()}) {
        // Row 0 is set without a signal, so the spy below sees only what the wheel does.
        popup->blockSignals(true);
        popup->setCurrentIndex(0);
        popup->blockSignals(false);
        QSignalSpy changes(popup, &QComboBox::currentIndexChanged);
        const QPointF centre = QRectF(popup->rect()).center();
        // An angle delta of -120 is one notch of a mouse wheel, turned downward, which would
        // otherwise move to the next row.
        QWheelEvent wheel(centre, popup->mapToGlobal(centre), {}, {0, -120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(popup, &wheel);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(popup->currentIndex(), 0);
        // The wheel does not give the pop-up the focus either.
        QVERIFY(!popup->hasFocus());
    }
}

void TestGroups::closingWritesTheGroupFile()
{
    TestHost host;
    host.makeDictionary(QStringLiteral("G"), QStringLiteral("A"));
    {
        MainWindow window(host);
        // Not quiet: the group's first dictionary opens, setting its second flag; fit width then
        // sets the third.
        chooseGroup(window, QStringLiteral("G"));
        chooseFitWidth(window);
        window.close();
    }
    // Closing writes the open group's file without another group being chosen.
    QCOMPARE(TestFiles::fileBytes(host.groupPrefPath(QStringLiteral("G"))), QByteArray("A\t1\t1"));
    // Closing also writes the window's own preferences.
    QVERIFY(QFile::exists(host.windowPrefsPath()));
}

LEXVANE_REGISTER_TEST(TestGroups)
#include "tst_groups.moc"
