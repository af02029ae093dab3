#include "common/hostileinputs.h"
#include "common/loopgapmeter.h"
#include "common/openwatch.h"
#include "common/processprobe.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "common/treememorymeter.h"
#include "common/viewerpicture.h"
#include "common/viewertext.h"
#include "fixtures/hostilepages.h"
#include "fixtures/webpages.h"
#include "platform/privatetempfolder.h"
#include "viewers/htmlviewer.h"

#include <climits>
#include <csignal>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <sys/sysmacros.h>

// A dictionary's pages are shown by the web engine whole and styled. No page, however made,
// holds up the window, reads a name outside the dictionary's files or swells the program's
// processes past what a desktop can give.
class TestWebPages : public QObject
{
    Q_OBJECT

public:
    enum class Way { Page, Text };
    Q_ENUM(Way)
    // How a page ends: shown, stopped for its time or its memory, or either, which a page
    // that costs its renderer seconds may be on a fast or a busy machine; or stopped for its
    // time alone.
    enum class Outcome { Shown, Stopped, ShownOrStopped, OutOfTime };
    Q_ENUM(Outcome)
    // Where a page names a file: as a picture, a link clicked, a refresh to it, or a picture
    // of a text entry.
    enum class Reference { Picture, Link, Refresh, TextEntry };
    Q_ENUM(Reference)
    // A name the system refuses, a missing file under a name it takes, a file that is there.
    enum class NameKind { TooLong, Missing, Made };
    Q_ENUM(NameKind)

private slots:
    void init();
    void cleanup();
    void ordinaryPagesAreShownWholeAndStyled_data();
    void ordinaryPagesAreShownWholeAndStyled();
    void relativeFontSizesAreApplied();
    void linksLeadToPagesAndBackwardComesBack_data();
    void linksLeadToPagesAndBackwardComesBack();
    void scriptsNeverRun_data();
    void scriptsNeverRun();
    void aFileThatWouldBeSavedIsToldAndNotSaved();
    void anOvertakenTextEntryIsNotShownOverTheLaterPage();
    void overtakenTextEntriesLeaveNoFile();
    void aRendererThatDiesIsToldAndTheNextPageShows();
    void aRendererPastItsMemoryBoundIsEndedAndTold();
    void theNoticeOfAStoppedPageIsNeverStopped();
    void renderersAreBoundTogether_data();
    void renderersAreBoundTogether();
    void longNamesNeverHoldTheWindow_data();
    void longNamesNeverHoldTheWindow();
    void hostilePagesNeverHoldTheWindow_data();
    void hostilePagesNeverHoldTheWindow();

private:
    QString pages() const { return m_root + QStringLiteral("/mImg"); }
    // A new viewer in place of the one before, shown.
    void makeViewer(int budgetMs = HtmlViewer::pageBudgetMs,
                    RendererMemoryWatch *watch = &RendererMemoryWatch::program());
    static void endRenderers();
    void showPage(const QString &name, const QByteArray &html);
    // The text shown once a page settles and the condition holds, or the last one seen. The
    // meter does not count the test's own asking.
    QString settledText(const std::function<bool(const QString &)> &done, int limitMs,
                        LoopGapMeter *meter = nullptr);
    // The engine started and its view made, so that what a row measures is its page's cost.
    void warmUp();
    QWidget *engineView() const { return ViewerPicture::engineView(*m_viewer); }
    // The view, scrolled to the end of its page.
    QImage shownEnd();
    void makePipe(const QString &path);
    void makeRowFiles(const QByteArray &input);
    QStringList refusedNames() const;

    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_root;
    QString m_outside;
    bool m_deviceMade = false;
    // Goes after the viewers it watches.
    std::unique_ptr<RendererMemoryWatch> m_watch;
    std::unique_ptr<HtmlViewer> m_viewer;
    std::unique_ptr<QSignalSpy> m_settled;
};

namespace {

const QString stoppedNotice = QStringLiteral("This page took too long to show and was stopped.");
const QString notShownNotice = QStringLiteral("This page could not be shown.");
const QString tooLargeNotice =
    QStringLiteral("This page took more memory than the program gives its pages and was stopped.");
// Half a second without an answer is a frozen window; the goal of 100 ms is a benchmark's
// figure.
constexpr qint64 loopGapBoundMs = 500;
// What the engine's own processes may take for a page, beside its renderer.
constexpr qint64 otherProcessesKB = qint64(512) * 1024;

// The process that lays out what the viewer shows.
qint64 rendererOf(const HtmlViewer &viewer)
{
    const QList<QObject *> objects = viewer.findChildren<QObject *>();
    const auto page = std::find_if(objects.begin(), objects.end(), [](QObject *object) {
        return object->inherits("QWebEnginePage");
    });
    return page == objects.end() ? 0 : (*page)->property("renderProcessPid").toLongLong();
}

bool showsNotice(const QString &text)
{
    return text.contains(stoppedNotice) || text.contains(notShownNotice) ||
           text.contains(tooLargeNotice);
}

QByteArray fiveWays(const QByteArray &name)
{
    return HostilePages::namedFiveWays({name, name, name, name, name});
}

} // namespace

