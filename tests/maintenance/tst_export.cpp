/*
 * Tests the dialog that copies chosen dictionaries out of the dictionary group folder into a
 * destination folder. ExportFixture lays out two listed groups, a hidden group and a plain file in
 * a temporary folder, scripts the prompts (the folder the chooser returns, the answers to
 * questions) and captures opened URLs. Each test opens the dialog for "Groups", ticks rows with
 * the space bar, presses OK and checks the logged prompts, the progress bar, the destination tree
 * and the untouched sources. exportRows takes the deletion of the dialog as the end of a run.
 */
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "fixtures/dictionaryfixture.h"
#include "maintenance/expdicdlg.h"
#include "maintenancetesting.h"
#include "platform/urlopener.h"

#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <sys/stat.h>

using TestFiles::treeSnapshot;

namespace {

// Expected message texts, compared verbatim with what the prompts record.
const QString selectFolder = QStringLiteral("Select a folder to put in the exported dictionaries.");
// A report starts with this text and goes on with the dictionary's name and a reason such as
// keptReason.
const QString notArrived =
    QStringLiteral("These dictionaries did not arrive in the destination folder:\n");
const QString keptReason = QStringLiteral(" (the item of that name in the destination folder is, "
                                          "or holds, a dictionary or the dictionary group "
                                          "folder; it was kept)");

} // namespace

// Groups g1 (Alpha, Latin, Greek that is no dictionary, a hidden dictionary) and g2 (latin,
// Greek, Beta whose "mImg" is a link to a folder elsewhere), a hidden group and a plain file;
// an empty destination folder "Dest".
class ExportFixture
{
public:
    ExportFixture()
    {
        // Each dictionary gets contents of its own, so tree snapshots tell the copies apart.
        dictionary("g1/Alpha");
        dictionary("g1/Latin");
        // Only "FW": g1's Greek does not list, so the listed Greek is g2's.
        DictionaryFixture(path("Groups/g1/Greek"), DictionaryFixture::Start::Empty)
            .folderItem("FW");
        // A hidden dictionary, which the list leaves out.
        dictionary("g1/.Hidden");
        // Differs from g1's "Latin" only in case; the list shows "Latin" once, with g1's path.
        dictionary("g2/latin");
        dictionary("g2/Greek");
        // Beta is built by hand so that its "mImg" can be a link to "pages", outside the groups.
        DictionaryFixture(path("Groups/g2/Beta"), DictionaryFixture::Start::Empty)
            .folderItem("FW")
            .bytes("ImageIndex", "Beta index")
            .bytes("FW/a", "Beta words");
        TestFiles::makeFile(path("pages/01.pdf"), "Beta pages");
        TestFiles::makeLink(path("pages"), path("Groups/g2/Beta/mImg"));
        // A hidden group, whose dictionary is not listed.
        dictionary(".g3/Gamma");
        // A plain file among the groups, which lists as nothing.
        TestFiles::makeFile(path("Groups/notes.txt"));
        TestFiles::makeFolder(path("Dest"));
        // The folder the chooser returns unless a test sets another.
        prompts.chosenFolder = path("Dest");
    }

    ~ExportFixture() { MaintenanceTesting::deleteOpenWindows<ExpDicDlg>(); }

    QString path(const QString &relativePath) const { return tmp.filePath(relativePath); }

    void dictionary(const QString &groupAndName) const
    {
        DictionaryFixture(path("Groups/" + groupAndName))
            .bytes("FW/a", groupAndName.toUtf8())
            .bytes("mImg/01.pdf", "pages of " + groupAndName.toUtf8());
    }

    ExpDicDlg *openDialog()
    {
        ExpDicDlg::open(FsItem(path("Groups")));
        // The dialog is found again through the folder it was opened for.
        return ExpDicDlg::instance(FsItem(path("Groups")));
    }

    static QStringList names(const QTreeWidget *list)
    {
        QStringList rows;
        // Each row as its two columns, e.g. "1 Alpha".
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            rows.append(list->topLevelItem(row)->text(0) + u' ' + list->topLevelItem(row)->text(1));
        return rows;
    }

    // Ticks the rows of these names as a user would, with the space bar.
    static void tick(QTreeWidget *list, const QStringList &rowNames)
    {
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            // Matches the name in column 1 exactly.
            if (!rowNames.contains(list->topLevelItem(row)->text(1)))
                continue;
            // Column 0 holds the check box the space bar toggles.
            list->setCurrentItem(list->topLevelItem(row), 0);
            QTest::keyClick(list, Qt::Key_Space);
        }
    }

    // Runs the export of the named dictionaries to its end.
    void exportRows(const QStringList &rowNames)
    {
        QPointer<ExpDicDlg> dialog = openDialog();
        tick(dialog->MainLB(), rowNames);
        QTest::mouseClick(dialog->OKBT(), Qt::LeftButton);
        // The dialog deletes itself at the end of a run; the wait goes through the event loop.
        QTRY_VERIFY(!dialog);
    }

    // Declared first, so the temporary folder is removed after the other members are gone.
    QTemporaryDir tmp;
    ScriptedPrompts prompts;
    UrlCapture opened;
};

