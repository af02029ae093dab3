#include "platform/showntext.h"

#include "platform/boundedfile.h"

#include <algorithm>

namespace ShownText {

namespace {

qsizetype characterEnd(QStringView text, qsizetype bound)
{
    return bound > 0 && bound < text.size() && text.at(bound - 1).isHighSurrogate() ? bound - 1
                                                                                    : bound;
}

} // namespace

QString cutNotice(qsizetype bound)
{
    return QStringLiteral("The text goes on past %1; the rest of it is left out.")
        .arg(BoundedFile::sizeText(bound));
}

qsizetype keptLength(QStringView text, const Bounds &bounds)
{
    const qsizetype characters = std::min(text.size(), bounds.characters);
    qsizetype lines = 0;
    for (qsizetype start = 0; start < characters; ++lines) {
        if (lines == bounds.lines)
            return start;
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        if (end - start > bounds.lineLength)
            return characterEnd(text, std::min(characters, start + bounds.lineLength));
        start = end + 1;
    }
    return characterEnd(text, characters);
}

bool fits(QStringView text, const Bounds &bounds)
{
    return keptLength(text, bounds) == text.size();
}

QString cutPlain(const QString &text, const QString &notice, bool whole, const Bounds &bounds)
{
    const qsizetype kept = keptLength(text, bounds);
    if (whole && kept == text.size())
        return text;
    QStringView shown = QStringView(text).first(kept);
    if (shown.endsWith(u'\n'))
        shown.chop(1);
    return shown.isEmpty() ? notice : shown.toString() + QStringLiteral("\n\n") + notice;
}

} // namespace ShownText
