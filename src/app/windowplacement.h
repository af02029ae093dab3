#pragma once

#include <QRect>

namespace WindowPlacement {

// A main window placed on a screen: its left 10 and its top 30 inside the screen's available
// area, its height cut to the available height less 30 when it is taller; the width is kept.
QRect onScreen(const QRect &window, const QRect &available);

} // namespace WindowPlacement
