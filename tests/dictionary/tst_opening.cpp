/*
 * Tests how DicItem opens a dictionary folder. The tests cover which folders count as
 * dictionaries, what a first opening writes and what a later one only reads, when a lone page file
 * is renamed, and how language markers stop settings from being read. They also cover how index
 * files with bad lines are parsed, and that an unreadable index file makes Make throw IoError.
 * Each test builds its folder with DictionaryFixture inside a temporary directory that cleanup
 * replaces, so no test sees another's files.
 */
#include "common/testregistry.h"
#include "dictionarytesting.h"
#include "fixtures/dictionaryfixture.h"
#include "platform/ioerror.h"

#include <memory>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace DictionaryTesting;

class TestOpening : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_tmp.isValid()); }
    // Removes the directory and puts a new QTemporaryDir in its place, so the next test starts
    // with an empty folder.
    void cleanup() { m_tmp.remove(), m_tmp = QTemporaryDir(); }

    void dictionaryTest_data();
    void dictionaryTest();
    void freshObjectIsSafeToUse();
    void minimalFolderGainsGeneratedFilesOnce();
    void requiredItemMissing_data();
    void requiredItemMissing();
    void lonePageFile_data();
    void lonePageFile();
    void languageMarkers_data();
    void languageMarkers();
    void smallFilesWithoutMarker();
    void texts_data();
    void texts();
    void pageIndexLines();
    void errataMap();
    void tocAndKeywordTitlesAsRead();
    void listIndexesHoldVisibleFilesOnly();
    void existingEmptyBackwardFolderIsKept();
    void unreadableIndexFileFailsTheOpening_data();
    void unreadableIndexFileFailsTheOpening();

private:
    QString dicPath() const { return m_tmp.filePath(QStringLiteral("Dic")); }

    QTemporaryDir m_tmp;
};

// Per the rows, a folder is a dictionary when FW, mImg and ImageIndex all exist, in any letter
// case. Whether each one is a file or a folder does not matter, but the folder's own name must not
// start with a dot.
void TestOpening::dictionaryTest_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isDictionary");

    const QStringList none;
    QTest::newRow("minimal") << QStringList{"FW", "mImg"} << QStringList{"ImageIndex"} << "Dic"
                             << true;
    // All three items are made as empty files here, and the folder still counts.
    QTest::newRow("items of any kind")
        << none << QStringList{"FW", "mImg", "ImageIndex"} << "Dic" << true;
    QTest::newRow("names in another case")
        << QStringList{"fw", "MIMG"} << QStringList{"imageindex"} << "Dic" << true;
    QTest::newRow("no FW") << QStringList{"mImg"} << QStringList{"ImageIndex"} << "Dic" << false;
    QTest::newRow("no ImageIndex") << QStringList{"FW", "mImg"} << none << "Dic" << false;
    QTest::newRow("no mImg") << QStringList{"FW"} << QStringList{"ImageIndex"} << "Dic" << false;
    QTest::newRow("hidden folder")
        << QStringList{"FW", "mImg"} << QStringList{"ImageIndex"} << ".Dic" << false;
}

void TestOpening::dictionaryTest()
{
    QFETCH(QStringList, folders);
    QFETCH(QStringList, files);
    QFETCH(QString, name);
    QFETCH(bool, isDictionary);

    // Start::Empty leaves the folder holding only the items the row lists.
    DictionaryFixture dic(m_tmp.filePath(name), DictionaryFixture::Start::Empty);
    for (const QString &folder : folders)
        dic.folderItem(folder);
    for (const QString &file : files)
        dic.bytes(file, {});
    QCOMPARE(DicItem::isDictionaryFolder(dic.folder()), isDictionary);
}

void TestOpening::freshObjectIsSafeToUse()
{
    DicItem dic;
    // TextStyle starts as two null strings, the same shape it keeps when no TextStyle file is
    // read.
    QCOMPARE(dic.TextStyle, QStringList({QString(), QString()}));
    QVERIFY(!dic.isOpen());
    QVERIFY(dic.DictionaryFi.isNull() && dic.mImg.isNull() && dic.PictureFi.isNull());
    QVERIFY(dic.PageIndex_filename.isEmpty() && dic.PimgDic.isEmpty());
}

