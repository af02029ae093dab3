#pragma once

#include "platform/fsitem.h"
#include "platform/pdfpagecounter.h"

#include <functional>
#include <QString>
#include <QStringList>

// A first page index for a folder of PDF page files: every page of every PDF, in the
// folder's listing order, with a book page made of the file's stem and the page number.
class PageIndexGenerator
{
public:
    struct Result
    {
        QStringList pageIndexLines; // "01.pdf#007<TAB>01=007"
        QString format;             // file mask "=" page mask, e.g. "00=000"
    };

    // Told before each PDF is read, and once all are: how many are read, of how many. It may
    // throw to stop the generation, which reads nothing more.
    using Step = std::function<void(qsizetype read, qsizetype files)>;

    explicit PageIndexGenerator(const PdfPageCounter &pageCounter);

    Result generate(const FsItem &pageFolder, const Step &step = {}) const;

    // As many "0" as the page-file names' numbers have digits as written, so that page keys
    // rebuilt from a file's number meet the generated locations: the shortest all-digit
    // stem; with none, the leading digits of the last stem; at least one "0".
    static QString fileMask(const QStringList &stems);

private:
    struct PdfFile
    {
        QString name;
        int pages;
    };

    QList<PdfFile> pdfFiles(const FsItem &pageFolder, const Step &step) const;

    const PdfPageCounter &m_pageCounter;
};
