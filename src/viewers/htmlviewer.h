#pragma once

#include <QTextBrowser>

// The viewer of every HTML text the program shows: pages, text entries and notes that come
// with a dictionary, which may hold anything. The page and whatever it draws in (pictures,
// linked pages, style sheets) are read only from bounded regular files on this computer, never
// from the network; a file that cannot be read is left out, and a page that cannot be read
// says so in one line in its place. A text too long to lay out at once is cut.
class HtmlViewer : public QTextBrowser
{
    Q_OBJECT

public:
    // Laying out a text costs the viewer up to about a second at these lengths, for the worst
    // text (one line without breaks, a long table, thousands of line breaks) in a narrow text
    // pane or a wide page viewer; an ordinary text entry or page is far shorter.
    static constexpr qsizetype entryBound = qsizetype(32) << 10;
    static constexpr qsizetype pageBound = qsizetype(64) << 10;
    // A scanned page at 300 dots per inch, decoded in well under a second; larger pictures
    // are left out.
    static constexpr qint64 pictureBound = qint64(8) << 20;
    static constexpr qint64 picturePixelBound = qint64(16) << 20;

    explicit HtmlViewer(QWidget *parent = nullptr);

    QVariant loadResource(int type, const QUrl &name) override;
    // Shows an HTML text from outside, cut at the entry bound.
    void showHtml(const QString &html);

private:
    QUrl localUrl(const QUrl &name) const;
};
