/*
 * Checks the backward lists a DicItem builds when it opens a dictionary folder. Each test makes a
 * fresh folder with DictionaryFixture, writes forward lists into FW and keyword lists into KW/FW,
 * calls open(), then compares entry names and file lines under BW and KW/BW. The cases cover how a
 * key is reversed and cleaned, how lines are sorted and split into files, which source lines and
 * files count, and how opening copes with leftovers from an interrupted build, foreign items or
 * links where it writes, and a folder it cannot write.
 */
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "dictionary/backwardlist.h"
#include "dictionary/stagedfolder.h"
#include "dictionary/vectorwordlistsink.h"
#include "dictionarytesting.h"
#include "fixtures/dictionaryfixture.h"
#include "platform/ioerror.h"

#include <memory>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace DictionaryTesting;

class TestBackwardLists : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_tmp.isValid()); }
    // Deletes what the test built and takes a fresh temporary directory, so no test sees another's
    // files.
    void cleanup() { m_tmp.remove(), m_tmp = QTemporaryDir(); }

    void backwardKey_data();
    void backwardKey();
    void linesReversedCleanedSortedAndSplit();
    void oneFileForBothCasesOfALetter();
    void orderAndSplitBeyondAscii_data();
    void orderAndSplitBeyondAscii();
    void listFilesReadAsStored_data();
    void listFilesReadAsStored();
    void noUsableLineGivesAnEmptyFolderForGood();
    void hiddenFilesAndSubFoldersAddNothing();
    void keywordListsAreSortedNotSplit();
    void keywordListsNeedAVisibleSource();
    void emptyExistingFolderIsFilled();
    void leftoverFromAnInterruptedBuildIsRebuilt();
    void leftoverLinkIsRemovedAsALink();
    void failedBuildLeavesNoBackwardFolder();
    void foreignItemsAreReplacedNeverWrittenThrough_data();
    void foreignItemsAreReplacedNeverWrittenThrough();
    void keyEndingInAByteOrderMarkIsFoundBackward();
    void linkedKeywordFolderGetsNoListsWritten();
    void readOnlyFolderFailsWithNothingWritten_data();
    void readOnlyFolderFailsWithNothingWritten();

private:
    QString dicPath() const { return m_tmp.filePath(QStringLiteral("Dic")); }
    // Writes an empty page index first, so opening has only the backward lists left to generate;
    // tests that need the page index generated too build DictionaryFixture directly.
    DictionaryFixture fixture() const
    {
        DictionaryFixture dic(dicPath());
        dic.pageIndex({});
        return dic;
    }

    QTemporaryDir m_tmp;
};

// Only the text before the first blank is kept, reversed and stripped of the listed marks: "avoir
// peur" gives "riova", while " abc" has nothing before its blank and gives an empty key. A byte
// order mark counts as an ordinary character and moves to the front; a character outside the BMP
// stays whole rather than as two swapped halves.
void TestBackwardLists::backwardKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("backward");
    QTest::newRow("word") << "chanter"
                          << "retnahc";
    QTest::newRow("two words") << "avoir peur"
                               << "riova";
    QTest::newRow("quotes and dots") << "\"a.b\""
                                     << "ba";
    QTest::newRow("every removed mark") << "a\\b/c:d*e?f<g>h|i.j,k!l\"m"
                                        << "mlkjihgfedcba";
    QTest::newRow("leading blank") << " abc"
                                   << "";
    QTest::newRow("marks only") << "?!"
                                << "";
    QTest::newRow("accents stay whole") << "café"
                                        << "éfac";
    QTest::newRow("ending in a byte order mark") << "ab\uFEFF" << QStringLiteral("\uFEFFba");
    QTest::newRow("outside the BMP") << "a\U0001D538b"
                                     << "b\U0001D538a";
}

void TestBackwardLists::backwardKey()
{
    QFETCH(QString, key);
    QFETCH(QString, backward);
    QCOMPARE(BackwardList::backwardKey(key), backward);
}

