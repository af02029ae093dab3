#pragma once

#include <QColor>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QString>

// A run of text on one page of the document shown, with the colour it is highlighted in.
// Bounds are in page points, origin at the page's top-left corner.
struct PdfTextSelection
{
    int page = -1;
    int startIndex = 0;
    int length = 0;
    QString text;
    QList<QPolygonF> bounds;
    QColor color;

    int endIndex() const { return startIndex + length; }
    QRectF boundingRectangle() const;
    // One rectangle per line of text: the bounds may come one per glyph, which leaves gaps.
    QList<QRectF> lineRectangles() const;
};
