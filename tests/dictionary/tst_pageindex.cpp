/*
 * Tests the page index that a first opening generates from the page files in mImg. The tests cover
 * the PageIndex and format lines produced from page counts and the file mask taken from stems.
 * They also cover counting real PDFs with the default counter, replacing format without touching
 * an existing PageIndex, leaving nothing behind after a failed write, and stopping between two
 * page files. GatedPageCounter lets the test step an opening that runs on another thread through
 * its files one at a time.
 */
#include "common/testregistry.h"
#include "dictionary/openingprogress.h"
#include "dictionary/pageindexgenerator.h"
#include "dictionarytesting.h"
#include "fixtures/dictionaryfixture.h"
#include "platform/ioerror.h"

#include <memory>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace DictionaryTesting;

using PageCounts = QList<QPair<QString, int>>;

namespace {

// Reads one page file at a time, each when the test lets it, and tells the test of each.
class GatedPageCounter : public PdfPageCounter
{
public:
    // Releases m_reading to tell the test that a file is being read, then waits for a permit on
    // m_let. It gives 1 page per file, or 0 if the 60 s wait runs out.
    int pageCount(const QString &) const override
    {
        m_reading.release();
        // Bounded, so that a failed test does not leave the opening waiting for ever.
        return m_let.tryAcquire(1, 60000) ? 1 : 0;
    }
    bool waitForReading() const { return m_reading.tryAcquire(1, 30000); }
    // Counts reads the test has not yet waited for; 0 after the stop means no file was read past
    // the third.
    int filesAsked() const { return m_reading.available(); }
    void letOneGo() const { m_let.release(); }
    // Releases 1000 permits, more than any test asks for, so every waiting read and every later
    // read goes through at once.
    void letAllGo() const { m_let.release(1000); }

private:
    // These are mutable because pageCount overrides a const method.
    mutable QSemaphore m_reading;
    mutable QSemaphore m_let;
};

} // namespace

class TestPageIndex : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_tmp.isValid()); }
    void cleanup() { m_tmp.remove(), m_tmp = QTemporaryDir(); }

    void generated_data();
    void generated();
    void fileMask_data();
    void fileMask();
    void realPdfsOfDifferentPageCounts();
    void formatIsReplacedPageIndexIsNot();
    void failedWriteLeavesNoPageIndex();
    void openingTellsPageFilesReadAndStopsBetweenTwo();

private:
    QString dicPath() const { return m_tmp.filePath(QStringLiteral("Dic")); }

    QTemporaryDir m_tmp;
};

void TestPageIndex::generated_data()
{
    QTest::addColumn<PageCounts>("files");
    QTest::addColumn<QStringList>("pageIndex");
    QTest::addColumn<QString>("format");

    QTest::newRow("no PDF") << PageCounts{{"01.zip", 0}, {"a.html", 0}} << QStringList() << "0=0";
    QTest::newRow("one PDF of 9 pages")
        << PageCounts{{"01.pdf", 9}}
        << QStringList{"01.pdf#1\t01=1", "01.pdf#2\t01=2", "01.pdf#3\t01=3",
                       "01.pdf#4\t01=4", "01.pdf#5\t01=5", "01.pdf#6\t01=6",
                       "01.pdf#7\t01=7", "01.pdf#8\t01=8", "01.pdf#9\t01=9"}
        << "00=0";
    QTest::newRow("page mask from the largest count")
        << PageCounts{{"01.pdf", 2}, {"02.pdf", 10}}
        << QStringList{"01.pdf#01\t01=01", "01.pdf#02\t01=02", "02.pdf#01\t02=01",
                       "02.pdf#02\t02=02", "02.pdf#03\t02=03", "02.pdf#04\t02=04",
                       "02.pdf#05\t02=05", "02.pdf#06\t02=06", "02.pdf#07\t02=07",
                       "02.pdf#08\t02=08", "02.pdf#09\t02=09", "02.pdf#10\t02=10"}
        << "00=00";
    QTest::newRow("extension in capitals, other page files")
        << PageCounts{{"01.zip", 0}, {"02.html", 0}, {"Vol1.PDF", 2}, {"cover.jpg", 0}}
        << QStringList{"Vol1.PDF#1\tVol1=1", "Vol1.PDF#2\tVol1=2"} << "0=0";
    QTest::newRow("empty PDF adds nothing and sets no mask")
        << PageCounts{{"001.pdf", 1}, {"02.pdf", 0}} << QStringList{"001.pdf#1\t001=1"} << "000=0";
    QTest::newRow("listing order, dots in the stem")
        << PageCounts{{"b.v2.pdf", 1}, {"A.pdf", 1}}
        << QStringList{"A.pdf#1\tA=1", "b.v2.pdf#1\tb.v2=1"} << "0=0";
    // Names holding '#' or a TAB, the characters that separate the parts of a line, are left out.
    QTest::newRow("names that a line cannot hold")
        << PageCounts{{"a#1.pdf", 1}, {"a\tb.pdf", 1}, {"c.pdf", 1}} << QStringList{"c.pdf#1\tc=1"}
        << "0=0";
}

