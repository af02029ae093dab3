// Time for the HTML viewer to lay out the texts that cost it most, each far past its bound, as
// the text pane shows a text entry and the page viewer a page file. The viewer cuts them at its
// bounds, which are chosen so that this stays near a second.
#include "viewers/htmlviewer.h"

#include <benchmark/benchmark.h>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

namespace {

constexpr qsizetype textBytes = qsizetype(5) << 20;

enum class Worst { OneLine, LineBreaks, Table };

QByteArray worstText(Worst kind)
{
    switch (kind) {
    case Worst::OneLine:
        return QByteArray(textBytes, 'x');
    case Worst::LineBreaks:
        return QByteArray("x<br>").repeated(textBytes / 5);
    case Worst::Table:
        return "<table>" + QByteArray("<tr><td>a</td><td>b</td></tr>").repeated(textBytes / 30);
    }
    return {};
}

void layOut(HtmlViewer &viewer)
{
    viewer.document()->size();
    viewer.grab();
}

// state.range(0): the kind of text (Worst).
void BM_HtmlViewerTextEntry(benchmark::State &state)
{
    const QString text = QString::fromLatin1(worstText(Worst(state.range(0))));
    HtmlViewer viewer;
    viewer.resize(340, 276);
    viewer.show();
    for (auto _ : state) {
        viewer.showHtml(text);
        layOut(viewer);
        state.PauseTiming();
        viewer.clear();
        state.ResumeTiming();
    }
}

// state.range(0): the kind of text (Worst).
void BM_HtmlViewerPage(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("page.html"));
    QFile file(page);
    if (!file.open(QIODevice::WriteOnly) || file.write(worstText(Worst(state.range(0)))) < 0) {
        state.SkipWithError("page not written");
        return;
    }
    file.close();
    HtmlViewer viewer;
    viewer.resize(1000, 700);
    viewer.show();
    for (auto _ : state) {
        viewer.setSource(QUrl::fromLocalFile(page));
        layOut(viewer);
        state.PauseTiming();
        viewer.setSource(QUrl());
        viewer.clear();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_HtmlViewerTextEntry)
    ->DenseRange(int(Worst::OneLine), int(Worst::Table))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(BM_HtmlViewerPage)
    ->DenseRange(int(Worst::OneLine), int(Worst::Table))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
