#include "platform/showntext.h"

#include "platform/boundedfile.h"

namespace ShownText {

namespace {

qsizetype characterEnd(const QString &text, qsizetype bound)
{
    return bound > 0 && text.at(bound - 1).isHighSurrogate() ? bound - 1 : bound;
}

// A tag left open at the end would swallow the notice.
qsizetype tagEnd(const QString &html, qsizetype end)
{
    const QStringView head = QStringView(html).left(end);
    const qsizetype open = head.lastIndexOf(u'<');
    return open >= 0 && head.lastIndexOf(u'>') < open ? open : end;
}

} // namespace

QString cutNotice(qsizetype bound)
{
    return QStringLiteral("The text goes on past %1; the rest of it is left out.")
        .arg(BoundedFile::sizeText(bound));
}

QString cutPlain(const QString &text, qsizetype bound)
{
    if (text.size() <= bound)
        return text;
    return text.left(characterEnd(text, bound)) + u'\n' + cutNotice(bound);
}

QString cutHtml(const QString &html, qsizetype bound)
{
    if (html.size() <= bound)
        return html;
    return html.left(tagEnd(html, characterEnd(html, bound))) + QStringLiteral("<p>") +
           cutNotice(bound).toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace ShownText
