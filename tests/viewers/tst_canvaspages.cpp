#include "common/environmentoverride.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "fixtures/pagefiles.h"
#include "platform/messagesink.h"
#include "platform/privatetempfolder.h"
#include "viewers/newsmartcanvas.h"
#include "viewers/zipreader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <signal.h>
#include <sys/stat.h>

using namespace PageFiles;

namespace {

// These texts must match what the canvas reports character for character, because the slots
// compare whole message lists.
const QString noToolMessage = QStringLiteral(
    "The image cant be loaded: maybe poppler tools is not properly installed on your machine.");
const QString tooBigMessage = QStringLiteral("GetPageFromZipFi: error: pagenum is too big.");
const QString wrongStepMessage = QStringLiteral("PageManipulation: Error; Type is not right.");

// pdftocairo renders at 150 dots per inch.
int renderedWidth(int page)
{
    // PDF widths are in points, 72 to the inch, so pixels = ceil(points * 150 / 72); a 612-point
    // page gives 1275. The slots use this width to tell which page was drawn.
    return int(std::ceil(numberedPdfPageWidthPoints(page) * 150.0 / 72.0));
}

// Asks for a page and waits until its picture, or none, is shown.
bool showPage(NewSmartCanvas &canvas, const FsItem &file, qint64 page)
{
    // The request is made before the wait, and the wait runs even when the request was refused, so
    // the canvas is idle afterwards. The result is false if the request was refused or did not
    // finish within 30 seconds.
    const bool asked = canvas.GetPageFromFi(file, page);
    return QTest::qWaitFor([&canvas] { return !canvas.isRendering(); }, 30000) && asked;
}

void stepTo(NewSmartCanvas &canvas, NewSmartCanvas::PageStep kind)
{
    // PageManipulation may start a rendering; on a timeout QVERIFY ends only this helper, and the
    // failure is recorded for the calling slot.
    canvas.PageManipulation(kind);
    QVERIFY(QTest::qWaitFor([&canvas] { return !canvas.isRendering(); }, 30000));
}

QByteArray realTool(const char *name)
{
    // Resolves the tool on the PATH in force at the call, so the slots call this before overriding
    // PATH; an empty result means the tool is missing.
    return QFile::encodeName(QStandardPaths::findExecutable(QString::fromLatin1(name)));
}

} // namespace

class TestCanvasPages : public QObject
{
    Q_OBJECT

private:
    // Lives for the whole test case; m_pdf and m_zip are written into it once and reused by most
    // slots.
    QTemporaryDir m_folder;
    QString m_pdf;
    QString m_zip;

    QString path(const QString &name) const { return m_folder.filePath(name); }

private slots:
    void initTestCase();
    void renderedPictureName();
    void pageCountFromPdfInfo_data();
    void pageCountFromPdfInfo();
    void rendersTheAskedPdfPage();
    void pageBelowOneIsTheFirstPage();
    void pagePastTheEndIsTheLastPage_data();
    void pagePastTheEndIsTheLastPage();
    void pageFileThatIsNoRegularFileIsRefused_data();
    void pageFileThatIsNoRegularFileIsRefused();
    void hostileFileNameRendersAndRunsNothing();
    void missingRendererIsReported();
    void failingPdfInfoLeavesNoStaleTotal();
    void failingRendererLeavesNoStalePicture();
    void newerPageRequestStopsTheOlderRendering();
    void pageCountIsReadOncePerFile();
    void otherExtensionsChangeOnlyThePageNumber();
    void stepping_data();
    void stepping();
    void wrongStepIsReported();
    void steppingBeforeAnyFileDoesNothing();
    void zipListsPictureEntriesInNameOrder();
    void zipPagesPastTheEndAndBelowOne();
    void zipEntryIsExtractedIntoAnEmptiedFolder();
    void zipEntryThatIsNoPictureShowsNothing();
    void damagedZipSaysSo();
    void zipEntryLargerThanTheCapIsRefused();
    void zipEntryClaimingMoreThanTheCapSaysSo();
    void pageNumberIsReportedOnlyAfterAPdfPage();
};

