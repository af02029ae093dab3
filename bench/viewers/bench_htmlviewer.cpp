// Time for the HTML viewer to show an ordinary page whole, and the longest the window's event
// loop waited meanwhile, beside a QTextBrowser (the rich-text widget the viewer replaced, which
// lays out in the window's own thread) given the same page with its style sheets, timed in the
// same iterations. And what all the processes hold with one page shown, beside the same
// process before the engine was loaded. And the longest the loop waited, not for a processor,
// while a page made to cost the engine dearly was shown or stopped, beside the same for the
// documentation page in the same iterations: the goal is 100 ms.
#include "common/loopgapmeter.h"
#include "common/processprobe.h"
#include "fixtures/hostilepages.h"
#include "fixtures/webpages.h"
#include "htmlpagekinds.h"
#include "viewers/htmlviewer.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

namespace {

const QSize viewerSize(1000, 700);
constexpr int pageTimeoutMs = 60'000;
const QByteArray engineLibrary = "libQt6WebEngineCore";

struct Page
{
    QString file;
    // The same page with its style sheets linked as QTextBrowser reads them.
    QString referenceFile;
};

struct Showing
{
    double ms = 0;
    qint64 gapMs = 0;
    bool whole = false;
    // For the viewer: when it said the page had settled, before its text was read back.
    double settledMs = 0;
};

const QTemporaryDir &pageFolder()
{
    static const QTemporaryDir folder;
    return folder;
}

// QTextBrowser reads a linked style sheet only when the link says its type.
QString writeReferenceCopy(const QString &file)
{
    QFile page(file);
    if (!page.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file));
    const QByteArray typed =
        page.readAll().replace("rel='stylesheet' href=", "rel='stylesheet' type='text/css' href=");
    QString copy = file + QStringLiteral(".typed.html");
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly) || out.write(typed) != typed.size())
        qFatal("cannot write %s", qPrintable(copy));
    return copy;
}

const Page &page(HtmlPageKinds::Kind kind)
{
    static const QList<Page> pages = [] {
        WebPages::writeOrdinaryPages(pageFolder().path());
        QList<Page> written;
        for (HtmlPageKinds::Kind each : HtmlPageKinds::all) {
            const QString file = pageFolder().filePath(HtmlPageKinds::fileName(each));
            written.append({file, writeReferenceCopy(file)});
        }
        return written;
    }();
    return pages.at(int(kind));
}

void spinFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Until the viewer hands out a text holding the page's last words: a text without them is a
// page still on its way or the one shown before.
Showing showInViewer(HtmlViewer &viewer, const Page &shown)
{
    struct Wait
    {
        QEventLoop loop;
        bool whole = false;
        double settledMs = 0;
    };
    auto wait = std::make_shared<Wait>();
    const LoopGapMeter gaps;
    QElapsedTimer clock;
    clock.start();
    const QMetaObject::Connection settled =
        QObject::connect(&viewer, &HtmlViewer::pageSettled, [&viewer, wait, clock] {
            const double settledMs = double(clock.nsecsElapsed()) / 1e6;
            viewer.shownText([wait, settledMs](const QString &text) {
                if (!text.contains(WebPages::closingWords()))
                    return;
                wait->whole = true;
                wait->settledMs = settledMs;
                wait->loop.quit();
            });
        });
    QTimer::singleShot(pageTimeoutMs, &wait->loop, &QEventLoop::quit);
    viewer.showPage(QUrl::fromLocalFile(shown.file), pageFolder().path());
    wait->loop.exec();
    const Showing result{double(clock.nsecsElapsed()) / 1e6, gaps.largestGapMs(), wait->whole,
                         wait->settledMs};
    QObject::disconnect(settled);
    return result;
}

// Empties the viewer and lets the engine finish emptying it, so that no late signal of it
// falls into the next showing.
void emptyViewer(HtmlViewer &viewer)
{
    viewer.clear();
    spinFor(200);
}