void TestWebPages::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_root = m_folder->filePath(QStringLiteral("Dic"));
    m_outside = m_folder->filePath(QStringLiteral("outside"));
    TestFiles::makeFolder(pages());
    TestFiles::makeFolder(m_outside);
    for (const char *name :
         {"fifo.png", "fifo-bg.png", "fifo.css", "fifo-import.css", "fifo-url.png", "pipe.html"})
        makePipe(pages() + u'/' + QLatin1String(name));
    makePipe(m_outside + QStringLiteral("/fifo.png"));
    makePipe(m_outside + QStringLiteral("/linked.png"));
    TestFiles::makeLink(m_outside + QStringLiteral("/linked.png"),
                        pages() + QStringLiteral("/linked.png"));
    // Only root may make a device; the rows that need one are skipped elsewhere.
    m_deviceMade = ::mknod(QFile::encodeName(pages() + QStringLiteral("/zero.png")).constData(),
                           S_IFCHR | 0600, makedev(1, 5)) == 0;
    makeViewer();
}

void TestWebPages::cleanup()
{
    m_settled.reset();
    m_viewer.reset();
    m_watch.reset();
    endRenderers();
    m_folder.reset();
}

// A renderer still busy with a row's page after its view went would take the next row's first
// page on a busy machine: each row starts with none.
void TestWebPages::endRenderers()
{
    const auto alive = [] {
        QList<qint64> renderers = ProcessProbe::grandchildren();
        renderers.removeIf([](qint64 pid) { return ProcessProbe::processGone(pid); });
        return renderers;
    };
    if (QTest::qWaitFor([&alive] { return alive().isEmpty(); }, 2000))
        return;
    for (const qint64 pid : alive())
        ::kill(pid_t(pid), SIGKILL);
    QVERIFY(QTest::qWaitFor([&alive] { return alive().isEmpty(); }, 10'000));
}

void TestWebPages::makeViewer(int budgetMs, RendererMemoryWatch *watch)
{
    m_settled.reset();
    m_viewer = std::make_unique<HtmlViewer>(nullptr, HtmlViewer::Links::Follow, budgetMs, watch);
    m_settled = std::make_unique<QSignalSpy>(m_viewer.get(), &HtmlViewer::pageSettled);
    m_viewer->resize(1000, 760);
    m_viewer->setVisible(true);
    QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
}

void TestWebPages::makePipe(const QString &path)
{
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

// Every name a page may not read that a test can see opened: the pipes inside the dictionary
// and outside it, and the device inside it.
QStringList TestWebPages::refusedNames() const
{
    QStringList names;
    for (const QString &folder : {pages(), m_outside}) {
        for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::System | QDir::Files)) {
            struct stat status
            {
            };
            ::lstat(QFile::encodeName(file.filePath()).constData(), &status);
            if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode))
                names.append(file.filePath());
        }
    }
    return names;
}

void TestWebPages::showPage(const QString &name, const QByteArray &html)
{
    TestFiles::makeFile(pages() + u'/' + name, html);
    m_viewer->showPage(QUrl::fromLocalFile(pages() + u'/' + name), m_root);
}