void TestCanvasPages::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // pdftocairo must be present, since most slots render real pages.
    QVERIFY2(!realTool("pdftocairo").isEmpty(), "poppler-utils must be installed");
    m_pdf = path(QStringLiteral("three.pdf"));
    writeNumberedPdf(m_pdf, 3);
    // Out of name order, with entries that are no pages.
    m_zip = path(QStringLiteral("pages.zip"));
    // Only picture entries count as pages, sorted by name without regard to case: p10.jpg, p2.jpg,
    // pn.png, Q1.JPG, scans/p001.jpg, x/.hidden.png. Their widths, 10 to 60, follow that order, so
    // a page's width gives its number.
    writeZip(m_zip, {{QStringLiteral("p2.jpg"), pictureBytes({20, 10}, Qt::red, "JPG")},
                     {QStringLiteral("scans/"), {}},
                     {QStringLiteral("p10.jpg"), pictureBytes({10, 10}, Qt::red, "JPG")},
                     {QStringLiteral(".DS_Store"), QByteArrayLiteral("junk")},
                     {QStringLiteral("notes.txt"), QByteArrayLiteral("text")},
                     {QStringLiteral("x/.hidden.png"), pictureBytes({60, 10}, Qt::blue)},
                     {QStringLiteral("pn.png"), pictureBytes({30, 10}, Qt::green)},
                     // No extension without a dot, so no page.
                     {QStringLiteral("png"), pictureBytes({70, 10}, Qt::green)},
                     {QStringLiteral("Q1.JPG"), pictureBytes({40, 10}, Qt::red, "JPG")},
                     {QStringLiteral("scans/p001.jpg"), pictureBytes({50, 10}, Qt::red, "JPG")}});
}

void TestCanvasPages::renderedPictureName()
{
    // The page number is padded with zeros to three digits; longer numbers are written in full.
    QCOMPARE(NewSmartCanvas::renderedPageBaseName(7), QStringLiteral("Brisquel-CurrImage-007"));
    QCOMPARE(NewSmartCanvas::renderedPageBaseName(42), QStringLiteral("Brisquel-CurrImage-042"));
    QCOMPARE(NewSmartCanvas::renderedPageBaseName(1234), QStringLiteral("Brisquel-CurrImage-1234"));
}

void TestCanvasPages::pageCountFromPdfInfo_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<qint64>("pages");
    // The count comes from a line that starts with pages:, in any case; a Pages: inside the title
    // line is not taken, and without such a line the result is -1.
    QTest::newRow("pages line") << QByteArray("Title:  x\nPages:          305\nEncrypted: no\n")
                                << qint64(305);
    QTest::newRow("any case, CR LF") << QByteArray("Creator: y\r\npages: 12\r\n") << qint64(12);
    QTest::newRow("title naming pages") << QByteArray("Title: Pages: 9\nPages: 4\n") << qint64(4);
    QTest::newRow("no pages line") << QByteArray("Title: x\nPage size: 1 x 2\n") << qint64(-1);
}

void TestCanvasPages::pageCountFromPdfInfo()
{
    QFETCH(QByteArray, output);
    QFETCH(qint64, pages);
    QCOMPARE(NewSmartCanvas::pageCountFromPdfInfo(output), pages);
}

void TestCanvasPages::rendersTheAskedPdfPage()
{
    MessageCapture messages;
    NewSmartCanvas canvas;
    // The rendered PNG is left in the private temp folder under the name renderedPageBaseName
    // gives.
    const QString renderedFile =
        PrivateTempFolder::filePath(QStringLiteral("Brisquel-CurrImage-002.png"));
    QVERIFY(showPage(canvas, FsItem(m_pdf), 2));
    QCOMPARE(canvas.picture().width(), renderedWidth(2));
    QVERIFY(QFile::exists(renderedFile));
    // pageTotal comes from pdfinfo: three for this file.
    QCOMPARE(canvas.pageTotal(), 3);
    QCOMPARE(canvas.ReturnPageNum(), 2);
    QCOMPARE(canvas.ReturnPictureFi(), FsItem(m_pdf));
    QVERIFY(messages.messages().isEmpty());
}

