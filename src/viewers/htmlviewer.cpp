#include "viewers/htmlviewer.h"

#include "platform/boundedfile.h"
#include "platform/showntext.h"

#include <QBuffer>
#include <QImageReader>
#include <QPixmap>
#include <QStringDecoder>
#include <QTextDocument>

namespace {

bool isPage(int type)
{
    return type == QTextDocument::HtmlResource || type == QTextDocument::MarkdownResource;
}

qint64 fileBound(int type)
{
    if (type == QTextDocument::ImageResource)
        return HtmlViewer::pictureBound;
    // A page is cut after reading; a style sheet is never cut.
    return isPage(type) ? BoundedFile::textBound : HtmlViewer::pageBound;
}

QVariant shownPage(const QByteArray &bytes)
{
    if (bytes.size() <= HtmlViewer::pageBound)
        return bytes;
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return ShownText::cutHtml(decoder.decode(bytes), HtmlViewer::pageBound);
}

// What stands for a picture that is not shown, as for a missing one. Never a null picture:
// the document would then read the file by its name itself, unbounded.
QPixmap pictureLeftOut()
{
    QPixmap icon(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
    if (icon.isNull()) {
        icon = QPixmap(16, 16);
        icon.fill(Qt::transparent);
    }
    return icon;
}

// Decoding costs by the pixel, whatever the file's size; the header tells their number.
QPixmap shownPicture(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > HtmlViewer::picturePixelBound)
        return pictureLeftOut();
    const QImage picture = reader.read();
    return picture.isNull() ? pictureLeftOut() : QPixmap::fromImage(picture);
}

// "data:[type][;base64],payload"
QByteArray dataPayload(const QUrl &url)
{
    const QByteArray data = QByteArray::fromPercentEncoding(
        url.url(QUrl::FullyEncoded | QUrl::RemoveScheme).toLatin1());
    const qsizetype comma = data.indexOf(',');
    if (comma < 0)
        return {};
    const QByteArray payload = data.mid(comma + 1);
    return data.left(comma).trimmed().toLower().endsWith(";base64")
               ? QByteArray::fromBase64(payload)
               : payload;
}

QByteArray refusalPage(const QString &path, BoundedFile::Status status, qint64 bound)
{
    return ("<p>" + BoundedFile::refusal(path, status, bound).toHtmlEscaped() + "</p>").toUtf8();
}

} // namespace

HtmlViewer::HtmlViewer(QWidget *parent) : QTextBrowser(parent) {}

// Answers every name itself, with an empty value when nothing is shown: a null answer would
// let the document read the file unbounded.
QVariant HtmlViewer::loadResource(int type, const QUrl &name)
{
    const bool picture = type == QTextDocument::ImageResource;
    if (name.scheme() == u"data")
        return picture ? QVariant(shownPicture(dataPayload(name))) : QVariant(dataPayload(name));
    const QUrl url = localUrl(name);
    if (!url.isLocalFile())
        return picture ? QVariant(pictureLeftOut()) : QVariant(QByteArray());
    const QString path = url.toLocalFile();
    const qint64 bound = fileBound(type);
    const BoundedFile::Content content = BoundedFile::read(path, bound);
    if (picture)
        return content.status == BoundedFile::Status::Read ? shownPicture(content.bytes)
                                                           : pictureLeftOut();
    if (content.status == BoundedFile::Status::Missing)
        return QByteArray();
    if (content.status != BoundedFile::Status::Read)
        return isPage(type) ? refusalPage(path, content.status, bound) : QByteArray();
    return isPage(type) ? shownPage(content.bytes) : content.bytes;
}

void HtmlViewer::showHtml(const QString &html)
{
    setHtml(ShownText::cutHtml(html, entryBound));
}

// A relative name means the page shown or, for a text, the folder the document names.
QUrl HtmlViewer::localUrl(const QUrl &name) const
{
    if (!name.isRelative())
        return name;
    return (source().isEmpty() ? document()->baseUrl() : source()).resolved(name);
}
