#pragma once

#include <functional>
#include <QList>
#include <QUrl>

// Where web addresses and local files are handed over to be opened: to the desktop's opener,
// xdg-open, run without waiting for it and let go when this program ends; tests capture the
// addresses instead.
class UrlOpener
{
public:
    // True when something took the address.
    using Handler = std::function<bool(const QUrl &)>;

    // An address that nothing takes (no browser, no file manager) is named in a message,
    // which may come after this returns: xdg-open says so only when it ends, which counts only
    // within the failure window after its start.
    static void open(const QUrl &url);
    // Returns the window that was in place, in milliseconds.
    static int setFailureWindow(int ms);
    // Returns the handler that was in place.
    static Handler setHandler(Handler handler);
};

// Collects the addresses opened while it lives, then puts the old handler back.
class UrlCapture
{
public:
    UrlCapture();
    ~UrlCapture();
    UrlCapture(const UrlCapture &) = delete;
    UrlCapture &operator=(const UrlCapture &) = delete;

    const QList<QUrl> &urls() const { return m_urls; }

private:
    QList<QUrl> m_urls;
    UrlOpener::Handler m_previous;
};
