#include "viewers/noticelabel.h"

#include <QResizeEvent>

namespace {

// Past this a name is cut to its ends before it is measured: measuring costs with its length.
constexpr qsizetype measuredNameLength = 400;

QString ends(const QString &name)
{
    if (name.size() <= measuredNameLength)
        return name;
    return name.left(measuredNameLength / 2) + QStringLiteral("…") +
           name.right(measuredNameLength / 2);
}

} // namespace

NoticeLabel::NoticeLabel(QWidget *parent) : QLabel(parent)
{
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
}

void NoticeLabel::setNotice(const QString &notice, const QString &name)
{
    m_notice = notice;
    m_name = name;
    fit();
}

void NoticeLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        fit();
}

// The name stands between quotation marks and may be followed by a stop: it keeps a line of
// its own with them, so that the lines of the notice break only between its words.
void NoticeLabel::fit()
{
    if (m_name.isEmpty()) {
        setText(m_notice);
        return;
    }
    const QFontMetrics metrics = fontMetrics();
    const int room = contentsRect().width() - 2 * margin() -
                     metrics.horizontalAdvance(QStringLiteral("\"\".")) -
                     metrics.averageCharWidth();
    setText(m_notice.arg(metrics.elidedText(ends(m_name), Qt::ElideMiddle, qMax(room, 0))));
}
