/*
 * Serves a page and everything it draws in from bounded reads of local files, under one budget of
 * pixels, style-sheet bytes and sheet count per page. startPage resets that budget and the caches,
 * page and text call it, and ShownHtml::bounded reads each linked sheet ahead through
 * takeStyleSheet. The document's later requests reach load, which answers pictures from a cache,
 * sheets from the bytes read ahead, and other files by a bounded read.
 */
#include "viewers/pageresources.h"

#include "platform/boundedfile.h"
#include "platform/boundedpicture.h"
#include "platform/shownhtml.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocument>

namespace {

// Html and Markdown resources get the text bound in load; any other type gets the style-sheet
// bound.
bool isPage(int type)
{
    return type == QTextDocument::HtmlResource || type == QTextDocument::MarkdownResource;
}

// What stands for a picture that is not shown, as for a missing one. Never a null picture:
// the document would then read the file by its name itself, unbounded.
QPixmap pictureLeftOut()
{
    // When this built-in Qt icon is absent, a transparent 16 by 16 square keeps the answer
    // non-null.
    QPixmap icon(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
    if (icon.isNull()) {
        icon = QPixmap(16, 16);
        icon.fill(Qt::transparent);
    }
    return icon;
}

bool isData(const QUrl &url)
{
    return url.scheme() == u"data";
}

// "data:[type][;base64],payload"
QByteArray dataPayload(const QUrl &url)
{
    // Drops the scheme and percent-decodes, so "data:text/plain,a%20b" becomes "text/plain,a b";
    // the header before the first comma decides base64, ignoring case, and with no comma the
    // payload is empty.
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

QString decodedPage(const QByteArray &bytes)
{
    // The encoding comes from what the page declares; when that gives no valid decoder the bytes
    // are read as UTF-8.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(bytes);
}

QString refusalPage(const QString &path, BoundedFile::Status status, qint64 bound)
{
    return "<p>" + BoundedFile::refusal(path, status, bound).toHtmlEscaped() + "</p>";
}

// A file is the same file whatever query or fragment follows its name.
QString fileKey(const QUrl &url)
{
    return url.toLocalFile();
}

QList<QUrl> imports(const QString &sheet)
{
    // Captures the name after @import, with or without url( and quotes, up to a quote,
    // parenthesis, space or semicolon.
    static const QRegularExpression import(
        QStringLiteral(R"(@import\s+(?:url\(\s*)?["']?([^"')\s;]+))"),
        QRegularExpression::CaseInsensitiveOption);
    QList<QUrl> names;
    for (const QRegularExpressionMatch &match : import.globalMatch(sheet))
        names.append(QUrl(match.captured(1)));
    return names;
}

} // namespace

void PageResources::startPage(const QUrl &base)
{
    m_base = base;
    // Caches are per page, so a picture or sheet served for the last page is read again for this
    // one.
    m_pictures.clear();
    m_pixels = 0;
    m_sheets.clear();
    m_pendingSheets.clear();
    m_sheetBytes = 0;
    m_sheetCount = 0;
}

QString PageResources::page(const QUrl &address)
{
    // Resolved against the previous page's base before the new base is taken; a missing or
    // non-local file gives an empty page.
    const QUrl url = resolved(address);
    startPage(url);
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    const BoundedFile::Content content = BoundedFile::read(path, BoundedFile::textBound);
    if (content.status == BoundedFile::Status::Missing)
        return {};
    if (content.status != BoundedFile::Status::Read)
        return refusalPage(path, content.status, BoundedFile::textBound);
    return bounded(decodedPage(content.bytes));
}

QString PageResources::text(const QString &html, const QUrl &base)
{
    startPage(base);
    return bounded(html);
}

QString PageResources::bounded(const QString &html)
{
    return ShownHtml::bounded(html, ShownHtml::viewerBounds, [this](const QString &href) {
        return takeStyleSheet(resolved(QUrl(href)), 0);
    });
}

