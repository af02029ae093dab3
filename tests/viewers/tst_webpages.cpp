#include "common/hostileinputs.h"
#include "common/loopgapmeter.h"
#include "common/openwatch.h"
#include "common/processprobe.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "common/treememorymeter.h"
#include "common/viewertext.h"
#include "fixtures/hostilepages.h"
#include "fixtures/webpages.h"
#include "viewers/htmlviewer.h"

#include <csignal>
#include <QScopeGuard>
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
    // How a page ends: shown, stopped for its time, or either, which a page that costs its
    // renderer seconds may be on a fast or a busy machine.
    enum class Outcome { Shown, Stopped, ShownOrStopped };
    Q_ENUM(Outcome)

private slots:
    void init();
    void cleanup();
    void ordinaryPagesAreShownWholeAndStyled_data();
    void ordinaryPagesAreShownWholeAndStyled();
    void relativeFontSizesAreApplied();
    void linksLeadToPagesAndBackwardComesBack_data();
    void linksLeadToPagesAndBackwardComesBack();
    void aRendererThatDiesIsToldAndTheNextPageShows();
    void hostilePagesNeverHoldTheWindow_data();
    void hostilePagesNeverHoldTheWindow();

private:
    QString pages() const { return m_root + QStringLiteral("/mImg"); }
    void showPage(const QString &name, const QByteArray &html);
    // The text shown once a page settles and the condition holds, or the last one seen. The
    // meter does not count the test's own asking.
    QString settledText(const std::function<bool(const QString &)> &done, int limitMs,
                        LoopGapMeter *meter = nullptr);
    // The engine started and its view made, so that what a row measures is its page's cost.
    void warmUp();
    QWidget *engineView() const;
    // The view, scrolled to the end of its page.
    QImage shownEnd();
    void makePipe(const QString &path);
    void makeRowFiles(const QByteArray &input);
    QStringList refusedNames() const;

    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_root;
    QString m_outside;
    bool m_deviceMade = false;
    std::unique_ptr<HtmlViewer> m_viewer;
    std::unique_ptr<QSignalSpy> m_settled;
};

