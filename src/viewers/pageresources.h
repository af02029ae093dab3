#pragma once

#include "platform/shownhtml.h"

#include <QHash>
#include <QPixmap>
#include <QSet>
#include <QUrl>
#include <QVariant>

// What an HTML page or text from outside is shown with: the page itself, cut to what its
// viewer lays out at once, and what it draws in (pictures, linked pages, style sheets), read
// only from bounded regular files on this computer, never from the network. A page has one
// budget for all it draws in, so that neither many pictures nor style sheets that import each
// other add up past what one would cost; a file named twice (under another query, say) is read
// once.
class PageResources
{
public:
    // A scanned page at 300 dots per inch, decoded in well under a second; a page may show a
    // few of them, and any one of them many times.
    static constexpr qint64 pictureBound = qint64(8) << 20;
    static constexpr qint64 picturePixelBound = qint64(16) << 20;
    static constexpr qint64 pagePixelBound = qint64(64) << 20;
    // The linked style sheets of a page together, with what they import.
    static constexpr qint64 styleSheetBytes = ShownHtml::viewerBounds.styleBytes;
    static constexpr int styleSheetCount = 32;
    static constexpr int importDepth = 4;

    // A new page or text, whose relative names resolve against base.
    void startPage(const QUrl &base);
    // The page at the address (resolved against the page shown before), cut to fit; the one
    // line saying why when the file cannot be read. It becomes the page shown.
    QString page(const QUrl &address);
    // An HTML text whose relative names resolve against base, cut to fit.
    QString text(const QString &html, const QUrl &base);
    // What the document asks for while it shows the page, of a type of QTextDocument's
    // resources. Never a null answer: the document would then read the file itself.
    QVariant load(int type, const QUrl &name);
    // The address a name of the page stands for.
    QUrl resolved(const QUrl &name) const;

private:
    enum class Sheet { Pending, Served, LeftOut };

    QString bounded(const QString &html);
    QPixmap picture(const QUrl &url);
    QByteArray styleSheet(const QUrl &url);
    // Reads a sheet and what it imports, to be served when the document asks for them.
    ShownHtml::LinkedStyle takeStyleSheet(const QUrl &url, int depth);

    QUrl m_base;
    QHash<QString, QPixmap> m_pictures;
    qint64 m_pixels = 0;
    QHash<QString, Sheet> m_sheets;
    QHash<QString, QByteArray> m_pendingSheets;
    qint64 m_sheetBytes = 0;
    int m_sheetCount = 0;
};