class TestExport : public QObject
{
    Q_OBJECT

private slots:
    void listsEachDictionaryOnce();
    void checkMenuTicksEveryRow();
    void nothingTickedAsksNothing();
    void cancelledChooserKeepsTheTicks();
    void exportsTwoDictionaries();
    void refusesADestinationInsideADictionary();
    void refusesTheGroupFolderOrAFolderInside_data();
    void refusesTheGroupFolderOrAFolderInside();
    void exportedFolderKeepsTheSourcePermissions_data();
    void exportedFolderKeepsTheSourcePermissions();
    void neverReplacesASource_data();
    void neverReplacesASource();
    void replacesAnExistingItemOnlyOnYes_data();
    void replacesAnExistingItemOnlyOnYes();
    void aFailedCopyIsReportedAndRemoved();
};

void TestExport::listsEachDictionaryOnce()
{
    ExportFixture fixture;
    ExpDicDlg *dialog = fixture.openDialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTreeWidget *list = dialog->MainLB();
    // Four rows, numbered in name order: hidden items, the folder that is no dictionary and the
    // second "latin" are left out.
    QCOMPARE(ExportFixture::names(list), QStringList({"1 Alpha", "2 Beta", "3 Greek", "4 Latin"}));
    QCOMPARE(list->topLevelItem(2)->data(1, Qt::UserRole).toString(),
             fixture.path("Groups/g2/Greek"));
    QCOMPARE(list->topLevelItem(3)->data(1, Qt::UserRole).toString(),
             fixture.path("Groups/g1/Latin"));
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        QCOMPARE(list->topLevelItem(row)->checkState(0), Qt::Unchecked);
    QVERIFY(dialog->isModal());
    MaintenanceTesting::saveScreenshot(dialog, QStringLiteral("export-listed"));
}

void TestExport::checkMenuTicksEveryRow()
{
    ExportFixture fixture;
    ExpDicDlg *dialog = fixture.openDialog();
    const QList<QAction *> entries = dialog->CheckBV()->menu()->actions();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0]->text(), QStringLiteral("Check all"));
    QCOMPARE(entries[1]->text(), QStringLiteral("Uncheck all"));
    QTreeWidget *list = dialog->MainLB();
    // Triggering the actions directly, without opening the menu.
    entries[0]->trigger();
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        QCOMPARE(list->topLevelItem(row)->checkState(0), Qt::Checked);
    entries[1]->trigger();
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        QCOMPARE(list->topLevelItem(row)->checkState(0), Qt::Unchecked);
}

void TestExport::nothingTickedAsksNothing()
{
    ExportFixture fixture;
    ExpDicDlg *dialog = fixture.openDialog();
    QTest::mouseClick(dialog->OKBT(), Qt::LeftButton);
    // With nothing ticked OK asks nothing at all and the dialog stays.
    QCOMPARE(fixture.prompts.log, QStringList());
    QVERIFY(dialog->isVisible());
}

