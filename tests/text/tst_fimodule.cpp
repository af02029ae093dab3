/*
 * Tests the file helpers: splitting a name into stem and extension, counting a folder's visible
 * entries, listing subfolders, the leading-number sort key and the sort built on it, and the
 * complete copy of a file or folder with its list of failed source paths. Every test works in its
 * own subfolder of the shared temporary folder m_dir, builds its tree with the TestFiles helpers,
 * and checks results by path, bytes or the listing from tree(). runObeyingPermissions runs copies
 * on a thread without the permission-overriding capabilities, so an unreadable folder fails even
 * under root.
 */
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "text/fimodule.h"

#include <functional>
#include <limits>
#include <linux/capability.h>
#include <memory>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

using namespace Fi_Module;

using namespace TestFiles;

namespace {

// Every path below the folder, relative to it, folders marked with a trailing "/".
QStringList tree(const QString &folder)
{
    QStringList result;
    const QDir base(folder);
    // Breadth-first: folders are queued and listed one at a time, and a link to a folder is
    // recorded as an entry but never entered, so link cycles cannot loop forever.
    QList<QString> pending{folder};
    while (!pending.isEmpty()) {
        const QString current = pending.takeFirst();
        // Hidden and system entries are included, so dot files, pipes and dangling links show up
        // in the comparison.
        const QFileInfoList entries = QDir(current).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
        for (const QFileInfo &entry : entries) {
            const QString relative = base.relativeFilePath(entry.filePath());
            if (entry.isDir() && !entry.isSymLink()) {
                result.append(relative + u'/');
                pending.append(entry.filePath());
            } else {
                result.append(relative);
            }
        }
    }
    // Sorted so two trees compare equal whatever order the filesystem lists them in; for a folder
    // "a" holding "x" the result is "a/", "a/x".
    result.sort();
    return result;
}

// Runs the work on a thread that obeys file permissions even when the tests run as root.
// Capabilities belong to a thread, so the rest of the program keeps its own.
void runObeyingPermissions(const std::function<void()> &work)
{
    std::thread thread([&work] {
        // Version 3 header with pid 0, which names the calling thread.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
        // If capget fails, the work still runs with the thread's capabilities unchanged.
        if (syscall(SYS_capget, &header, data) == 0) {
            // Both bits are below 32, so only data[0] needs changing; dropping them from permitted
            // as well keeps the thread from raising them again.
            const quint32 overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
            data[0].effective &= ~overrides;
            data[0].permitted &= ~overrides;
            syscall(SYS_capset, &header, data);
        }
        work();
    });
    // Joined before returning, so the references the work captured stay valid and its results are
    // ready for the caller.
    thread.join();
}

// Builds items under "/groups" from bare names, in the given order, for the sort tests.
QList<FsItem> itemsNamed(const QStringList &itemNames)
{
    QList<FsItem> items;
    for (const QString &name : itemNames)
        items.append(FsItem("/groups/" + name));
    return items;
}

} // namespace

class TestFiModule : public QObject
{
    Q_OBJECT

private slots:
    void fileNameParts_data();
    void fileNameParts();
    void visibleCount();
    void subFolderList();
    void sortKey_data();
    void sortKey();
    void sortByLeadingNumber_data();
    void sortByLeadingNumber();
    void copySingleFile();
    void copyNestedTreeWithHiddenEntries();
    void copyIntoExistingFolder();
    void copyLinksAsTheirTargets();
    void copyStopsAtLinkCycles();
    void copyRefusesDestinationInsideSource();
    void copyRefusesLinkLeadingToDestination();
    void copyReportsFailedEntries();
    void copyReportsFolderThatCannotBeMade();
    void copyReportsFolderThatCannotBeRead();
    void copyWithoutSourceOrDestination();

private:
    // Shared by every test; each test uses its own subfolder name, so their files never meet.
    QTemporaryDir m_dir;
};