void TestCanvasPages::pageBelowOneIsTheFirstPage()
{
    MessageCapture messages;
    NewSmartCanvas canvas;
    const QDir temp(PrivateTempFolder::path());
    // Earlier renderings are removed first, so the listing below shows only what this request
    // wrote.
    for (const QString &old : temp.entryList({QStringLiteral("Brisquel-CurrImage-*")}))
        QVERIFY(QFile::remove(temp.filePath(old)));
    // Page 0 is raised to 1, both for rendering and for the reported number.
    QVERIFY(showPage(canvas, FsItem(m_pdf), 0));
    QCOMPARE(canvas.picture().width(), renderedWidth(1));
    QCOMPARE(canvas.ReturnPageNum(), 1);
    QCOMPARE(temp.entryList({QStringLiteral("Brisquel-CurrImage-*")}),
             QStringList{QStringLiteral("Brisquel-CurrImage-001.png")});
    QVERIFY(messages.messages().isEmpty());
}

void TestCanvasPages::pagePastTheEndIsTheLastPage_data()
{
    QTest::addColumn<bool>("fileShownBefore");
    QTest::addColumn<qint64>("page");
    QTest::newRow("one past the end") << true << qint64(4);
    // Rows with the file shown before start from a canvas that already knows the total; the others
    // ask on a canvas that has shown nothing yet.
    QTest::newRow("2^32 + 2, new file") << false << qint64(4294967298);
    QTest::newRow("2^32 + 2, file shown before") << true << qint64(4294967298);
    QTest::newRow("largest 64-bit number") << false << std::numeric_limits<qint64>::max();
}

// Never handed to the tool as it stands: it reads an int, so 2^32 + 2 would show page 2.
void TestCanvasPages::pagePastTheEndIsTheLastPage()
{
    QFETCH(bool, fileShownBefore);
    QFETCH(qint64, page);
    MessageCapture messages;
    NewSmartCanvas canvas;
    if (fileShownBefore)
        QVERIFY(showPage(canvas, FsItem(m_pdf), 1));
    QVERIFY(showPage(canvas, FsItem(m_pdf), page));
    // Each page past the end gives the last page, 3, with no message.
    QCOMPARE(canvas.picture().width(), renderedWidth(3));
    QCOMPARE(canvas.ReturnPageNum(), 3);
    QVERIFY(messages.messages().isEmpty());
}

void TestCanvasPages::pageFileThatIsNoRegularFileIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("pipe named like a PDF") << "pipe.pdf"
                                           << "This is not a pdf file: pipe.pdf\n";
    QTest::newRow("pipe named like a zip") << "pipe.zip"
                                           << "This zip file cannot be read: pipe.zip\n";
    QTest::newRow("folder named like a PDF") << "folder.pdf"
                                             << "This is not a pdf file: folder.pdf\n";
}

// Before any tool runs: a pipe would keep it waiting for the whole time limit.
void TestCanvasPages::pageFileThatIsNoRegularFileIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QTemporaryDir work;
    const QString item = work.filePath(name);
    // mkfifo makes a named pipe; the folder stands for any other item that is not a regular file.
    if (name.startsWith("pipe"))
        QCOMPARE(mkfifo(QFile::encodeName(item).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkdir(item));
    MessageCapture messages;
    NewSmartCanvas canvas;
    // A zip page is shown first, so the refusal can be seen to clear the picture.
    QVERIFY(showPage(canvas, FsItem(m_zip), 1));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!showPage(canvas, FsItem(item), 1));
    // The bound is half the tool time limit, so a refusal that came only after a tool timed out
    // fails here.
    QVERIFY(timer.elapsed() < NewSmartCanvas::toolTimeoutMs / 2);
    QVERIFY(canvas.picture().isNull());
    // The message is the fixed text, ending in a line break, followed by the full path.
    QCOMPARE(messages.messages(), QStringList{message + item});
}