void TestBackwardLists::linesReversedCleanedSortedAndSplit()
{
    DictionaryFixture dic = fixture();
    // "deux\tdeux" and the empty line have fewer than three fields and "?" cleans to an empty key,
    // so all three are dropped; fields after the third, even an empty one after a trailing tab,
    // are copied unchanged. Both "abc" lines, from different sources, reverse to "cba" and land in
    // file c, ordered by their second field, a before z.
    dic.headWords("c", {"chanter\tchanter\t01.pdf#12", "deux\tdeux",
                        "avoir peur\tavoir peur\t01.pdf#3\t2\textra", "", "?\t?\t01.pdf#9",
                        "abc\tz\t01.pdf#1"});
    dic.headWords("x", {"abc\ta\t01.pdf#2", "tôt\ttôt\t01.pdf#5\t"});
    open(dicPath());

    QCOMPARE(names(dic.filePath("BW")), QStringList({"c", "r", "t"}));
    QCOMPARE(lines(dic.filePath("BW/r")),
             QStringList({"retnahc\tchanter\t01.pdf#12", "riova\tavoir peur\t01.pdf#3\t2\textra"}));
    QCOMPARE(lines(dic.filePath("BW/c")), QStringList({"cba\ta\t01.pdf#2", "cba\tz\t01.pdf#1"}));
    QCOMPARE(lines(dic.filePath("BW/t")), QStringList{"tôt\ttôt\t01.pdf#5\t"});
}

void TestBackwardLists::oneFileForBothCasesOfALetter()
{
    DictionaryFixture dic = fixture();
    // "yA" reverses to "Ay", which shares file a with "ax" and "az" and sorts between them, so
    // both cases count as one letter.
    dic.headWords("a", {"xa\txa\t01.pdf#1", "yA\tyA\t01.pdf#2", "za\tza\t01.pdf#3"});
    open(dicPath());
    QCOMPARE(names(dic.filePath("BW")), QStringList{"a"});
    QCOMPARE(lines(dic.filePath("BW/a")),
             QStringList({"ax\txa\t01.pdf#1", "Ay\tyA\t01.pdf#2", "az\tza\t01.pdf#3"}));
}

void TestBackwardLists::orderAndSplitBeyondAscii_data()
{
    QTest::addColumn<QStringList>("source");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("firstFile");
    // Each file takes its name from the first character of its first sorted line. É and é fold
    // together but apart from E, so "Ec" fills a file named E and "Éa" and "éb" one named É.
    QTest::newRow("accented capital and small letter")
        << QStringList{"a\u00C9\t1\t01.pdf#1", "b\u00E9\t2\t01.pdf#2", "cE\t3\t01.pdf#3"}
        << QStringList{"E", "\u00C9"} << QStringList{"Ec\t3\t01.pdf#3"};
    // The Kelvin sign, K and k fold to one letter, so all three lines share a file; the first two
    // keys also fold equal, so the rest of the line, 1 before 3, puts the Kelvin sign's line first
    // and gives the file its name.
    QTest::newRow("Kelvin sign folds to k")
        << QStringList{"a\u212A\t1\t01.pdf#1", "bk\t2\t01.pdf#2", "aK\t3\t01.pdf#3"}
        << QStringList{"\u212A"}
        << QStringList{"\u212Aa\t1\t01.pdf#1", "Ka\t3\t01.pdf#3", "kb\t2\t01.pdf#2"};
    // Final ς, σ and Σ all fold to σ, so the second letters a, b and c decide the order.
    QTest::newRow("three sigmas") << QStringList{"c\u03C2\t1\t01.pdf#1", "a\u03C3\t2\t01.pdf#2",
                                                 "b\u03A3\t3\t01.pdf#3"}
                                  << QStringList{"\u03C3"}
                                  << QStringList{"\u03C3a\t2\t01.pdf#2", "\u03A3b\t3\t01.pdf#3",
                                                 "\u03C2c\t1\t01.pdf#1"};
    // When whole lines fold equal, the exact text decides: "AB" before "Ab" because B sorts below
    // b, and "Ab" before "ab" because A sorts below a.
    QTest::newRow("exact text breaks ties")
        << QStringList{"ba\tx\t01.pdf#1", "BA\tx\t01.pdf#1", "bA\tx\t01.pdf#1"} << QStringList{"A"}
        << QStringList{"AB\tx\t01.pdf#1", "Ab\tx\t01.pdf#1", "ab\tx\t01.pdf#1"};
    QTest::newRow("key ending in a byte order mark")
        << QStringList{"ab\uFEFF\t1\t01.pdf#1"} << QStringList{QStringLiteral("\uFEFF")}
        << QStringList{QStringLiteral("\uFEFFba\t1\t01.pdf#1")};
    // In UTF-16, U+10000 is a surrogate pair starting with 0xD800 and would sort below U+E000 and
    // U+FFFD; the expected order puts it last, so keys compare by code point.
    QTest::newRow("code points, not UTF-16 units")
        << QStringList{"\U00010000z\t1\t01.pdf#1", "\uFFFDz\t2\t01.pdf#2", "\uE000z\t3\t01.pdf#3"}
        << QStringList{"z"}
        << QStringList{"z\uE000\t3\t01.pdf#3", "z\uFFFD\t2\t01.pdf#2", "z\U00010000\t1\t01.pdf#1"};
}

