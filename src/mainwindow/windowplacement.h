#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// Where windows and menus go: wholly inside the available area of a screen (what panels and
// docks leave free), as near the place asked for as fits.
namespace WindowPlacement {

// A main window placed on a screen: its left 10 and its top 30 inside the screen's available
// area, its height cut to the available height less 30 when it is taller; the width is kept.
QRect onScreen(const QRect &window, const QRect &available);

// The rectangle cut to the available size where it is larger, then moved the least that puts
// it inside. What cannot fit keeps its top-left corner in the area.
QRect fitInside(const QRect &rect, const QRect &available);

// The available area of the screen that holds the largest part of the rectangle, or of the
// nearest screen when none holds any of it.
QRect availableAreaFor(const QRect &rect);

// The top-level window's frame where it stands now. Before the window has a frame of its own,
// that of another visible window stands in for it.
QRect frameOf(const QWidget &window);
QMargins frameMarginsOf(const QWidget &window);

// The largest content size up to `wanted` whose frame fits the available area of the
// window's screen.
QSize fittingSize(const QWidget &window, const QSize &wanted);

// Moves the top-level window, and shrinks it where it is larger, so that its frame lies in
// the available area of the screen that holds most of it. A window inside already is left as
// it is.
void keepOnScreen(QWidget &window);

// The top-left corner that puts a frameless pop-up of that size, wanted at `wanted`, wholly
// on the screen that holds most of it.
QPoint popupPlace(const QPoint &wanted, const QSize &size);

} // namespace WindowPlacement