// The first opening of the fixture's folder writes an empty PageIndex, format "0=0" and an empty
// BW folder, and nothing else.
void TestOpening::minimalFolderGainsGeneratedFilesOnce()
{
    DictionaryFixture fixture(dicPath());
    auto first = open(dicPath());
    QVERIFY(first->isOpen());
    QCOMPARE(lines(fixture.filePath("PageIndex")), QStringList());
    QCOMPARE(lines(fixture.filePath("format")), QStringList{"0=0"});
    QCOMPARE(first->PageNumFormat, "0=0");
    QVERIFY(QFileInfo(fixture.filePath("BW")).isDir());
    QCOMPARE(names(fixture.filePath("BW")), QStringList());
    QCOMPARE(names(dicPath()),
             QStringList({"BW", "format", "FW", "ImageIndex", "mImg", "PageIndex"}));
    QVERIFY(first->KWFWFi.isNull() && first->KWBWFi.isNull());
    QVERIFY(first->KWFWdic.isEmpty() && first->KWBWdic.isEmpty());
    // The optional items get FsItems that point into the folder even when their files are absent,
    // while the KW items stay null.
    for (const FsItem &missing : {first->PimgFi, first->KWTBFi, first->TOCFi, first->TextFi})
        QVERIFY(!missing.isNull() && !missing.exists());
    QCOMPARE(first->TOCFi.name(), "TOC");

    // The second opening reads what is there and writes nothing.
    fixture.pageIndex({"01.pdf#012\t01=012"}).format("00=000");
    fixture.headWords("a", {"abc\tabc\t01.pdf#012"});
    auto second = open(dicPath());
    QCOMPARE(second->PageNumFormat, "00=000");
    QCOMPARE(second->PageIndex_filename.value("01.pdf#012"), "01=012");
    QCOMPARE(lines(fixture.filePath("PageIndex")), QStringList{"01.pdf#012\t01=012"});
    QCOMPARE(names(fixture.filePath("BW")), QStringList());
}

void TestOpening::requiredItemMissing_data()
{
    QTest::addColumn<QString>("missing");
    // Tells whether mImg is set before the failure is found; only a missing FW leaves it null.
    QTest::addColumn<bool>("mImgSet");
    QTest::newRow("FW") << "FW" << false;
    QTest::newRow("mImg") << "mImg" << true;
    QTest::newRow("ImageIndex") << "ImageIndex" << true;
}

void TestOpening::requiredItemMissing()
{
    QFETCH(QString, missing);
    QFETCH(bool, mImgSet);

    DictionaryFixture fixture(dicPath());
    FsItem(fixture.filePath(missing)).remove();
    // The counter knows no files, so no page is counted.
    DicItem dic(std::make_shared<FakePageCounter>(QHash<QString, int>{}));
    dic.Make(fixture.folder());
    QVERIFY(!dic.isOpen());
    QCOMPARE(dic.DictionaryFi, fixture.folder());
    QCOMPARE(!dic.mImg.isNull(), mImgSet);
    // A failed opening writes neither PageIndex nor BW.
    QVERIFY(!QFileInfo::exists(fixture.filePath("PageIndex")));
    QVERIFY(!QFileInfo::exists(fixture.filePath("BW")));
}

