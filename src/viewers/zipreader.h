#pragma once

#include <memory>
#include <QString>

struct zip;

// A zip archive opened for reading. Entries are reached by index, so duplicate or
// oddly encoded names never pick the wrong entry.
class ZipReader
{
public:
    // nullptr when the file cannot be read as a zip archive.
    static std::unique_ptr<ZipReader> open(const QString &path);
    ~ZipReader();
    ZipReader(const ZipReader &) = delete;
    ZipReader &operator=(const ZipReader &) = delete;

    qint64 entryCount() const;
    // UTF-8 names as they are; other names decoded as the archive's legacy code page.
    QString entryName(qint64 index) const;
    enum class Extraction { Done, TooLarge, Failed };

    // Copies the entry into the file in bounded chunks. Leaves no file when the entry is
    // larger than maxBytes or cannot be read.
    Extraction extractTo(qint64 index, const QString &targetPath, qint64 maxBytes) const;

private:
    explicit ZipReader(zip *archive) : m_archive(archive) {}

    zip *m_archive;
};
