/*
 * Turns off QTextBrowser's own navigation and sends every clicked link through followLink instead.
 */
#include "companions/notebrowser.h"

#include "platform/urlopener.h"

NoteBrowser::NoteBrowser(QWidget *parent) : HtmlViewer(parent)
{
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &NoteBrowser::followLink);
}

void NoteBrowser::followLink(const QUrl &link)
{
    // A relative link is resolved against the note's URL, so "#part" differs from the note only in
    // its fragment.
    const QUrl target = source().resolved(link);
    if (target.scheme() == u"http" || target.scheme() == u"https")
        UrlOpener::open(target);
    else if (target.hasFragment() &&
             target.adjusted(QUrl::RemoveFragment) == source().adjusted(QUrl::RemoveFragment))
        scrollToAnchor(target.fragment());
}
