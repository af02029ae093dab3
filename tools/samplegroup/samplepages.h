#pragma once

#include <QList>
#include <QString>

// Dictionary pages that a reader can check: each shows its running title, its headwords in
// bold with their glosses, and its page number.
namespace SamplePages {

struct Entry
{
    QString headword;
    QString gloss;
};

struct Page
{
    QString title;
    QString pageLabel;
    QList<Entry> entries;
};

// A PDF with one page per element; false when it cannot be written.
bool writePdf(const QString &path, const QList<Page> &pages);
// The page as a PNG picture, as a scanner would give it.
QByteArray pngPicture(const Page &page);
// The page as an HTML document.
QString html(const Page &page);

} // namespace SamplePages