void TestFiModule::fileNameParts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("stem");
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("no dot") << "README"
                            << ""
                            << "README";
    QTest::newRow("dot at the end") << "page."
                                    << ""
                                    << "page";
    QTest::newRow("dot at the start") << ".pdf"
                                      << "pdf"
                                      << "";
    QTest::newRow("last dot counts, case kept") << "a.b.PDF"
                                                << "PDF"
                                                << "a.b";
    // A page location after the extension stays part of it: "01.pdf#12" splits at its only dot
    // into "01" and "pdf#12".
    QTest::newRow("page location") << "01.pdf#12"
                                   << "pdf#12"
                                   << "01";
    QTest::newRow("non-ASCII") << QStringLiteral("頁01.pdf") << "pdf" << QStringLiteral("頁01");
}

void TestFiModule::fileNameParts()
{
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QFETCH(QString, stem);
    QCOMPARE(mFiMod_GetExtensionFromFileName(name), extension);
    QCOMPARE(mFiMod_RemoveExtesionFromFileName(name), stem);
}

void TestFiModule::visibleCount()
{
    QVERIFY(m_dir.isValid());
    const QString base = m_dir.filePath("visibleCount");
    makeFile(base + "/file");
    makeFolder(base + "/empty");
    makeFile(base + "/hiddenOnly/.DS_Store");
    makeFolder(base + "/hiddenOnly/.hidden");
    makeFile(base + "/mixed/a");
    makeFile(base + "/mixed/b");
    makeFolder(base + "/mixed/sub");
    makeFile(base + "/mixed/._a");
    makeFile(base + "/linked/.target");
    makeFile(base + "/linked/visible");
    makeLink(base + "/linked/.target", base + "/linked/shownButHidden");
    makeLink(base + "/linked/visible", base + "/linked/.hiddenButShown");
    makeLink(base + "/linked/nowhere", base + "/linked/dangling");

    // -1 marks anything that is not an existing folder: a file, a missing path or a null item.
    QCOMPARE(mFiMod_VisibleCount(FsItem(base + "/file")), qint64(-1));
    QCOMPARE(mFiMod_VisibleCount(FsItem(base + "/missing")), qint64(-1));
    QCOMPARE(mFiMod_VisibleCount(FsItem()), qint64(-1));
    QCOMPARE(mFiMod_VisibleCount(FsItem(base + "/empty")), qint64(0));
    QCOMPARE(mFiMod_VisibleCount(FsItem(base + "/hiddenOnly")), qint64(0));
    // "a", "b" and "sub" count, but "._a" starts with a dot and does not, giving 3.
    QCOMPARE(mFiMod_VisibleCount(FsItem(base + "/mixed")), qint64(3));
    // A link is judged by its target: "visible" and ".hiddenButShown".
    QCOMPARE(mFiMod_VisibleCount(FsItem(base + "/linked")), qint64(2));
}

void TestFiModule::subFolderList()
{
    QVERIFY(m_dir.isValid());
    const QString base = m_dir.filePath("subFolderList");
    makeFile(base + "/onlyFiles/a.txt");
    makeFile(base + "/onlyFiles/b.txt");
    makeFolder(base + "/groups/10 Greek");
    makeFolder(base + "/groups/2 Latin");
    makeFolder(base + "/groups/Misc");
    makeFolder(base + "/groups/.hidden");
    makeFile(base + "/groups/01 file");
    makeFolder(base + "/elsewhere/1 Linked");
    makeLink(base + "/elsewhere/1 Linked", base + "/groups/5 Link");

    // Starts with a stale item to show that each call replaces the list rather than adding to it.
    QList<FsItem> items{FsItem(base + "/stale")};
    mFiMod_MakeDirFiArray_Directory(FsItem(base + "/onlyFiles"), items, true);
    QVERIFY(items.isEmpty());

    mFiMod_MakeDirFiArray_Directory(FsItem(base + "/groups"), items, true);
    // With true, the link "5 Link", the hidden folder and the file are left out; "2 Latin" (key 2)
    // comes before "10 Greek" (key 10), and "Misc" has no number, so its key is 1000000 and it
    // goes last.
    QCOMPARE(itemNames(items), (QStringList{"2 Latin", "10 Greek", "Misc"}));

    mFiMod_MakeDirFiArray_Directory(FsItem(base + "/groups"), items, false);
    // With false, the link is kept, listed under its target's name and canonical path, and sorts
    // first with key 1.
    QCOMPARE(itemNames(items), (QStringList{"1 Linked", "2 Latin", "10 Greek", "Misc"}));
    QCOMPARE(items.first().path(), QFileInfo(base + "/elsewhere/1 Linked").canonicalFilePath());

    // A null folder also empties the list.
    mFiMod_MakeDirFiArray_Directory(FsItem(), items, true);
    QVERIFY(items.isEmpty());
}

