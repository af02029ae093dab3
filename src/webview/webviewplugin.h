#pragma once

#include "viewers/webengineview.h"

#include <QObject>

class WebViewPlugin : public QObject, public WebEngineViewFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WebEngineViewFactory_iid)
    Q_INTERFACES(WebEngineViewFactory)

public:
    // Loaded with the first HTML text shown, before any view is made.
    WebViewPlugin();

    WebEngineView *create(QWidget *parent, WebEngineView::Hooks hooks) override;
};
