#include "viewers/webviewsurface.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLWidget>

namespace {

// Without OpenGL (an X server without its extension, for one) the view is drawn without it.
// The offscreen platform offers OpenGL to its own contexts but draws the view without it, and
// a window there given the surface cannot be drawn at all.
bool viewsComposedWithOpenGL()
{
    static const bool composed =
        QGuiApplication::platformName() != u"offscreen" && QOpenGLContext().create();
    return composed;
}

} // namespace

void WebViewSurface::reserve(QWidget &holder)
{
    if (!viewsComposedWithOpenGL())
        return;
    // Qt gives a window the OpenGL surface when it finds a widget drawn with OpenGL in it as it
    // makes the window, shown or not. This one is never shown: it makes no context of its own.
    auto *reservation = new QOpenGLWidget(&holder);
    reservation->setObjectName(QStringLiteral("WebViewSurface"));
    reservation->hide();
}
