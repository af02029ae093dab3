#include "companions/notebrowser.h"

#include "platform/boundedfile.h"
#include "platform/urlopener.h"

#include <QTextDocument>

namespace {

// A picture is decoded, not laid out: it may be larger than the text of a note.
qint64 boundFor(int type)
{
    return type == QTextDocument::ImageResource ? BoundedFile::textBound : BoundedFile::noteBound;
}

QByteArray refusalPage(const QString &path, BoundedFile::Status status, qint64 bound)
{
    return ("<p>" + BoundedFile::refusal(path, status, bound).toHtmlEscaped() + "</p>").toUtf8();
}

} // namespace

NoteBrowser::NoteBrowser(QWidget *parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &NoteBrowser::followLink);
}

// Answers every local file itself, with an empty value when nothing is shown: a null answer
// would let the document read the file unbounded.
QVariant NoteBrowser::loadResource(int type, const QUrl &name)
{
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    const qint64 bound = boundFor(type);
    BoundedFile::Content content = BoundedFile::read(path, bound);
    if (content.status == BoundedFile::Status::Read)
        return content.bytes;
    if (type == QTextDocument::HtmlResource && content.status != BoundedFile::Status::Missing)
        return refusalPage(path, content.status, bound);
    return QByteArray();
}

void NoteBrowser::followLink(const QUrl &link)
{
    const QUrl target = source().resolved(link);
    if (target.scheme() == u"http" || target.scheme() == u"https")
        UrlOpener::open(target);
    else if (target.hasFragment() &&
             target.adjusted(QUrl::RemoveFragment) == source().adjusted(QUrl::RemoveFragment))
        scrollToAnchor(target.fragment());
}
