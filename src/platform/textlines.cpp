#include "platform/textlines.h"

#include <cerrno>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <sys/stat.h>

namespace TextLines {

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF");

std::optional<QByteArray> readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Reading drops a byte order mark: a text that begins with U+FEFF gets one to drop.
bool writeWithBom(QFileDevice &file, QByteArrayView text)
{
    if (text.startsWith(utf8Bom) && file.write(utf8Bom) != utf8Bom.size())
        return false;
    return file.write(text.data(), text.size()) == text.size();
}

} // namespace

QString decode(const QByteArray &data)
{
    // The BOM is dropped here, once: a second U+FEFF is the first line's own character.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(data);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QStringList split(const QByteArray &data)
{
    const QString text = decode(data);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

std::optional<QStringList> read(const QString &path)
{
    const std::optional<QByteArray> data = readAll(path);
    if (!data)
        return std::nullopt;
    return split(*data);
}

bool readUtf8(const QString &path, QByteArray &text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Read into the room text already has: fresh memory costs more than the reading.
    text.resize(file.size());
    const qint64 read = file.read(text.data(), text.size());
    if (read < 0)
        return false;
    text.resize(read);
    if (!file.atEnd())
        text.append(file.readAll());
    makeWellFormed(text);
    return true;
}

void makeWellFormed(QByteArray &text)
{
    // Well-formed UTF-8 decodes and encodes back to the same bytes: only the BOM goes.
    if (QByteArrayView(text).isValidUtf8()) {
        if (text.startsWith(utf8Bom))
            text.remove(0, utf8Bom.size());
    } else {
        text = decode(text).toUtf8();
    }
}

bool write(const QString &path, const QStringList &lines)
{
    // Encoded in one piece: per-line conversions cost more than the writing.
    QString text;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 1;
    text.reserve(size);
    for (const QString &line : lines) {
        text.append(line);
        text.append(u'\n');
    }
    return writeUtf8(path, text.toUtf8());
}

bool isReplaceable(const QString &path)
{
    const QByteArray nativePath = QFile::encodeName(path);
    struct stat status = {};
    if (::lstat(nativePath.constData(), &status) != 0)
        return errno == ENOENT;
    if (S_ISLNK(status.st_mode) && ::stat(nativePath.constData(), &status) != 0)
        return false;
    return S_ISREG(status.st_mode);
}

bool writeUtf8(const QString &path, QByteArrayView text)
{
    if (!isReplaceable(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!writeWithBom(file, text)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool writeNewUtf8(const QString &path, QByteArrayView text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && writeWithBom(file, text) &&
           file.flush();
}

} // namespace TextLines
