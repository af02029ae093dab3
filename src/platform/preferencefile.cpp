/*
 * Reads and writes the settings files through BoundedFile and TextLines, and keeps one
 * process-wide set of paths whose trouble has already been shown to the user. A path joins the set
 * when its trouble is first shown and leaves it when a read or write of it next succeeds, so
 * trouble that comes back after a success is shown again.
 */
#include "platform/preferencefile.h"

#include "platform/boundedfile.h"
#include "platform/ioerror.h"
#include "platform/messagesink.h"
#include "platform/textlines.h"

#include <QSet>

namespace PreferenceFile {

namespace {

// Paths told about since they last worked: each is told once, not at every use.
QSet<QString> &toldPaths()
{
    // A function-local static, made on first use and shared by read and write for the rest of the
    // process.
    static QSet<QString> paths;
    return paths;
}

void tellOnce(const QString &path, const QString &text)
{
    if (!toldPaths().contains(path)) {
        toldPaths().insert(path);
        MessageSink::show(text);
    }
}

} // namespace

std::optional<QByteArray> read(const QString &path)
{
    BoundedFile::Content content = BoundedFile::read(path, BoundedFile::preferenceBound);
    if (content.status == BoundedFile::Status::Read) {
        toldPaths().remove(path);
        return std::move(content.bytes);
    }
    // A missing file is passed over without a word; every other refusal is shown, once per path.
    if (content.status != BoundedFile::Status::Missing)
        tellOnce(path, BoundedFile::refusal(path, content.status, BoundedFile::preferenceBound));
    return std::nullopt;
}

void write(const QString &path, QByteArrayView text)
{
    if (!TextLines::isReplaceable(path)) {
        tellOnce(path, QStringLiteral("The file \"%1\" is not a regular file; the settings were "
                                      "not saved in it.")
                           .arg(path));
        return;
    }
    // A regular file that cannot be written throws instead of being told once, and its place in
    // the told set stays as it was.
    if (!TextLines::writeUtf8(path, text))
        throw IoError("cannot write " + path.toStdString());
    toldPaths().remove(path);
}

} // namespace PreferenceFile
