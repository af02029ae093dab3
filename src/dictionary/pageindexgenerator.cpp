/*
 * Builds a first page index from a folder of PDFs. pdfFiles keeps the existing PDFs whose names
 * can be written into an index line, asks the page counter for each one's page count and reports
 * progress through the step. generate then writes one line per page, with every page number in one
 * mask, and takes the file part of the format from fileMask.
 */
#include "dictionary/pageindexgenerator.h"

#include "platform/numbertext.h"
#include "text/fimodule.h"
#include "text/stringmodule.h"

#include <algorithm>

namespace {

bool isPdfName(const QString &name)
{
    // Case is ignored, so "A.PDF" counts as a PDF as well as "a.pdf".
    return Fi_Module::mFiMod_GetExtensionFromFileName(name).compare(u"pdf", Qt::CaseInsensitive) ==
           0;
}

// A name holding these would make a line that cannot be read back.
bool fitsInPageIndex(const QString &name)
{
    return !name.contains(u'#') && !name.contains(u'\t') && !name.contains(u'\n') &&
           !name.contains(u'\r');
}

qsizetype leadingDigits(const QString &text)
{
    qsizetype count = 0;
    // Counts only ASCII digits at the front: "012b" gives 3, "b12" gives 0.
    while (count < text.size() && text[count] >= u'0' && text[count] <= u'9')
        ++count;
    return count;
}

} // namespace

PageIndexGenerator::PageIndexGenerator(const PdfPageCounter &pageCounter)
    : m_pageCounter(pageCounter)
{
}

// Reading a PDF is what takes time: the step comes between two.
QList<PageIndexGenerator::PdfFile> PageIndexGenerator::pdfFiles(const FsItem &pageFolder,
                                                                const Step &step) const
{
    QList<FsItem> pdfs = pageFolder.trueItems();
    pdfs.removeIf([](const FsItem &item) {
        return !item.exists() || !isPdfName(item.name()) || !fitsInPageIndex(item.name());
    });
    QList<PdfFile> files;
    for (const FsItem &item : std::as_const(pdfs)) {
        if (step)
            step(files.size(), pdfs.size());
        // A negative count from the counter is taken as zero pages, so the file adds no lines in
        // generate.
        files.append({item.name(), std::max(0, m_pageCounter.pageCount(item.path()))});
    }
    if (step)
        step(files.size(), pdfs.size());
    return files;
}

PageIndexGenerator::Result PageIndexGenerator::generate(const FsItem &pageFolder,
                                                        const Step &step) const
{
    const QList<PdfFile> files = pdfFiles(pageFolder, step);
    int largest = 0;
    for (const PdfFile &file : files)
        largest = std::max(largest, file.pages);
    // The mask comes from the largest page count, so the pages of every file share one width.
    const QString pageMask = StringModule::mStrMod_GetFormatOfNumber(largest);

    Result result;
    QStringList stems;
    for (const PdfFile &file : files) {
        // A file with no pages is left out of the lines and out of the stems that fileMask sees.
        if (file.pages == 0)
            continue;
        const QString stem = Fi_Module::mFiMod_RemoveExtesionFromFileName(file.name);
        stems.append(stem);
        for (int page = 1; page <= file.pages; ++page) {
            const QString number = NumberText::formatWithMask(page, pageMask);
            result.pageIndexLines.append(file.name + u'#' + number + u'\t' + stem + u'=' + number);
        }
    }
    result.format = fileMask(stems) + u'=' + pageMask;
    return result;
}

QString PageIndexGenerator::fileMask(const QStringList &stems)
{
    qsizetype width = 0;
    for (const QString &stem : stems) {
        const qsizetype digits = leadingDigits(stem);
        // Keeps the shortest stem made only of digits: the stems "001", "01" and "a2" give width
        // 2.
        if (digits > 0 && digits == stem.size() && (width == 0 || digits < width))
            width = digits;
    }
    // With no all-digit stem, the leading digits of the last stem decide: "12b" gives 2, and "b"
    // gives 0, which then becomes a single "0".
    if (width == 0 && !stems.isEmpty())
        width = leadingDigits(stems.last());
    return QString(std::max<qsizetype>(width, 1), u'0');
}
