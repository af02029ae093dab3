#include "webview/webviewplugin.h"

#include "webview/lockedwebview.h"

#include <QQuickWindow>

// The view is a Qt Quick scene in its window. Drawn with OpenGL, as Qt draws it by default, it
// needs the window's surface to be one for OpenGL: a window shown without one, as every window
// of the program is, is destroyed and made anew on the screen when the first view comes into
// it, and the keys typed meanwhile are lost or go to another window. Drawn by Qt Quick's
// software renderer, it is painted into the window as any widget is, and a session without HTML
// loads no OpenGL. The engine composes its pages without OpenGL either way, since the program
// shares no drawing context with it.
WebViewPlugin::WebViewPlugin()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

WebEngineView *WebViewPlugin::create(QWidget *parent, WebEngineView::Hooks hooks)
{
    return new LockedWebView(parent, std::move(hooks));
}
