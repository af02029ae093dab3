/*
 * Reads and writes a window rectangle as four lines, clamping each value read so that later sums
 * stay within int.
 */
#include "companions/windowgeometryfile.h"

#include "platform/numbertext.h"
#include "platform/preferencefile.h"
#include "platform/textlines.h"

namespace WindowGeometryFile {

namespace {

// Far beyond any screen, yet small enough that left plus width cannot overflow.
constexpr qint64 valueLimit = 1 << 24;

int valueOfLine(const QStringList &lines, qsizetype index)
{
    // A file with fewer than four lines gives 0 for each value it lacks.
    if (index >= lines.size())
        return 0;
    const qint64 value = NumberText::leadingInteger(lines.at(index));
    // Clamped to ±2^24: a line "99999999999" reads as 16777216.
    return int(qBound(-valueLimit, value, valueLimit));
}

} // namespace

std::optional<QRect> read(const QString &path)
{
    const std::optional<QByteArray> content = PreferenceFile::read(path);
    if (!content)
        return std::nullopt;
    const QStringList lines = TextLines::split(*content);
    return QRect(valueOfLine(lines, 0), valueOfLine(lines, 1), valueOfLine(lines, 2),
                 valueOfLine(lines, 3));
}

void write(const QString &path, const QRect &geometry, LineEnds lineEnds)
{
    // Width and height are written, not right and bottom, in the order read passes them to QRect.
    const QStringList values{QString::number(geometry.x()), QString::number(geometry.y()),
                             QString::number(geometry.width()), QString::number(geometry.height())};
    const QString text = values.join(u'\n');
    // The values are joined by single "\n" either way; AfterEach only adds one after the last.
    PreferenceFile::write(path, (lineEnds == LineEnds::AfterEach ? text + u'\n' : text).toUtf8());
}

} // namespace WindowGeometryFile