void TestFiModule::sortKey_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("key");
    QTest::newRow("leading zero") << "01 Latin" << qint64(1);
    QTest::newRow("fraction dropped") << "12.9 Greek" << qint64(12);
    QTest::newRow("zero") << "0 Misc" << qint64(0);
    QTest::newRow("zero without a number after it") << "0abc" << qint64(0);
    QTest::newRow("negative") << "-3 Old" << qint64(-3);
    // A name without a leading number gets 1000000, which puts it after ordinary numbered names.
    QTest::newRow("no number") << "Latin" << qint64(1000000);
    QTest::newRow("empty") << "" << qint64(1000000);
    QTest::newRow("below one") << "0.5 Half" << qint64(0);
    // A number too large for qint64 is clamped to the maximum rather than wrapping.
    QTest::newRow("huge number clamped")
        << "99999999999999999999 x" << std::numeric_limits<qint64>::max();
}

void TestFiModule::sortKey()
{
    QFETCH(QString, name);
    QFETCH(qint64, key);
    QCOMPARE(leadingNumberSortKey(name), key);
}

void TestFiModule::sortByLeadingNumber_data()
{
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<QStringList>("output");
    QTest::newRow("empty") << QStringList() << QStringList();
    // "02 Z" and "2 Y" share key 2 and are ordered by name; "Alpha" and "Latin" share key 1000000
    // and are ordered the same way.
    QTest::newRow("equal keys in name order")
        << QStringList{"10 X", "2 Y", "Latin", "Alpha", "02 Z"}
        << QStringList{"02 Z", "2 Y", "10 X", "Alpha", "Latin"};
    QTest::newRow("names compared ignoring case") << QStringList{"latin", "Beta", "alpha", "Latin"}
                                                  << QStringList{"alpha", "Beta", "Latin", "latin"};
    // "1000000 Mid" has the same key as "Zeta" and comes first by name; 2000000 is larger and goes
    // last.
    QTest::newRow("numbers from 1000000 with or after the names")
        << QStringList{"2000000 Big", "Zeta", "1000000 Mid", "999999 Small"}
        << QStringList{"999999 Small", "1000000 Mid", "Zeta", "2000000 Big"};
    // "0abc" has key 0, which falls between -3 and 1.
    QTest::newRow("negative and zero first")
        << QStringList{"1 One", "0abc", "-3 Old"} << QStringList{"-3 Old", "0abc", "1 One"};
}

void TestFiModule::sortByLeadingNumber()
{
    QFETCH(QStringList, input);
    QFETCH(QStringList, output);
    QList<FsItem> items = itemsNamed(input);
    mFiMod_SortFiArray(items);
    QCOMPARE(itemNames(items), output);
}

void TestFiModule::copySingleFile()
{
    QVERIFY(m_dir.isValid());
    const QString base = m_dir.filePath("copySingleFile");
    makeFile(base + "/source/01.pdf", "pdf");
    makeFolder(base + "/to");

    QStringList failures;
    const FsItem copy = mFiMod_CopyFileOrFolderTo_Complete(FsItem(base + "/source/01.pdf"),
                                                           FsItem(base + "/to"), &failures);
    // The returned item is the new path inside the destination folder.
    QCOMPARE(copy, FsItem(base + "/to/01.pdf"));
    QCOMPARE(fileBytes(copy.path()), QByteArray("pdf"));
    QVERIFY(failures.isEmpty());
}

