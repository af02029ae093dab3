#include "platform/pdfpagecounter.h"

#include <algorithm>
#include <QFileInfo>
#include <QPdfDocument>

namespace {

bool pageLoads(const QPdfDocument &document, int page)
{
    return document.pagePointSize(page).isValid();
}

} // namespace

int QtPdfPageCounter::pageCount(const QString &path) const
{
    // Opening a pipe or a device would wait for ever; neither is a PDF.
    if (!QFileInfo(path).isFile())
        return 0;
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None)
        return 0;
    // The count the page tree claims is believed only as far as its pages load: a few hundred
    // bytes can claim a million pages. Pages are found in the tree's order, so those that load
    // come first; the first that does not is searched by halves, since loading the pages one by
    // one costs time that grows with the square of the count.
    const int claimed = document.pageCount();
    if (claimed <= 0 || pageLoads(document, claimed - 1))
        return std::max(claimed, 0);
    int loading = 0;
    int failing = claimed - 1;
    while (loading < failing) {
        const int middle = loading + (failing - loading) / 2;
        if (pageLoads(document, middle))
            loading = middle + 1;
        else
            failing = middle;
    }
    return loading;
}
