/*
 * Renders the sample dictionary pages in three forms from one Page value. The PDF and the PNG
 * share drawPage, which paints the running title, a rule, each headword with its gloss below and
 * the page label, with every size derived from the drawing area's height. The HTML form builds
 * matching markup from the escaped texts. writePdf lends PageFiles a callback that draws the
 * requested page onto the painter's viewport.
 */
#include "samplepages.h"

#include "fixtures/pagefiles.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace SamplePages {

namespace {

// Close to the proportion of the A5 PDF page, so both forms lay out alike.
constexpr QSize pictureSize(900, 1270);

QFont fontOfHeight(const QFont &base, int pixels, bool bold)
{
    QFont font = base;
    // The floor of 8 pixels keeps a tiny area or a very long headword from getting a zero or
    // negative size.
    font.setPixelSize(std::max(8, pixels));
    font.setBold(bold);
    return font;
}

// A long headword is set smaller rather than cut off at the page's edge.
QFont fontFitting(const QFont &base, int pixels, const QString &text, int width)
{
    QFont font = fontOfHeight(base, pixels, true);
    const int natural = QFontMetrics(font).horizontalAdvance(text);
    if (natural > width)
        font = fontOfHeight(base, pixels * width / natural, true);
    return font;
}

// Sizes follow the page's height, so the PDF and the picture look alike.
void drawPage(QPainter &painter, const QRect &area, const Page &page)
{
    // For the 1270-pixel picture the unit is 21 pixels. Each entry takes 8 units: 4 for the
    // headword, 3 for the gloss and 1 of gap.
    const int unit = area.height() / 60;
    const QRect inner = area.adjusted(4 * unit, 3 * unit, -4 * unit, -3 * unit);
    const QFont base = painter.font();
    painter.fillRect(area, QColor(0xFB, 0xF8, 0xF0));
    painter.setPen(QColor(0x20, 0x20, 0x20));

    painter.setFont(fontOfHeight(base, 2 * unit, false));
    painter.drawText(inner, Qt::AlignTop | Qt::AlignHCenter, page.title);
    const int ruleY = inner.top() + 3 * unit;
    painter.drawLine(inner.left(), ruleY, inner.right(), ruleY);

    int y = ruleY + 2 * unit;
    for (const Entry &entry : page.entries) {
        painter.setFont(fontFitting(base, 3 * unit, entry.headword, inner.width()));
        const QRect headword(inner.left(), y, inner.width(), 4 * unit);
        painter.drawText(headword, Qt::AlignLeft | Qt::AlignVCenter, entry.headword);
        painter.setFont(fontOfHeight(base, 2 * unit, false));
        const QRect gloss(inner.left() + 2 * unit, y + 4 * unit, inner.width() - 2 * unit,
                          3 * unit);
        painter.drawText(gloss, Qt::AlignLeft | Qt::AlignVCenter, entry.gloss);
        y += 8 * unit;
    }

    painter.setFont(fontOfHeight(base, 2 * unit, false));
    painter.drawText(inner, Qt::AlignBottom | Qt::AlignHCenter, page.pageLabel);
    painter.setFont(base);
}

} // namespace

bool writePdf(const QString &path, const QList<Page> &pages)
{
    // Every page is A5 at 150 dpi. The pages list is captured by reference and read only while
    // this call runs.
    return PageFiles::writePdfPages(path, {.resolution = 150,
                                           .count = int(pages.size()),
                                           .pageSize = [](int) { return QPageSize(QPageSize::A5); },
                                           .drawPage =
                                               [&pages](QPainter &painter, int page) {
                                                   // The callback numbers pages from 1, hence the page
                                                   // - 1.
                                                   drawPage(painter, painter.viewport(),
                                                            pages.at(page - 1));
                                               }});
}

QByteArray pngPicture(const Page &page)
{
    QImage picture(pictureSize, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawPage(painter, picture.rect(), page);
    // The painter must end before the image is encoded, so that all painting is in it.
    painter.end();
    return PageFiles::encodedPicture(picture);
}

QString html(const Page &page)
{
    QString body;
    for (const Entry &entry : page.entries)
        body += QStringLiteral("<p><b style=\"font-size:x-large\">%1</b><br>%2</p>\n")
                    .arg(entry.headword.toHtmlEscaped(), entry.gloss.toHtmlEscaped());
    // The multi-argument arg substitutes in one pass, so a "%" inside a title or label is not read
    // as a placeholder. The body is not escaped again because its parts were escaped above.
    return QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title></head>\n"
                          "<body style=\"background:#FBF8F0\">\n<h3 align=\"center\">%1</h3><hr>\n"
                          "%2<hr><p align=\"center\">%3</p>\n</body></html>\n")
        .arg(page.title.toHtmlEscaped(), body, page.pageLabel.toHtmlEscaped());
}

} // namespace SamplePages