void TestFiModule::copyNestedTreeWithHiddenEntries()
{
    QVERIFY(m_dir.isValid());
    const QString base = m_dir.filePath("copyNestedTree");
    makeFile(base + "/Latin/FW/a", "a\tA\t01.pdf#1\n");
    makeFile(base + "/Latin/mImg/01.pdf", "pdf");
    // A hidden file, a hidden folder tree and an empty folder are all copied, so the copy's tree
    // equals the source's.
    makeFile(base + "/Latin/mImg/.DS_Store");
    makeFile(base + "/Latin/.hidden/deep/note", "note");
    makeFolder(base + "/Latin/empty");
    makeFolder(base + "/to");

    QStringList failures;
    const FsItem copy = mFiMod_CopyFileOrFolderTo_Complete(FsItem(base + "/Latin"),
                                                           FsItem(base + "/to"), &failures);
    QCOMPARE(copy, FsItem(base + "/to/Latin"));
    QVERIFY(copy.isDirectory());
    QVERIFY(failures.isEmpty());
    QCOMPARE(tree(copy.path()), tree(base + "/Latin"));
    QCOMPARE(fileBytes(base + "/to/Latin/.hidden/deep/note"), QByteArray("note"));
    QCOMPARE(fileBytes(base + "/to/Latin/FW/a"), QByteArray("a\tA\t01.pdf#1\n"));
}

void TestFiModule::copyIntoExistingFolder()
{
    QVERIFY(m_dir.isValid());
    const QString base = m_dir.filePath("copyIntoExisting");
    makeFile(base + "/Latin/new", "new");
    makeFile(base + "/Latin/same", "source");
    makeFile(base + "/to/Latin/old", "old");
    makeFile(base + "/to/Latin/same", "kept");

    QStringList failures;
    const FsItem copy = mFiMod_CopyFileOrFolderTo_Complete(FsItem(base + "/Latin"),
                                                           FsItem(base + "/to"), &failures);
    QCOMPARE(copy, FsItem(base + "/to/Latin"));
    QCOMPARE(fileBytes(base + "/to/Latin/old"), QByteArray("old"));
    QCOMPARE(fileBytes(base + "/to/Latin/new"), QByteArray("new"));
    // An existing file is not overwritten: the destination keeps "kept" and the source path goes
    // into failures, while the folder copy is still returned.
    QCOMPARE(fileBytes(base + "/to/Latin/same"), QByteArray("kept"));
    QCOMPARE(failures, QStringList{FsItem(base + "/Latin/same").path()});
}

void TestFiModule::copyLinksAsTheirTargets()
{
    QVERIFY(m_dir.isValid());
    const QString base = m_dir.filePath("copyLinks");
    makeFile(base + "/shared/real.pdf", "pdf");
    makeFile(base + "/shared/pages/01.pdf", "page");
    makeFolder(base + "/Latin/a");
    makeFile(base + "/Latin/b/x", "x");
    makeLink(base + "/shared/real.pdf", base + "/Latin/alias.pdf");
    makeLink(base + "/shared/pages", base + "/Latin/mImg");
    makeLink(base + "/Latin/b", base + "/Latin/a/toSibling");
    makeFolder(base + "/to");

    QStringList failures;
    mFiMod_CopyFileOrFolderTo_Complete(FsItem(base + "/Latin"), FsItem(base + "/to"), &failures);
    QVERIFY(failures.isEmpty());
    // Each link is copied as the entry it leads to, under the target's name: alias.pdf arrives as
    // real.pdf, mImg as pages, and a/toSibling as a/b.
    QCOMPARE(tree(base + "/to/Latin"), (QStringList{"a/", "a/b/", "a/b/x", "b/", "b/x", "pages/",
                                                    "pages/01.pdf", "real.pdf"}));
    QVERIFY(!QFileInfo(base + "/to/Latin/real.pdf").isSymLink());
    QCOMPARE(fileBytes(base + "/to/Latin/real.pdf"), QByteArray("pdf"));
}

