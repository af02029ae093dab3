/*
 * Tests BoundedPicture::decode with a bound of 64 * 48 = 3072 pixels. Rows build PNGs around that
 * size, progressive JPEGs with extra copies of their last scan, and SVGs that refer to parts
 * inside or outside the drawing, and each row says whether decoding must give a picture.
 */
#include "common/testregistry.h"
#include "platform/boundedpicture.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTest>

class TestBoundedPicture : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
};

namespace {

// Encodes into memory; progressive applies to JPEG and asks for a picture built over several
// scans.
QByteArray encoded(const QImage &picture, const char *format, bool progressive = false)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(picture);
    return buffer.data();
}

QImage gradient()
{
    // 64 by 48, exactly the pixel bound the test decodes with.
    QImage picture(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 5, 128));
    }
    return picture;
}

// The last scan of a progressive JPEG, again and again before its end.
QByteArray withScansRepeated(const QByteArray &jpeg, int times)
{
    // end stops before the closing two bytes; the result is the picture up to there, then times
    // copies of its last scan, then those two bytes again. The rows add the bound minus the
    // picture's own scans, so one picture holds exactly jpegScanBound scans and the other one
    // more.
    const qsizetype end = jpeg.size() - 2;
    const qsizetype lastScan = jpeg.lastIndexOf("\xFF\xDA");
    return jpeg.left(end) + jpeg.mid(lastScan, end - lastScan).repeated(times) + "\xFF\xD9";
}

QByteArray svg(const QByteArray &body)
{
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
           "width='64' height='48'>" +
           body + "</svg>";
}

} // namespace

void TestBoundedPicture::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("decoded");
    const QByteArray progressive = encoded(gradient(), "jpeg", true);
    const QByteArray shape = "<defs><rect id='r' width='10' height='10'/></defs>";
    QTest::newRow("a PNG") << encoded(gradient(), "png") << true;
    // 64 by 49 is 3136 pixels, 64 over the bound.
    QTest::newRow("a PNG of more pixels than the bound")
        << encoded(gradient().scaled(64, 49), "png") << false;
    QTest::newRow("a progressive JPEG") << progressive << true;
    QTest::newRow("a progressive JPEG of as many scans as the bound")
        << withScansRepeated(progressive,
                             BoundedPicture::jpegScanBound - BoundedPicture::jpegScans(progressive))
        << true;
    QTest::newRow("a progressive JPEG of one scan more")
        << withScansRepeated(progressive, BoundedPicture::jpegScanBound + 1 -
                                              BoundedPicture::jpegScans(progressive))
        << false;
    // A use of an id defined in the same drawing decodes; the rows after it refer to an embedded
    // picture, to another file or to a path through SVG 2's plain href, and must give no picture.
    QTest::newRow("an SVG drawing on itself") << svg(shape + "<use xlink:href='#r'/>") << true;
    QTest::newRow("an SVG with a picture")
        << svg("<image xlink:href='data:image/png;base64,AAAA' width='9' height='9'/>") << false;
    QTest::newRow("an SVG using another file's part")
        << svg(shape + "<use xlink:href='other.svg#r'/>") << false;
    QTest::newRow("an SVG using another file's part, SVG 2")
        << svg(shape + "<use href='/dev/zero#r'/>") << false;
}

void TestBoundedPicture::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, decoded);
    // A refused picture comes back as a null QImage.
    QCOMPARE(!BoundedPicture::decode(bytes, 64 * 48).isNull(), decoded);
}

LEXVANE_REGISTER_TEST(TestBoundedPicture)
#include "tst_boundedpicture.moc"
