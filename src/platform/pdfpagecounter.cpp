#include "pdfpagecounter.h"

#include <QPdfDocument>

int QtPdfPageCounter::pageCount(const QString &path) const
{
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None)
        return 0;
    return document.pageCount();
}
