/*
 * Merges a selection's glyph polygons into one bounding rectangle or into one rectangle per line.
 */
#include "viewers/pdftextselection.h"

#include <algorithm>

namespace {

bool onTheSameLine(const QRectF &a, const QRectF &b)
{
    // Boxes spanning 0–10 and 6–14 overlap by 4, exactly half of 8, so they count as separate
    // lines.
    const double overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return overlap > std::min(a.height(), b.height()) / 2;
}

} // namespace

QRectF PdfTextSelection::boundingRectangle() const
{
    QRectF rectangle;
    for (const QPolygonF &polygon : bounds)
        rectangle |= polygon.boundingRect();
    return rectangle;
}

QList<QRectF> PdfTextSelection::lineRectangles() const
{
    QList<QRectF> lines;
    for (const QPolygonF &polygon : bounds) {
        const QRectF box = polygon.boundingRect();
        // Each box joins the first line it matches, in the order of bounds, or starts a new one.
        auto line = std::find_if(lines.begin(), lines.end(),
                                 [&box](const QRectF &l) { return onTheSameLine(l, box); });
        if (line == lines.end())
            lines.append(box);
        else
            *line |= box;
    }
    return lines;
}
