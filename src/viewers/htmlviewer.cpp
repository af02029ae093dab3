#include "viewers/htmlviewer.h"

#include <QTextDocument>

HtmlViewer::HtmlViewer(QWidget *parent) : QTextBrowser(parent) {}

// Answers every name itself: a null answer would let the document read the file unbounded.
// The browser asks for the page it goes to first, before it parses the page.
QVariant HtmlViewer::loadResource(int type, const QUrl &name)
{
    if (type == QTextDocument::HtmlResource)
        return m_resources.page(name);
    return m_resources.load(type, name);
}

void HtmlViewer::showHtml(const QString &html)
{
    setHtml(m_resources.text(html, document()->baseUrl()));
}
