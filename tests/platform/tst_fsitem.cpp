/*
 * Tests FsItem, a value naming a path. child takes only a single name and finds an entry by exact
 * name first, then ignoring case and Unicode normalization. Listings put names in a fixed order,
 * and trueItems keeps links while items resolves them. A null item refuses everything, copying
 * never overwrites, and renaming stays within the folder and never replaces a file. Each test
 * makes its own temporary folder.
 */
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "platform/fsitem.h"

#include <memory>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace TestFiles;

namespace {

// Form D splits letters such as é into a base letter and a combining mark, so the two spellings of
// one name differ as strings.
QString nfd(const QString &text)
{
    return text.normalized(QString::NormalizationForm_D);
}

} // namespace

class TestFsItem : public QObject
{
    Q_OBJECT

private slots:
    void childRefusesWhatIsNotOneName_data();
    void childRefusesWhatIsNotOneName();
    void childLookUp_data();
    void childLookUp();
    void listingOrder();
    void itemsFollowLinksAndSkipDanglingOnes();
    void nullItemDoesNothing();
    void copyFileToNeverOverwrites();
    void renameKeepsOtherFiles();
    void renameFolder();
};

void TestFsItem::childRefusesWhatIsNotOneName_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("dot") << ".";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("up and over") << "../secret";
    QTest::newRow("sub-path") << "mImg/01.pdf";
    QTest::newRow("absolute") << "/etc/passwd";
    QTest::newRow("trailing slash") << "FW/";
    QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
}

void TestFsItem::childRefusesWhatIsNotOneName()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath("dic/mImg"));
    makeFile(dir.filePath("secret"));
    makeFile(dir.filePath("dic/mImg/01.pdf"));

    // Each refused name gives a null item, even where a file exists at the place ../secret or
    // mImg/01.pdf would lead.
    const FsItem child = FsItem(dir.filePath("dic")).child(name);
    QVERIFY(child.isNull());
    QVERIFY(!child.exists());
    // isSinglePathComponent refuses every name that child refuses.
    QVERIFY(!FsItem::isSinglePathComponent(name));
}

void TestFsItem::childLookUp_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("foundName");
    QTest::addColumn<bool>("exists");

    const QString cafe = QStringLiteral("café");
    const QString ga = QStringLiteral("が");
    QTest::newRow("exact") << QStringList{"FW"} << "FW"
                           << "FW" << true;
    QTest::newRow("small found for capitals") << QStringList{"fw"} << "FW"
                                              << "fw" << true;
    QTest::newRow("capitals found for small") << QStringList{"FW"} << "fw"
                                              << "FW" << true;
    QTest::newRow("exact wins over case") << QStringList{"FW", "fw"} << "fw"
                                          << "fw" << true;
    QTest::newRow("exact wins over case, other way") << QStringList{"fw", "FW"} << "FW"
                                                     << "FW" << true;
    // With two matches ignoring case and none exact, the lookup picks neither and keeps the wanted
    // spelling, which names no file.
    QTest::newRow("two case matches give the missing exact") << QStringList{"FW", "fw"} << "Fw"
                                                             << "Fw" << false;
    QTest::newRow("NFD name found by NFC spelling")
        << QStringList{nfd(cafe)} << cafe << nfd(cafe) << true;
    QTest::newRow("NFC name found by NFD spelling")
        << QStringList{cafe} << nfd(cafe) << cafe << true;
    QTest::newRow("decomposed kana") << QStringList{nfd(ga)} << ga << nfd(ga) << true;
    // The wanted name ends in ς, the final form of σ, and folding case maps both ς and Σ to σ, so
    // it finds ΛΟΓΟΣ.
    QTest::newRow("Greek final sigma")
        << QStringList{QStringLiteral("ΛΟΓΟΣ")} << QStringLiteral("λογος")
        << QStringLiteral("ΛΟΓΟΣ") << true;
    QTest::newRow("missing") << QStringList{"FW"} << "BW"
                             << "BW" << false;
    // Names are compared whole: FW2 does not answer for FW.
    QTest::newRow("no partial match") << QStringList{"FW2"} << "FW"
                                      << "FW" << false;
}

void TestFsItem::childLookUp()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, wanted);
    QFETCH(QString, foundName);
    QFETCH(bool, exists);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString &entry : entries)
        makeFile(dir.path() + u'/' + entry, entry.toUtf8());

    const FsItem child = FsItem(dir.path()).child(wanted);
    QVERIFY(!child.isNull());
    QCOMPARE(child.name(), foundName);
    QCOMPARE(child.exists(), exists);
    QCOMPARE(child.parent(), FsItem(dir.path()));
    if (exists)
        QCOMPARE(fileBytes(child.path()), foundName.toUtf8());
}

void TestFsItem::listingOrder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fullWidthA = QStringLiteral("Ａ");
    const QString emoji = QString::fromUcs4(U"\U0001F600", 1);
    const QStringList entries{"b", "B", "a", "_x", "10", "2", ".hidden", fullWidthA, emoji};
    for (const QString &entry : entries)
        makeFile(dir.path() + u'/' + entry);

    // Case-folded, by code point (a non-BMP name after U+FF21), the exact name breaking ties.
    const QStringList expected{".hidden", "10", "2", "_x", "a", "B", "b", fullWidthA, emoji};
    const FsItem folder(dir.path());
    QCOMPARE(itemNames(folder.trueItems()), expected);
    QCOMPARE(itemNames(folder.items()), expected);
    QCOMPARE(folder.count(), expected.size());
    // The dot name is not visible; the emoji name is.
    QVERIFY(!folder.trueItems().first().isVisible());
    QVERIFY(folder.trueItems().last().isVisible());
}

