#pragma once

#include "platform/requestpolicy.h"
#include "viewers/renderermemorywatch.h"
#include "viewers/textentryfile.h"

#include <functional>
#include <QTimer>
#include <QUrl>
#include <QWidget>

class NoticeLabel;
class WebEngineView;

// The viewer of every HTML text that comes with a dictionary: its pages, its text entries and
// its errata notes, which may hold anything. A web engine shows them in processes of its own,
// started with the first text shown; it reads nothing but regular files inside the
// dictionary's folder and data addresses, runs no script and loads nothing from the network.
// The window never waits on a page: one that takes too long is stopped, one whose renderer
// is ended for memory or dies is told as not shown.
class HtmlViewer : public QWidget
{
    Q_OBJECT

public:
    // Where a link clicked in the viewer leads: into the dictionary's pages, or nowhere but to
    // the system's browser for a web address.
    enum class Links { Follow, StayOnPage };

    // A page may take this long to finish before it is stopped.
    static constexpr int pageBudgetMs = 10'000;

    // A link to a file that the page viewers show, such as a page of a PDF, goes to the
    // opener: it shows the file elsewhere and returns "", or returns why it cannot.
    using FileOpener = std::function<QString(const QUrl &file)>;

    explicit HtmlViewer(QWidget *parent = nullptr, Links links = Links::Follow,
                        int budgetMs = pageBudgetMs,
                        RendererMemoryWatch *memoryWatch = &RendererMemoryWatch::program());
    ~HtmlViewer() override;

    // Shows the file at the address; it and what it draws in may come only from inside the
    // root folder.
    void showPage(const QUrl &file, const QString &root);
    void showPage(const QString &file, const QString &root);
    // Shows an HTML text, whose relative names resolve against a temporary folder of its own;
    // what it draws in may come only from inside the root folder.
    void showText(const QString &html, const QString &root);
    // Empties the viewer and forgets where it has been; it starts no engine.
    void clear();
    // The page or text last handed to the viewer; empty after clear().
    QUrl url() const { return m_url; }
    void back();
    void forward();
    // What the viewer tells of the page besides it, such as that it was stopped.
    QString notice() const;
    // Hands the text the viewer shows to the callback, once the engine has it.
    void shownText(const std::function<void(const QString &)> &callback);
    // From the moment a page, text or notice is handed over until it has settled.
    bool isLoading() const { return m_loading; }
    void setFileOpener(FileOpener opener) { m_fileOpener = std::move(opener); }

public slots:
    void copy();
    void selectAll();

signals:
    // A page, a text or a notice in their place has finished showing, or was stopped.
    void pageSettled();

private:
    enum class Stop { None, ForTime, ForMemory };

    WebEngineView *view();
    void load(const QUrl &url, const QString &root);
    void textWritten(const QString &path);
    bool navigates(const QUrl &url, bool clicked);
    void showNotFound(const QUrl &url, const QUrl &from, RequestPolicy::Verdict verdict);
    QString notFoundText(const QUrl &url, const QUrl &from, RequestPolicy::Verdict verdict) const;
    void openElsewhere(const QUrl &file);
    void notShown(const QUrl &file);
    QString linkName(const QUrl &target, const QUrl &from) const;
    void started();
    void finished(const QUrl &shown);
    void outOfTime();
    void rendererGone();
    void stopRenderer();
    // The name, if any, in place of "%1".
    void tell(const QString &notice, const QString &name = QString());
    void showOwnMessage(const QString &message);

    Links m_links;
    int m_budgetMs;
    RendererMemoryWatch *m_memoryWatch;
    WebEngineView *m_view = nullptr;
    NoticeLabel *m_notice = nullptr;
    RequestPolicy m_policy;
    QString m_root;
    QUrl m_url;
    // Shown once the view is back on the page it left for an empty one.
    QString m_afterReturn;
    TextEntryFile m_textEntry;
    QString m_textRoot;
    FileOpener m_fileOpener;
    QTimer m_budget;
    Stop m_stop = Stop::None;
    bool m_loading = false;
    bool m_showsOwnMessage = false;
};
