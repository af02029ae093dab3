#include "dictionary/headwordlist.h"

#include "platform/ioerror.h"
#include "platform/textlines.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <QFile>
#include <QStringDecoder>

namespace {

const QByteArrayView utf8Bom("\xEF\xBB\xBF");

// Lines are a few dozen bytes: room for a line end every eight bytes is never short, and pages
// reserved but never written cost no memory.
constexpr qsizetype bytesPerLineAtLeast = 8;

void checkSize(qsizetype bytes)
{
    if (bytes >= qsizetype(std::numeric_limits<quint32>::max()))
        throw IoError("the headword lists are too large");
}

// Reads the whole file at the end of text, which keeps its room for the next file.
void appendFileBytes(LargeArray<char> &text, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw IoError("cannot read the headword list " + path.toStdString());
    const qsizetype start = text.size();
    checkSize(start + file.size());
    // With the spare byte the lines need.
    text.reserve(start + file.size() + 1);
    text.resize(start + file.size());
    const qint64 read = file.read(text.data() + start, file.size());
    if (read < 0)
        throw IoError("cannot read the headword list " + path.toStdString());
    text.truncate(start + read);
    // A file that grew since its size was taken.
    const QByteArray rest = file.readAll();
    checkSize(text.size() + rest.size());
    text.append(rest.constData(), rest.size());
}

} // namespace

HeadWordList::HeadWordList() : d(new Lines) {}

void HeadWordList::clear()
{
    d.reset(new Lines);
}

void HeadWordList::appendFile(const QString &path)
{
    const qsizetype start = d->text.size();
    appendFileBytes(d->text, path);
    takeLines(start);
}

void HeadWordList::appendLines(QByteArrayView text)
{
    const qsizetype start = d->text.size();
    checkSize(start + text.size());
    d->text.append(text.data(), text.size());
    takeLines(start);
}

void HeadWordList::append(QStringView line)
{
    // Lone surrogates become U+FFFD, as a UTF-8 decoder does with invalid bytes.
    QString valid = line.toString();
    for (qsizetype i = 0; i < valid.size(); ++i) {
        if (valid[i].isHighSurrogate() && i + 1 < valid.size() && valid[i + 1].isLowSurrogate())
            ++i;
        else if (valid[i].isSurrogate())
            valid[i] = QChar::ReplacementCharacter;
    }
    appendLines(valid.toUtf8());
}

void HeadWordList::takeLines(qsizetype start)
{
    keepWellFormed(start);
    Lines &lines = *d;
    lines.text.append('\n'); // the spare byte: the last line may have no line end
    char *const data = lines.text.data();
    const char *p = data + start;
    const char *const end = data + lines.text.size() - 1;
    const bool hasCr = std::memchr(p, '\r', size_t(end - p));
    char *out = data + start;
    // Lines move only once an empty line or a CR has been left out before them.
    while (p < end) {
        const void *lf = std::memchr(p, '\n', size_t(end - p));
        const char *lineEnd = lf ? static_cast<const char *>(lf) : end;
        if (hasCr) {
            if (const void *cr = std::memchr(p, '\r', size_t(lineEnd - p)))
                lineEnd = static_cast<const char *>(cr);
        }
        const qsizetype length = lineEnd - p;
        if (length > 0) {
            if (out != p)
                std::memmove(out, p, size_t(length));
            out += length;
            *out = '\n';
            lines.ends.append(quint32(out - data));
            ++out;
        }
        p = lineEnd + (lineEnd + 1 < end && lineEnd[0] == '\r' && lineEnd[1] == '\n' ? 2 : 1);
    }
    lines.text.truncate(out - data);
}

// The bytes a file decodes to, as the text of any index file is read.
void HeadWordList::keepWellFormed(qsizetype start)
{
    LargeArray<char> &text = d->text;
    const QByteArrayView added(text.data() + start, text.size() - start);
    if (added.isValidUtf8()) {
        if (added.startsWith(utf8Bom)) {
            std::memmove(text.data() + start, text.data() + start + utf8Bom.size(),
                         size_t(added.size() - utf8Bom.size()));
            text.truncate(text.size() - utf8Bom.size());
        }
        return;
    }
    QByteArray wellFormed = added.toByteArray();
    TextLines::makeWellFormed(wellFormed);
    checkSize(start + wellFormed.size());
    text.truncate(start);
    text.append(wellFormed.constData(), wellFormed.size());
}

void HeadWordList::reserve(qsizetype bytes)
{
    d->text.reserve(bytes + 1);
    d->ends.reserve(bytes / bytesPerLineAtLeast + 1);
}

void HeadWordList::squeeze()
{
    d->text.squeeze();
    d->ends.squeeze();
}

QByteArrayView HeadWordList::bytesAt(qsizetype index) const
{
    const qsizetype start = lineStart(index);
    return {d->text.data() + start, d->ends[index] - start};
}

QString HeadWordList::at(qsizetype index) const
{
    // A line may begin with U+FEFF: it is the line's own character, not a byte order mark.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytesAt(index));
}

qsizetype HeadWordList::lineAt(qsizetype position) const
{
    const LargeArray<quint32> &ends = d->ends;
    return std::lower_bound(ends.begin(), ends.end(), quint32(position)) - ends.begin();
}

qsizetype HeadWordList::memoryUsed() const
{
    return d->text.capacity() + d->ends.capacity() * qsizetype(sizeof(quint32));
}
