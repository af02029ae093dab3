#pragma once

#include <QByteArray>
#include <QImage>

// Decoding a picture that comes from outside, with nothing read past its bytes. Decoding costs
// by the pixel whatever the file's size, and a progressive JPEG by the pixel once per scan; an
// SVG picture would read the files it names itself.
namespace BoundedPicture {

// Ordinary progressive JPEGs have about ten scans.
inline constexpr int jpegScanBound = 64;

// The picture, or a null one when it cannot be decoded within the bounds: more pixels than
// pixelBound, a JPEG of more scans than its bound, an SVG that names anything but itself
// (or is compressed, so that what it names cannot be seen).
QImage decode(QByteArray bytes, qint64 pixelBound);

// The scans of a JPEG file, counted from its markers; stops counting past the bound.
int jpegScans(const QByteArray &bytes);
// True when the SVG text draws only on itself: no <image>, no link to anything but its own
// parts ("#name").
bool svgIsSelfContained(const QByteArray &svg);

} // namespace BoundedPicture
