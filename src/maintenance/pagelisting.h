#pragma once

#include "platform/fsitem.h"

#include <QList>
#include <QString>
#include <QStringList>

class DicItem;
class PdfPageCounter;

// One page of a PDF page file as the page-index editor lists it.
struct PageRow
{
    QString location; // the file name, "#" and the page number with the page mask: "01.pdf#007"
    QString bookPage;
    QString contents;
};

// One PDF page file of a dictionary and its pages in page order.
struct PageFileRows
{
    FsItem file;
    QString caption; // the file name without its extension
    bool readable = true;
    QList<PageRow> rows;
};

// What the page-index editor shows and saves for one dictionary: a row per page of each PDF
// page file, with its book page from "PageIndex" and its contents label from "TOC", and the
// lines of both files that name no listed page, so that saving never drops them. A line
// belongs to the row of its file and page number, however the number is padded; saving
// writes the row's location.
class PageListing
{
public:
    // Reads both files afresh and counts the pages of every visible PDF of "mImg". Throws
    // IoError when an existing "PageIndex" or "TOC" cannot be read.
    static PageListing read(const DicItem &dic, const PdfPageCounter &counter);

    // The second "="-separated field of a page-number format ("00=000" gives "000").
    static QString pageMask(const QString &pageNumFormat);
    static QString pageLocation(const QString &fileName, qint64 page, const QString &mask);
    static QString locationFileName(const QString &location);
    // The page number between the first and the second "#", fraction dropped, 0 when none.
    static qint64 locationPage(const QString &location);
    // A label fit for the one-line "TOC" record: line ends dropped, TABs turned into blanks.
    static QString cleanContentsText(const QString &text);

    // The lines of the two files for these rows, followed by the lines no row holds.
    QStringList pageIndexLines(const QList<PageRow> &rows) const;
    QStringList tocLines(const QList<PageRow> &rows) const;

    qsizetype rowCount() const;
    QStringList unreadableFileNames() const;

    QList<PageFileRows> files;
    // A listed page that "PageIndex" has no line for.
    bool bookPageMissing = false;
    QStringList keptPageIndexLines;
    QStringList keptTocLines;
};
