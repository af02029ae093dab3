/*
 * Reads zip archives through libzip. open gives a reader only for a file libzip accepts, and
 * counts and names come straight from the archive's directory. extractTo checks the declared size,
 * opens the entry and streams it through copyChunks into a QSaveFile that is committed only when
 * every byte arrived within the cap. The archive is discarded, never written back, when the reader
 * goes.
 */
#include "viewers/zipreader.h"

#include <QFile>
#include <QSaveFile>
#include <zip.h>

namespace {

// Bytes asked for per read; the buffer is this large whatever the entry's size.
constexpr qint64 chunkSize = 1000000;

struct ZipFileCloser
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

// Sizes in the archive's directory can lie: the cap holds on the bytes actually read.
ZipReader::Extraction copyChunks(zip_file_t *entry, QSaveFile &target, qint64 maxBytes)
{
    QByteArray buffer(chunkSize, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const zip_int64_t read = zip_fread(entry, buffer.data(), buffer.size());
        if (read < 0)
            return ZipReader::Extraction::Failed;
        if (read == 0)
            return ZipReader::Extraction::Done;
        total += read;
        // The cap is checked before the chunk is written: with maxBytes 2500000 and three full
        // reads, total reaches 3000000 on the third, and that chunk is never written.
        if (total > maxBytes)
            return ZipReader::Extraction::TooLarge;
        if (target.write(buffer.constData(), read) != read)
            return ZipReader::Extraction::Failed;
    }
}

} // namespace

std::unique_ptr<ZipReader> ZipReader::open(const QString &path)
{
    int error = 0;
    zip *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return nullptr;
    return std::unique_ptr<ZipReader>(new ZipReader(archive));
}

ZipReader::~ZipReader()
{
    zip_discard(m_archive);
}

qint64 ZipReader::entryCount() const
{
    // libzip gives -1 when it cannot count; a loop from 0 below that count then runs no times.
    return zip_get_num_entries(m_archive, 0);
}

QString ZipReader::entryName(qint64 index) const
{
    const char *name = zip_get_name(m_archive, zip_uint64_t(index), ZIP_FL_ENC_GUESS);
    return name ? QString::fromUtf8(name) : QString();
}

ZipReader::Extraction ZipReader::extractTo(qint64 index, const QString &targetPath,
                                           qint64 maxBytes) const
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_archive, zip_uint64_t(index), 0, &stat) != 0)
        return Extraction::Failed;
    // Only a size the directory marks valid is checked here, so an entry that declares itself too
    // large is never opened.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(maxBytes))
        return Extraction::TooLarge;
    std::unique_ptr<zip_file_t, ZipFileCloser> entry(
        zip_fopen_index(m_archive, zip_uint64_t(index), 0));
    if (!entry)
        return Extraction::Failed;
    QSaveFile target(targetPath);
    // Without the fallback, a temporary file that cannot be made fails open() instead of writing
    // straight into targetPath, so a partly written file never takes the target's name.
    target.setDirectWriteFallback(false);
    if (!target.open(QIODevice::WriteOnly))
        return Extraction::Failed;
    const Extraction copied = copyChunks(entry.get(), target, maxBytes);
    if (copied != Extraction::Done) {
        // Drops the temporary file, so TooLarge or Failed leaves nothing at targetPath.
        target.cancelWriting();
        return copied;
    }
    return target.commit() ? Extraction::Done : Extraction::Failed;
}
