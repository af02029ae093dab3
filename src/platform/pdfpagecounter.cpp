#include "platform/pdfpagecounter.h"

#include <QFileInfo>
#include <QPdfDocument>

int QtPdfPageCounter::pageCount(const QString &path) const
{
    // Opening a pipe or a device would wait for ever; neither is a PDF.
    if (!QFileInfo(path).isFile())
        return 0;
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None)
        return 0;
    // The count the page tree claims is believed only as far as its pages load: a few hundred
    // bytes can claim a million pages.
    const int claimed = document.pageCount();
    int loading = 0;
    while (loading < claimed && document.pagePointSize(loading).isValid())
        ++loading;
    return loading;
}