void TestBackwardLists::orderAndSplitBeyondAscii()
{
    QFETCH(QStringList, source);
    QFETCH(QStringList, files);
    QFETCH(QStringList, firstFile);
    DictionaryFixture dic = fixture();
    dic.headWords("x", source);
    open(dicPath());
    QCOMPARE(names(dic.filePath("BW")), files);
    QCOMPARE(lines(dic.filePath("BW/" + files.first())), firstFile);
}

void TestBackwardLists::listFilesReadAsStored_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("backward");
    // A leading UTF-8 byte order mark is dropped, and \r, \r\n and \n each end a line; the last
    // line needs no line end.
    QTest::newRow("BOM and every line end")
        << QByteArray("\xEF\xBB\xBF"
                      "ax\t1\t01.pdf#1\rbx\t2\t01.pdf#2\r\ncx\t3\t01.pdf#3\ndx\t4\t01.pdf#4")
        << QStringList{"xa\t1\t01.pdf#1", "xb\t2\t01.pdf#2", "xc\t3\t01.pdf#3", "xd\t4\t01.pdf#4"};
    // Only one mark is dropped; the second becomes the first character of the key and so its last
    // after reversal.
    QTest::newRow("second BOM belongs to the key") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                                 "ax\t1\t01.pdf#1\n")
                                                   << QStringList{"xa\uFEFF\t1\t01.pdf#1"};
    // The byte 0xFF is not valid UTF-8 and is read as U+FFFD, which then moves with the key's
    // reversal.
    QTest::newRow("invalid byte") << QByteArray("a\xFFx\t1\t01.pdf#1\n")
                                  << QStringList{"x\uFFFDa\t1\t01.pdf#1"};
}

void TestBackwardLists::listFilesReadAsStored()
{
    QFETCH(QByteArray, source);
    QFETCH(QStringList, backward);
    DictionaryFixture dic = fixture();
    dic.bytes("FW/x", source);
    open(dicPath());
    QCOMPARE(names(dic.filePath("BW")), QStringList{"x"});
    QCOMPARE(lines(dic.filePath("BW/x")), backward);
}

void TestBackwardLists::noUsableLineGivesAnEmptyFolderForGood()
{
    DictionaryFixture dic = fixture();
    // Neither line is usable: the first has two fields and the second cleans to an empty key. BW
    // is still created, empty.
    dic.headWords("a", {"a\ta", "...\tx\t01.pdf#1"});
    open(dicPath());
    QVERIFY(QFileInfo(dic.filePath("BW")).isDir());
    QCOMPARE(names(dic.filePath("BW")), QStringList());

    // A usable source added later does not fill BW: the existing BW is left as it is on the next
    // open.
    dic.headWords("b", {"bc\tbc\t01.pdf#1"});
    open(dicPath());
    QCOMPARE(names(dic.filePath("BW")), QStringList());
}

void TestBackwardLists::hiddenFilesAndSubFoldersAddNothing()
{
    DictionaryFixture dic = fixture();
    dic.headWords("a", {"ab\tab\t01.pdf#1"});
    // Only the visible regular file "a" is read: the hidden file, the subfolder's list and the
    // named pipe add no lines and no files.
    dic.headWords(".a", {"hidden\thidden\t01.pdf#2"});
    dic.lines("FW/sub/a", {"sub\tsub\t01.pdf#3"});
    QCOMPARE(mkfifo(QFile::encodeName(dic.filePath("FW/pipe")).constData(), 0600), 0);
    open(dicPath());
    QCOMPARE(names(dic.filePath("BW")), QStringList{"b"});
    QCOMPARE(lines(dic.filePath("BW/b")), QStringList{"ba\tab\t01.pdf#1"});
}