QString TestWebPages::settledText(const std::function<bool(const QString &)> &done, int limitMs,
                                  LoopGapMeter *meter)
{
    QElapsedTimer clock;
    clock.start();
    QString text;
    qsizetype seen = m_settled->size();
    while (clock.elapsed() < limitMs) {
        if (m_settled->size() > seen && !m_viewer->isLoading()) {
            seen = m_settled->size();
            if (meter)
                meter->pause();
            text = ViewerText::settled(*m_viewer, 20'000);
            if (meter)
                meter->resume();
            if (done(text))
                return text;
        } else {
            m_settled->wait(100);
        }
    }
    return text;
}

void TestWebPages::warmUp()
{
    m_viewer->showText(QStringLiteral("<p>ready</p>"), m_root);
    // On a busy machine a short budget may stop even this, while its renderer starts.
    const auto warm = [](const QString &text) {
        return text.contains(u"ready") || text.contains(stoppedNotice);
    };
    QVERIFY(warm(settledText(warm, 120'000)));
}

QImage TestWebPages::shownEnd()
{
    QWidget *view = engineView();
    if (!view)
        return {};
    QWidget *input = view->focusProxy() ? view->focusProxy() : view;
    QTest::keyClick(input, Qt::Key_End, Qt::ControlModifier);
    return ViewerPicture::waitForInk(*m_viewer, ViewerPicture::isRed);
}

void TestWebPages::ordinaryPagesAreShownWholeAndStyled_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("asText");
    // Words the page shows, the last ones of its text.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("lastWords");
    // A dictionary written once for every row: the index alone takes a while.
    static const QTemporaryDir written;
    static const QString folder = written.filePath(QStringLiteral("Dic/mImg"));
    static const QList<WebPages::OrdinaryPage> ordinary = WebPages::writeOrdinaryPages(folder);
    for (const WebPages::OrdinaryPage &page : ordinary)
        QTest::newRow(qPrintable(page.name))
            << folder + u'/' + page.file << page.asText
            << (page.file == u"index.html" ? WebPages::lastIndexEntry() : WebPages::closingWords())
            << WebPages::closingWords();
}

// Each ends with its last word in red, as its own style says.
void TestWebPages::ordinaryPagesAreShownWholeAndStyled()
{
    QFETCH(QString, file);
    QFETCH(bool, asText);
    QFETCH(QString, entry);
    QFETCH(QString, lastWords);
    const QString root = QFileInfo(QFileInfo(file).path()).path();
    if (asText)
        m_viewer->showText(QString::fromUtf8(TestFiles::fileBytes(file)), root);
    else
        m_viewer->showPage(QUrl::fromLocalFile(file), root);
    const QString shown =
        settledText([&](const QString &text) { return text.contains(lastWords); }, 60'000);
    QVERIFY2(shown.trimmed().endsWith(lastWords), qPrintable(shown.right(200)));
    QVERIFY(shown.contains(entry));
    QVERIFY(m_viewer->notice().isEmpty());
    QVERIFY(ViewerPicture::inkWidth(shownEnd(), ViewerPicture::isRed) > 0);
}

void TestWebPages::relativeFontSizesAreApplied()
{
    showPage(QStringLiteral("sizes.html"),
             "<p><span style='color: #ff0000'>MMMM</span></p>"
             "<p style='font-size: 160%'><span style='color: #0000ff'>MMMM</span></p>");
    settledText([](const QString &text) { return text.contains(u"MMMM"); }, 30'000);
    QImage picture;
    QVERIFY(QTest::qWaitFor(
        [&] {
            picture = engineView()->grab().toImage();
            return ViewerPicture::inkWidth(picture, ViewerPicture::isRed) > 0 &&
                   ViewerPicture::inkWidth(picture, ViewerPicture::isBlue) > 0;
        },
        10'000));
    const double ratio = double(ViewerPicture::inkWidth(picture, ViewerPicture::isBlue)) /
                         qMax(1, ViewerPicture::inkWidth(picture, ViewerPicture::isRed));
    QVERIFY2(ratio > 1.45 && ratio < 1.75, qPrintable(QString::number(ratio)));
}

void TestWebPages::linksLeadToPagesAndBackwardComesBack_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("shownThere");
    QTest::newRow("a page of the dictionary") << "second.html"
                                              << "the second page";
    QTest::newRow("a page that does not exist")
        << "missing.html"
        << "The page \"missing.html\" does not exist in this dictionary.";
    QTest::newRow("a pipe named like a page")
        << "pipe.html"
        << "The page \"pipe.html\" is not shown: it is not a file inside";
    QTest::newRow("a page outside the dictionary") << "../../outside/other.html"
                                                   << "is not shown: it is not a file inside";
    QTest::newRow("a page in a folder that does not exist")
        << "matrix/second.html"
        << "The page \"matrix/second.html\" does not exist in this dictionary.";
    QTest::newRow("an empty page") << "about:blank"
                                   << "The page \"about:blank\" is not shown";
    QTest::newRow("a page of a PDF, with no page viewer to show it")
        << "01.pdf#page=2"
        << "The file \"01.pdf\" cannot be shown in this viewer.";
}

void TestWebPages::linksLeadToPagesAndBackwardComesBack()
{
    QFETCH(QString, target);
    QFETCH(QString, shownThere);
    TestFiles::makeFile(pages() + QStringLiteral("/second.html"), "<p>the second page</p>");
    TestFiles::makeFile(m_outside + QStringLiteral("/other.html"), "<p>the second page</p>");
    TestFiles::makeFile(pages() + QStringLiteral("/01.pdf"), "%PDF-1.4\n");
    OpenWatch watch;
    for (const QString &name : refusedNames())
        QVERIFY(watch.watch(name));
    // The link fills the top of the view, where the click falls.
    showPage(QStringLiteral("first.html"),
             "<a href='" + target.toUtf8() +
                 "' style='display: block; height: 300px'>elsewhere</a><p>the first page</p>");
    const auto contains = [](const QString &words) {
        return [words](const QString &text) { return text.contains(words); };
    };
    QVERIFY(settledText(contains(QStringLiteral("the first page")), 30'000)
                .contains(u"the first page"));
    ViewerPicture::click(*m_viewer, QPoint(40, 40));
    const QString there = settledText(contains(shownThere), 30'000);
    QVERIFY2(there.contains(shownThere), qPrintable(there));
    m_viewer->back();
    const QString back = settledText(contains(QStringLiteral("the first page")), 30'000);
    QVERIFY2(back.contains(u"the first page"), qPrintable(back));
    QCOMPARE(watch.opened(), QStringList());
}

void TestWebPages::scriptsNeverRun_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::newRow("a script element")
        << QByteArray("<p id='p'>as written</p>"
                      "<script>document.getElementById('p').textContent = 'rewritten'</script>");
    QTest::newRow("a handler of the page's load")
        << QByteArray("<body onload=\"document.body.textContent = 'rewritten'\">"
                      "<p>as written</p></body>");
    QTest::newRow("a handler of a missing picture")
        << QByteArray("<p id='p'>as written</p><img src='missing.png' "
                      "onerror=\"document.getElementById('p').textContent = 'rewritten'\">");
}

void TestWebPages::scriptsNeverRun()
{
    QFETCH(QByteArray, page);
    showPage(QStringLiteral("script.html"), page);
    const QString shown =
        settledText([](const QString &text) { return text.contains(u"as written"); }, 30'000);
    QVERIFY2(shown.contains(u"as written") && !shown.contains(u"rewritten"), qPrintable(shown));
}

// A link to a file the engine would hand to a download leaves the page as it was, says so,
// and saves nothing where the engine saves downloads.
void TestWebPages::aFileThatWouldBeSavedIsToldAndNotSaved()
{
    const QString name =
        QStringLiteral("lexvane-probe-%1.bin").arg(QCoreApplication::applicationPid());
    const QString saved =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)).filePath(name);
    const auto removeSaved = qScopeGuard([&] { QFile::remove(saved); });
    TestFiles::makeFile(pages() + u'/' + name, QByteArray(4096, '\x01'));
    showPage(QStringLiteral("first.html"), "<a href='" + name.toUtf8() +
                                               "' style='display: block; height: 300px'>"
                                               "a file</a><p>the first page</p>");
    QVERIFY(
        settledText([](const QString &text) { return text.contains(u"the first page"); }, 30'000)
            .contains(u"the first page"));
    ViewerPicture::click(*m_viewer, QPoint(40, 40));
    QTRY_VERIFY_WITH_TIMEOUT(m_viewer->notice().contains(name), 30'000);
    QVERIFY(m_viewer->notice().contains(u"cannot be shown in this viewer"));
    // Time for a download that was let through to be written.
    QTest::qWait(2000);
    QVERIFY(ViewerText::settled(*m_viewer).contains(u"the first page"));
    QVERIFY2(!QFileInfo::exists(saved), qPrintable(saved));
}

// A text entry whose file is written after a page was asked for is never shown over it.
void TestWebPages::anOvertakenTextEntryIsNotShownOverTheLaterPage()
{
    warmUp();
    TestFiles::makeFile(pages() + QStringLiteral("/later.html"), "<p>the later page</p>");
    m_viewer->showText(QStringLiteral("<p>the overtaken entry</p>"), m_root);
    m_viewer->showPage(QUrl::fromLocalFile(pages() + QStringLiteral("/later.html")), m_root);
    QVERIFY(ViewerText::waitFor(*m_viewer, QStringLiteral("the later page"), 30'000));
    // Time for an overtaken entry to come in late.
    QTest::qWait(1000);
    const QString shown = ViewerText::settled(*m_viewer);
    QVERIFY2(shown.contains(u"the later page"), qPrintable(shown));
}

// Entries in quick succession keep one file, the last one's, and none once the viewer goes.
void TestWebPages::overtakenTextEntriesLeaveNoFile()
{
    const QDir folder(PrivateTempFolder::path());
    const auto textFiles = [&folder] {
        return folder.entryList({QStringLiteral("text-*.html")}, QDir::Files);
    };
    QCOMPARE(textFiles(), QStringList());
    for (int entry = 1; entry <= 5; ++entry)
        m_viewer->showText(QStringLiteral("<p>entry %1</p>").arg(entry), m_root);
    QVERIFY(ViewerText::waitFor(*m_viewer, QStringLiteral("entry 5"), 30'000));
    QTRY_COMPARE(textFiles().size(), 1);
    m_settled.reset();
    m_viewer.reset();
    QCOMPARE(textFiles(), QStringList());
}

void TestWebPages::aRendererThatDiesIsToldAndTheNextPageShows()
{
    const auto contains = [](const QString &words) {
        return [words](const QString &text) { return text.contains(words); };
    };
    showPage(QStringLiteral("first.html"), "<p>the first page</p>");
    QVERIFY(settledText(contains(QStringLiteral("the first page")), 30'000)
                .contains(u"the first page"));
    const QList<qint64> renderers = ProcessProbe::grandchildren();
    QVERIFY(!renderers.isEmpty());
    for (const qint64 pid : renderers)
        ::kill(pid_t(pid), SIGKILL);
    QVERIFY(settledText(contains(notShownNotice), 30'000).contains(notShownNotice));
    showPage(QStringLiteral("second.html"), "<p>the second page</p>");
    QVERIFY(settledText(contains(QStringLiteral("the second page")), 30'000)
                .contains(u"the second page"));
}

// A renderer holds more of its own than the 8 MB of the process it is forked from: with a
// bound of 4 MB the first page is ended as one past it. The notice's renderer is past the
// bound too, and is left alone: the notice is not shown again and again.
void TestWebPages::aRendererPastItsMemoryBoundIsEndedAndTold()
{
    const auto contains = [](const QString &words) {
        return [words](const QString &text) { return text.contains(words); };
    };
    m_watch = std::make_unique<RendererMemoryWatch>(4 * 1024);
    makeViewer(HtmlViewer::pageBudgetMs, m_watch.get());
    showPage(QStringLiteral("first.html"), "<p>the first page</p>");
    QVERIFY(settledText(contains(tooLargeNotice), 120'000).contains(tooLargeNotice));
    const qsizetype settled = m_settled->size();
    QTest::qWait(3 * RendererMemoryWatch::programPeriods.settledMs);
    QCOMPARE(m_settled->size(), settled);
    QVERIFY(ViewerText::settled(*m_viewer).contains(tooLargeNotice));
}

// However short the budget, as a busy machine makes it for a renderer that has to start, the
// notice in the stopped page's place is shown.
void TestWebPages::theNoticeOfAStoppedPageIsNeverStopped()
{
    makeViewer(1);
    showPage(QStringLiteral("first.html"), "<p>the first page</p>");
    const QString told = settledText([](const QString &text) { return showsNotice(text); }, 60'000);
    QVERIFY2(told.contains(stoppedNotice), qPrintable(told));
}

void TestWebPages::renderersAreBoundTogether_data()
{
    // What the watch reads of each viewer's renderer, in MB.
    QTest::addColumn<qint64>("firstMB");
    QTest::addColumn<qint64>("secondMB");
    QTest::addColumn<bool>("firstStopped");
    QTest::addColumn<bool>("secondStopped");
    QTest::newRow("each under half, both under the bound") << 700LL << 800LL << false << false;
    QTest::newRow("each under half, the second largest") << 700LL << 900LL << false << true;
    QTest::newRow("each under half, the first largest") << 900LL << 700LL << true << false;
}

// Two windows' viewers with a page each: when their renderers together pass the bound, the
// largest is ended and told in its own viewer, and the other keeps its page.
void TestWebPages::renderersAreBoundTogether()
{
    QFETCH(qint64, firstMB);
    QFETCH(qint64, secondMB);
    QFETCH(bool, firstStopped);
    QFETCH(bool, secondStopped);
    QHash<qint64, qint64> readings;
    m_watch = std::make_unique<RendererMemoryWatch>(
        RendererMemoryWatch::programBoundKB,
        [&readings](qint64 pid) { return readings.value(pid, 0); });
    makeViewer(HtmlViewer::pageBudgetMs, m_watch.get());
    HtmlViewer second(nullptr, HtmlViewer::Links::Follow, HtmlViewer::pageBudgetMs, m_watch.get());
    second.resize(600, 400);
    second.show();
    HtmlViewer *const viewers[2] = {m_viewer.get(), &second};
    const QString names[2] = {QStringLiteral("the first page"), QStringLiteral("the second page")};
    const qint64 sizes[2] = {firstMB, secondMB};
    const bool stopped[2] = {firstStopped, secondStopped};
    for (int n = 0; n < 2; ++n) {
        const QString file = pages() + QStringLiteral("/%1.html").arg(n);
        TestFiles::makeFile(file, "<p>" + names[n].toUtf8() + "</p>");
        viewers[n]->showPage(QUrl::fromLocalFile(file), m_root);
        QVERIFY(ViewerText::waitFor(*viewers[n], names[n]));
    }
    QVERIFY(rendererOf(*viewers[0]) != rendererOf(*viewers[1]));
    for (int n = 0; n < 2; ++n)
        readings.insert(rendererOf(*viewers[n]), sizes[n] * 1024);
    // The watch reads every second once the pages have settled.
    QTest::qWait(2500);
    for (int n = 0; n < 2; ++n) {
        const QString shown = ViewerText::settled(*viewers[n]);
        QVERIFY2(shown.contains(stopped[n] ? tooLargeNotice : names[n]), qPrintable(shown));
    }
}

// Files a row's page names, made when it names them.
void TestWebPages::makeRowFiles(const QByteArray &input)
{
    const auto make = [&](const char *name, const std::function<QByteArray()> &bytes) {
        if (input.contains(name))
            TestFiles::makeFile(pages() + u'/' + QLatin1String(name), bytes());
    };
    make("big.png", HostilePages::bigPng);
    make("scans.jpg", [] { return HostilePages::jpegOfManyScans(20'000); });
    make("drawing.svg", [] { return HostilePages::svgDrawing("fifo.png"); });
    make("i.css", [] { return HostilePages::selfImportingSheet("i.css", 1000); });
    make("rules.css", [] { return WebPages::styleRules(12'000); });
    make("notes.md", [] { return HostilePages::markdownText(2'000'000); });
    make("small.png", [] { return WebPages::noisyPng(); });
    // Elements by the tens of millions, a few bytes each.
    make("breaks.html", [] { return QByteArray("<br>").repeated(25'000'000); });
}

void TestWebPages::longNamesNeverHoldTheWindow_data()
{
    // Relative to the pages' folder, without the extension of the file named.
    QTest::addColumn<Reference>("reference");
    QTest::addColumn<QString>("name");
    QTest::addColumn<NameKind>("kind");
    // A folder of this test's own length, so that the longest path fits the system's bound.
    const qsizetype pagesLength = QFile::encodeName(pages()).size();
    QString deep = QStringLiteral("deep");
    while (pagesLength + deep.size() + 1 + 201 + 12 < PATH_MAX - 1)
        deep += u'/' + QString(200, u'd');
    const QList<std::tuple<const char *, QString, NameKind>> names{
        {"33,000 letters", QString(33'000, u'a') + QStringLiteral("/p"), NameKind::TooLong},
        {"10,000 short folders", QStringLiteral("a/").repeated(10'000) + u'p', NameKind::TooLong},
        {"a name one letter too long", QString(NAME_MAX - 3, u'n'), NameKind::TooLong},
        {"1,900 short folders", QStringLiteral("a/").repeated(1'900) + u'p', NameKind::Missing},
        {"the longest name", QString(NAME_MAX - 5, u'n'), NameKind::Made},
        {"the longest path", deep + QStringLiteral("/p"), NameKind::Made}};
    for (const Reference reference :
         {Reference::Picture, Reference::Link, Reference::Refresh, Reference::TextEntry}) {
        for (const auto &[tag, name, kind] : names)
            QTest::addRow("%s, %s", QMetaEnum::fromType<Reference>().valueToKey(int(reference)),
                          tag)
                << reference << name << kind;
    }
}

// A name of any length is answered at once: the page is shown, a picture that is there
// drawn, a link or refresh followed or told, and the window keeps answering meanwhile.
void TestWebPages::longNamesNeverHoldTheWindow()
{
    QFETCH(Reference, reference);
    QFETCH(QString, name);
    QFETCH(NameKind, kind);
    const bool picture = reference == Reference::Picture || reference == Reference::TextEntry;
    const QString file = pages() + u'/' + name + (picture ? ".png" : ".html");
    if (kind == NameKind::Made)
        TestFiles::makeFile(file, picture ? ViewerPicture::solidPng(qRgb(0, 0, 255))
                                          : QByteArray("<p>the linked page</p>"));
    const QByteArray named =
        (reference == Reference::TextEntry ? QUrl::fromLocalFile(file).toEncoded()
                                           : (name + (picture ? ".png" : ".html")).toUtf8());
    const QByteArray html =
        reference == Reference::Link
            ? "<a href='" + named + "' style='display: block; height: 300px'>a link</a><p>After</p>"
        : reference == Reference::Refresh
            ? "<meta http-equiv='refresh' content='0; url=" + named + "'><p>After</p>"
            : "<p>Before</p><img src='" + named + "'><p>After</p>";
    warmUp();
    const HangWatchdog watchdog(QTest::currentDataTag(), 120);
    LoopGapMeter gaps;
    if (reference == Reference::TextEntry)
        m_viewer->showText(QString::fromUtf8(html), m_root);
    else
        showPage(QStringLiteral("0002.html"), html);
    QString expected = QStringLiteral("After");
    if (reference == Reference::Link || reference == Reference::Refresh) {
        if (reference == Reference::Link) {
            QVERIFY(settledText([](const QString &text) { return text.contains(u"After"); }, 30'000,
                                &gaps)
                        .contains(u"After"));
            ViewerPicture::click(*m_viewer, QPoint(40, 40));
        }
        expected = kind == NameKind::Made ? QStringLiteral("the linked page")
                   : kind == NameKind::Missing
                       ? QStringLiteral("does not exist in this dictionary")
                       : QStringLiteral("its name is too long to be a file");
    }
    const QString shown = settledText(
        [&expected](const QString &text) { return text.contains(expected); }, 30'000, &gaps);
    QVERIFY2(shown.contains(expected), qPrintable(shown.left(300)));
    if (picture && kind == NameKind::Made)
        QVERIFY(!ViewerPicture::waitForInk(*m_viewer, ViewerPicture::isBlue).isNull());
    QVERIFY2(gaps.largestBlockedGapMs() < loopGapBoundMs,
             qPrintable(QString::number(gaps.largestBlockedGapMs())));
}

void TestWebPages::hostilePagesNeverHoldTheWindow_data()
{
    QTest::addColumn<Way>("way");
    // "@ROOT@" stands for the dictionary's folder.
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("budgetMs");

    using namespace HostilePages;
    const int full = HtmlViewer::pageBudgetMs;
    const int shortBudget = 4000;
    const QByteArray tables = "<table><tr><td>";
    const QByteArray tablesEnd = "</td></tr></table>";
    QTest::newRow("pipes named five ways")
        << Way::Page
        << namedFiveWays({"fifo.png", "fifo-bg.png", "fifo.css", "fifo-import.css", "fifo-url.png"})
        << Outcome::Shown << full;
    QTest::newRow("a device named five ways")
        << Way::Page << fiveWays("zero.png") << Outcome::Shown << full;
    QTest::newRow("/dev/zero and /proc named five ways")
        << Way::Page
        << namedFiveWays({"/dev/zero", "file:///proc/self/status", "/proc/self/environ",
                          "file:///dev/zero", "/proc/self/mem"})
        << Outcome::Shown << full;
    QTest::newRow("pipes outside, by climbing out and by a link")
        << Way::Page
        << namedFiveWays({"../../outside/fifo.png", "linked.png", "../../outside/fifo.png",
                          "linked.png", "../../outside/fifo.png"})
        << Outcome::Shown << full;
    QTest::newRow("text entry: pipes and a device by their full paths")
        << Way::Text
        << namedFiveWays({"@ROOT@/mImg/fifo.png", "@ROOT@/mImg/zero.png", "@ROOT@/mImg/fifo.css",
                          "file://@ROOT@/mImg/fifo-import.css", "@ROOT@/mImg/fifo-url.png"})
        << Outcome::Shown << full;
    QTest::newRow("an SVG picture drawing a pipe in")
        << Way::Page << pictureBetweenLines("drawing.svg") << Outcome::Shown << full;
    QTest::newRow("text entry: an SVG data address drawing a pipe in")
        << Way::Text
        << pictureBetweenLines("data:image/svg+xml;utf8," + svgDrawing("@ROOT@/mImg/fifo.png"))
        << Outcome::Shown << full;
    QTest::newRow("tables nested 24 deep")
        << Way::Page << nested(tables, tablesEnd, 24) << Outcome::Shown << full;
    QTest::newRow("text entry: tables nested 24 deep")
        << Way::Text << nested(tables, tablesEnd, 24) << Outcome::Shown << full;
    QTest::newRow("8,000 nested lists") << Way::Page << nested("<ul><li>", "</li></ul>", 8000)
                                        << Outcome::ShownOrStopped << shortBudget;
    QTest::newRow("13,000 nested blocks")
        << Way::Page << nested("<div>", "</div>", 13000) << Outcome::ShownOrStopped << shortBudget;
    QTest::newRow("a style sheet importing itself 1,000 times")
        << Way::Page << "<link rel='stylesheet' href='i.css'>" + pictureBetweenLines("small.png")
        << Outcome::ShownOrStopped << shortBudget;
    QTest::newRow("a 16 Mpixel picture shown 50 times") << Way::Page << [] {
        QByteArray pictures;
        for (int n = 1; n <= 50; ++n)
            pictures += "<img src='big.png?" + QByteArray::number(n) + "'>";
        return pictures + "<p>After</p>";
    }() << Outcome::ShownOrStopped << shortBudget;
    QTest::newRow("a progressive JPEG of 20,000 scans")
        << Way::Page << pictureBetweenLines("scans.jpg") << Outcome::ShownOrStopped << shortBudget;
    QTest::newRow("text entry of 5 MB")
        << Way::Text << QByteArray("x<br>").repeated(1'000'000) + "<p>After</p>"
        << Outcome::ShownOrStopped << shortBudget;
    QTest::newRow("a line and a picture over 2^23 px tall")
        << Way::Page << overTallLayout("small.png") << Outcome::ShownOrStopped << shortBudget;
    QTest::newRow("1,000 rows spanning 65,535 columns, a cell 65,535 rows")
        << Way::Page << widestSpans(1000) << Outcome::ShownOrStopped << shortBudget;
    QTest::newRow("3 M no-break spaces and a long nobr run")
        << Way::Page << unbreakableRuns(3'000'000) << Outcome::ShownOrStopped << shortBudget;
    QTest::newRow("a rule of 120,000 selectors")
        << Way::Page << longSelectorList(120'000) << Outcome::ShownOrStopped << shortBudget;
    QTest::newRow("12,000 rules imported inline and without a space")
        << Way::Page << inlineImports("rules.css") << Outcome::ShownOrStopped << shortBudget;
    QTest::newRow("descendant rules over elements nested 2,000 deep")
        << Way::Page << descendantRulesOverNesting(500, 2000) << Outcome::ShownOrStopped
        << shortBudget;
    QTest::newRow("40,000 wbr in one word")
        << Way::Page << wordBreakFlood(40'000) << Outcome::ShownOrStopped << shortBudget;
    QTest::newRow("tags inside title and script")
        << Way::Page << tagsInRawText(200'000) << Outcome::ShownOrStopped << shortBudget;
    QTest::newRow("a linked Markdown file of 2 MB")
        << Way::Page << linkedMarkdown("notes.md") << Outcome::ShownOrStopped << shortBudget;
    QTest::newRow("400,000 letters outside the BMP")
        << Way::Page << astralLetters(400'000) << Outcome::ShownOrStopped << shortBudget;
    QTest::newRow("a page past its budget, light on memory")
        << Way::Page << longSelectorList(2'000'000) << Outcome::OutOfTime << 1000;
    QTest::newRow("a page swelling without end")
        << Way::Page << "<iframe src='breaks.html'></iframe>" + pictureBetweenLines("small.png")
        << Outcome::Stopped << full;
    QTest::newRow("a heavy SVG drawing")
        << Way::Page << heavySvg(100'000) << Outcome::ShownOrStopped << shortBudget;
}

// The page is shown or stopped with its notice while the window goes on answering, nothing is
// read from a name the page may not read, and the program's processes together stay within
// 1.5 GB.
void TestWebPages::hostilePagesNeverHoldTheWindow()
{
    QFETCH(Way, way);
    QFETCH(QByteArray, input);
    QFETCH(Outcome, outcome);
    QFETCH(int, budgetMs);
    if (input.contains("zero.png") && !m_deviceMade)
        QSKIP("Only root can make a device here.");
    makeRowFiles(input);
    input.replace("@ROOT@", QFile::encodeName(m_root));
    const QString page = pages() + QStringLiteral("/0002.html");
    const QString text = way == Way::Text ? QString::fromUtf8(input) : QString();
    if (way == Way::Page)
        TestFiles::makeFile(page, input);
    makeViewer(budgetMs);
    warmUp();
    OpenWatch watch;
    for (const QString &name : refusedNames())
        QVERIFY(watch.watch(name));
    const HangWatchdog watchdog(QTest::currentDataTag(), 180);
    // The renderers may take their bound besides what the processes held before the page.
    const qint64 memoryBoundKB =
        ProcessProbe::treeMemoryKB() + RendererMemoryWatch::programBoundKB + otherProcessesKB;
    const TreeMemoryMeter memory;
    LoopGapMeter gaps;
    if (way == Way::Text)
        m_viewer->showText(text, m_root);
    else
        m_viewer->showPage(QUrl::fromLocalFile(page), m_root);
    const QString shown = settledText(
        [](const QString &text) { return text.contains(u"After") || showsNotice(text); },
        budgetMs + 120'000, &gaps);
    qInfo("%s: %s; largest loop gap %lld ms (%lld ms of it not waiting for a processor), all "
          "processes at most %lld MB (bound %lld MB)",
          QTest::currentDataTag(),
          shown.contains(u"After") ? "shown" : qPrintable(shown.simplified().left(40)),
          gaps.largestGapMs(), gaps.largestBlockedGapMs(), memory.peakKB() >> 10,
          memoryBoundKB >> 10);
    const bool outOfTime = shown.contains(stoppedNotice);
    const bool stopped = outOfTime || shown.contains(tooLargeNotice);
    const bool whole = shown.contains(u"After") && !showsNotice(shown);
    const bool expected = outcome == Outcome::Shown       ? whole
                          : outcome == Outcome::Stopped   ? stopped
                          : outcome == Outcome::OutOfTime ? outOfTime
                                                          : whole || stopped;
    QVERIFY2(expected, qPrintable(shown.left(300)));
    QCOMPARE(watch.opened(), QStringList());
    QVERIFY2(gaps.largestBlockedGapMs() < loopGapBoundMs,
             qPrintable(QString::number(gaps.largestBlockedGapMs())));
    QVERIFY2(memory.peakKB() <= memoryBoundKB, qPrintable(QString::number(memory.peakKB())));
}

LEXVANE_REGISTER_TEST(TestWebPages)
#include "tst_webpages.moc"
