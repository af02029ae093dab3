// The main road through the window beside its parts alone, on the 500,000-headword benchmark
// dictionary whose page files are a scanned PDF:
//   Return in the search field to the first hit's page rendered in the PDF view, beside the
//   engine's search alone plus the PDF view's page change alone;
//   a one-letter Normal search, Return to the word list shown, beside the engine's search
//   alone;
//   the longest the window's event loop stands while a Grep search of every headword runs
//   beside it and its rows are handed to the list, beside that search run by the engine alone
//   (which the window would stand still for, were the search its own) and the loop's longest
//   stand when nothing runs;
//   the resident memory after the eighth of eight searches of a million rows each, beside
//   that after the second;
//   how long a first opening takes to stop while it reads the page files for its page index,
//   beside the time it takes to read one of them.
// Run from a Release build without sanitizers.

#include "common/loopgapmeter.h"
#include "dictionary/dicitem.h"
#include "dictionary/openingprogress.h"
#include "dictionary/vectorwordlistsink.h"
#include "engine/benchdictionary.h"
#include "fixtures/dictionaryfixture.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/segmentedcontrol.h"
#include "mainwindow/wordlistmodel.h"
#include "summaryreporter.h"
#include "testhost.h"
#include "viewers/mypdfview.h"
#include "viewers/scannedpdf.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPdfDocument>
#include <QPdfPageRenderer>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

