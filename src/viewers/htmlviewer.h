#pragma once

#include "viewers/pageresources.h"

#include <QTextBrowser>

// The viewer of every HTML text the program shows: pages, text entries and notes that come
// with a dictionary, which may hold anything. What it shows and draws in goes through
// PageResources: read only from bounded regular files on this computer, cut to what lays out
// at once, within one budget a page. Text reaches it only that way: the setters of the text
// edit, which would lay out any text whole, are not open to its users.
class HtmlViewer : public QTextBrowser
{
    Q_OBJECT

public:
    explicit HtmlViewer(QWidget *parent = nullptr);

    QVariant loadResource(int type, const QUrl &name) override;
    // Shows an HTML text from outside; its relative names resolve against the document's base.
    void showHtml(const QString &html);

private:
    using QTextBrowser::append;
    using QTextBrowser::insertHtml;
    using QTextBrowser::setHtml;
    using QTextBrowser::setMarkdown;
    using QTextBrowser::setText;

    PageResources m_resources;
};