// The whole document laid out and its first screen painted; the meter's timer then turns once
// more, so that the time the loop was held counts as a gap.
Showing showInTextBrowser(const Page &shown)
{
    QTextBrowser browser;
    browser.resize(viewerSize);
    browser.show();
    spinFor(20);
    const LoopGapMeter gaps;
    QElapsedTimer clock;
    clock.start();
    browser.setSource(QUrl::fromLocalFile(shown.referenceFile));
    browser.document()->size();
    browser.viewport()->repaint();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    spinFor(30);
    return {ms, gaps.largestGapMs(), browser.toPlainText().contains(WebPages::closingWords())};
}

class Comparison
{
public:
    void add(const Showing &viewer, const Showing &reference)
    {
        m_viewerMs += viewer.ms;
        m_viewerSettledMs += viewer.settledMs;
        m_referenceMs += reference.ms;
        m_viewerGapMs = qMax(m_viewerGapMs, viewer.gapMs);
        m_referenceGapMs = qMax(m_referenceGapMs, reference.gapMs);
    }
    void report(benchmark::State &state) const
    {
        const double iterations = double(state.iterations());
        state.counters["viewer_ms"] = m_viewerMs / iterations;
        state.counters["viewer_settled_ms"] = m_viewerSettledMs / iterations;
        state.counters["textbrowser_ms"] = m_referenceMs / iterations;
        state.counters["ratio"] = m_viewerMs / m_referenceMs;
        state.counters["viewer_gap_ms"] = double(m_viewerGapMs);
        state.counters["textbrowser_gap_ms"] = double(m_referenceGapMs);
    }

private:
    double m_viewerMs = 0;
    double m_viewerSettledMs = 0;
    double m_referenceMs = 0;
    qint64 m_viewerGapMs = 0;
    qint64 m_referenceGapMs = 0;
};

bool engineLoaded()
{
    return ProcessProbe::mapsFile(QCoreApplication::applicationPid(), engineLibrary);
}

// The first page of the session, engine start included, and the memory of all the program's
// processes with it shown, beside the same process before it. It must run before any other
// benchmark loads the engine.
void BM_HtmlViewerFirstPage(benchmark::State &state)
{
    const Page &manual = page(HtmlPageKinds::Kind::Documentation);
    if (engineLoaded()) {
        state.SkipWithError("the engine was loaded before");
        return;
    }
    HtmlViewer viewer;
    viewer.resize(viewerSize);
    viewer.show();
    spinFor(50);
    const qint64 beforeKB = ProcessProbe::treePssKB(QCoreApplication::applicationPid());
    for (auto _ : state) {
        const Showing shown = showInViewer(viewer, manual);
        state.SetIterationTime(shown.ms / 1000);
        state.counters["gap_ms"] = double(shown.gapMs);
        state.counters["settled_ms"] = shown.settledMs;
        if (!shown.whole)
            state.SkipWithError("the page was not shown whole");
    }
    const qint64 shownKB = ProcessProbe::treePssKB(QCoreApplication::applicationPid());
    state.counters["before_MB"] = double(beforeKB) / 1024;
    state.counters["shown_MB"] = double(shownKB) / 1024;
    state.counters["processes"] =
        double(ProcessProbe::processTree(QCoreApplication::applicationPid()).size());
}

