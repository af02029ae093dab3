#pragma once

#include <optional>
#include <QRect>
#include <QString>

// A window's left, top, width and height kept as four decimal lines in a preference file.
namespace WindowGeometryFile {

enum class LineEnds {
    Between,  // a line end between the values, none after the last
    AfterEach // a line end after every value, the last included
};

// The four values as the file holds them: a missing line or one that starts with no
// number reads as 0, a fraction is cut off, lines after the fourth are ignored. Nothing
// when the file does not exist or cannot be taken (told once, as every preference file).
std::optional<QRect> read(const QString &path);
// Replaces the file as a whole, as every preference file; throws IoError when it cannot be
// written.
void write(const QString &path, const QRect &geometry, LineEnds lineEnds);

} // namespace WindowGeometryFile
