/*
 * Decodes a picture from bytes, but first refuses pictures that could cost too much or reach
 * outside themselves. Refused are JPEGs with more scans than jpegScanBound, compressed SVG, and
 * SVG containing an image element or an href that points outside the document. decode sets the
 * reader's allocation limit from the pixel bound. It then rejects by the header's size and again
 * by the decoded size.
 */
#include "platform/boundedpicture.h"

#include <algorithm>
#include <QBuffer>
#include <QImageReader>
#include <QXmlStreamReader>

namespace BoundedPicture {

namespace {

int byteAt(const QByteArray &bytes, qsizetype at)
{
    // Casting through unsigned char makes bytes above 0x7F read as 0x80 to 0xFF rather than as
    // negative numbers.
    return static_cast<unsigned char>(bytes.at(at));
}

bool isRestartMarker(int marker)
{
    return marker >= 0xD0 && marker <= 0xD7;
}

// After a scan's header its coded data runs to the next marker that is neither a stuffed
// 0xFF nor a restart.
qsizetype codedDataEnd(const QByteArray &bytes, qsizetype at)
{
    for (; at + 1 < bytes.size(); ++at) {
        if (byteAt(bytes, at) != 0xFF)
            continue;
        const int next = byteAt(bytes, at + 1);
        // 0xFF 0x00 is a stuffed data byte and 0xFF 0xFF is fill. Restart markers sit inside the
        // coded data, so none of these ends it.
        if (next != 0 && next != 0xFF && !isRestartMarker(next))
            return at;
    }
    return bytes.size();
}

bool refusedFormat(const QByteArray &format, const QByteArray &bytes)
{
    if (format == "jpeg" || format == "jpg")
        return jpegScans(bytes) > jpegScanBound;
    if (format == "svgz")
        return true;
    if (format == "svg")
        return !svgIsSelfContained(bytes);
    return false;
}

} // namespace

int jpegScans(const QByteArray &bytes)
{
    int scans = 0;
    // Scanning starts past the two-byte start-of-image marker.
    qsizetype at = 2;
    // The loop stops once the count passes the bound, since the caller only needs to know that the
    // bound was exceeded.
    while (at + 3 < bytes.size() && scans <= jpegScanBound) {
        if (byteAt(bytes, at) != 0xFF) {
            ++at;
            continue;
        }
        const int marker = byteAt(bytes, at + 1);
        if (marker == 0xD9)
            break;
        // Fill bytes advance the position by one; standalone markers, which have no length field,
        // advance it by two.
        if (marker == 0xFF || marker == 0x01 || isRestartMarker(marker)) {
            at += marker == 0xFF ? 1 : 2;
            continue;
        }
        // The segment length is big-endian and includes its own two bytes; for example, 0x00 0x10
        // moves 16 bytes past the marker.
        const qsizetype length = (byteAt(bytes, at + 2) << 8) | byteAt(bytes, at + 3);
        at += 2 + length;
        if (marker == 0xDA) {
            ++scans;
            // A scan header is followed by coded data with no length field, so the next real
            // marker has to be searched for.
            at = codedDataEnd(bytes, at);
        }
    }
    return scans;
}

bool svgIsSelfContained(const QByteArray &svg)
{
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == u"image")
            return false;
        for (const QXmlStreamAttribute &attribute : reader.attributes()) {
            // name() is the local name, so xlink:href counts too. Only hrefs to a fragment inside
            // the document are allowed.
            if (attribute.name() == u"href" && !attribute.value().startsWith(u'#'))
                return false;
        }
    }
    // A malformed document is refused as well.
    return !reader.hasError();
}

QImage decode(QByteArray bytes, qint64 pixelBound)
{
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    // Also for a picture whose header does not tell its size: four bytes a pixel at most.
    reader.setAllocationLimit(int(std::clamp<qint64>(pixelBound >> 18, 1, 1 << 20)));
    // The format is lowercased so that the comparisons in refusedFormat match it.
    if (refusedFormat(reader.format().toLower(), bytes))
        return {};
    const QSize size = reader.size();
    // A header that gives no size yields an invalid size, which skips this check; the decoded size
    // below is checked either way.
    if (size.isValid() && qint64(size.width()) * size.height() > pixelBound)
        return {};
    QImage picture = reader.read();
    if (qint64(picture.width()) * picture.height() > pixelBound)
        return {};
    return picture;
}

} // namespace BoundedPicture