void TestBackwardLists::keywordListsAreSortedNotSplit()
{
    DictionaryFixture dic = fixture();
    dic.headWords("a", {"ab\tab\t01.pdf#1"});
    // Keyword list 0 has keys reversing to a and b, yet all three stay sorted in one file named
    // after its source. List 1 has only two fields and gives an empty file, and KW/BW/7, with no
    // source, is kept as it was.
    dic.keywordHeadWords(0, {"xb\txb\t01.pdf#1", "ya\tya\t01.pdf#2", "zb\tzb\t01.pdf#3"});
    dic.keywordHeadWords(1, {"only\ttwo"});
    dic.lines("KW/BW/7", {"kept"});
    open(dicPath());
    QCOMPARE(names(dic.filePath("KW/BW")), QStringList({"0", "1", "7"}));
    QCOMPARE(lines(dic.filePath("KW/BW/0")),
             QStringList({"ay\tya\t01.pdf#2", "bx\txb\t01.pdf#1", "bz\tzb\t01.pdf#3"}));
    QCOMPARE(lines(dic.filePath("KW/BW/1")), QStringList());
    QCOMPARE(lines(dic.filePath("KW/BW/7")), QStringList{"kept"});
    // KW holds only sources and lists, with no staging folder left behind.
    QCOMPARE(names(dic.filePath("KW")), QStringList({"BW", "FW"}));
}

void TestBackwardLists::keywordListsNeedAVisibleSource()
{
    DictionaryFixture dic = fixture();
    // The only keyword source is hidden, so no KW/BW is made, while the main BW is still created.
    dic.lines("KW/FW/.0", {"ab\tab\t01.pdf#1"});
    open(dicPath());
    QVERIFY(QFileInfo(dic.filePath("BW")).isDir());
    QVERIFY(!QFileInfo::exists(dic.filePath("KW/BW")));
}

void TestBackwardLists::emptyExistingFolderIsFilled()
{
    DictionaryFixture dic = fixture();
    dic.headWords("a", {"ab\tab\t01.pdf#1"});
    // KW/BW already exists holding only a hidden file; it still gets list 0, keeps .keep, and no
    // staging entry stays in KW.
    dic.keywordHeadWords(0, {"cd\tcd\t01.pdf#1"}).lines("KW/BW/.keep", {});
    open(dicPath());
    QCOMPARE(names(dic.filePath("KW/BW")), QStringList({".keep", "0"}));
    QCOMPARE(names(dic.filePath("KW")).filter(".BW"), QStringList());
}

void TestBackwardLists::leftoverFromAnInterruptedBuildIsRebuilt()
{
    DictionaryFixture dic = fixture();
    dic.headWords("a", {"ab\tab\t01.pdf#1"});
    dic.keywordHeadWords(0, {"cd\tcd\t01.pdf#1"});
    // What a build killed halfway leaves behind.
    dic.lines(StagedFolder::stagingName("BW") + "/b", {"partial"});
    // Staging folders at both levels hold stale "partial" files; opening discards them, writes
    // fresh lists and leaves no staging folder.
    dic.lines("KW/" + StagedFolder::stagingName("BW") + "/0", {"partial"});

    open(dicPath());
    QCOMPARE(lines(dic.filePath("BW/b")), QStringList{"ba\tab\t01.pdf#1"});
    QCOMPARE(lines(dic.filePath("KW/BW/0")), QStringList{"dc\tcd\t01.pdf#1"});
    QCOMPARE(names(dicPath()).filter(".BW"), QStringList());
    QCOMPARE(names(dic.filePath("KW")), QStringList({"BW", "FW"}));
}

