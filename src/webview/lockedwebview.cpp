/*
 * The engine's view behind WebEngineView. Each call goes to its LockedPage, which it makes with
 * its hooks and owns as a child. The page's request filter, a child of the page, puts each address
 * to the allows hook before the engine reads it.
 */
#include "webview/lockedwebview.h"

#include "webview/lockedpage.h"
#include "webview/requestfilter.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QWebEngineHistory>

LockedWebView::LockedWebView(QWidget *parent, WebEngineView::Hooks hooks)
    : QWebEngineView(parent), m_hooks(std::move(hooks)), m_page(new LockedPage(m_hooks, this))
{
    // Set on the page, not the profile, so each view filters with its own hooks.
    m_page->setUrlRequestInterceptor(new RequestFilter(m_hooks.allows, m_page));
    setPage(m_page);
}

void LockedWebView::load(const QUrl &url)
{
    m_page->load(url);
}

QUrl LockedWebView::url() const
{
    return m_page->url();
}

void LockedWebView::showOwnHtml(const QString &html)
{
    m_page->setHtml(html);
}

void LockedWebView::stop()
{
    m_page->triggerAction(QWebEnginePage::Stop);
}

bool LockedWebView::canGoBack() const
{
    return m_page->history()->canGoBack();
}

void LockedWebView::back()
{
    m_page->triggerAction(QWebEnginePage::Back);
}

void LockedWebView::forward()
{
    m_page->triggerAction(QWebEnginePage::Forward);
}

void LockedWebView::forgetHistory()
{
    m_page->history()->clear();
}

void LockedWebView::copy()
{
    m_page->triggerAction(QWebEnginePage::Copy);
}

void LockedWebView::selectAll()
{
    m_page->triggerAction(QWebEnginePage::SelectAll);
}

void LockedWebView::shownText(const std::function<void(const QString &)> &callback)
{
    // The text comes to the callback later, not before this returns.
    m_page->toPlainText(callback);
}

qint64 LockedWebView::rendererPid() const
{
    return m_page->renderProcessPid();
}

// Only what a reader of pages needs: no source view, no saving, no inspector.
void LockedWebView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    // The page's own actions, so each keeps the page's state, such as Back while there is no
    // history.
    for (const QWebEnginePage::WebAction action : {QWebEnginePage::Back, QWebEnginePage::Forward,
                                                   QWebEnginePage::Copy, QWebEnginePage::SelectAll})
        menu.addAction(m_page->action(action));
    menu.exec(event->globalPos());
}