namespace {

constexpr int headWordCount = 500000;
constexpr int scannedPages = 1700; // the file the viewers benchmark makes too
const QSize viewerSize(645, 490);
const QString oneLetter = QStringLiteral("e");
const QString everyLine = QStringLiteral(".");

struct Road
{
    BenchDictionary dictionary{headWordCount};
    QString scannedPdf;
    TestHost host;
    std::unique_ptr<MainWindow> window;
    int firstHitPage = -1;
};

Road *road = nullptr;

// Both page files of the dictionary become the scanned PDF.
bool pageFilesAreScanned(const BenchDictionary &dictionary, const QString &scannedPdf)
{
    for (const QString &name : {QStringLiteral("01.pdf"), QStringLiteral("02.pdf")}) {
        const QString path = dictionary.folderPath() + QStringLiteral("/mImg/") + name;
        if (!QFile::remove(path) || !QFile::link(scannedPdf, path))
            return false;
    }
    return true;
}

// Waits until the view has rendered the page and painted it.
class RenderWatch
{
public:
    explicit RenderWatch(MyPDFView &view) : m_view(view)
    {
        QObject::connect(view.findChild<QPdfPageRenderer *>(), &QPdfPageRenderer::pageRendered,
                         [this](int page) { m_rendered = m_rendered || page == m_page; });
    }
    void expect(int page)
    {
        m_page = page;
        m_rendered = false;
    }
    bool waitForPage()
    {
        m_view.viewport()->repaint();
        QElapsedTimer timer;
        timer.start();
        while (!m_rendered && timer.elapsed() < 10000)
            QApplication::processEvents();
        m_view.viewport()->repaint();
        return m_rendered;
    }

private:
    MyPDFView &m_view;
    int m_page = -1;
    bool m_rendered = false;
};

// As a click on the mode's segment does.
void chooseSearchType(MainWindow &window, SearchMode mode)
{
    window.SearchTypeSC()->setSelected(int(mode), true);
    window.SearchTypeSC_Action(int(mode));
}

void pressReturn(MainWindow &window, const QString &typed)
{
    window.SearchTF()->setText(typed);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(window.SearchTF(), &press);
}

// Searches and first openings run beside the window: what follows them is done once the loop
// has taken their end.
void waitForWork(MainWindow &window)
{
    while (window.isBusy())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void searchWith(MainWindow &window, const QString &typed)
{
    pressReturn(window, typed);
    waitForWork(window);
}

std::unique_ptr<DicItem> openedDictionary()
{
    auto dic = std::make_unique<DicItem>();
    dic->Make(FsItem(road->dictionary.folderPath()));
    return dic;
}

void engineSearch(benchmark::State &state, SearchMode mode, const QString &typed)
{
    const auto dic = openedDictionary();
    const QString key = typed.toUpper();
    VectorWordListSink rows;
    dic->SearchWord = key;
    dic->Search(mode, -1, rows); // the Normal mode reads every list once
    for (auto _ : state) {
        dic->SearchWord = key;
        dic->Search(mode, -1, rows);
    }
    state.counters["rows"] = double(rows.rowCount());
}

void BM_EngineSearch(benchmark::State &state)
{
    engineSearch(state, SearchMode::Forward, BenchDictionary::plantedWord);
}

void BM_EngineSearchManyHits(benchmark::State &state)
{
    engineSearch(state, SearchMode::Normal, oneLetter);
}

void BM_EngineSearchEveryLine(benchmark::State &state)
{
    engineSearch(state, SearchMode::Grep, everyLine);
}

// The loop turning with nothing else to do, as the meter sees it.
void BM_LoopGapIdle(benchmark::State &state)
{
    for (auto _ : state) {
        const LoopGapMeter gaps;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 500)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.counters["gap_ms"] = double(gaps.largestBlockedGapMs());
        state.counters["wall_gap_ms"] = double(gaps.largestGapMs());
    }
}

void BM_LoopGapWhileSearching(benchmark::State &state)
{
    MainWindow &window = *road->window;
    chooseSearchType(window, SearchMode::Grep);
    searchWith(window, everyLine); // every list read once
    double blocked = 0;
    double wall = 0;
    for (auto _ : state) {
        const LoopGapMeter gaps;
        searchWith(window, everyLine);
        window.WordLB()->viewport()->repaint();
        blocked = std::max(blocked, double(gaps.largestBlockedGapMs()));
        wall = std::max(wall, double(gaps.largestGapMs()));
    }
    // Without the time the loop's thread waited for a processor, which is the machine's.
    state.counters["gap_ms"] = blocked;
    state.counters["wall_gap_ms"] = wall;
    state.counters["rows"] = double(window.wordListModel()->rowCount());
}

// The page shown afresh, as after a change of document: nothing of it is cached.
void BM_PdfViewPageChange(benchmark::State &state)
{
    QPdfDocument document;
    document.load(road->scannedPdf);
    MyPDFView view(QRectF(QPointF(0, 0), viewerSize));
    view.fitWholePage();
    view.show();
    RenderWatch watch(view);
    for (auto _ : state) {
        state.PauseTiming();
        view.setDocument(nullptr);
        view.setDocument(&document);
        QApplication::processEvents();
        watch.expect(road->firstHitPage);
        state.ResumeTiming();
        view.goToPage(road->firstHitPage);
        if (!watch.waitForPage()) {
            state.SkipWithError("page not rendered");
            break;
        }
    }
}

void BM_ReturnToPageShown(benchmark::State &state)
{
    MainWindow &window = *road->window;
    chooseSearchType(window, SearchMode::Forward);
    RenderWatch watch(*window.PDFView());
    for (auto _ : state) {
        state.PauseTiming();
        QApplication::processEvents();
        watch.expect(road->firstHitPage);
        state.ResumeTiming();
        searchWith(window, BenchDictionary::plantedWord);
        if (!watch.waitForPage()) {
            state.SkipWithError("page not rendered");
            break;
        }
    }
    state.counters["rows"] = double(window.wordListModel()->rowCount());
}

// In megabytes; 0 when it cannot be read.
double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

constexpr int millionRows = 1000000;
constexpr int repeatedSearches = 8;

// Each search's list replaces the last, which the window's workers free beside it.
void BM_ResidentOverRepeatedSearches(benchmark::State &state)
{
    const BenchDictionary dictionary(millionRows);
    TestHost host;
    MainWindow window(host);
    window.show();
    window.MakeDicPU(FsItem(QFileInfo(dictionary.folderPath()).absolutePath()));
    waitForWork(window);
    chooseSearchType(window, SearchMode::Grep);
    QList<double> resident;
    for (auto _ : state) {
        for (int search = 0; search < repeatedSearches; ++search) {
            searchWith(window, everyLine);
            window.WordLB()->viewport()->repaint();
            window.workers().waitForDone();
            QApplication::processEvents();
            resident.append(residentMegabytes());
        }
    }
    state.counters["rows"] = double(window.wordListModel()->rowCount());
    state.counters["searches"] = repeatedSearches;
    state.counters["second_MB"] = resident.value(1);
    state.counters["last_MB"] = resident.value(repeatedSearches - 1);
}

constexpr int pageFiles = 300;
constexpr int pagesPerPageFile = 20;

struct PageFolder
{
    QTemporaryDir tmp;
    QString path = tmp.filePath(QStringLiteral("Paged"));
};

const PageFolder &pageFolder()
{
    static const PageFolder made = [] {
        PageFolder folder;
        DictionaryFixture dictionary(folder.path);
        dictionary.headWords(QStringLiteral("a"), {QStringLiteral("amor\tamor\t001.pdf#1")});
        dictionary.pdf(QStringLiteral("001.pdf"), pagesPerPageFile);
        for (int file = 2; file <= pageFiles; ++file)
            QFile::copy(dictionary.filePath(QStringLiteral("mImg/001.pdf")),
                        dictionary.filePath(
                            QStringLiteral("mImg/%1.pdf").arg(file, 3, 10, QLatin1Char('0'))));
        return folder;
    }();
    return made;
}

// The whole page index read, and nothing kept: every run reads the files again.
void BM_PageIndexWhole(benchmark::State &state)
{
    const QString folder = pageFolder().path;
    for (auto _ : state) {
        DicItem dic;
        dic.Make(FsItem(folder));
        state.PauseTiming();
        BenchDictionary::removeGeneratedFiles(folder);
        state.ResumeTiming();
    }
    state.counters["files"] = pageFiles;
}

// From the stop asked, once a tenth of the page files is read, to the opening's end.
void BM_PageIndexStop(benchmark::State &state)
{
    const QString folder = pageFolder().path;
    for (auto _ : state) {
        DicItem dic;
        OpeningProgress progress;
        const std::unique_ptr<QThread> opening(QThread::create([&dic, &progress, &folder] {
            try {
                dic.Make(FsItem(folder), progress);
            } catch (const OpeningStopped &) {
            }
        }));
        state.PauseTiming();
        opening->start();
        while (progress.done() < OpeningProgress::whole / 10 && !opening->isFinished())
            QThread::usleep(100);
        state.ResumeTiming();
        progress.requestStop();
        opening->wait();
        state.PauseTiming();
        if (dic.isOpen())
            state.SkipWithError("the opening ended before its stop");
        BenchDictionary::removeGeneratedFiles(folder);
        state.ResumeTiming();
    }
}

void BM_ReturnToListShown(benchmark::State &state)
{
    MainWindow &window = *road->window;
    chooseSearchType(window, SearchMode::Normal);
    searchWith(window, oneLetter); // the Normal mode reads every list once
    for (auto _ : state) {
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
        searchWith(window, oneLetter);
        window.WordLB()->viewport()->repaint();
    }
    state.counters["rows"] = double(window.wordListModel()->rowCount());
}

} // namespace

