#pragma once

#include "dictionary/dicitem.h"
#include "platform/pdfpagecounter.h"

#include <memory>
#include <QHash>
#include <QString>
#include <QStringList>

// Page counts by file name, so that tests need no real PDF.
class FakePageCounter : public PdfPageCounter
{
public:
    explicit FakePageCounter(QHash<QString, int> pages) : m_pages(std::move(pages)) {}
    int pageCount(const QString &path) const override;

private:
    QHash<QString, int> m_pages;
};

namespace DictionaryTesting {

// An object opened on the folder, pages counted by the fake counter.
std::unique_ptr<DicItem> open(const QString &folder, QHash<QString, int> pages = {});
// The lines of a file, or {"<unreadable>"} when it cannot be read.
QStringList lines(const QString &path);
// The names of a folder's entries in listing order, hidden ones included.
QStringList names(const QString &folder);

} // namespace DictionaryTesting

// Makes a folder read-only while it lives: by its permissions, or, for a user whom
// permissions do not stop, by the file system's immutable flag where that can be set.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    bool isReadOnly() const;

private:
    bool setImmutable(bool immutable) const;

    QString m_path;
    bool m_immutable = false;
};