void TestCanvasPages::hostileFileNameRendersAndRunsNothing()
{
    QTemporaryDir work;
    // Shell substitution, back quotes and both kinds of quote in one name; the file must reach
    // pdftocairo and pdfinfo as a single argument.
    const QString name = QStringLiteral("sp ace $(touch PWNED1) `touch PWNED2` \"q\" 'a'.pdf");
    const QString hostile = work.filePath(name);
    QVERIFY(QFile::copy(m_pdf, hostile));
    const QString savedCurrent = QDir::currentPath();
    // The current folder is the work folder, so a touch run from the name would leave a PWNED file
    // beside the PDF.
    QDir::setCurrent(work.path());
    MessageCapture messages;
    NewSmartCanvas canvas;
    const bool shown = showPage(canvas, FsItem(hostile), 1);
    // Restored before any check, so a failing check cannot leave the process in the work folder.
    QDir::setCurrent(savedCurrent);
    QVERIFY(shown);
    QCOMPARE(canvas.picture().width(), renderedWidth(1));
    QCOMPARE(canvas.pageTotal(), 3);
    QVERIFY(messages.messages().isEmpty());
    // Only the copied PDF is in the folder, so nothing in the name was run.
    QCOMPARE(QDir(work.path()).entryList(QDir::Files), QStringList{name});
}

void TestCanvasPages::missingRendererIsReported()
{
    QTemporaryDir emptyBin;
    MessageCapture messages;
    NewSmartCanvas canvas;
    // This canvas is built under the real PATH.
    QVERIFY(showPage(canvas, FsItem(m_zip), 1));
    {
        // PATH names an empty folder, so a canvas built under it finds neither tool.
        EnvironmentOverride path("PATH", emptyBin.path());
        NewSmartCanvas withoutTools;
        QVERIFY(withoutTools.rendererPath().isEmpty());
        QVERIFY(withoutTools.pdfInfoPath().isEmpty());
        // Zip pages need no tool and still show.
        QVERIFY(showPage(withoutTools, FsItem(m_zip), 1));
        // The PDF request fails with one message and clears the picture; the page number stays -1,
        // and ReturnPictureFi stays at the zip.
        QVERIFY(!showPage(withoutTools, FsItem(m_pdf), 2));
        QCOMPARE(messages.messages(), QStringList{noToolMessage});
        QVERIFY(withoutTools.picture().isNull());
        QCOMPARE(withoutTools.ReturnPageNum(), -1);
        QCOMPARE(withoutTools.ReturnPictureFi(), FsItem(m_zip));
    }
}

void TestCanvasPages::failingPdfInfoLeavesNoStaleTotal()
{
    QTemporaryDir bin;
    QVERIFY(QFile::link(realTool("pdftocairo"), bin.filePath(QStringLiteral("pdftocairo"))));
    // pdfinfo is replaced by a script that only fails, while the real pdftocairo is linked in.
    TestFiles::makeProgram(bin.filePath(QStringLiteral("pdfinfo")), "#!/bin/sh\nexit 1\n");

    MessageCapture messages;
    EnvironmentOverride path("PATH", bin.path());
    NewSmartCanvas canvas;
    QCOMPARE(canvas.pdfInfoPath(), bin.filePath(QStringLiteral("pdfinfo")));
    QVERIFY(showPage(canvas, FsItem(m_zip), 1));
    // The zip has six picture entries.
    QCOMPARE(canvas.pageTotal(), 6);
    QVERIFY(showPage(canvas, FsItem(m_pdf), 2));
    QCOMPARE(messages.messages(),
             QStringList{QStringLiteral("I could not get the pdf information.")});
    QCOMPARE(canvas.picture().width(), renderedWidth(2));
    // The failed pdfinfo leaves the total at 0 rather than the zip's 6, while the page itself
    // still renders.
    QCOMPARE(canvas.pageTotal(), 0);
    // With no total known, NextPage leaves the canvas on page 2.
    stepTo(canvas, NewSmartCanvas::PageStep::NextPage);
    QCOMPARE(canvas.ReturnPageNum(), 2);
}

