#pragma once

#include <functional>
#include <QtPlugin>
#include <QUrl>

class QWidget;

// A web view of the engine, as the engine's plug-in makes it. The plug-in is loaded with the
// first HTML text shown, so that a session without one never pays for the engine; what it
// may read and where its links lead is decided here, outside it.
class WebEngineView
{
public:
    struct Hooks
    {
        // Whether the engine may read the address: every request, pages and what they draw in.
        std::function<bool(const QUrl &)> allows;
        // Whether the view goes to the address in its frame; a link the user clicked or not.
        std::function<bool(const QUrl &, bool clicked)> navigates;
        std::function<void()> started;
        // With the address the view shows now.
        std::function<void(const QUrl &shown)> finished;
        // The process that laid out the page ended before its time.
        std::function<void()> rendererGone;
        // The view was led to a file it does not show but would save: it was not saved.
        std::function<void(const QUrl &file)> notShown;
    };

    virtual ~WebEngineView() = default;

    virtual QWidget *widget() = 0;
    virtual void load(const QUrl &url) = 0;
    // The address of what the view shows.
    virtual QUrl url() const = 0;
    // A short text of the program's own, such as a notice in place of a page.
    virtual void showOwnHtml(const QString &html) = 0;
    virtual void stop() = 0;
    virtual bool canGoBack() const = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual void forgetHistory() = 0;
    virtual void copy() = 0;
    virtual void selectAll() = 0;
    // Hands the text the view shows to the callback, later.
    virtual void shownText(const std::function<void(const QString &)> &callback) = 0;
    // 0 while no such process runs.
    virtual qint64 rendererPid() const = 0;
};

class WebEngineViewFactory
{
public:
    virtual ~WebEngineViewFactory() = default;
    // The view is a child of parent, owned by it.
    virtual WebEngineView *create(QWidget *parent, WebEngineView::Hooks hooks) = 0;
};

#define WebEngineViewFactory_iid "org.lexvane.Lexvane2.WebEngineViewFactory/1"
Q_DECLARE_INTERFACE(WebEngineViewFactory, WebEngineViewFactory_iid)
