// Time for the HTML viewer to show and lay out the texts that cost it most, as the text pane
// shows a text entry and the page viewer a page file, beside an ordinary dense OCR page. The
// viewer cuts each at the bound that its cost passes, which keeps it well under a second.
#include "viewers/htmlviewer.h"

#include <benchmark/benchmark.h>
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

namespace {

constexpr qsizetype textBytes = qsizetype(5) << 20;

enum class Text {
    OrdinaryOcrPage,
    OneLine,
    LineBreaks,
    Table,
    NestedTables,
    NestedLists,
    NestedBlocks,
    SelfImportingSheet,
    PictureManyTimes,
};

QByteArray ocrPage()
{
    QByteArray page = "<html><head><style>.ocrx_word { font-size: 10pt; }</style></head><body>";
    for (int word = 0; word < 2000; ++word) {
        const QByteArray n = QByteArray::number(word);
        page += "<span class='ocrx_word' title='bbox " + n + " 120 " + n +
                " 160; x_wconf 93'>word" + n + "</span> ";
        if (word % 10 == 9)
            page += "<br>";
    }
    return page + "</body></html>";
}

QByteArray nested(const QByteArray &open, const QByteArray &close, int depth)
{
    return open.repeated(depth) + "deep" + close.repeated(depth);
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Files in the folder are what the text draws in.
QByteArray text(Text kind, const QTemporaryDir &folder)
{
    switch (kind) {
    case Text::OrdinaryOcrPage:
        return ocrPage();
    case Text::OneLine:
        return QByteArray(textBytes, 'x');
    case Text::LineBreaks:
        return QByteArray("x<br>").repeated(textBytes / 5);
    case Text::Table:
        return "<table>" + QByteArray("<tr><td>a</td><td>b</td></tr>").repeated(textBytes / 30);
    case Text::NestedTables:
        return nested("<table><tr><td>", "</td></tr></table>", 24);
    case Text::NestedLists:
        return nested("<ul><li>", "</li></ul>", 8000);
    case Text::NestedBlocks:
        return nested("<div>", "</div>", 13000);
    case Text::SelfImportingSheet: {
        const QByteArray sheet = QFile::encodeName(folder.filePath(QStringLiteral("x.css")));
        QByteArray imports;
        for (int n = 1; n <= 2900; ++n)
            imports += "@import \"" + sheet + "?" + QByteArray::number(n) + "\";\n";
        write(folder.filePath(QStringLiteral("x.css")), imports);
        return "<html><head><link type=\"text/css\" href=\"x.css\"></head><body>x</body></html>";
    }
    case Text::PictureManyTimes: {
        QImage picture(4096, 4096, QImage::Format_Mono);
        picture.fill(1);
        picture.save(folder.filePath(QStringLiteral("big.png")));
        QByteArray pictures;
        for (int n = 1; n <= 50; ++n)
            pictures += "<img src=\"big.png?" + QByteArray::number(n) + "\">";
        return pictures;
    }
    }
    return {};
}

void layOut(HtmlViewer &viewer)
{
    viewer.document()->size();
    viewer.grab();
}

// state.range(0): the kind of text (Text).
void BM_HtmlViewerTextEntry(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString entry = QString::fromUtf8(text(Text(state.range(0)), folder));
    HtmlViewer viewer;
    viewer.resize(340, 276);
    viewer.show();
    viewer.document()->setBaseUrl(QUrl::fromLocalFile(folder.path() + u'/'));
    for (auto _ : state) {
        viewer.showHtml(entry);
        layOut(viewer);
        state.PauseTiming();
        viewer.clear();
        state.ResumeTiming();
    }
}

// state.range(0): the kind of text (Text).
void BM_HtmlViewerPage(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("page.html"));
    write(page, text(Text(state.range(0)), folder));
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
    ->DenseRange(int(Text::OrdinaryOcrPage), int(Text::PictureManyTimes))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);
BENCHMARK(BM_HtmlViewerPage)
    ->DenseRange(int(Text::OrdinaryOcrPage), int(Text::PictureManyTimes))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);