void TestCanvasPages::failingRendererLeavesNoStalePicture()
{
    QTemporaryDir bin;
    QVERIFY(QFile::link(realTool("pdfinfo"), bin.filePath(QStringLiteral("pdfinfo"))));
    // A renderer that writes "broken" to its error output and exits with 3.
    TestFiles::makeProgram(bin.filePath(QStringLiteral("pdftocairo")),
                           "#!/bin/sh\necho broken >&2\nexit 3\n");
    MessageCapture messages;
    EnvironmentOverride path("PATH", bin.path());
    NewSmartCanvas canvas;
    QVERIFY(showPage(canvas, FsItem(m_zip), 1));
    QSignalSpy ended(&canvas, &NewSmartCanvas::pdfPageEnded);
    QVERIFY(showPage(canvas, FsItem(m_pdf), 2));
    QVERIFY(canvas.picture().isNull());
    // pdfPageEnded fires once, carrying false for the failed rendering.
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(0).toBool(), false);
    const QString output = PrivateTempFolder::filePath(QStringLiteral("Brisquel-CurrImage-002"));
    // The message holds the command with its file arguments in double quotes, the output base name
    // without .png, and the tool's error output.
    QCOMPARE(messages.messages(),
             QStringList{"The pdf image is not available: \n" + bin.filePath("pdftocairo") +
                         " -png -singlefile -f 2 -l 2 \"" + m_pdf + "\" \"" + output +
                         "\"\nbroken\n"});
}

// The window is free while page 1 renders (its renderer sleeps); asking for page 2 then stops
// that renderer, and page 1 never reaches the canvas.
void TestCanvasPages::newerPageRequestStopsTheOlderRendering()
{
    QTemporaryDir bin;
    const QString pidFile = bin.filePath(QStringLiteral("sleeping.pid"));
    QVERIFY(QFile::link(realTool("pdfinfo"), bin.filePath(QStringLiteral("pdfinfo"))));
    // For a page 1 request only, the script writes its own process id and execs sleep, so that id
    // stays the sleeping process; any other page runs the real pdftocairo.
    TestFiles::makeProgram(bin.filePath(QStringLiteral("pdftocairo")),
                           "#!/bin/sh\ncase \" $* \" in *\" -f 1 \"*) echo $$ > '" +
                               QFile::encodeName(pidFile) + "'; exec '" + realTool("sleep") +
                               "' 60;; esac\nexec '" + realTool("pdftocairo") + "' \"$@\"\n");
    EnvironmentOverride path("PATH", bin.path());
    NewSmartCanvas canvas;
    // Page 3 is rendered in full first, so pdfinfo has run and the total is known before the slow
    // request.
    QVERIFY(showPage(canvas, FsItem(m_pdf), 3));
    QSignalSpy ended(&canvas, &NewSmartCanvas::pdfPageEnded);
    // Not waited on: GetPageFromFi returns while page 1 is rendering.
    QVERIFY(canvas.GetPageFromFi(FsItem(m_pdf), 1));
    // Waits until the sleeping script has written its id.
    QTRY_VERIFY(QFileInfo(pidFile).size() > 0);
    QVERIFY(canvas.isRendering());
    QCOMPARE(canvas.cursor().shape(), Qt::BusyCursor);
    bool readable = false;
    const pid_t sleeping = pid_t(TestFiles::fileBytes(pidFile).trimmed().toLongLong(&readable));
    QVERIFY(readable);
    // kill with signal 0 only checks that the process exists.
    QCOMPARE(::kill(sleeping, 0), 0);

    QVERIFY(canvas.GetPageFromFi(FsItem(m_pdf), 2));
    // The older renderer is gone once GetPageFromFi returns. A process that has exited but not
    // been waited for still answers kill 0, so -1 shows it was also reaped.
    QCOMPARE(::kill(sleeping, 0), -1);
    QVERIFY(ended.wait(30000));
    // Only page 2's rendering reports its end; the stopped one emits nothing.
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(0).toBool(), true);
    QCOMPARE(canvas.picture().width(), renderedWidth(2));
    QCOMPARE(canvas.ReturnPageNum(), 2);
    // The busy cursor shown during rendering is taken back.
    QCOMPARE(canvas.cursor().shape(), Qt::ArrowCursor);
}

