#include "webview/webviewplugin.h"

#include "webview/lockedwebview.h"

WebEngineView *WebViewPlugin::create(QWidget *parent, WebEngineView::Hooks hooks)
{
    return new LockedWebView(parent, std::move(hooks));
}