void TestExport::cancelledChooserKeepsTheTicks()
{
    ExportFixture fixture;
    // An empty chosen folder makes the chooser come back with nothing.
    fixture.prompts.chosenFolder.clear();
    ExpDicDlg *dialog = fixture.openDialog();
    ExportFixture::tick(dialog->MainLB(), {"Beta"});
    QTest::mouseClick(dialog->OKBT(), Qt::LeftButton);
    // The dialog explains, then opens the chooser, and stops there.
    QCOMPARE(fixture.prompts.log, QStringList({"message: " + selectFolder, "chooser"}));
    QVERIFY(dialog->isVisible());
    // Beta, row 2, is still ticked after the cancelled chooser.
    QCOMPARE(dialog->MainLB()->topLevelItem(1)->checkState(0), Qt::Checked);
    QCOMPARE(dialog->PB()->value(), 0);
    // Nothing was copied.
    QCOMPARE(QDir(fixture.path("Dest")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

void TestExport::exportsTwoDictionaries()
{
    ExportFixture fixture;
    QPointer<ExpDicDlg> dialog = fixture.openDialog();
    ExportFixture::tick(dialog->MainLB(), {"Alpha", "Beta"});
    QSignalSpy progress(dialog->PB(), &QProgressBar::valueChanged);
    QSignalSpy finished(dialog.data(), &ExpDicDlg::exportFinished);
    QTest::mouseClick(dialog->OKBT(), Qt::LeftButton);
    // The copies run while the window goes on; it cannot be closed half-way.
    QVERIFY(dialog->isExporting());
    // While copies run, close() refuses and the dialog stays.
    QVERIFY(!dialog->close());
    MaintenanceTesting::saveScreenshot(dialog, QStringLiteral("export-running"));
    QTRY_COMPARE(finished.count(), 1);
    QTRY_VERIFY(!dialog);

    QList<int> values;
    for (const QList<QVariant> &change : progress)
        values.append(change.first().toInt());
    // Four progress steps for two dictionaries, each value once and in order.
    QCOMPARE(values, QList<int>({1, 2, 3, 4}));
    QCOMPARE(fixture.prompts.log, QStringList({"message: " + selectFolder, "chooser"}));
    QCOMPARE(treeSnapshot(fixture.path("Dest/Alpha")),
             treeSnapshot(fixture.path("Groups/g1/Alpha")));
    QCOMPARE(treeSnapshot(fixture.path("Dest/Beta")), treeSnapshot(fixture.path("Groups/g2/Beta")));
    // The linked "mImg" of Beta arrives as a real folder with the linked contents.
    QVERIFY(!QFileInfo(fixture.path("Dest/Beta/mImg")).isSymLink());
    // Hidden entries are listed too, so no stray item can go unseen.
    QCOMPARE(QDir(fixture.path("Dest"))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"Alpha", "Beta"}));
    // The destination folder is opened once at the end.
    QCOMPARE(fixture.opened.urls(), QList<QUrl>({QUrl::fromLocalFile(fixture.path("Dest"))}));
}

void TestExport::refusesADestinationInsideADictionary()
{
    ExportFixture fixture;
    // A destination inside the very dictionary being exported.
    fixture.prompts.chosenFolder = fixture.path("Groups/g1/Latin/mImg");
    const auto before = treeSnapshot(fixture.path("Groups/g1/Latin"));
    ExpDicDlg *dialog = fixture.openDialog();
    ExportFixture::tick(dialog->MainLB(), {"Latin"});
    QTest::mouseClick(dialog->OKBT(), Qt::LeftButton);

    QCOMPARE(fixture.prompts.messages(),
             QStringList({selectFolder, "The destination folder lies inside the dictionary "
                                        "'Latin'. Choose a folder outside it."}));
    QVERIFY(!dialog->isExporting());
    QVERIFY(dialog->isVisible());
    // The refused export left Latin unchanged.
    QCOMPARE(treeSnapshot(fixture.path("Groups/g1/Latin")), before);
}

void TestExport::refusesTheGroupFolderOrAFolderInside_data()
{
    QTest::addColumn<QString>("destination");
    QTest::newRow("the group folder") << "Groups";
    QTest::newRow("a group") << "Groups/g1";
    // A link in "Dest" that leads into the group folder.
    QTest::newRow("a link to a group") << "Dest/link";
}

// The copies would join the groups as groups or dictionaries of their own.
void TestExport::refusesTheGroupFolderOrAFolderInside()
{
    QFETCH(QString, destination);
    ExportFixture fixture;
    // Made in every row; only "a link to a group" chooses it.
    TestFiles::makeLink(fixture.path("Groups/g2"), fixture.path("Dest/link"));
    fixture.prompts.chosenFolder = fixture.path(destination);
    const auto before = treeSnapshot(fixture.path("Groups"));
    ExpDicDlg *dialog = fixture.openDialog();
    ExportFixture::tick(dialog->MainLB(), {"Alpha"});
    QTest::mouseClick(dialog->OKBT(), Qt::LeftButton);

    QCOMPARE(fixture.prompts.messages(),
             QStringList({selectFolder, "The destination folder is, or lies inside, the "
                                        "dictionary group folder. Choose a folder outside it."}));
    QVERIFY(!dialog->isExporting());
    QVERIFY(dialog->isVisible());
    QCOMPARE(treeSnapshot(fixture.path("Groups")), before);
}

void TestExport::exportedFolderKeepsTheSourcePermissions_data()
{
    QTest::addColumn<int>("mode");
    // Two folder modes; the copy of Alpha must carry the same one.
    QTest::newRow("readable by all") << 0755;
    QTest::newRow("kept to the group") << 0750;
}

void TestExport::exportedFolderKeepsTheSourcePermissions()
{
    QFETCH(int, mode);
    ExportFixture fixture;
    const QByteArray source = QFile::encodeName(fixture.path("Groups/g1/Alpha"));
    QCOMPARE(::chmod(source.constData(), mode_t(mode)), 0);
    fixture.exportRows({"Alpha"});
    struct stat status = {};
    QCOMPARE(::stat(QFile::encodeName(fixture.path("Dest/Alpha")).constData(), &status), 0);
    // The low twelve bits hold the permission, setuid, setgid and sticky bits.
    QCOMPARE(int(status.st_mode & 07777), mode);
}

void TestExport::neverReplacesASource_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("name");
    // "Dest/Latin" is a link to the source Latin, which replacing it could harm.
    QTest::newRow("a link to it") << "Dest"
                                  << "Latin";
    // The destination is the temporary root, where an item named "Groups" is the group folder
    // itself.
    QTest::newRow("the group folder") << "."
                                      << "Groups";
}