// Per the rows, a single visible PDF in mImg is renamed 01.pdf and indexed, whatever the case of
// its extension and whatever hidden files lie beside it. A file already named 01.PDF keeps its
// name. A lone zip, html or folder is left alone, and an item named 01 or a second file turns the
// rule off.
void TestOpening::lonePageFile_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("namesAfter");
    QTest::addColumn<QStringList>("pageIndex");

    const QStringList none;
    QTest::newRow("lone pdf, hidden files beside it")
        << QStringList{"scan.pdf", ".DS_Store", "._scan.pdf"} << none
        << QStringList{"._scan.pdf", ".DS_Store", "01.pdf"}
        << QStringList{"01.pdf#1\t01=1", "01.pdf#2\t01=2"};
    QTest::newRow("lone PDF in capitals")
        << QStringList{"Scan.PDF"} << none << QStringList{"01.pdf"}
        << QStringList{"01.pdf#1\t01=1", "01.pdf#2\t01=2"};
    QTest::newRow("01.PDF keeps its name") << QStringList{"01.PDF"} << none << QStringList{"01.PDF"}
                                           << QStringList{"01.PDF#1\t01=1", "01.PDF#2\t01=2"};
    QTest::newRow("lone zip") << QStringList{"book.zip"} << none << QStringList{"book.zip"} << none;
    QTest::newRow("lone html") << QStringList{"p.html"} << none << QStringList{"p.html"} << none;
    QTest::newRow("lone folder") << none << QStringList{"pages"} << QStringList{"pages"} << none;
    QTest::newRow("item 01 switches the rule off")
        << QStringList{"x.pdf"} << QStringList{"01"} << QStringList{"01", "x.pdf"}
        << QStringList{"x.pdf#1\tx=1", "x.pdf#2\tx=2"};
    QTest::newRow("two files") << QStringList{"b.pdf", "a.zip"} << none
                               << QStringList{"a.zip", "b.pdf"}
                               << QStringList{"b.pdf#1\tb=1", "b.pdf#2\tb=2"};
    QTest::newRow("empty") << none << none << none << none;
}

void TestOpening::lonePageFile()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, namesAfter);
    QFETCH(QStringList, pageIndex);

    DictionaryFixture fixture(dicPath());
    QHash<QString, int> pages;
    for (const QString &file : files) {
        fixture.bytes("mImg/" + file, "x");
        if (!file.startsWith('.')) // a macOS side file is no PDF
            pages.insert(file, 2);
    }
    // Added because a renamed file is counted under its new name, which is shown by the Scan.PDF
    // row indexing 01.pdf#1 and #2.
    pages.insert("01.pdf", 2);
    for (const QString &folder : folders)
        fixture.folderItem("mImg/" + folder);

    auto dic = open(dicPath(), pages);
    QVERIFY(dic->isOpen());
    QCOMPARE(names(fixture.filePath("mImg")), namesAfter);
    QCOMPARE(lines(fixture.filePath("PageIndex")), pageIndex);
}

// Per the rows, Greek and Spanish each win over Mittelhochdeutsch, which wins over IJUV. The
// language keeps the marker's spelling as the folder has it.
void TestOpening::languageMarkers_data()
{
    QTest::addColumn<QStringList>("markers");
    QTest::addColumn<QString>("language");
    QTest::newRow("none") << QStringList() << "";
    QTest::newRow("Greek before IJUV") << QStringList{"IJUV", "Greek"} << "Greek";
    QTest::newRow("Spanish before Mittelhochdeutsch")
        << QStringList{"Mittelhochdeutsch", "Spanish"} << "Spanish";
    QTest::newRow("Mittelhochdeutsch before IJUV")
        << QStringList{"IJUV", "Mittelhochdeutsch"} << "Mittelhochdeutsch";
    QTest::newRow("spelled as the folder spells it") << QStringList{"ijuv"} << "ijuv";
}

void TestOpening::languageMarkers()
{
    QFETCH(QStringList, markers);
    QFETCH(QString, language);

    DictionaryFixture fixture(dicPath());
    fixture.pageIndex({}).format("00=000").textStyle("<b>", "</b>");
    for (const QString &marker : markers)
        fixture.languageMarker(marker);

    auto dic = open(dicPath());
    QCOMPARE(dic->language, language);
    // Any marker stops format and TextStyle from being read, leaving PageNumFormat empty and
    // TextStyle as two null strings.
    const bool readsSettings = markers.isEmpty();
    QCOMPARE(dic->PageNumFormat, readsSettings ? "00=000" : "");
    QCOMPARE(dic->TextStyle,
             readsSettings ? QStringList({"<b>", "</b>"}) : QStringList({QString(), QString()}));
}