void TestPageIndex::generated()
{
    QFETCH(PageCounts, files);
    QFETCH(QStringList, pageIndex);
    QFETCH(QString, format);

    DictionaryFixture fixture(dicPath());
    QHash<QString, int> pages;
    for (const auto &[name, count] : files) {
        fixture.bytes("mImg/" + name, "x");
        pages.insert(name, count);
    }
    fixture.bytes("mImg/extra.txt", "x"); // keeps any lone PDF from being renamed

    auto dic = open(dicPath(), pages);
    QCOMPARE(lines(fixture.filePath("PageIndex")), pageIndex);
    QCOMPARE(lines(fixture.filePath("format")), QStringList{format});
    QCOMPARE(dic->PageNumFormat, format);
    QCOMPARE(dic->PageIndex_filename.size(), pageIndex.size());
}

void TestPageIndex::fileMask_data()
{
    QTest::addColumn<QStringList>("stems");
    QTest::addColumn<QString>("mask");
    QTest::newRow("none") << QStringList() << "0";
    QTest::newRow("01 to 12") << QStringList{"01", "02", "12"} << "00";
    QTest::newRow("1 to 12") << QStringList{"1", "2", "12"} << "0";
    QTest::newRow("001") << QStringList{"001"} << "000";
    QTest::newRow("no all-digit stem: leading digits of the last")
        << QStringList{"1a", "012b"} << "000";
    QTest::newRow("no digits") << QStringList{"Vol1"} << "0";
}

void TestPageIndex::fileMask()
{
    QFETCH(QStringList, stems);
    QFETCH(QString, mask);
    QCOMPARE(PageIndexGenerator::fileMask(stems), mask);
}

// Uses the default counter on real files. 12 + 3 pages give 15 lines, while the zip, the html and
// the fake 05.pdf add none, and 12 pages make the page mask "00".
void TestPageIndex::realPdfsOfDifferentPageCounts()
{
    DictionaryFixture fixture(dicPath());
    fixture.pdf("01.pdf", 12).pdf("02.pdf", 3).zipOfPictures("03.zip", 2).htmlPage("04.html", "x");
    fixture.bytes("mImg/05.pdf", "not a PDF");

    DicItem dic;
    dic.Make(fixture.folder());
    const QStringList generated = lines(fixture.filePath("PageIndex"));
    QCOMPARE(generated.size(), 15);
    QCOMPARE(generated.first(), "01.pdf#01\t01=01");
    QCOMPARE(generated.at(11), "01.pdf#12\t01=12");
    QCOMPARE(generated.last(), "02.pdf#03\t02=03");
    QCOMPARE(dic.PageNumFormat, "00=00");
    QCOMPARE(dic.PageIndex_pagename.value("02=03"), "02.pdf#03");

    // The page keys rebuilt from the file's number meet the generated locations.
    dic.SetPDFandPage("01.pdf#12");
    QCOMPARE(dic.ReturnBookPage(), "1/12");
}