// A pdfinfo that logs each run; the same file shown again or stepped through is not read
// again, a file replaced on disk is.
void TestCanvasPages::pageCountIsReadOncePerFile()
{
    QTemporaryDir bin;
    const QString log = bin.filePath(QStringLiteral("runs.log"));
    QVERIFY(QFile::link(realTool("pdftocairo"), bin.filePath(QStringLiteral("pdftocairo"))));
    TestFiles::makeProgram(bin.filePath(QStringLiteral("pdfinfo")),
                           "#!/bin/sh\necho run >> '" + QFile::encodeName(log) + "'\nexec '" +
                               realTool("pdfinfo") + "' \"$@\"\n");
    // Number of pdfinfo runs, one log line each; 0 when no run has created the log.
    const auto runs = [&log] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    };
    const QString pdf = path(QStringLiteral("replaced.pdf"));
    writeNumberedPdf(pdf, 3);

    EnvironmentOverride pathOverride("PATH", bin.path());
    NewSmartCanvas canvas;
    QVERIFY(showPage(canvas, FsItem(pdf), 1));
    QVERIFY(showPage(canvas, FsItem(pdf), 2));
    stepTo(canvas, NewSmartCanvas::PageStep::LastPage);
    QCOMPARE(canvas.ReturnPageNum(), 3);
    // Two requests and a step to the last page, all on the same file, ran pdfinfo once.
    QCOMPARE(runs(), 1);
    // Rewriting the file with five pages makes it count as changed, so pdfinfo runs again, and
    // page 4 lies within the new total.
    writeNumberedPdf(pdf, 5);
    QVERIFY(showPage(canvas, FsItem(pdf), 4));
    QCOMPARE(runs(), 2);
    QCOMPARE(canvas.pageTotal(), 5);
}

void TestCanvasPages::otherExtensionsChangeOnlyThePageNumber()
{
    const QString picture = path(QStringLiteral("page.png"));
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pictureBytes({10, 10}, Qt::red));
    file.close();
    NewSmartCanvas canvas;
    QVERIFY(showPage(canvas, FsItem(m_pdf), 2));
    // A file that is neither PDF nor zip is refused, yet the page number becomes 3 while the
    // picture and file stay those of the PDF.
    QVERIFY(!showPage(canvas, FsItem(picture), 3));
    QCOMPARE(canvas.ReturnPageNum(), 3);
    QCOMPARE(canvas.picture().width(), renderedWidth(2));
    QCOMPARE(canvas.ReturnPictureFi(), FsItem(m_pdf));
}

void TestCanvasPages::stepping_data()
{
    QTest::addColumn<bool>("zip");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("to");
    // Steps are -2 first, -1 previous, 1 next and 2 last; the zip has six pages and the PDF three.
    for (const bool zip : {false, true}) {
        const int last = zip ? 6 : 3;
        const char *kind = zip ? "zip" : "pdf";
        QTest::addRow("%s: first", kind) << zip << 2 << -2 << 1;
        QTest::addRow("%s: previous", kind) << zip << 2 << -1 << 1;
        QTest::addRow("%s: previous at the first", kind) << zip << 1 << -1 << 1;
        QTest::addRow("%s: next", kind) << zip << 2 << 1 << 3;
        QTest::addRow("%s: next at the last", kind) << zip << last << 1 << last;
        QTest::addRow("%s: last", kind) << zip << 1 << 2 << last;
        // Starting past the end, the PDF request lands on page 3 and the zip request fails with a
        // message; either way LastPage goes to the last page.
        QTest::addRow("%s: last from past the end", kind) << zip << last + 1 << 2 << last;
    }
}

void TestCanvasPages::stepping()
{
    QFETCH(bool, zip);
    QFETCH(int, from);
    QFETCH(int, step);
    QFETCH(int, to);
    NewSmartCanvas canvas;
    {
        // This capture takes the message from a zip start past the end, and the showPage result is
        // not checked, so only the step itself must be silent.
        MessageCapture pastTheEnd;
        showPage(canvas, FsItem(zip ? m_zip : m_pdf), from);
    }
    MessageCapture messages;
    stepTo(canvas, NewSmartCanvas::PageStep(step));
    QVERIFY(messages.messages().isEmpty());
    if (zip) {
        // Zip page n is the entry of width 10 * n; index 0 is unused.
        const QList<int> widths{0, 10, 20, 30, 40, 50, 60};
        QCOMPARE(canvas.picture().width(), widths.at(to));
    } else {
        QCOMPARE(canvas.ReturnPageNum(), to);
        QCOMPARE(canvas.picture().width(), renderedWidth(to));
    }
}

