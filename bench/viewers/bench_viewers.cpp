// Time to bring page 1000 of a 1,700-page scanned PDF to the screen, beside pdftocairo alone
// rendering the same page. Each iteration also times the reference, so the ratio counter
// holds on a busy machine.
#include "platform/fsitem.h"
#include "platform/privatetempfolder.h"
#include "platform/toolrunner.h"
#include "scannedpdf.h"
#include "viewers/mypdfview.h"
#include "viewers/newsmartcanvas.h"
#include "viewersreporter.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPdfDocument>
#include <QPdfPageRenderer>
#include <unistd.h>

namespace {

constexpr int pageCount = 1700;
constexpr int pageNumber = 1000;
const QSize viewerSize(645, 490);

const QString &scannedPdf()
{
    static const QString path = ScannedPdf::ensure(pageCount);
    return path;
}

// pdftocairo by itself, with the arguments the canvas gives it; milliseconds.
double referenceRenderMs()
{
    static const QString tool = ToolRunner::find(QStringLiteral("pdftocairo"));
    const QString page = QString::number(pageNumber);
    QElapsedTimer timer;
    timer.start();
    const ToolRunner::Result result =
        ToolRunner::run(tool, {QStringLiteral("-png"), QStringLiteral("-singlefile"),
                               QStringLiteral("-f"), page, QStringLiteral("-l"), page, scannedPdf(),
                               PrivateTempFolder::filePath(QStringLiteral("reference"))});
    return result.ok ? double(timer.nsecsElapsed()) / 1e6 : -1;
}

class RatioCounter
{
public:
    bool addReference()
    {
        const double ms = referenceRenderMs();
        m_referenceMs += ms;
        return ms >= 0;
    }
    void addMeasured(double ms) { m_measuredMs += ms; }
    void report(benchmark::State &state) const
    {
        const double iterations = double(state.iterations());
        state.counters["reference_ms"] = m_referenceMs / iterations;
        state.counters["measured_ms"] = m_measuredMs / iterations;
        state.counters["ratio"] = m_measuredMs / m_referenceMs;
    }

private:
    double m_referenceMs = 0;
    double m_measuredMs = 0;
};

// Times `measured` after an untimed `prepare`, and the reference beside it: before it on even
// rounds, after it on odd ones, so that neither gains from going second.
template <typename Prepare, typename Measured>
void measureBesideReference(benchmark::State &state, Prepare prepare, Measured measured)
{
    RatioCounter ratio;
    bool referenceFirst = true;
    for (auto _ : state) {
        state.PauseTiming();
        const bool referenceOk = !referenceFirst || ratio.addReference();
        prepare();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        const bool measuredOk = measured();
        ratio.addMeasured(double(timer.nsecsElapsed()) / 1e6);
        state.PauseTiming();
        const bool laterReferenceOk = referenceFirst || ratio.addReference();
        state.ResumeTiming();
        referenceFirst = !referenceFirst;
        if (!referenceOk || !laterReferenceOk || !measuredOk) {
            state.SkipWithError(measuredOk ? "pdftocairo failed" : "page not shown");
            break;
        }
    }
    ratio.report(state);
}

void BM_PdftocairoAlone(benchmark::State &state)
{
    for (auto _ : state)
        if (referenceRenderMs() < 0)
            state.SkipWithError("pdftocairo failed");
}

// Until the page's picture is on the canvas.
bool showPage(NewSmartCanvas &canvas)
{
    bool shown = false;
    QEventLoop rendering;
    const QMetaObject::Connection ended =
        QObject::connect(&canvas, &NewSmartCanvas::pdfPageEnded, [&](bool pictureShown) {
            shown = pictureShown;
            rendering.quit();
        });
    if (canvas.GetPageFromFi(FsItem(scannedPdf()), pageNumber) && canvas.isRendering())
        rendering.exec();
    QObject::disconnect(ended);
    return shown;
}

// state.range(0): 0 the file shown last (stepping, showing again), 1 a file not shown before
// (its page count is read too).
void BM_CanvasGetPageFromFi(benchmark::State &state)
{
    const bool newFile = state.range(0) == 1;
    auto canvas = std::make_unique<NewSmartCanvas>();
    canvas->resize(viewerSize);
    showPage(*canvas);
    measureBesideReference(
        state,
        [&] {
            if (!newFile)
                return;
            canvas = std::make_unique<NewSmartCanvas>();
            canvas->resize(viewerSize);
        },
        [&] { return showPage(*canvas); });
}

// state.range(0): the zoom mode (1 fit width, 2 whole page). The page is shown as the main
// window shows it: a document not shown before, the zoom and the page set in one go, so that
// no page but the one asked for is rendered.
void BM_PdfViewGoToPage(benchmark::State &state)
{
    QPdfDocument document;
    document.load(scannedPdf());
    MyPDFView view(QRectF(QPointF(0, 0), viewerSize));
    view.show();
    int renderedPages = 0;
    bool rendered = false;
    QObject::connect(view.findChild<QPdfPageRenderer *>(), &QPdfPageRenderer::pageRendered,
                     [&rendered, &renderedPages](int page) {
                         ++renderedPages;
                         rendered = rendered || page == pageNumber - 1;
                     });
    measureBesideReference(
        state,
        [&] {
            // Nothing cached: the view forgets its pages with its document.
            view.setDocument(nullptr);
            QApplication::processEvents();
            rendered = false;
        },
        [&] {
            QElapsedTimer timer;
            timer.start();
            view.setDocument(&document);
            view.setZoomMode(QPdfView::ZoomMode(state.range(0)));
            view.goToPage(pageNumber - 1);
            view.viewport()->repaint();
            while (!rendered && timer.elapsed() < 10000)
                QApplication::processEvents();
            view.viewport()->repaint();
            return rendered;
        });
    state.counters["pages_rendered"] = double(renderedPages) / double(state.iterations());
}

} // namespace

BENCHMARK(BM_PdftocairoAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_CanvasGetPageFromFi)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(BM_PdfViewGoToPage)
    ->Arg(int(QPdfView::ZoomMode::FitInView))
    ->Arg(int(QPdfView::ZoomMode::FitToWidth))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The web engine's sandbox cannot start for root; the program decides so for itself.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The web engine's plug-in lies at the top of the build folder.
    QCoreApplication::addLibraryPath(QStringLiteral(LEXVANE_PLUGIN_BUILD_DIR));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (scannedPdf().isEmpty()) {
        fprintf(stderr, "could not make the scanned PDF\n");
        return 1;
    }
    ViewersReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
