/*
 * Makes a PDF of grey, scan-like A4 pages and keeps it in the temporary folder under a name that
 * carries the page count. ensure returns that file when it already exists. Otherwise writePdf
 * draws 17 seeded pages, encodes each as JPEG once, and has PdfOut write the catalog, the page
 * tree and three objects per page, followed by the cross-reference table and trailer. PdfOut
 * records each object's byte offset as it is written, so trailer must come after every object.
 */
#include "scannedpdf.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QSaveFile>

namespace ScannedPdf {

namespace {

// Only the encoding is shared: each page's image object still holds its own copy of the JPEG
// bytes.
constexpr int distinctPictures = 17;
// 1240 / 150 × 72 ≈ 595 and 1754 / 150 × 72 ≈ 842, which are the MediaBox sizes in points, so the
// picture fills the page.
constexpr QSize pictureSize(1240, 1754); // A4 at 150 dots per inch
constexpr int jpegQuality = 85;

// A grey page with lines of word-like marks and some scanner noise.
QImage scannedPage(quint32 seed)
{
    // A fixed seed gives the same picture on every run, so any build that makes the file gets the
    // same content.
    QRandomGenerator random(seed);
    QImage page(pictureSize, QImage::Format_Grayscale8);
    page.fill(235);
    QPainter painter(&page);
    for (int y = 120; y < pictureSize.height() - 120; y += 40) {
        // Only a mark's start is checked against the right margin. A start below 1140 plus a width
        // of at most 81 ends before 1221, which is still inside the picture.
        for (int x = 100; x < pictureSize.width() - 100;) {
            const int width = 12 + int(random.bounded(70));
            painter.fillRect(x, y, width, 16, QColor::fromRgb(qRgb(40, 40, 40)));
            x += width + 10;
        }
    }
    painter.end();
    // bounded(n) returns a value in [0, n), so x and y always index inside the picture.
    for (int i = 0; i < 1800; ++i) {
        const int x = int(random.bounded(pictureSize.width()));
        const int y = int(random.bounded(pictureSize.height()));
        page.scanLine(y)[x] = uchar(random.bounded(256));
    }
    return page;
}

QByteArray jpegBytes(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(jpegQuality);
    writer.write(picture);
    return bytes;
}

// A minimal PDF: one full-page JPEG picture per page.
class PdfOut
{
public:
    explicit PdfOut(QIODevice &device) : m_device(device) {}

    void header() { write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"); }
    void object(int number, const QByteArray &body, const QByteArray &stream = {})
    {
        // Index 0 stays unused; trailer writes it as the head of the free list.
        if (m_offsets.size() <= number)
            m_offsets.resize(number + 1);
        // The offset is taken before writing, so it points at the "N 0 obj" line.
        m_offsets[number] = m_device.pos();
        write(QByteArray::number(number) + " 0 obj\n" + body);
        // A default argument is null, so no stream is written; an empty but non-null array would
        // still get the stream keywords.
        if (!stream.isNull())
            write("\nstream\n" + stream + "\nendstream");
        write("\nendobj\n");
    }
    void trailer(int rootObject)
    {
        const qint64 xref = m_device.pos();
        write("xref\n0 " + QByteArray::number(m_offsets.size()) + "\n0000000000 65535 f \n");
        // Each entry is exactly 20 bytes: a 10-digit offset, " 00000 n " and a newline.
        for (qsizetype i = 1; i < m_offsets.size(); ++i)
            write(QByteArray::number(m_offsets.at(i)).rightJustified(10, '0') + " 00000 n \n");
        write("trailer\n<< /Size " + QByteArray::number(m_offsets.size()) + " /Root " +
              QByteArray::number(rootObject) + " 0 R >>\nstartxref\n" + QByteArray::number(xref) +
              "\n%%EOF\n");
    }

private:
    void write(const QByteArray &bytes) { m_device.write(bytes); }

    QIODevice &m_device;
    QList<qint64> m_offsets;
};

bool writePdf(const QString &path, int pageCount)
{
    QList<QByteArray> pictures;
    for (int i = 0; i < distinctPictures; ++i)
        pictures.append(jpegBytes(scannedPage(quint32(i + 1))));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    PdfOut pdf(file);
    pdf.header();
    // Objects: 1 catalog, 2 page tree, then per page: page, contents, picture.
    QByteArray kids;
    // Page k is object 3 + 3k. For 1,700 pages the last picture is object 5102, so /Size is 5103.
    for (int page = 0; page < pageCount; ++page)
        kids += QByteArray::number(3 + 3 * page) + " 0 R ";
    pdf.object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    pdf.object(2, "<< /Type /Pages /Count " + QByteArray::number(pageCount) + " /Kids [" + kids +
                      "] >>");
    // Scales the unit-square image to 595 × 842 points.
    const QByteArray contents = "q 595 0 0 842 0 0 cm /Im0 Do Q";
    for (int page = 0; page < pageCount; ++page) {
        const int first = 3 + 3 * page;
        // Page 1000 is index 999, and 999 mod 17 = 13, so it shows the picture drawn with seed 14.
        const QByteArray &picture = pictures.at(page % distinctPictures);
        pdf.object(first, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents " +
                              QByteArray::number(first + 1) +
                              " 0 R /Resources << /XObject << /Im0 " +
                              QByteArray::number(first + 2) + " 0 R >> >> >>");
        pdf.object(first + 1, "<< /Length " + QByteArray::number(contents.size()) + " >>",
                   contents);
        pdf.object(first + 2,
                   "<< /Type /XObject /Subtype /Image /Width " +
                       QByteArray::number(pictureSize.width()) + " /Height " +
                       QByteArray::number(pictureSize.height()) +
                       " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /DCTDecode /Length " +
                       QByteArray::number(picture.size()) + " >>",
                   picture);
    }
    pdf.trailer(1);
    // QSaveFile writes to a temporary file and renames it to path only on commit. A failed write
    // therefore leaves no partial file for ensure to reuse.
    return file.commit();
}

} // namespace

QString ensure(int pageCount)
{
    const QString folder = QDir::temp().filePath(QStringLiteral("lexvane2-bench"));
    const QString path = folder + QStringLiteral("/scanned-%1.pdf").arg(pageCount);
    // Only existence is checked, so a file left by an earlier run is reused as it is.
    if (QFile::exists(path))
        return path;
    if (!QDir().mkpath(folder) || !writePdf(path, pageCount))
        return {};
    return path;
}

} // namespace ScannedPdf