void TestCanvasPages::wrongStepIsReported()
{
    MessageCapture messages;
    NewSmartCanvas canvas;
    QVERIFY(showPage(canvas, FsItem(m_pdf), 2));
    // 0 and 3 are none of the four steps; each gives one message and changes neither the page nor
    // the picture.
    stepTo(canvas, NewSmartCanvas::PageStep(0));
    stepTo(canvas, NewSmartCanvas::PageStep(3));
    QCOMPARE(messages.messages(), QStringList({wrongStepMessage, wrongStepMessage}));
    QCOMPARE(canvas.ReturnPageNum(), 2);
    QCOMPARE(canvas.picture().width(), renderedWidth(2));
}

void TestCanvasPages::steppingBeforeAnyFileDoesNothing()
{
    MessageCapture messages;
    NewSmartCanvas canvas;
    // With no file yet, every step is silent and loads nothing.
    for (int step : {-2, -1, 1, 2})
        stepTo(canvas, NewSmartCanvas::PageStep(step));
    QVERIFY(messages.messages().isEmpty());
    QVERIFY(canvas.picture().isNull());
    QVERIFY(canvas.ReturnPictureFi().isNull());
}

void TestCanvasPages::zipListsPictureEntriesInNameOrder()
{
    NewSmartCanvas canvas;
    QVERIFY(showPage(canvas, FsItem(m_zip), 1));
    // The empty first name makes index n the name of page n. Folders, entries without a picture
    // extension, and the entry named png with no dot are left out.
    QCOMPARE(canvas.zipPageNames(), QStringList({"", "p10.jpg", "p2.jpg", "pn.png", "Q1.JPG",
                                                 "scans/p001.jpg", "x/.hidden.png"}));
    QCOMPARE(canvas.pageTotal(), 6);
    QCOMPARE(canvas.picture().width(), 10);
}

void TestCanvasPages::zipPagesPastTheEndAndBelowOne()
{
    MessageCapture messages;
    NewSmartCanvas canvas;
    // Page 6 is x/.hidden.png, 60 wide.
    QVERIFY(showPage(canvas, FsItem(m_zip), 6));
    QCOMPARE(canvas.picture().width(), 60);
    // Page 7 is refused with a message, and the picture is cleared.
    QVERIFY(!showPage(canvas, FsItem(m_zip), 7));
    QCOMPARE(messages.messages(), QStringList{tooBigMessage});
    QVERIFY(canvas.picture().isNull());
    // Below one in a zip means page 1, p10.jpg, 10 wide.
    QVERIFY(showPage(canvas, FsItem(m_zip), -1));
    QCOMPARE(canvas.picture().width(), 10);
}

void TestCanvasPages::zipEntryIsExtractedIntoAnEmptiedFolder()
{
    // The folder that zip entries are extracted into, filled beforehand with a link to a file
    // outside it and a leftover picture.
    const QDir extraction(PrivateTempFolder::filePath(QStringLiteral("Brisquel2-temp")));
    QVERIFY(extraction.mkpath(QStringLiteral(".")));
    const QString outside = path(QStringLiteral("keep.txt"));
    QFile keep(outside);
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.write("precious");
    keep.close();
    QVERIFY(QFile::link(outside, extraction.filePath(QStringLiteral("planted"))));
    QVERIFY(QFile(extraction.filePath(QStringLiteral("old.jpg"))).open(QIODevice::WriteOnly));

    NewSmartCanvas canvas;
    QVERIFY(showPage(canvas, FsItem(m_zip), 5));
    QCOMPARE(canvas.picture().width(), 50);
    // Only the extracted entry remains, stored under its file name without the scans/ folder; the
    // link and the old file are gone.
    QCOMPARE(
        extraction.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("p001.jpg")});
    QVERIFY(keep.open(QIODevice::ReadOnly));
    // Removing the link must not change the file it pointed to.
    QCOMPARE(keep.readAll(), QByteArray("precious"));
}

