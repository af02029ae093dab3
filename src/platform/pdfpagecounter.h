#pragma once

#include <QString>

// Counts the pages of a PDF file that load, from the first; a file that cannot be read as a
// PDF has 0 pages.
class PdfPageCounter
{
public:
    virtual ~PdfPageCounter() = default;
    virtual int pageCount(const QString &path) const = 0;
};

class QtPdfPageCounter : public PdfPageCounter
{
public:
    int pageCount(const QString &path) const override;
};
