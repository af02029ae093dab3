#include "platform/urlopener.h"

#include "platform/messagesink.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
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

// The toolkit's opener starts xdg-open detached and takes a start for success, so an address
// that nothing opens would pass in silence. xdg-open may stay as long as the program it
// starts (a browser started afresh on a bare window manager): it is neither timed nor
// stopped, and what it prints goes where this program's output goes.
void runXdgOpen(const QString &xdgOpen, const QUrl &url)
{
    auto *run = new QProcess(QCoreApplication::instance());
    run->setProcessChannelMode(QProcess::ForwardedChannels);
    run->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(run, &QProcess::finished, run,
                     [run, url](int exitCode, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || exitCode != 0)
                             tellNotOpened(url);
                         run->deleteLater();
                     });
    QObject::connect(run, &QProcess::errorOccurred, run, [run, url](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        tellNotOpened(url);
        run->deleteLater();
    });
    run->start(xdgOpen, {url.toString(QUrl::FullyEncoded)});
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
