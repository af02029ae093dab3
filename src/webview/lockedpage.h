#pragma once

#include "viewers/webengineview.h"

#include <QWebEnginePage>

// A page that asks before it goes anywhere and tells when its renderer ends before its time.
class LockedPage : public QWebEnginePage
{
    Q_OBJECT

public:
    LockedPage(const WebEngineView::Hooks &hooks, QObject *parent);

    // The profile saves nothing: a file the page led to that would be saved is told instead.
    void refuseDownload(const QUrl &file);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    const WebEngineView::Hooks &m_hooks;
};
