#pragma once

#include <functional>
#include <QWebEngineUrlRequestInterceptor>

// Every request of a page passes here before the engine reads anything.
class RequestFilter : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    RequestFilter(std::function<bool(const QUrl &)> allows, QObject *parent);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    std::function<bool(const QUrl &)> m_allows;
};