void TestOpening::smallFilesWithoutMarker()
{
    DictionaryFixture fixture(dicPath());
    // An empty format file gives an empty PageNumFormat, and a one-line TextStyle fills only the
    // first slot.
    fixture.pageIndex({}).lines("format", {}).lines("TextStyle", {"<p>"});
    auto dic = open(dicPath());
    QCOMPARE(dic->PageNumFormat, "");
    QCOMPARE(dic->TextStyle, QStringList({"<p>", QString()}));
}

void TestOpening::texts_data()
{
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<QStringList>("text");
    QTest::addColumn<QStringList>("textArray");
    // Per the rows, a missing Text file gives an empty TextArray, an empty Text file gives one
    // empty string, and empty lines keep their places.
    QTest::newRow("no Text") << false << QStringList() << QStringList();
    QTest::newRow("empty Text") << true << QStringList() << QStringList{QString()};
    QTest::newRow("empty line keeps its place")
        << true << QStringList{"one", "", "three"} << QStringList{"one", "", "three"};
}

void TestOpening::texts()
{
    QFETCH(bool, hasText);
    QFETCH(QStringList, text);
    QFETCH(QStringList, textArray);

    DictionaryFixture fixture(dicPath());
    if (hasText)
        fixture.text(text);
    QCOMPARE(open(dicPath())->TextArray, textArray);
}

void TestOpening::pageIndexLines()
{
    DictionaryFixture fixture(dicPath());
    // Lines with no TAB, no book page or no text are dropped, and fields after the second are
    // ignored. The later line wins per key in each map. 01.pdf#015 maps to 01=015, while 01=013
    // still leads to 01.pdf#015, and 01=010 leads to 02.pdf#001. That leaves three entries in each
    // map.
    fixture.pageIndex({
        "01.pdf#012\t01=010",
        "01.pdf#013\t",       // no book page
        "01.pdf#014",         // no TAB
        "",                   // stray empty line
        "01.pdf#015\t01=013", // location repeated below
        "01.pdf#015\t01=015\textra field",
        "02.pdf#001\t01=010", // book page repeated: the later location leads there
    });
    auto dic = open(dicPath());
    QVERIFY(dic->isOpen());
    // Looking up 01.PDF#012 finds the 01.pdf#012 line, so keys match whatever their case.
    QCOMPARE(dic->PageIndex_filename.value("01.PDF#012"), "01=010");
    QCOMPARE(dic->PageIndex_filename.value("02.pdf#001"), "01=010");
    QCOMPARE(dic->PageIndex_pagename.value("01=010"), "02.pdf#001");
    QVERIFY(!dic->PageIndex_filename.hasKey("01.pdf#013"));
    QVERIFY(!dic->PageIndex_filename.hasKey("01.pdf#014"));
    QCOMPARE(dic->PageIndex_filename.value("01.pdf#015"), "01=015");
    QCOMPARE(dic->PageIndex_pagename.value("01=013"), "01.pdf#015");
    QCOMPARE(dic->PageIndex_filename.size(), 3);
    QCOMPARE(dic->PageIndex_pagename.size(), 3);
}

void TestOpening::errataMap()
{
    DictionaryFixture fixture(dicPath());
    fixture.pageIndex({}).errataNote("p12", "<p>note</p>");
    // The second field names a note folder under mPimg, and the value becomes
    // mPimg/<name>/Note.html. The names "..", "a/b" and empty ones are dropped, and the folder
    // need not exist. 01.PDF#013 replaces 01.pdf#013 because keys match whatever their case, which
    // leaves the two entries for 012 and 013.
    fixture.pimg({
        "01.pdf#012\tp12",
        "01.pdf#013\tp13\textra field", // note folder need not exist
        "01.pdf#014",                   // no TAB
        "",
        "01.pdf#015\t..",     // not a folder name
        "01.pdf#016\ta/b",    // not a folder name
        "01.pdf#017\t",       // no folder name
        "01.PDF#013\tp13bis", // later key wins
    });
    auto dic = open(dicPath());
    const QString notes = fixture.filePath("mPimg");
    QCOMPARE(dic->PimgDic.value("01.PDF#012"), notes + "/p12/Note.html");
    QCOMPARE(dic->PimgDic.value("01.pdf#013"), notes + "/p13bis/Note.html");
    QCOMPARE(dic->PimgDic.size(), 2);
}