void TestFiModule::copyStopsAtLinkCycles()
{
    QVERIFY(m_dir.isValid());
    const QString base = m_dir.filePath("copyCycles");
    makeFile(base + "/Latin/sub/page", "p");
    // "up" leads back to Latin and "self" to sub itself; both are skipped and reported, leaving
    // only sub/page.
    makeLink(base + "/Latin", base + "/Latin/sub/up");
    makeLink(base + "/Latin/sub", base + "/Latin/sub/self");
    makeFolder(base + "/to");

    QStringList failures;
    const FsItem copy = mFiMod_CopyFileOrFolderTo_Complete(FsItem(base + "/Latin"),
                                                           FsItem(base + "/to"), &failures);
    QCOMPARE(copy, FsItem(base + "/to/Latin"));
    QCOMPARE(tree(copy.path()), (QStringList{"sub/", "sub/page"}));
    // Sorted because the order in which failures are added is not under test.
    failures.sort();
    QCOMPARE(failures, (QStringList{FsItem(base + "/Latin/sub/self").path(),
                                    FsItem(base + "/Latin/sub/up").path()}));
}

void TestFiModule::copyRefusesDestinationInsideSource()
{
    QVERIFY(m_dir.isValid());
    const QString base = m_dir.filePath("copyIntoItself");
    makeFile(base + "/Latin/FW/a", "a");
    makeFolder(base + "/Latin/export");
    const QStringList before = tree(base);

    // The destinations are a folder inside the source, the source itself, and its parent, where
    // the copy would land on the source path; each is refused and nothing changes.
    for (const QString &destination : {base + "/Latin/export", base + "/Latin", base}) {
        QStringList failures;
        const FsItem copy = mFiMod_CopyFileOrFolderTo_Complete(FsItem(base + "/Latin"),
                                                               FsItem(destination), &failures);
        QVERIFY2(copy.isNull(), qPrintable(destination));
        QCOMPARE(failures, QStringList{FsItem(base + "/Latin").path()});
        QCOMPARE(tree(base), before);
    }
}

void TestFiModule::copyRefusesLinkLeadingToDestination()
{
    QVERIFY(m_dir.isValid());
    const QString base = m_dir.filePath("copyLinkToDestination");
    makeFile(base + "/Latin/FW/a", "a");
    makeFolder(base + "/outside/export");
    // The link "out" leads to a folder that holds the destination, so that entry is skipped and
    // reported while FW is still copied.
    makeLink(base + "/outside", base + "/Latin/out");

    QStringList failures;
    const FsItem copy = mFiMod_CopyFileOrFolderTo_Complete(
        FsItem(base + "/Latin"), FsItem(base + "/outside/export"), &failures);
    QCOMPARE(copy, FsItem(base + "/outside/export/Latin"));
    QCOMPARE(tree(copy.path()), (QStringList{"FW/", "FW/a"}));
    QCOMPARE(failures, QStringList{FsItem(base + "/Latin/out").path()});
}

void TestFiModule::copyReportsFailedEntries()
{
    QVERIFY(m_dir.isValid());
    const QString base = m_dir.filePath("copyFailures");
    makeFile(base + "/Latin/a", "a");
    makeFile(base + "/Latin/z", "z");
    // A named pipe and a dangling link are both reported, while the plain files a and z still
    // arrive.
    QCOMPARE(mkfifo(QFile::encodeName(base + "/Latin/pipe").constData(), 0600), 0);
    makeLink(base + "/Latin/nowhere", base + "/Latin/dangling");
    makeFolder(base + "/to");

    QStringList failures;
    const FsItem copy = mFiMod_CopyFileOrFolderTo_Complete(FsItem(base + "/Latin"),
                                                           FsItem(base + "/to"), &failures);
    QCOMPARE(copy, FsItem(base + "/to/Latin"));
    QCOMPARE(tree(copy.path()), (QStringList{"a", "z"}));
    failures.sort();
    QCOMPARE(failures, (QStringList{FsItem(base + "/Latin/dangling").path(),
                                    FsItem(base + "/Latin/pipe").path()}));

    // A single file that cannot be copied gives no copy.
    failures.clear();
    // to/Latin/a already exists from the copy above, so this single file is not overwritten and
    // the call returns a null item.
    QVERIFY(mFiMod_CopyFileOrFolderTo_Complete(FsItem(base + "/Latin/a"),
                                               FsItem(base + "/to/Latin"), &failures)
                .isNull());
    QCOMPARE(failures, QStringList{FsItem(base + "/Latin/a").path()});
}