void TestBackwardLists::leftoverLinkIsRemovedAsALink()
{
    DictionaryFixture dic = fixture();
    dic.headWords("a", {"ab\tab\t01.pdf#1"});
    const QString elsewhere = m_tmp.filePath(QStringLiteral("Elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    QFile keep(elsewhere + QStringLiteral("/keep"));
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.close();
    // The staging name is a symbolic link to a folder outside Dic. Opening must remove the link
    // itself: the file in the target folder survives, and BW is built as usual.
    QVERIFY(QFile::link(elsewhere, dic.filePath(StagedFolder::stagingName("BW"))));

    open(dicPath());
    QVERIFY(QFile::exists(elsewhere + QStringLiteral("/keep")));
    QCOMPARE(lines(dic.filePath("BW/b")), QStringList{"ba\tab\t01.pdf#1"});
    QCOMPARE(names(dicPath()).filter(".BW"), QStringList());
}

void TestBackwardLists::failedBuildLeavesNoBackwardFolder()
{
    DictionaryFixture dic = fixture();
    dic.headWords("a", {"ab\tab\t01.pdf#1"});
    dic.keywordHeadWords(0, {"cd\tcd\t01.pdf#1"});
    // A regular file stands where the keyword lists' folder goes, so the build throws IoError.
    // Afterwards the item is not open, Dic has neither BW nor format although the main lists alone
    // could be built, and KW still holds just the file and FW. Once the file is removed, the next
    // open builds both levels.
    dic.bytes("KW/BW", "a file where the keyword lists belong");

    DicItem item(std::make_shared<FakePageCounter>(QHash<QString, int>{}));
    QVERIFY_THROWS_EXCEPTION(IoError, item.Make(dic.folder()));
    QVERIFY(!item.isOpen());
    QCOMPARE(names(dicPath()), QStringList({"FW", "ImageIndex", "KW", "mImg", "PageIndex"}));
    QCOMPARE(names(dic.filePath("KW")), QStringList({"BW", "FW"}));

    QVERIFY(QFile::remove(dic.filePath("KW/BW")));
    open(dicPath());
    QCOMPARE(lines(dic.filePath("BW/b")), QStringList{"ba\tab\t01.pdf#1"});
    QCOMPARE(lines(dic.filePath("KW/BW/0")), QStringList{"dc\tcd\t01.pdf#1"});
}

void TestBackwardLists::foreignItemsAreReplacedNeverWrittenThrough_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("kind");
    const QString staging = StagedFolder::stagingName("BW");
    // Rows put a link, file, folder or pipe at paths generation writes: the page index, format,
    // both backward list folders, both staging folders and the lock.
    QTest::newRow("PageIndex, dangling link") << "PageIndex"
                                              << "dangling link";
    QTest::newRow("format, dangling link") << "format"
                                           << "dangling link";
    QTest::newRow("format, link to a file outside") << "format"
                                                    << "link to a file outside";
    QTest::newRow("BW, dangling link") << "BW"
                                       << "dangling link";
    QTest::newRow("KW/BW, dangling link") << "KW/BW"
                                          << "dangling link";
    QTest::newRow("staging, file") << staging << "file";
    QTest::newRow("staging, pipe") << staging << "pipe";
    QTest::newRow("staging, dangling link") << staging << "dangling link";
    QTest::newRow("keyword staging, file") << "KW/" + staging << "file";
    QTest::newRow("lock, folder") << ".generating.lock"
                                  << "folder";
    QTest::newRow("lock, pipe") << ".generating.lock"
                                << "pipe";
    QTest::newRow("lock, dangling link") << ".generating.lock"
                                         << "dangling link";
    QTest::newRow("lock, link to a file outside") << ".generating.lock"
                                                  << "link to a file outside";
}

// Whatever stands where generation writes, it ends with the files a clean folder gets, and
// nothing outside the folder changes.
void TestBackwardLists::foreignItemsAreReplacedNeverWrittenThrough()
{
    QFETCH(QString, item);
    QFETCH(QString, kind);
    // No page index is written here, so PageIndex is generated too and its row has something to
    // replace.
    DictionaryFixture dic(dicPath());
    dic.headWords("a", {"ab\tab\t01.pdf#1"}).keywordHeadWords(0, {"cd\tcd\t01.pdf#1"});
    const QString outside = m_tmp.filePath(QStringLiteral("Outside"));
    TestFiles::makeFile(outside + "/target", "outside");
    const QString path = dic.filePath(item);
    // A dangling link points at a missing name in Outside; any kind not named above becomes a
    // named pipe.
    if (kind == "dangling link")
        TestFiles::makeLink(outside + "/missing", path);
    else if (kind == "link to a file outside")
        TestFiles::makeLink(outside + "/target", path);
    else if (kind == "file")
        TestFiles::makeFile(path, "foreign");
    else if (kind == "folder")
        TestFiles::makeFile(path + "/inside", "foreign");
    else
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);

    auto opened = open(dicPath());
    QVERIFY(opened->isOpen());
    QCOMPARE(lines(dic.filePath("BW/b")), QStringList{"ba\tab\t01.pdf#1"});
    QCOMPARE(lines(dic.filePath("KW/BW/0")), QStringList{"dc\tcd\t01.pdf#1"});
    QCOMPARE(lines(dic.filePath("format")), QStringList{"0=0"});
    // Each generated item must be a real file or folder, not the link that stood there.
    for (const char *generated : {"PageIndex", "format", "BW", "KW/BW"})
        QVERIFY2(!QFileInfo(dic.filePath(generated)).isSymLink(), qPrintable(generated));
    // The lock name is absent and nothing else is added, so a folder or pipe at the lock's name
    // was removed rather than kept.
    QCOMPARE(names(dicPath()),
             QStringList({"BW", "format", "FW", "ImageIndex", "KW", "mImg", "PageIndex"}));
    QCOMPARE(names(dic.filePath("KW")), QStringList({"BW", "FW"}));
    // Outside keeps only its target with its original bytes, so no link was followed when writing.
    QCOMPARE(names(outside), QStringList{"target"});
    QCOMPARE(TestFiles::fileBytes(outside + "/target"), QByteArray("outside"));
}

