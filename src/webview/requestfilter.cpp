/*
 * Blocks a request when the allows hook refuses its address; any other request goes on unchanged.
 */
#include "webview/requestfilter.h"

RequestFilter::RequestFilter(std::function<bool(const QUrl &)> allows, QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent), m_allows(std::move(allows))
{
}

void RequestFilter::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!m_allows(info.requestUrl()))
        info.block(true);
}
