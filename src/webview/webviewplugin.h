#pragma once

#include "viewers/webengineview.h"

#include <QObject>

class WebViewPlugin : public QObject, public WebEngineViewFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WebEngineViewFactory_iid)
    Q_INTERFACES(WebEngineViewFactory)

public:
    WebEngineView *create(QWidget *parent, WebEngineView::Hooks hooks) override;
};
