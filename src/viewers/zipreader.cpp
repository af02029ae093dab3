#include "viewers/zipreader.h"

#include <QFile>
#include <QSaveFile>
#include <zip.h>

namespace {

constexpr qint64 chunkSize = 1000000;

struct ZipFileCloser
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

bool copyChunks(zip_file_t *entry, QSaveFile &target, qint64 maxBytes)
{
    QByteArray buffer(chunkSize, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const zip_int64_t read = zip_fread(entry, buffer.data(), buffer.size());
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        total += read;
        if (total > maxBytes || target.write(buffer.constData(), read) != read)
            return false;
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
    return zip_get_num_entries(m_archive, 0);
}

QString ZipReader::entryName(qint64 index) const
{
    const char *name = zip_get_name(m_archive, zip_uint64_t(index), ZIP_FL_ENC_GUESS);
    return name ? QString::fromUtf8(name) : QString();
}

bool ZipReader::extractTo(qint64 index, const QString &targetPath, qint64 maxBytes) const
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_archive, zip_uint64_t(index), 0, &stat) != 0)
        return false;
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(maxBytes))
        return false;
    std::unique_ptr<zip_file_t, ZipFileCloser> entry(
        zip_fopen_index(m_archive, zip_uint64_t(index), 0));
    if (!entry)
        return false;
    QSaveFile target(targetPath);
    target.setDirectWriteFallback(false);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    if (!copyChunks(entry.get(), target, maxBytes)) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
}
