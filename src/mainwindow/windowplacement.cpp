/*
 * Works out where windows and pop-ups go so that they lie within a screen's available area. A
 * rectangle is matched to the screen it shares the most area with, or to the screen whose centre
 * is nearest when it shares none. fitInside then shrinks and slides the rectangle into that area.
 * Frame margins come from the window itself once it is visible, or otherwise from any visible
 * top-level window. They are added before fitting and taken off the result.
 */
#include "mainwindow/windowplacement.h"

#include <algorithm>
#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace WindowPlacement {

namespace {

qint64 overlap(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    // The product is 64-bit because two large sides could overflow an int.
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

qint64 distance(const QRect &a, const QRect &b)
{
    // This is the squared distance between centres. It only ranks screens, so no square root is
    // needed.
    const QPoint gap = a.center() - b.center();
    return qint64(gap.x()) * gap.x() + qint64(gap.y()) * gap.y();
}

// Left or top within [low, high - length], the low edge winning when the length is too much.
int fitEdge(int start, int length, int low, int size)
{
    // For example, start 900, length 300, low 0 and size 1000 give max(0, min(900, 700)) = 700; a
    // length of 1200 gives max(0, -200) = 0.
    return std::max(low, std::min(start, low + size - length));
}

QMargins visibleFrameMargins(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    // A hidden window, or one with no native handle, reports no margins, so the caller tries
    // another window.
    return window.isVisible() && handle ? handle->frameMargins() : QMargins();
}

} // namespace

QRect onScreen(const QRect &window, const QRect &available)
{
    constexpr int leftGap = 10;
    constexpr int topGap = 30;
    QRect placed = window;
    placed.moveTopLeft(available.topLeft() + QPoint(leftGap, topGap));
    // For example, an available height of 1000 cuts a 1100-high window to 970.
    if (available.height() - topGap < placed.height())
        placed.setHeight(available.height() - topGap);
    return placed;
}

QRect fitInside(const QRect &rect, const QRect &available)
{
    // The size is clamped to the area first, so fitEdge only has to slide the rectangle.
    const QSize size = rect.size().boundedTo(available.size());
    return QRect(QPoint(fitEdge(rect.left(), size.width(), available.left(), available.width()),
                        fitEdge(rect.top(), size.height(), available.top(), available.height())),
                 size);
}

QRect availableAreaFor(const QRect &rect)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    // With no screens at all, the rectangle itself is returned as the area, so fitting leaves it
    // unchanged.
    if (screens.isEmpty())
        return rect;
    // On ties, max_element keeps the first screen with the largest overlap.
    const auto most = std::max_element(screens.begin(), screens.end(), [&](auto *a, auto *b) {
        return overlap(a->geometry(), rect) < overlap(b->geometry(), rect);
    });
    // When no screen shares any area, the rectangle is off every screen and the nearest screen
    // takes it.
    if (overlap((*most)->geometry(), rect) > 0)
        return (*most)->availableGeometry();
    const auto nearest = std::min_element(screens.begin(), screens.end(), [&](auto *a, auto *b) {
        return distance(a->geometry(), rect) < distance(b->geometry(), rect);
    });
    return (*nearest)->availableGeometry();
}

QMargins frameMarginsOf(const QWidget &window)
{
    const QMargins own = visibleFrameMargins(window);
    // isNull is true only when all four margins are zero.
    if (!own.isNull())
        return own;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        const QMargins margins = visibleFrameMargins(*other);
        if (!margins.isNull())
            return margins;
    }
    return {};
}

QRect frameOf(const QWidget &window)
{
    const QMargins margins = frameMarginsOf(window);
    // A top-level widget's pos() is already its frame's top-left corner, so only the size needs
    // the margins.
    return QRect(window.pos(), window.size().grownBy(margins));
}

QSize fittingSize(const QWidget &window, const QSize &wanted)
{
    const QMargins margins = frameMarginsOf(window);
    const QRect frame(window.pos(), wanted.grownBy(margins));
    // The screen is chosen from where the grown frame would stand at the window's current
    // position.
    return fitInside(frame, availableAreaFor(frame)).size().shrunkBy(margins);
}

void keepOnScreen(QWidget &window)
{
    const QRect frame = frameOf(window);
    const QRect available = availableAreaFor(frame);
    if (available.contains(frame))
        return;
    const QMargins margins = frameMarginsOf(window);
    // The window is resized first so that the move below uses the size it actually took, which can
    // be larger than asked for when the window has a minimum size.
    window.resize(fitInside(frame, available).size().shrunkBy(margins));
    // A window that will not shrink as far keeps its own size; the place follows it.
    window.move(
        fitInside(QRect(frame.topLeft(), window.size().grownBy(margins)), available).topLeft());
}

QPoint popupPlace(const QPoint &wanted, const QSize &size)
{
    const QRect popup(wanted, size);
    return fitInside(popup, availableAreaFor(popup)).topLeft();
}

} // namespace WindowPlacement
