/*
 * Builds the page-index editor's rows for one dictionary and turns edited rows back into the lines
 * of its two files. read takes the second TAB field of each "PageIndex" and "TOC" line under a
 * page key that ignores number padding, then makes a row per page of each visible PDF and looks up
 * its book page and label by that key. Lines whose folded key no row has are kept aside, and the
 * line builders append them after the rows' own lines.
 */
#include "maintenance/pagelisting.h"

#include "dictionary/dicitem.h"
#include "platform/boundedfile.h"
#include "platform/cimap.h"
#include "platform/fields.h"
#include "platform/ioerror.h"
#include "platform/numbertext.h"
#include "platform/pdfpagecounter.h"
#include "platform/textlines.h"
#include "text/fimodule.h"

#include <QSet>

namespace {

// A file past the bound is not taken as empty: saving would then lose what it holds.
QStringList readLinesIfPresent(const FsItem &file)
{
    const BoundedFile::Content content = BoundedFile::read(file.path(), BoundedFile::textBound);
    if (content.status == BoundedFile::Status::Missing)
        return {};
    // Only a missing file counts as empty; any other status but Read throws, so a caller never
    // saves over lines it could not see.
    if (content.status != BoundedFile::Status::Read)
        throw IoError(QStringLiteral("cannot read %1").arg(file.path()).toStdString());
    return TextLines::split(content.bytes);
}

QString lineLocation(const QString &line)
{
    return Fields::nth(line, u"\t", 1);
}

// The page a location names, however its number is padded: the guide writes "01.pdf#1" where
// the page index writes "01.pdf#001", and both are one row.
QString pageKey(const QString &location)
{
    if (!location.contains(u'#'))
        return location;
    // For example "01.pdf#007" gives file "01.pdf" and page 7, so the key is "01.pdf#7"; a page
    // part with no leading number gives page 0.
    return PageListing::locationFileName(location) + u'#' +
           QString::number(PageListing::locationPage(location));
}

// Later lines for one page replace earlier ones.
CiMap<QString> secondFields(const QStringList &lines)
{
    CiMap<QString> values;
    for (const QString &line : lines)
        values.insert(pageKey(lineLocation(line)), Fields::nth(line, u"\t", 2));
    return values;
}

bool isPdfPageFile(const FsItem &item)
{
    return item.isVisible() && !item.isDirectory() &&
           Fi_Module::mFiMod_GetExtensionFromFileName(item.name())
                   .compare(u"pdf", Qt::CaseInsensitive) == 0;
}

QStringList linesNoRowHolds(const QStringList &lines, const QSet<QString> &foldedPageKeys)
{
    QStringList kept;
    for (const QString &line : lines) {
        // Empty lines are dropped, and so is each line whose case-folded key a listed row has,
        // because that row writes its own line on saving.
        if (!line.isEmpty() && !foldedPageKeys.contains(pageKey(lineLocation(line)).toCaseFolded()))
            kept.append(line);
    }
    return kept;
}

} // namespace

PageListing PageListing::read(const DicItem &dic, const PdfPageCounter &counter)
{
    const QStringList indexLines = readLinesIfPresent(dic.PageIndexFi);
    const QStringList contentsLines = readLinesIfPresent(dic.TOCFi);
    const CiMap<QString> bookPages = secondFields(indexLines);
    const CiMap<QString> labels = secondFields(contentsLines);
    const QString mask = pageMask(dic.PageNumFormat);

    PageListing listing;
    QSet<QString> foldedPageKeys;
    for (const FsItem &item : dic.mImg.trueItems()) {
        if (!isPdfPageFile(item))
            continue;
        PageFileRows file;
        file.file = item;
        file.caption = Fi_Module::mFiMod_RemoveExtesionFromFileName(item.name());
        // A count of zero or less marks the file unreadable; it is still listed, with no rows.
        const int pages = counter.pageCount(item.resolved().path());
        file.readable = pages > 0;
        for (int page = 1; page <= pages; ++page) {
            PageRow row;
            row.location = pageLocation(item.name(), page, mask);
            const QString key = pageKey(row.location);
            const QString *bookPage = bookPages.find(key);
            // A page with no "PageIndex" line keeps an empty book page and sets bookPageMissing
            // for the whole listing.
            if (bookPage)
                row.bookPage = *bookPage;
            else
                listing.bookPageMissing = true;
            row.contents = labels.value(key);
            // Stored folded, so "01.PDF#1" in a file and "01.pdf#1" here are one page when the
            // kept lines are picked.
            foldedPageKeys.insert(key.toCaseFolded());
            file.rows.append(row);
        }
        listing.files.append(file);
    }
    listing.keptPageIndexLines = linesNoRowHolds(indexLines, foldedPageKeys);
    listing.keptTocLines = linesNoRowHolds(contentsLines, foldedPageKeys);
    return listing;
}

QString PageListing::pageMask(const QString &pageNumFormat)
{
    return Fields::nth(pageNumFormat, u"=", 2);
}

QString PageListing::pageLocation(const QString &fileName, qint64 page, const QString &mask)
{
    return fileName + u'#' + NumberText::formatWithMask(page, mask);
}

QString PageListing::locationFileName(const QString &location)
{
    return Fields::nth(location, u"#", 1);
}

qint64 PageListing::locationPage(const QString &location)
{
    return NumberText::leadingInteger(Fields::nth(location, u"#", 2));
}

QString PageListing::cleanContentsText(const QString &text)
{
    QString clean = text;
    // Line ends are removed, not replaced, so "a\r\nb" becomes "ab"; a TAB would split the
    // record's fields, so it becomes a blank.
    clean.remove(u'\r');
    clean.remove(u'\n');
    clean.replace(u'\t', u' ');
    return clean;
}

QStringList PageListing::pageIndexLines(const QList<PageRow> &rows) const
{
    QStringList lines;
    // Every row writes a line, even with an empty book page.
    for (const PageRow &row : rows)
        lines.append(row.location + u'\t' + row.bookPage);
    return lines + keptPageIndexLines;
}

QStringList PageListing::tocLines(const QList<PageRow> &rows) const
{
    QStringList lines;
    for (const PageRow &row : rows) {
        // A row with no label writes no line, so clearing a label drops its "TOC" line, since the
        // read already left it out of the kept lines.
        if (!row.contents.isEmpty())
            lines.append(row.location + u'\t' + row.contents);
    }
    return lines + keptTocLines;
}

qsizetype PageListing::rowCount() const
{
    qsizetype count = 0;
    for (const PageFileRows &file : files)
        count += file.rows.size();
    return count;
}

QStringList PageListing::unreadableFileNames() const
{
    QStringList names;
    for (const PageFileRows &file : files) {
        if (!file.readable)
            names.append(file.file.name());
    }
    return names;
}
