#include "platform/urlopener.h"

#include "platform/messagesink.h"

#include <QDesktopServices>
#include <utility>

namespace {

UrlOpener::Handler &currentHandler()
{
    static UrlOpener::Handler handler;
    return handler;
}

QString shown(const QUrl &url)
{
    return url.isLocalFile() ? url.toLocalFile() : url.toDisplayString();
}

} // namespace

bool UrlOpener::open(const QUrl &url)
{
    const Handler &handler = currentHandler();
    const bool opened = handler ? handler(url) : QDesktopServices::openUrl(url);
    if (!opened)
        MessageSink::show(QStringLiteral("Could not open \"") + shown(url) +
                          QStringLiteral("\": no program on this computer is set up to open it "
                                         "(a web browser or a file manager, reached through "
                                         "xdg-open)."));
    return opened;
}

UrlOpener::Handler UrlOpener::setHandler(Handler handler)
{
    return std::exchange(currentHandler(), std::move(handler));
}

UrlCapture::UrlCapture()
    : m_previous(UrlOpener::setHandler([this](const QUrl &url) {
          m_urls.append(url);
          return true;
      }))
{
}

UrlCapture::~UrlCapture()
{
    UrlOpener::setHandler(std::move(m_previous));
}
