#include "webview/lockedpage.h"

#include "webview/lockedprofile.h"

LockedPage::LockedPage(const WebEngineView::Hooks &hooks, QObject *parent)
    : QWebEnginePage(LockedProfile::instance(), parent), m_hooks(hooks)
{
    connect(this, &QWebEnginePage::loadStarted, this, [this] { m_hooks.started(); });
    connect(this, &QWebEnginePage::loadFinished, this, [this] { m_hooks.finished(url()); });
    connect(this, &QWebEnginePage::renderProcessTerminated, this,
            [this](RenderProcessTerminationStatus status) {
                if (status != NormalTerminationStatus)
                    m_hooks.rendererGone();
            });
}

void LockedPage::refuseDownload(const QUrl &file)
{
    m_hooks.notShown(file);
}

// Frames inside a page load what the request filter lets through; only the page itself goes
// elsewhere on a link.
bool LockedPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (!isMainFrame)
        return true;
    return m_hooks.navigates(url, type == NavigationTypeLinkClicked);
}