void TestBackwardLists::keyEndingInAByteOrderMarkIsFoundBackward()
{
    DictionaryFixture dic = fixture();
    dic.headWords("a", {"ab\uFEFF\tbom\t01.pdf#1", "cd\tcd\t01.pdf#2"});
    auto opened = open(dicPath());
    QVERIFY(opened->isOpen());
    VectorWordListSink rows;
    // The search word carries the same trailing mark as the key, and the search must find exactly
    // that row and not "cd".
    opened->SearchWord = "ab\uFEFF";
    opened->Search(SearchMode::Backward, -1, rows);
    QCOMPARE(rows.rows(), (QList<VectorWordListSink::Row>{{"bom", "01.pdf#1"}}));
}

void TestBackwardLists::linkedKeywordFolderGetsNoListsWritten()
{
    DictionaryFixture dic = fixture();
    dic.headWords("a", {"ab\tab\t01.pdf#1"});
    const QString outside = m_tmp.filePath(QStringLiteral("OutsideKW"));
    TestFiles::makeFile(outside + "/FW/0", "cd\tcd\t01.pdf#1\n");
    // KW is a link to a folder outside Dic holding one keyword source. Opening still succeeds and
    // builds BW, but writes no KW/BW through the link: Outside keeps only FW.
    TestFiles::makeLink(outside, dic.filePath("KW"));
    auto opened = open(dicPath());
    QVERIFY(opened->isOpen());
    QCOMPARE(lines(dic.filePath("BW/b")), QStringList{"ba\tab\t01.pdf#1"});
    QCOMPARE(names(outside), QStringList{"FW"});
}

void TestBackwardLists::readOnlyFolderFailsWithNothingWritten_data()
{
    QTest::addColumn<bool>("hasPageIndex");
    // Without a page index, generating it is the first write to fail; with one, building the
    // backward lists is.
    QTest::newRow("page index to generate") << false;
    QTest::newRow("backward lists to build") << true;
}

void TestBackwardLists::readOnlyFolderFailsWithNothingWritten()
{
    QFETCH(bool, hasPageIndex);
    DictionaryFixture dic(dicPath());
    dic.headWords("a", {"ab\tab\t01.pdf#1"});
    if (hasPageIndex)
        dic.pageIndex({});
    // Taken before the folder is made read-only, so the final comparison catches any file, lock or
    // staging folder left behind.
    const QStringList before = names(dicPath());
    ReadOnlyFolder readOnly(dicPath());
    // Skipped when neither permissions nor the immutable flag stop writes for the user running the
    // tests.
    if (!readOnly.isReadOnly())
        QSKIP("cannot make a folder read-only for this user");

    DicItem item(std::make_shared<FakePageCounter>(QHash<QString, int>{}));
    QVERIFY_THROWS_EXCEPTION(IoError, item.Make(dic.folder()));
    QVERIFY(!item.isOpen());
    QCOMPARE(names(dicPath()), before);
}

LEXVANE_REGISTER_TEST(TestBackwardLists)

#include "tst_backwardlists.moc"