namespace {

const QString stoppedNotice = QStringLiteral("This page took too long to show and was stopped.");
const QString notShownNotice = QStringLiteral("This page could not be shown.");
constexpr qint64 allProcessesBoundKB = qint64(1536) * 1024;
constexpr qint64 loopGapBoundMs = 100;

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

bool isBlue(QRgb pixel)
{
    return qBlue(pixel) > 200 && qRed(pixel) < 80 && qGreen(pixel) < 80;
}

// The width of what the picture shows in the colour, 0 when none.
int inkWidth(const QImage &picture, bool (*colour)(QRgb))
{
    int left = picture.width();
    int right = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (colour(picture.pixel(x, y))) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    return qMax(0, right - left + 1);
}

bool showsNotice(const QString &text)
{
    return text.contains(stoppedNotice) || text.contains(notShownNotice);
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
    m_viewer = std::make_unique<HtmlViewer>();
    m_settled = std::make_unique<QSignalSpy>(m_viewer.get(), &HtmlViewer::pageSettled);
    m_viewer->resize(1000, 760);
    m_viewer->setVisible(true);
    QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
}

void TestWebPages::cleanup()
{
    m_settled.reset();
    m_viewer.reset();
    m_folder.reset();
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
    QVERIFY(settledText([](const QString &text) { return text.contains(u"ready"); }, 60'000)
                .contains(u"ready"));
}

QWidget *TestWebPages::engineView() const
{
    const QList<QWidget *> widgets = m_viewer->findChildren<QWidget *>();
    const auto view = std::find_if(widgets.begin(), widgets.end(), [](QWidget *widget) {
        return widget->inherits("QWebEngineView");
    });
    return view == widgets.end() ? nullptr : *view;
}

QImage TestWebPages::shownEnd()
{
    QWidget *view = engineView();
    if (!view)
        return {};
    QWidget *input = view->focusProxy() ? view->focusProxy() : view;
    QTest::keyClick(input, Qt::Key_End, Qt::ControlModifier);
    QImage picture;
    const auto redShown = [&] {
        picture = view->grab().toImage();
        return inkWidth(picture, isRed) > 0;
    };
    return QTest::qWaitFor(redShown, 10'000) ? picture : QImage();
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
    QVERIFY(inkWidth(shownEnd(), isRed) > 0);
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
            return inkWidth(picture, isRed) > 0 && inkWidth(picture, isBlue) > 0;
        },
        10'000));
    const double ratio = double(inkWidth(picture, isBlue)) / qMax(1, inkWidth(picture, isRed));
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
}

void TestWebPages::linksLeadToPagesAndBackwardComesBack()
{
    QFETCH(QString, target);
    QFETCH(QString, shownThere);
    TestFiles::makeFile(pages() + QStringLiteral("/second.html"), "<p>the second page</p>");
    TestFiles::makeFile(m_outside + QStringLiteral("/other.html"), "<p>the second page</p>");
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
    QWidget *view = engineView();
    QTest::mouseClick(view->focusProxy() ? view->focusProxy() : view, Qt::LeftButton, {},
                      QPoint(40, 40));
    const QString there = settledText(contains(shownThere), 30'000);
    QVERIFY2(there.contains(shownThere), qPrintable(there));
    m_viewer->back();
    const QString back = settledText(contains(QStringLiteral("the first page")), 30'000);
    QVERIFY2(back.contains(u"the first page"), qPrintable(back));
    QCOMPARE(watch.opened(), QStringList());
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
    QTest::newRow("a page loading past its budget")
        << Way::Page << "<iframe src='breaks.html'></iframe>" + pictureBetweenLines("small.png")
        << Outcome::Stopped << 1000;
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
    warmUp();
    OpenWatch watch;
    for (const QString &name : refusedNames())
        QVERIFY(watch.watch(name));
    const int budgetBefore = HtmlViewer::setPageBudget(budgetMs);
    const auto restoreBudget = qScopeGuard([&] { HtmlViewer::setPageBudget(budgetBefore); });
    const HangWatchdog watchdog(QTest::currentDataTag(), 180);
    const TreeMemoryMeter memory;
    LoopGapMeter gaps;
    if (way == Way::Text)
        m_viewer->showText(text, m_root);
    else
        m_viewer->showPage(QUrl::fromLocalFile(page), m_root);
    const QString shown = settledText(
        [](const QString &text) { return text.contains(u"After") || showsNotice(text); },
        budgetMs + 60'000, &gaps);
    qInfo("%s: %s; largest loop gap %lld ms (%lld ms of it not waiting for a processor), all "
          "processes at most %lld MB",
          QTest::currentDataTag(),
          shown.contains(u"After") ? "shown" : qPrintable(shown.simplified().left(40)),
          gaps.largestGapMs(), gaps.largestBlockedGapMs(), memory.peakKB() >> 10);
    const bool stopped = shown.contains(stoppedNotice);
    const bool notShown = shown.contains(notShownNotice);
    const bool whole = shown.contains(u"After") && !stopped && !notShown;
    const bool expected = outcome == Outcome::Shown     ? whole
                          : outcome == Outcome::Stopped ? stopped
                                                        : whole || stopped;
    QVERIFY2(expected, qPrintable(shown.left(300)));
    QCOMPARE(watch.opened(), QStringList());
    QVERIFY2(gaps.largestBlockedGapMs() <= loopGapBoundMs,
             qPrintable(QString::number(gaps.largestBlockedGapMs())));
    QVERIFY2(memory.peakKB() <= allProcessesBoundKB, qPrintable(QString::number(memory.peakKB())));
}

LEXVANE_REGISTER_TEST(TestWebPages)
#include "tst_webpages.moc"