void TestCanvasPages::zipEntryThatIsNoPictureShowsNothing()
{
    const QString zip = path(QStringLiteral("broken-entry.zip"));
    writeZip(zip, {{QStringLiteral("a.png"), pictureBytes({10, 10}, Qt::red)},
                   {QStringLiteral("b.png"), QByteArrayLiteral("not a picture")}});
    MessageCapture messages;
    NewSmartCanvas canvas;
    QVERIFY(showPage(canvas, FsItem(zip), 1));
    // An entry whose bytes are not a picture gives false, no picture and no message.
    QVERIFY(!showPage(canvas, FsItem(zip), 2));
    QVERIFY(canvas.picture().isNull());
    QVERIFY(messages.messages().isEmpty());
}

void TestCanvasPages::damagedZipSaysSo()
{
    const QString damaged = path(QStringLiteral("damaged.zip"));
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QFile whole(m_zip);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    // Only the first half is written; the zip central directory sits at the end of the file, so it
    // is lost.
    file.write(whole.read(whole.size() / 2));
    file.close();
    MessageCapture messages;
    NewSmartCanvas canvas;
    QVERIFY(showPage(canvas, FsItem(m_zip), 1));
    QVERIFY(!showPage(canvas, FsItem(damaged), 1));
    // The total falls from 6 to 0, and the picture is cleared instead of keeping the previous
    // zip's.
    QCOMPARE(canvas.pageTotal(), 0);
    QVERIFY(canvas.picture().isNull());
    // The message names the file, then gives the full path on the next line.
    QCOMPARE(messages.messages(),
             QStringList{"This zip file cannot be read: damaged.zip\n" + damaged});
}

void TestCanvasPages::zipEntryLargerThanTheCapIsRefused()
{
    const QString zip = path(QStringLiteral("large.zip"));
    writeZip(zip, {{QStringLiteral("big.png"), QByteArray(5000, 'x')}});
    const auto reader = ZipReader::open(zip);
    QVERIFY(reader);
    const QString target = path(QStringLiteral("big.png"));
    // The cap is inclusive: 4999 refuses a 5000-byte entry and writes nothing, while 5000 extracts
    // it.
    QCOMPARE(reader->extractTo(0, target, 4999), ZipReader::Extraction::TooLarge);
    QVERIFY(!QFile::exists(target));
    QCOMPARE(reader->extractTo(0, target, 5000), ZipReader::Extraction::Done);
    QCOMPARE(QFileInfo(target).size(), 5000);
}

// An archive whose directory claims 2 GB for a small entry: refused with a message, unread.
void TestCanvasPages::zipEntryClaimingMoreThanTheCapSaysSo()
{
    const QString zip = path(QStringLiteral("claims.zip"));
    writeZip(zip, {{QStringLiteral("big.png"), pictureBytes({10, 10}, Qt::red)}});
    QFile file(zip);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const QByteArray claimed("\xff\xff\xff\x7f", 4);
    // In the zip format the uncompressed size lies 24 bytes into each central directory header and
    // 22 bytes into each local header; both are overwritten, and the entry data is not.
    bytes.replace(bytes.indexOf("PK\x01\x02") + 24, 4, claimed);
    bytes.replace(bytes.indexOf("PK\x03\x04") + 22, 4, claimed);
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    MessageCapture messages;
    NewSmartCanvas canvas;
    // The entry is refused from the claimed size alone, with its name in the message.
    QVERIFY(!showPage(canvas, FsItem(zip), 1));
    QVERIFY(canvas.picture().isNull());
    QCOMPARE(messages.messages(),
             QStringList{QStringLiteral("This page is too large to be shown: big.png")});
}

void TestCanvasPages::pageNumberIsReportedOnlyAfterAPdfPage()
{
    NewSmartCanvas canvas;
    // -1 until a PDF page has been shown.
    QCOMPARE(canvas.ReturnPageNum(), -1);
    QVERIFY(showPage(canvas, FsItem(m_zip), 3));
    QCOMPARE(canvas.ReturnPageNum(), -1);
    QVERIFY(showPage(canvas, FsItem(m_pdf), 2));
    QCOMPARE(canvas.ReturnPageNum(), 2);
    QVERIFY(showPage(canvas, FsItem(m_zip), 3));
    // After a PDF page, a zip request sets the number to the zip page as well.
    QCOMPARE(canvas.ReturnPageNum(), 3);
}

LEXVANE_REGISTER_TEST(TestCanvasPages)
#include "tst_canvaspages.moc"