void TestFsItem::itemsFollowLinksAndSkipDanglingOnes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString base = dir.filePath("group");
    QVERIFY(QDir().mkpath(base + "/real"));
    makeFile(base + "/file.txt");
    QVERIFY(QFile::link(base + "/real", base + "/link"));
    QVERIFY(QFile::link(base + "/nowhere", base + "/dangling"));

    const FsItem folder(base);
    const QList<FsItem> trueItems = folder.trueItems();
    // trueItems lists links as links, dangling ones included, in the usual order.
    QCOMPARE(itemNames(trueItems), (QStringList{"dangling", "file.txt", "link", "real"}));
    QVERIFY(trueItems[0].isSymLink());
    QVERIFY(!trueItems[0].exists());
    QVERIFY(trueItems[2].isSymLink());

    const QList<FsItem> items = folder.items();
    // items shows the link as its target, so real appears twice, and drops the dangling link;
    // count still gives the four entries of trueItems.
    QCOMPARE(itemNames(items), (QStringList{"file.txt", "real", "real"}));
    QCOMPARE(folder.count(), trueItems.size());
    QVERIFY(!items[1].isSymLink());
    // The resolved link carries the target's canonical path.
    QCOMPARE(items[1].path(), QFileInfo(base + "/real").canonicalFilePath());

    // Looking up a dangling link gives an item that is a link but does not exist.
    QCOMPARE(folder.child("dangling").exists(), false);
    QVERIFY(folder.child("dangling").isSymLink());
}

void TestFsItem::nullItemDoesNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const FsItem null;
    QVERIFY(null.isNull());
    QVERIFY(!null.exists());
    QVERIFY(!null.isDirectory());
    QVERIFY(!null.isVisible());
    QVERIFY(null.child("a").isNull());
    QVERIFY(null.items().isEmpty());
    QVERIFY(null.parent().isNull());
    QVERIFY(!null.createAsFolder());
    QVERIFY(!null.copyFileTo(FsItem(dir.path())));
    QVERIFY(!null.remove());
    // An empty path gives a null item too.
    QVERIFY(FsItem(QString()).isNull());
}

void TestFsItem::copyFileToNeverOverwrites()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("to"));
    makeFile(dir.filePath("01.pdf"), "new");
    makeFile(dir.filePath("to/01.pdf"), "old");
    const FsItem target(dir.filePath("to"));

    // The target already holds 01.pdf, so the copy is refused and the old content stays.
    QVERIFY(!FsItem(dir.filePath("01.pdf")).copyFileTo(target));
    QCOMPARE(fileBytes(dir.filePath("to/01.pdf")), QByteArray("old"));
    QVERIFY(!FsItem(dir.filePath("missing")).copyFileTo(target));
    // A missing source and a file given as the target are both refused.
    QVERIFY(!FsItem(dir.filePath("01.pdf")).copyFileTo(FsItem(dir.filePath("01.pdf"))));

    makeFile(dir.filePath("02.pdf"), "two");
    QVERIFY(FsItem(dir.filePath("02.pdf")).copyFileTo(target));
    QCOMPARE(fileBytes(dir.filePath("to/02.pdf")), QByteArray("two"));
}

void TestFsItem::renameKeepsOtherFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    makeFile(dir.filePath("page"), "page");
    makeFile(dir.filePath("01.pdf"), "first");

    FsItem item(dir.filePath("page"));
    // An existing name, a name leading out of the folder and a sub-path are all refused, and the
    // item keeps its name.
    QVERIFY(!item.rename("01.pdf"));
    QVERIFY(!item.rename("../01.pdf"));
    QVERIFY(!item.rename("a/b"));
    QCOMPARE(item.name(), QStringLiteral("page"));
    QCOMPARE(fileBytes(dir.filePath("01.pdf")), QByteArray("first"));

    // A successful rename moves the content and updates the item's name.
    QVERIFY(item.rename("02.pdf"));
    QCOMPARE(item.name(), QStringLiteral("02.pdf"));
    QCOMPARE(fileBytes(dir.filePath("02.pdf")), QByteArray("page"));
    QVERIFY(!QFileInfo::exists(dir.filePath("page")));
}

void TestFsItem::renameFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const FsItem folder = FsItem(dir.path()).child("temp-BW");
    QVERIFY(folder.createAsFolder());
    // The folder exists now, so a second creation fails.
    QVERIFY(!folder.createAsFolder());
    makeFile(folder.path() + "/a");

    // A copy of the value; renaming it changes only this copy.
    FsItem renamed = folder;
    QVERIFY(renamed.rename("BW"));
    QVERIFY(renamed.isDirectory());
    // makeFile without content writes "x", so the file came along with the renamed folder.
    QCOMPARE(fileBytes(dir.filePath("BW/a")), QByteArray("x"));
}

LEXVANE_REGISTER_TEST(TestFsItem)

#include "tst_fsitem.moc"
