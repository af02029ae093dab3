/*
 * Joins Qt's engine view and the program's WebEngineView in one object, so widget() returns the
 * view itself.
 */
#pragma once

#include "viewers/webengineview.h"

#include <QWebEngineView>

class LockedPage;

class LockedWebView : public QWebEngineView, public WebEngineView
{
    Q_OBJECT

public:
    LockedWebView(QWidget *parent, WebEngineView::Hooks hooks);

    QWidget *widget() override { return this; }
    void load(const QUrl &url) override;
    QUrl url() const override;
    void showOwnHtml(const QString &html) override;
    void stop() override;
    bool canGoBack() const override;
    void back() override;
    void forward() override;
    void forgetHistory() override;
    void copy() override;
    void selectAll() override;
    void shownText(const std::function<void(const QString &)> &callback) override;
    qint64 rendererPid() const override;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    /* Held by value and declared before m_page: LockedPage keeps a reference to this member, which
       is built before the page. */
    WebEngineView::Hooks m_hooks;
    LockedPage *m_page = nullptr;
};