void TestOpening::tocAndKeywordTitlesAsRead()
{
    // Unlike PageIndex, TOC and keyword titles are kept line for line, including empty lines and
    // lines without a TAB.
    const QStringList toc{"01.pdf#001\tPreface", "", "01.pdf#009", "x.html\tA#b"};
    const QStringList titles{"Verbs", "", "Nouns"};
    DictionaryFixture fixture(dicPath());
    fixture.pageIndex({}).toc(toc).keywordTitles(titles);
    auto dic = open(dicPath());
    QCOMPARE(dic->TOC, toc);
    QCOMPARE(dic->KWTB, titles);
}

void TestOpening::listIndexesHoldVisibleFilesOnly()
{
    // FW ends up holding a, B, .hidden, the subfolder sub, and two links, one to a and one to a
    // missing file. Only a, B and link are listed, so the hidden file, the subfolder and the
    // dangling link are left out.
    DictionaryFixture fixture(dicPath());
    fixture.pageIndex({}).headWords("a", {}).headWords("B", {}).headWords(".hidden", {});
    fixture.folderItem("FW/sub").keywordHeadWords(0, {}).folderItem("BW");
    QVERIFY(QFile::link(fixture.filePath("FW/a"), fixture.filePath("FW/link")));
    QVERIFY(QFile::link(fixture.filePath("FW/gone"), fixture.filePath("FW/dangling")));

    auto dic = open(dicPath());
    QCOMPARE(dic->FWdic.size(), 3);
    // Lookups ignore case: "b" finds B and "A" finds a.
    QVERIFY(dic->FWdic.hasKey("b") && dic->FWdic.hasKey("A") && dic->FWdic.hasKey("link"));
    // The link's entry points at the path of its target, FW/a.
    QCOMPARE(dic->FWdic.value("link").path(), fixture.filePath("FW/a"));
    QCOMPARE(dic->KWFWdic.size(), 1);
    // "KW"/"BW" is built only together with "BW".
    QVERIFY(!dic->KWBWFi.isNull() && !dic->KWBWFi.exists());
    QVERIFY(dic->KWBWdic.isEmpty());
}

void TestOpening::existingEmptyBackwardFolderIsKept()
{
    DictionaryFixture fixture(dicPath());
    // A BW folder that already exists, even an empty one, keeps a head-word file from producing
    // backward lists.
    fixture.pageIndex({}).headWords("a", {"abc\tabc\t01.pdf#1"}).folderItem("BW");
    auto dic = open(dicPath());
    QVERIFY(dic->BWdic.isEmpty());
    QCOMPARE(names(fixture.filePath("BW")), QStringList());
}

// Per the rows, a folder or a FIFO standing where TOC should be makes the opening fail.
void TestOpening::unreadableIndexFileFailsTheOpening_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << "folder";
    // Opening a pipe for reading waits for a writer that never comes.
    QTest::newRow("pipe") << "pipe";
}

void TestOpening::unreadableIndexFileFailsTheOpening()
{
    QFETCH(QString, kind);
    DictionaryFixture fixture(dicPath());
    fixture.pageIndex({});
    if (kind == "folder")
        fixture.folderItem("TOC");
    else
        QCOMPARE(mkfifo(QFile::encodeName(fixture.filePath("TOC")).constData(), 0600), 0);
    DicItem dic(std::make_shared<FakePageCounter>(QHash<QString, int>{}));
    QVERIFY_THROWS_EXCEPTION(IoError, dic.Make(fixture.folder()));
    // The failed opening leaves the item closed.
    QVERIFY(!dic.isOpen());
}

LEXVANE_REGISTER_TEST(TestOpening)

#include "tst_opening.moc"