void TestFiModule::copyReportsFolderThatCannotBeMade()
{
    QVERIFY(m_dir.isValid());
    const QString base = m_dir.filePath("copyBlocked");
    makeFile(base + "/Latin/FW/a", "a");
    // A plain file already holds the name the copied folder needs, so the folder cannot be made,
    // and that file is left as it was.
    makeFile(base + "/to/Latin", "a file in the way");

    QStringList failures;
    const FsItem copy = mFiMod_CopyFileOrFolderTo_Complete(FsItem(base + "/Latin"),
                                                           FsItem(base + "/to"), &failures);
    QVERIFY(copy.isNull());
    QCOMPARE(failures, QStringList{FsItem(base + "/Latin").path()});
    QCOMPARE(fileBytes(base + "/to/Latin"), QByteArray("a file in the way"));
}

void TestFiModule::copyReportsFolderThatCannotBeRead()
{
    QVERIFY(m_dir.isValid());
    const QString base = m_dir.filePath("copyUnreadable");
    makeFile(base + "/Latin/a", "a");
    makeFile(base + "/Latin/locked/page", "p");
    makeFolder(base + "/to");
    // Removing every permission makes the folder unreadable to a thread without the override
    // capabilities.
    QVERIFY(QFile::setPermissions(base + "/Latin/locked", QFileDevice::Permissions()));

    QStringList failures;
    FsItem copy;
    FsItem lockedCopy;
    runObeyingPermissions([&] {
        copy = mFiMod_CopyFileOrFolderTo_Complete(FsItem(base + "/Latin"), FsItem(base + "/to"),
                                                  &failures);
        lockedCopy = mFiMod_CopyFileOrFolderTo_Complete(FsItem(base + "/Latin/locked"),
                                                        FsItem(base + "/to"), &failures);
    });
    // Restored after the copies so QTemporaryDir can remove the folder when the test ends.
    QVERIFY(QFile::setPermissions(base + "/Latin/locked", QFileDevice::ReadOwner |
                                                              QFileDevice::WriteOwner |
                                                              QFileDevice::ExeOwner));

    QCOMPARE(copy, FsItem(base + "/to/Latin"));
    QCOMPARE(tree(copy.path()), QStringList{"a"});
    QVERIFY(lockedCopy.isNull());
    // The locked folder is reported twice: once while copying Latin, whose copy still holds a, and
    // once as a source of its own.
    QCOMPARE(failures, QStringList(2, FsItem(base + "/Latin/locked").path()));
}

void TestFiModule::copyWithoutSourceOrDestination()
{
    QVERIFY(m_dir.isValid());
    const QString base = m_dir.filePath("copyNothing");
    makeFile(base + "/a", "a");
    makeFolder(base + "/to");

    QStringList failures;
    QVERIFY(mFiMod_CopyFileOrFolderTo_Complete(FsItem(), FsItem(base + "/to"), &failures).isNull());
    QVERIFY(mFiMod_CopyFileOrFolderTo_Complete(FsItem(base + "/a"), FsItem(), &failures).isNull());
    QVERIFY(mFiMod_CopyFileOrFolderTo_Complete(FsItem(base + "/a"), FsItem(base + "/a"), &failures)
                .isNull());
    QVERIFY(mFiMod_CopyFileOrFolderTo_Complete(FsItem(base + "/missing"), FsItem(base + "/to"),
                                               &failures)
                .isNull());
    // Four calls are refused but only three add a path to failures.
    QCOMPARE(failures.size(), 3);
    // The failures list may be omitted; the copy of a into to then succeeds.
    QVERIFY(
        !mFiMod_CopyFileOrFolderTo_Complete(FsItem(base + "/a"), FsItem(base + "/to")).isNull());
    QCOMPARE(tree(base + "/to"), QStringList{"a"});
}

LEXVANE_REGISTER_TEST(TestFiModule)

#include "tst_fimodule.moc"