BENCHMARK(BM_EngineSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_PdfViewPageChange)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ReturnToPageShown)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_EngineSearchManyHits)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ReturnToListShown)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_EngineSearchEveryLine)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_LoopGapIdle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_LoopGapWhileSearching)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ResidentOverRepeatedSearches)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_PageIndexWhole)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PageIndexStop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    Road made;
    made.scannedPdf = ScannedPdf::ensure(scannedPages);
    if (!made.dictionary.isValid() || made.scannedPdf.isEmpty() ||
        !pageFilesAreScanned(made.dictionary, made.scannedPdf)) {
        std::fprintf(stderr, "bench_mainwindow: cannot write the dictionary\n");
        return 1;
    }
    road = &made;
    made.window = std::make_unique<MainWindow>(made.host);
    made.window->show();
    // The first opening builds the backward lists and the page index.
    made.window->MakeDicPU(FsItem(QFileInfo(made.dictionary.folderPath()).absolutePath()));
    waitForWork(*made.window);
    made.window->Event_MouseMove(0, 0);
    searchWith(*made.window, BenchDictionary::plantedWord);
    made.firstHitPage = made.window->PDFView()->currentPage();
    if (made.firstHitPage < 0) {
        std::fprintf(stderr, "bench_mainwindow: the first hit's page is not shown\n");
        return 1;
    }
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    made.window.reset();
    return 0;
}
