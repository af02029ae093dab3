#include "maintenance/filestogether.h"

#include "platform/ioerror.h"
#include "platform/textlines.h"

#include <memory>
#include <optional>
#include <QFile>
#include <QSaveFile>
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

// The bytes a file holds now, or nothing when it does not exist yet.
std::optional<QByteArray> currentContent(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        fail(path);
    return file.readAll();
}

void restore(const QString &path, const std::optional<QByteArray> &content)
{
    if (content)
        TextLines::writeUtf8(path, *content);
    else
        QFile::remove(path);
}

} // namespace

namespace FilesTogether {

void write(const QList<TextFile> &files)
{
    // Every file is written aside first, so that a file that cannot be opened or written
    // stops the change before any file is replaced.
    std::vector<std::unique_ptr<QSaveFile>> pending;
    std::vector<std::optional<QByteArray>> before;
    for (const TextFile &file : files) {
        auto saved = std::make_unique<QSaveFile>(file.path);
        const QByteArray bytes = encode(file.lines);
        if (!saved->open(QIODevice::WriteOnly) || saved->write(bytes) != bytes.size())
            fail(file.path);
        before.push_back(currentContent(file.path));
        pending.push_back(std::move(saved));
    }
    for (size_t i = 0; i < pending.size(); ++i) {
        if (pending[i]->commit())
            continue;
        for (size_t done = 0; done < i; ++done)
            restore(files[qsizetype(done)].path, before[done]);
        fail(files[qsizetype(i)].path);
    }
}

} // namespace FilesTogether