// state.range(0): the page (HtmlPageKinds::Kind). The viewer goes first on even rounds, the
// text browser on odd ones, so that neither gains from going second.
void BM_HtmlViewerPage(benchmark::State &state)
{
    const Page &shown = page(HtmlPageKinds::Kind(state.range(0)));
    HtmlViewer viewer;
    viewer.resize(viewerSize);
    viewer.show();
    // The engine's start is the first page's figure, not this one's.
    showInViewer(viewer, shown);
    Comparison comparison;
    bool viewerFirst = true;
    for (auto _ : state) {
        emptyViewer(viewer);
        const Showing referenceBefore = viewerFirst ? Showing{} : showInTextBrowser(shown);
        const Showing inViewer = showInViewer(viewer, shown);
        const Showing reference = viewerFirst ? showInTextBrowser(shown) : referenceBefore;
        state.SetIterationTime(inViewer.ms / 1000);
        comparison.add(inViewer, reference);
        viewerFirst = !viewerFirst;
        if (!inViewer.whole || !reference.whole) {
            state.SkipWithError(inViewer.whole ? "the text browser did not show the page whole"
                                               : "the viewer did not show the page whole");
            return;
        }
    }
    comparison.report(state);
}

const QList<QPair<const char *, QByteArray>> &hostilePages()
{
    static const QList<QPair<const char *, QByteArray>> pages = [] {
        QFile picture(pageFolder().filePath(QStringLiteral("scans.jpg")));
        if (!picture.open(QIODevice::WriteOnly) ||
            picture.write(HostilePages::jpegOfManyScans(20'000)) < 0)
            qFatal("cannot write the progressive picture");
        return QList<QPair<const char *, QByteArray>>{
            {"a progressive JPEG of 20,000 scans", HostilePages::pictureBetweenLines("scans.jpg")},
            {"1,000 rows spanning 65,535 columns", HostilePages::widestSpans(1000)},
            {"3 M no-break spaces", HostilePages::unbreakableRuns(3'000'000)},
            {"a rule of 120,000 selectors", HostilePages::longSelectorList(120'000)}};
    }();
    return pages;
}

// Until the page's last line is shown or the viewer tells it stopped it.
qint64 hostileGapMs(HtmlViewer &viewer, const QString &file)
{
    QEventLoop loop;
    LoopGapMeter gaps;
    const QMetaObject::Connection settled =
        QObject::connect(&viewer, &HtmlViewer::pageSettled, &loop, [&viewer, &loop, &gaps] {
            gaps.pause();
            viewer.shownText([&loop, &gaps](const QString &text) {
                gaps.resume();
                if (text.contains(u"After") || text.contains(u"stopped"))
                    loop.quit();
            });
        });
    QTimer::singleShot(pageTimeoutMs, &loop, &QEventLoop::quit);
    viewer.showPage(QUrl::fromLocalFile(file), pageFolder().path());
    loop.exec();
    QObject::disconnect(settled);
    return gaps.largestBlockedGapMs();
}

// state.range(0): the page of hostilePages().
void BM_HtmlViewerHostilePageGap(benchmark::State &state)
{
    const auto &[label, html] = hostilePages().at(state.range(0));
    const QString file = pageFolder().filePath(QStringLiteral("hostile.html"));
    QFile written(file);
    if (!written.open(QIODevice::WriteOnly) || written.write(html) != html.size())
        qFatal("cannot write %s", qPrintable(file));
    written.close();
    const Page &ordinary = page(HtmlPageKinds::Kind::Documentation);
    HtmlViewer viewer;
    viewer.resize(viewerSize);
    viewer.show();
    showInViewer(viewer, ordinary);
    qint64 hostileMs = 0;
    qint64 ordinaryMs = 0;
    for (auto _ : state) {
        emptyViewer(viewer);
        hostileMs = qMax(hostileMs, hostileGapMs(viewer, file));
        emptyViewer(viewer);
        ordinaryMs = qMax(ordinaryMs, hostileGapMs(viewer, ordinary.file));
    }
    state.SetLabel(label);
    state.counters["hostile_gap_ms"] = double(hostileMs);
    state.counters["ordinary_gap_ms"] = double(ordinaryMs);
}

} // namespace

BENCHMARK(BM_HtmlViewerFirstPage)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HtmlViewerPage)
    ->DenseRange(0, int(HtmlPageKinds::all.size()) - 1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HtmlViewerHostilePageGap)
    ->DenseRange(0, 3)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