// The first opening has no PageIndex, so it writes one and replaces the format "000" with "00=0".
// The second opening finds PageIndex present and keeps both files as edited, even with a new PDF
// added.
void TestPageIndex::formatIsReplacedPageIndexIsNot()
{
    DictionaryFixture fixture(dicPath());
    fixture.format("000").bytes("mImg/01.pdf", "x");
    open(dicPath(), {{"01.pdf", 1}});
    QCOMPARE(lines(fixture.filePath("format")), QStringList{"00=0"});

    fixture.pageIndex({"edited\t1"}).format("000").bytes("mImg/02.pdf", "x");
    open(dicPath(), {{"01.pdf", 1}, {"02.pdf", 1}});
    QCOMPARE(lines(fixture.filePath("PageIndex")), QStringList{"edited\t1"});
    QCOMPARE(lines(fixture.filePath("format")), QStringList{"000"});
}

void TestPageIndex::failedWriteLeavesNoPageIndex()
{
    DictionaryFixture fixture(dicPath());
    // A folder named format makes writing the format fail.
    fixture.bytes("mImg/01.pdf", "x").folderItem("format");
    DicItem dic(std::make_shared<FakePageCounter>(QHash<QString, int>{{"01.pdf", 3}}));
    QVERIFY_THROWS_EXCEPTION(IoError, dic.Make(fixture.folder()));
    QVERIFY(!QFileInfo::exists(fixture.filePath("PageIndex")));
    QVERIFY(!QFileInfo::exists(fixture.filePath("BW")));
}

// A first opening reading many page files tells how far it has come, and a stop is taken before
// the next file: the opening ends, leaving no page index and the folder's lock free at once.
void TestPageIndex::openingTellsPageFilesReadAndStopsBetweenTwo()
{
    DictionaryFixture fixture(dicPath());
    for (const char *name : {"01.pdf", "02.pdf", "03.pdf", "04.pdf", "05.pdf"})
        fixture.bytes(QStringLiteral("mImg/") + QLatin1String(name), "x");
    const auto counter = std::make_shared<GatedPageCounter>();
    DicItem dic(counter);
    OpeningProgress progress;
    // The opening runs on its own thread; a stop comes out as OpeningStopped and is recorded in
    // stopped.
    std::atomic_bool stopped = false;
    const std::unique_ptr<QThread> opening(QThread::create([&dic, &progress, &fixture, &stopped] {
        try {
            dic.Make(fixture.folder(), progress);
        } catch (const OpeningStopped &) {
            stopped = true;
        }
    }));
    opening->start();
    // Runs on every exit, including a failed QVERIFY. It lets every read through and then joins
    // the thread, so the unique_ptr never destroys a running QThread.
    const auto joined = qScopeGuard([&opening, &counter] {
        counter->letAllGo();
        opening->wait();
    });

    // The first file's read has begun and nothing is done yet. Each pass then finishes one file,
    // sees the next read start and checks that done grew.
    QVERIFY(counter->waitForReading());
    QCOMPARE(progress.done(), 0);
    for (int file = 1; file <= 2; ++file) {
        const int before = progress.done();
        counter->letOneGo();
        QVERIFY(counter->waitForReading());
        QVERIFY2(progress.done() > before, qPrintable(QString::number(progress.done())));
    }
    // The stop is requested while the third file is being read, and that read is then let finish;
    // the opening must end before a fourth read.
    progress.requestStop();
    counter->letOneGo();
    QTRY_VERIFY_WITH_TIMEOUT(opening->isFinished(), 30000);
    QVERIFY(stopped);
    QCOMPARE(counter->filesAsked(), 0);
    QVERIFY(!dic.isOpen());
    QVERIFY(!QFileInfo::exists(fixture.filePath("PageIndex")));
    QVERIFY(!QFileInfo::exists(fixture.filePath(".generating.lock")));

    // The next opening finds the folder free, and reads every file.
    auto reopened = open(
        dicPath(), {{"01.pdf", 1}, {"02.pdf", 1}, {"03.pdf", 1}, {"04.pdf", 1}, {"05.pdf", 1}});
    QVERIFY(reopened->isOpen());
    QCOMPARE(lines(fixture.filePath("PageIndex")).size(), 5);
}

LEXVANE_REGISTER_TEST(TestPageIndex)

#include "tst_pageindex.moc"