void TestExport::neverReplacesASource()
{
    QFETCH(QString, destination);
    QFETCH(QString, name);
    ExportFixture fixture;
    // A dictionary named like the group folder, for the second row.
    fixture.dictionary("g2/Groups");
    TestFiles::makeLink(fixture.path("Groups/g1/Latin"), fixture.path("Dest/Latin"));
    fixture.prompts.chosenFolder = fixture.path(destination);
    // A Yes is ready, so the source is kept even where replacing is accepted.
    fixture.prompts.yesAnswers = {true};
    const auto before = treeSnapshot(fixture.path("Groups"));
    fixture.exportRows({name});

    QCOMPARE(fixture.prompts.messages(),
             QStringList({selectFolder, notArrived + name + keptReason}));
    QCOMPARE(treeSnapshot(fixture.path("Groups")), before);
    // The link in "Dest" was kept as a link.
    QVERIFY(QFileInfo(fixture.path("Dest/Latin")).isSymLink());
    // The destination is opened even though nothing arrived.
    QCOMPARE(fixture.opened.urls().size(), 1);
}

void TestExport::replacesAnExistingItemOnlyOnYes_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("link");
    QTest::newRow("Yes, a folder") << true << false;
    QTest::newRow("Yes, a link: the link alone goes") << true << true;
    QTest::newRow("No") << false << false;
}

void TestExport::replacesAnExistingItemOnlyOnYes()
{
    QFETCH(bool, yes);
    QFETCH(bool, link);
    ExportFixture fixture;
    TestFiles::makeFile(fixture.path("Old/old.txt"), "old");
    if (link)
        TestFiles::makeLink(fixture.path("Old"), fixture.path("Dest/Alpha"));
    else
        QVERIFY(QDir().rename(fixture.path("Old"), fixture.path("Dest/Alpha")));
    const auto oldAlpha = treeSnapshot(fixture.path("Dest/Alpha"));
    fixture.prompts.yesAnswers = {yes};
    fixture.exportRows({"Alpha", "Beta"});

    // Exactly one question, about Alpha; Beta meets no existing item.
    QCOMPARE(fixture.prompts.log,
             QStringList({"message: " + selectFolder, "chooser",
                          "question: There are already a dictionary 'Alpha'in the destination "
                          "folder. Do you want to delete it to continue this proces  ?"}));
    // On Yes Alpha is the new copy; on No the old item is kept.
    QCOMPARE(treeSnapshot(fixture.path("Dest/Alpha")),
             yes ? treeSnapshot(fixture.path("Groups/g1/Alpha")) : oldAlpha);
    // Beta is copied whatever the answer about Alpha.
    QCOMPARE(treeSnapshot(fixture.path("Dest/Beta")), treeSnapshot(fixture.path("Groups/g2/Beta")));
    // Replacing a link removes the link only; the folder it led to keeps its file.
    if (link)
        QCOMPARE(TestFiles::fileBytes(fixture.path("Old/old.txt")), QByteArray("old"));
}

void TestExport::aFailedCopyIsReportedAndRemoved()
{
    ExportFixture fixture;
    // A pipe is no file that can be copied.
    QCOMPARE(mkfifo(QFile::encodeName(fixture.path("Groups/g2/Beta/FW/pipe")).constData(), 0600),
             0);
    const auto before = treeSnapshot(fixture.path("Groups/g2/Beta"));
    fixture.exportRows({"Alpha", "Beta", "Latin"});

    QCOMPARE(
        fixture.prompts.messages(),
        QStringList({selectFolder, notArrived + "Beta (the copy failed; nothing of it was kept)"}));
    // The partial copy of Beta was removed, while Alpha and Latin arrived.
    QCOMPARE(QDir(fixture.path("Dest"))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"Alpha", "Latin"}));
    QCOMPARE(treeSnapshot(fixture.path("Dest/Latin")),
             treeSnapshot(fixture.path("Groups/g1/Latin")));
    // The failed copy left the source with its pipe unchanged.
    QCOMPARE(treeSnapshot(fixture.path("Groups/g2/Beta")), before);
    QCOMPARE(fixture.opened.urls().size(), 1);
}

LEXVANE_REGISTER_TEST(TestExport)
#include "tst_export.moc"