QVariant PageResources::load(int type, const QUrl &name)
{
    const QUrl url = resolved(name);
    if (type == QTextDocument::ImageResource)
        return picture(url);
    if (type == QTextDocument::StyleSheetResource)
        return styleSheet(url);
    // Data URLs of other types answer with their payload, and other non-local URLs with empty
    // bytes rather than a null variant.
    if (isData(url))
        return dataPayload(url);
    if (!url.isLocalFile())
        return QByteArray();
    // A page other than the one shown (a Markdown page, a file of an unknown kind) is small.
    const qint64 bound = isPage(type) ? BoundedFile::textBound : styleSheetBytes;
    const BoundedFile::Content content = BoundedFile::read(url.toLocalFile(), bound);
    if (content.status == BoundedFile::Status::Read)
        return content.bytes;
    if (content.status == BoundedFile::Status::Missing)
        return QByteArray();
    return refusalPage(url.toLocalFile(), content.status, bound).toUtf8();
}

QUrl PageResources::resolved(const QUrl &name) const
{
    return name.isRelative() ? m_base.resolved(name) : name;
}

// Decoding costs by the pixel, whatever the file's size; the header tells their number.
QPixmap PageResources::picture(const QUrl &url)
{
    // Data URLs are keyed by their whole text and files by their local path; a failed picture is
    // cached too and not read again.
    const QString key = isData(url) ? url.toString() : fileKey(url);
    if (const auto known = m_pictures.constFind(key); known != m_pictures.cend())
        return *known;
    QByteArray bytes;
    if (isData(url)) {
        bytes = dataPayload(url);
    } else if (url.isLocalFile()) {
        const BoundedFile::Content content = BoundedFile::read(key, pictureBound);
        if (content.status == BoundedFile::Status::Read)
            bytes = content.bytes;
    }
    const QImage decoded =
        bytes.isEmpty()
            ? QImage()
            : BoundedPicture::decode(bytes, std::min(picturePixelBound, pagePixelBound - m_pixels));
    m_pixels += qint64(decoded.width()) * decoded.height();
    QPixmap shown = decoded.isNull() ? pictureLeftOut() : QPixmap::fromImage(decoded);
    m_pictures.insert(key, shown);
    return shown;
}

// Served once a page: the document asks again for a file under each new name.
QByteArray PageResources::styleSheet(const QUrl &url)
{
    if (!url.isLocalFile())
        return {};
    const QString key = fileKey(url);
    // A sheet the bounded page never linked is read now, under the same budget.
    if (!m_sheets.contains(key))
        takeStyleSheet(url, 0);
    // Only a sheet read ahead and not yet served gives bytes; a later request for it gets none.
    if (m_sheets.value(key) != Sheet::Pending)
        return {};
    m_sheets.insert(key, Sheet::Served);
    return m_pendingSheets.take(key);
}

ShownHtml::LinkedStyle PageResources::takeStyleSheet(const QUrl &url, int depth)
{
    if (!url.isLocalFile())
        return {};
    const QString key = fileKey(url);
    if (m_sheets.contains(key))
        return {};
    // Marked before reading, so a sheet that imports itself or its importer returns at once on the
    // second visit.
    m_sheets.insert(key, Sheet::LeftOut);
    // Past four levels of import, or once 32 sheets are read, the sheet is reported as left out.
    if (depth > importDepth || m_sheetCount >= styleSheetCount)
        return {0, true};
    const BoundedFile::Content content = BoundedFile::read(key, styleSheetBytes - m_sheetBytes);
    // The read is bounded by what the page's sheets have left; only a refusal for size counts as
    // left out, not a missing file.
    if (content.status != BoundedFile::Status::Read)
        return {0, content.status == BoundedFile::Status::TooLarge};
    ++m_sheetCount;
    m_sheetBytes += content.bytes.size();
    m_sheets.insert(key, Sheet::Pending);
    m_pendingSheets.insert(key, content.bytes);
    const QString sheet = QString::fromUtf8(content.bytes);
    // Rules are counted by opening braces, and imported sheets, resolved against the page's base,
    // add theirs.
    ShownHtml::LinkedStyle taken{sheet.count(u'{'), false};
    for (const QUrl &import : imports(sheet)) {
        const ShownHtml::LinkedStyle imported = takeStyleSheet(resolved(import), depth + 1);
        taken.rules += imported.rules;
        taken.leftOut = taken.leftOut || imported.leftOut;
    }
    return taken;
}
