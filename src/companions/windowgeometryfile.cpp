#include "companions/windowgeometryfile.h"

#include "platform/ioerror.h"
#include "platform/numbertext.h"
#include "platform/textlines.h"

#include <QFileInfo>

namespace WindowGeometryFile {

namespace {

// Far beyond any screen, yet small enough that left plus width cannot overflow.
constexpr qint64 valueLimit = 1 << 24;

int valueOfLine(const QStringList &lines, qsizetype index)
{
    if (index >= lines.size())
        return 0;
    const qint64 value = NumberText::leadingInteger(lines.at(index));
    return int(qBound(-valueLimit, value, valueLimit));
}

} // namespace

std::optional<QRect> read(const QString &path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const std::optional<QStringList> lines = TextLines::read(path);
    if (!lines)
        throw IoError("cannot read " + path.toStdString());
    return QRect(valueOfLine(*lines, 0), valueOfLine(*lines, 1), valueOfLine(*lines, 2),
                 valueOfLine(*lines, 3));
}

void write(const QString &path, const QRect &geometry, LineEnds lineEnds)
{
    const QStringList values{QString::number(geometry.x()), QString::number(geometry.y()),
                             QString::number(geometry.width()), QString::number(geometry.height())};
    const bool written = lineEnds == LineEnds::AfterEach
                             ? TextLines::write(path, values)
                             : TextLines::writeUtf8(path, values.join('\n').toUtf8());
    if (!written)
        throw IoError("cannot write " + path.toStdString());
}

} // namespace WindowGeometryFile
