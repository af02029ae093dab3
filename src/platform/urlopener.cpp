#include "platform/urlopener.h"

#include <QDesktopServices>
#include <utility>

namespace {

UrlOpener::Handler &currentHandler()
{
    static UrlOpener::Handler handler;
    return handler;
}

} // namespace

void UrlOpener::open(const QUrl &url)
{
    if (const Handler &handler = currentHandler()) {
        handler(url);
        return;
    }
    QDesktopServices::openUrl(url);
}

UrlOpener::Handler UrlOpener::setHandler(Handler handler)
{
    return std::exchange(currentHandler(), std::move(handler));
}

UrlCapture::UrlCapture()
    : m_previous(UrlOpener::setHandler([this](const QUrl &url) { m_urls.append(url); }))
{
}

UrlCapture::~UrlCapture()
{
    UrlOpener::setHandler(std::move(m_previous));
}
