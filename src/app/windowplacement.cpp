/*
 * Places a window at a fixed offset inside a screen's available area.
 */
#include "app/windowplacement.h"

namespace WindowPlacement {

QRect onScreen(const QRect &window, const QRect &available)
{
    constexpr int leftGap = 10;
    constexpr int topGap = 30;
    QRect placed = window;
    placed.moveTopLeft(available.topLeft() + QPoint(leftGap, topGap));
    // Available height 800 and window height 900 give a height of 770.
    if (available.height() - topGap < placed.height())
        placed.setHeight(available.height() - topGap);
    return placed;
}

} // namespace WindowPlacement
