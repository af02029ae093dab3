/*
 * Builds small test fixtures on disk or in memory: text PDFs, PDFs whose page width grows with the
 * page number, pictures encoded in one colour, and zip archives made with libzip. Both PDF writers
 * use a resolution of 72 and no margins, so the painter's coordinates are page points measured
 * from the page corner. writeZip adds entries in the order given and reports failure if any entry
 * or the final write fails.
 */
#include "viewerfixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <zip.h>

namespace ViewerFixtures {

namespace {

void drawLines(QPainter &painter, const QStringList &lines, const QSizeF &pagePoints,
               bool lastLineAtBottom)
{
    const double lineHeight = 24;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The `i > 0` test keeps a page's only line at the top even when lastLineAtBottom is set.
        // Example: three lines on a 400-point page sit at y 40 and 64, then 370 instead of 88.
        const bool atBottom = lastLineAtBottom && i == lines.size() - 1 && i > 0;
        const double y = atBottom ? pagePoints.height() - 30 : 40 + i * lineHeight;
        painter.drawText(QPointF(20, y), lines.at(i));
    }
}

} // namespace

bool writeTextPdf(const QString &path, const QStringList &pageTexts, const QSizeF &pagePoints,
                  bool lastLineAtBottom)
{
    QPdfWriter writer(path);
    // At 72 dots per inch one device unit is one point, so pagePoints and drawLines's offsets
    // share units.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(pagePoints, QPageSize::Point));
    writer.setPageMargins({});
    QPainter painter(&writer);
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(16);
    painter.setFont(font);
    for (qsizetype page = 0; page < pageTexts.size(); ++page) {
        // The painter starts on page one, so only later pages need newPage.
        if (page > 0)
            writer.newPage();
        drawLines(painter, pageTexts.at(page).split(u'\n'), pagePoints, lastLineAtBottom);
    }
    return painter.end();
}

int numberedPdfPageWidthPoints(int page)
{
    return 200 + 10 * page;
}

bool writeNumberedPdf(const QString &path, int pageCount)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageMargins({});
    // The first size must be set before the painter opens the writer; each later size is set just
    // before newPage, which gives it to the new page. Example: page 3 is 230 by 300 points.
    writer.setPageSize(QPageSize(QSizeF(numberedPdfPageWidthPoints(1), 300), QPageSize::Point));
    QPainter painter(&writer);
    for (int page = 1; page <= pageCount; ++page) {
        if (page > 1) {
            writer.setPageSize(
                QPageSize(QSizeF(numberedPdfPageWidthPoints(page), 300), QPageSize::Point));
            writer.newPage();
        }
        // Every page gets the same square, so pages differ only in width.
        painter.fillRect(QRectF(10, 10, 50, 50), Qt::black);
    }
    return painter.end();
}

QByteArray pictureBytes(const QSize &size, const QColor &colour, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

bool writeZip(const QString &path, const QList<QPair<QString, QByteArray>> &entries)
{
    int error = 0;
    zip_t *archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    bool ok = true;
    for (const auto &[name, bytes] : entries) {
        const QByteArray utf8Name = name.toUtf8();
        if (name.endsWith(u'/')) {
            // A name ending in '/' becomes a directory entry and its bytes are ignored. Once a
            // step fails, `ok &&` skips adding the remaining entries, but the archive is still
            // closed.
            ok = ok && zip_dir_add(archive, utf8Name.constData(), ZIP_FL_ENC_UTF_8) >= 0;
            continue;
        }
        // libzip reads the buffers when the archive is closed, so they must outlive this loop.
        zip_source_t *source = zip_source_buffer(archive, bytes.constData(), bytes.size(), 0);
        ok = ok && source &&
             zip_file_add(archive, utf8Name.constData(), source, ZIP_FL_ENC_UTF_8) >= 0;
    }
    // Closing writes the archive; if that fails, zip_discard releases it without writing.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return false;
    }
    return ok;
}

} // namespace ViewerFixtures
