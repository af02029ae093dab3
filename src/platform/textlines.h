#pragma once

#include <optional>
#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

// Index files are UTF-8 (a leading BOM dropped, invalid bytes become U+FFFD).
// CR, LF and CR LF end a line; a final line end is optional and adds no empty line.
namespace TextLines {

// The whole text, line ends kept.
QString decode(const QByteArray &data);
QStringList split(const QByteArray &data);
// std::nullopt when the file cannot be read.
std::optional<QStringList> read(const QString &path);
// Puts into text what read() splits, kept as well-formed UTF-8 with its line ends, for callers
// that handle the lines as bytes; text keeps its room for the next file. False when the file
// cannot be read.
bool readUtf8(const QString &path, QByteArray &text);
// Makes raw file bytes what readUtf8() gives: the BOM dropped, invalid bytes U+FFFD.
void makeWellFormed(QByteArray &text);
// Whether write() may replace what the path holds: nothing yet, a regular file, or a link
// that leads to a regular file. A write is never let through a link to a device, a pipe or a
// folder, nor through a dangling link, which would create its target wherever it points.
bool isReplaceable(const QString &path);
// Writes every line followed by LF, atomically: a failed write leaves the old file whole. A
// text that begins with U+FEFF is written after a byte order mark, so that it reads back whole.
// False, with nothing touched, when the path is not replaceable.
bool write(const QString &path, const QStringList &lines);
// Writes UTF-8 text as it is, atomically like write().
bool writeUtf8(const QString &path, QByteArrayView text);
// Writes UTF-8 text into a new file, neither atomically nor flushed to the disk: for the files
// of a folder that is put in place as a whole once it is complete and synced.
bool writeNewUtf8(const QString &path, QByteArrayView text);

} // namespace TextLines
