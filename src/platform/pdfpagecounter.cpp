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
    return document.pageCount();
}
