#include "maintenance/filestogether.h"

#include "platform/fsitem.h"
#include "platform/ioerror.h"
#include "platform/textlines.h"

#include <memory>
#include <optional>
#include <QFile>
#include <QSaveFile>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void fail(const QString &path)
{
    throw IoError(QStringLiteral("cannot write %1").arg(path).toStdString());
}

QByteArray encode(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines) {
        text.append(line);
        text.append(u'\n');
    }
    return text.toUtf8();
}

// What stood in a file's place before the change: the bytes of a regular file, or a link,
// which the change replaces by a file rather than writing through it.
struct Before
{
    std::optional<QByteArray> content;
    QByteArray linkTarget;
};

Before takeBefore(const QString &path)
{
    const FsItem item(path);
    if (item.isSymLink()) {
        QByteArray target(4096, Qt::Uninitialized);
        const ssize_t size =
            ::readlink(QFile::encodeName(path).constData(), target.data(), size_t(target.size()));
        if (size <= 0 || size == target.size())
            fail(path);
        target.truncate(size);
        return {std::nullopt, target};
    }
    if (!item.isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path);
    return {file.readAll(), {}};
}

void putBack(const QString &path, const Before &before)
{
    if (!before.linkTarget.isEmpty()) {
        QFile::remove(path);
        ::symlink(before.linkTarget.constData(), QFile::encodeName(path).constData());
    } else if (before.content) {
        TextLines::writeUtf8(path, *before.content);
    } else {
        QFile::remove(path);
    }
}

} // namespace

namespace FilesTogether {

void write(const QList<TextFile> &files)
{
    std::vector<Before> before;
    for (const TextFile &file : files)
        before.push_back(takeBefore(file.path));
    // Files whose place has changed, put back as they were when the change stops half-way.
    std::vector<bool> changed(before.size(), false);
    const auto stop = [&](qsizetype index) {
        for (size_t i = 0; i < changed.size(); ++i) {
            if (changed[i])
                putBack(files[qsizetype(i)].path, before[i]);
        }
        fail(files[index].path);
    };

    // Every file is written aside first, so that a file that cannot be opened or written
    // stops the change before any file is replaced.
    std::vector<std::unique_ptr<QSaveFile>> pending;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const TextFile &file = files[i];
        changed[size_t(i)] = !before[size_t(i)].linkTarget.isEmpty();
        if (!FsItem(file.path).makeWayForFile())
            stop(i);
        auto saved = std::make_unique<QSaveFile>(file.path);
        const QByteArray bytes = encode(file.lines);
        if (!saved->open(QIODevice::WriteOnly) || saved->write(bytes) != bytes.size())
            stop(i);
        pending.push_back(std::move(saved));
    }
    for (size_t i = 0; i < pending.size(); ++i) {
        if (!pending[i]->commit())
            stop(qsizetype(i));
        changed[i] = true;
    }
}

} // namespace FilesTogether
