#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPair>
#include <QSizeF>
#include <QStringList>

// Small PDFs, pictures and zip archives made on the spot for the viewer tests.
namespace ViewerFixtures {

// One page per entry; each line of an entry is drawn as a line of text near the page's top,
// the last line near its bottom when `lastLineAtBottom` is set.
bool writeTextPdf(const QString &path, const QStringList &pageTexts,
                  const QSizeF &pagePoints = {300, 400}, bool lastLineAtBottom = false);
// Page n (from 1) is 200 + 10 n points wide, so a rendering tells which page it shows.
bool writeNumberedPdf(const QString &path, int pageCount);
int numberedPdfPageWidthPoints(int page);

QByteArray pictureBytes(const QSize &size, const QColor &colour, const char *format = "PNG");
bool writeZip(const QString &path, const QList<QPair<QString, QByteArray>> &entries);

} // namespace ViewerFixtures
