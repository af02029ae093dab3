#include "platform/urlopener.h"

#include "platform/messagesink.h"
#include "platform/spawnedprogram.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QStandardPaths>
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

void tellNotOpened(const QUrl &url)
{
    MessageSink::show(QStringLiteral("Could not open \"") + shown(url) +
                      QStringLiteral("\": no program on this computer is set up to open it "
                                     "(a web browser or a file manager, reached through "
                                     "xdg-open)."));
}

int &failureWindowMs()
{
    static int windowMs = 5000;
    return windowMs;
}

// The toolkit's opener starts xdg-open detached and takes a start for success, so an address
// that nothing opens would pass in silence. On a bare window manager xdg-open stays as long as
// the browser it starts and then ends as the browser does, perhaps hours later and with a
// failure of the browser's own: only a failure in its first seconds is xdg-open's. It is
// never stopped, not even when this program ends, and what it prints goes where this
// program's output goes.
void runXdgOpen(const QString &xdgOpen, const QUrl &url)
{
    SpawnedProgram *run = SpawnedProgram::start(xdgOpen, {url.toString(QUrl::FullyEncoded)},
                                                QCoreApplication::instance());
    if (!run) {
        tellNotOpened(url);
        return;
    }
    QElapsedTimer running;
    running.start();
    QObject::connect(run, &SpawnedProgram::finished, run,
                     [run, url, running, windowMs = failureWindowMs()](bool succeeded) {
                         run->deleteLater();
                         if (!succeeded && !running.hasExpired(windowMs))
                             tellNotOpened(url);
                     });
}

} // namespace

void UrlOpener::open(const QUrl &url)
{
    if (const Handler &handler = currentHandler()) {
        if (!handler(url))
            tellNotOpened(url);
        return;
    }
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdgOpen.isEmpty())
        runXdgOpen(xdgOpen, url);
    else if (!QDesktopServices::openUrl(url))
        tellNotOpened(url);
}

int UrlOpener::setFailureWindow(int ms)
{
    return std::exchange(failureWindowMs(), ms);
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
