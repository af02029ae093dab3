#pragma once

#include "platform/requestpolicy.h"

#include <functional>
#include <QFutureWatcher>
#include <QTimer>
#include <QUrl>
#include <QWidget>

class QLabel;
class WebEngineView;

// The viewer of every HTML text that comes with a dictionary: its pages, its text entries and
// its errata notes, which may hold anything. A web engine shows them in processes of its own,
// started with the first text shown; it reads nothing but regular files inside the
// dictionary's folder and data addresses, runs no script and loads nothing from the network.
// The window never waits on a page: one that takes too long is stopped, one whose renderer
// grows past its memory bound or dies is told as not shown.
class HtmlViewer : public QWidget
{
    Q_OBJECT

public:
    // Where a link clicked in the viewer leads: into the dictionary's pages, or nowhere but to
    // the system's browser for a web address.
    enum class Links { Follow, StayOnPage };

    // A page may take this long to finish before it is stopped.
    static constexpr int pageBudgetMs = 10'000;
    // A renderer resident past this is ended: with the program's other processes it stays
    // under 1.5 GB.
    static constexpr qint64 rendererBoundKB = qint64(768) * 1024;

    explicit HtmlViewer(QWidget *parent = nullptr, Links links = Links::Follow);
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

    // Each returns the bound that was in place.
    static int setPageBudget(int ms);
    static qint64 setRendererBound(qint64 kb);

public slots:
    void copy();
    void selectAll();

signals:
    // A page, a text or a notice in their place has finished showing, or was stopped.
    void pageSettled();

private:
    WebEngineView *view();
    void load(const QUrl &url, const QString &root);
    bool navigates(const QUrl &url, bool clicked);
    void showNotFound(const QUrl &url, RequestPolicy::Verdict verdict);
    void started();
    void finished();
    void outOfTime();
    void rendererGone();
    void watchMemory();
    void stopRenderer();
    void tell(const QString &notice);
    void showOwnMessage(const QString &message);
    void textWritten();
    static QString writeText(const QString &path, const QString &html);

    Links m_links;
    WebEngineView *m_view = nullptr;
    QLabel *m_notice = nullptr;
    RequestPolicy m_policy;
    QUrl m_url;
    QString m_textFile;
    QTimer m_budget;
    QTimer m_memoryWatch;
    bool m_stoppedForTime = false;
    bool m_loading = false;
    bool m_showsOwnMessage = false;
    // Counts what the viewer was handed, so that a text written late is known as overtaken.
    int m_request = 0;
    int m_textRequest = 0;
    QString m_textRoot;
    QFutureWatcher<QString> m_textWritten;
};
