// A zip archive of page pictures: listing its picture entries and extracting them under the
// size cap, whatever its bytes.

#include "platform/pictureextensions.h"
#include "viewers/zippagelist.h"
#include "viewers/zipreader.h"

#include <cstdint>
#include <cstdlib>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

namespace {

// The most bytes any single extraction may write.
constexpr qint64 cap = 64 * 1024;
// Only the first four picture entries are extracted for each input, which bounds the work per run.
constexpr int entriesExtracted = 4;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Static, so one folder is reused across inputs and the archive is overwritten each time.
    static QTemporaryDir tmp;
    static const CiMap<QString> extensions = PictureFiles::extensions();
    const QString archive = tmp.filePath(QStringLiteral("pages.zip"));
    const QString target = tmp.filePath(QStringLiteral("page"));
    QFile file(archive);
    check(file.open(QIODevice::WriteOnly) &&
          file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    file.close();

    // Bytes that do not open as an archive end the run; only what the reader accepts is checked
    // further.
    const auto reader = ZipReader::open(archive);
    if (!reader)
        return 0;
    const QList<ZipPageList::Page> pages = ZipPageList::pictureEntries(*reader, extensions);
    for (qsizetype i = 0; i < pages.size() && i < entriesExtracted; ++i) {
        // Every listed entry must keep a non-empty last path part.
        check(!ZipPageList::lastPathPart(pages[i].name).isEmpty());
        // Removing the file first means that its presence afterwards shows the result of this
        // extraction alone.
        QFile::remove(target);
        const ZipReader::Extraction extraction = reader->extractTo(pages[i].index, target, cap);
        // The file must exist exactly when the extraction reports Done.
        check((extraction == ZipReader::Extraction::Done) == QFileInfo::exists(target));
        // A missing file has size 0; a present one must not exceed the cap.
        check(QFileInfo(target).size() <= cap);
    }
    return 0;
}
