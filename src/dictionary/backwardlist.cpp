#include "backwardlist.h"

#include <algorithm>
#include <cstring>
#include <QHash>

namespace BackwardList {

namespace {

bool isRemovedFromKeys(char c)
{
    switch (c) {
    case '\\':
    case '/':
    case ':':
    case '*':
    case '?':
    case '<':
    case '>':
    case '|':
    case '.':
    case ',':
    case '!':
    case '"':
        return true;
    default:
        return false;
    }
}

bool isContinuationByte(char c)
{
    return (uchar(c) & 0xC0) == 0x80;
}

// Writes the backward key of a key in well-formed UTF-8 at out: the part before the first
// blank, its characters in reverse order, the removed marks left out. Returns its end.
char *writeBackwardKey(const char *key, const char *keyEnd, char *out)
{
    if (const void *blank = std::memchr(key, ' ', size_t(keyEnd - key)))
        keyEnd = static_cast<const char *>(blank);
    for (const char *end = keyEnd; end > key;) {
        const char *start = end - 1;
        while (start > key && isContinuationByte(*start))
            --start;
        if (end - start > 1 || !isRemovedFromKeys(*start)) {
            for (const char *c = start; c < end; ++c)
                *out++ = *c;
        }
        end = start;
    }
    return out;
}

bool isAscii(const uchar *bytes, qsizetype size)
{
    quint64 high = 0;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 chunk;
        std::memcpy(&chunk, bytes + i, 8);
        high |= chunk;
    }
    for (; i < size; ++i)
        high |= bytes[i];
    return (high & 0x8080808080808080ULL) == 0;
}

uchar foldedAscii(uchar c)
{
    return c >= 'A' && c <= 'Z' ? uchar(c + ('a' - 'A')) : c;
}

// The code point at p, which is well-formed UTF-8; p moves past it.
char32_t decode(const uchar *&p)
{
    const uchar lead = *p++;
    if (lead < 0x80)
        return lead;
    if (lead < 0xE0)
        return char32_t(lead & 0x1F) << 6 | (*p++ & 0x3F);
    if (lead < 0xF0) {
        const char32_t c = char32_t(lead & 0x0F) << 12 | char32_t(p[0] & 0x3F) << 6 | (p[1] & 0x3F);
        p += 2;
        return c;
    }
    const char32_t c = char32_t(lead & 0x07) << 18 | char32_t(p[0] & 0x3F) << 12 |
                       char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
    p += 3;
    return c;
}

// Folding code point by code point gives what QString::toCaseFolded gives: it folds each one
// on its own, to one code point.
char32_t folded(char32_t c)
{
    return c < 0x80 ? foldedAscii(uchar(c)) : QChar::toCaseFolded(c);
}

qsizetype encode(char32_t c, uchar *out)
{
    if (c < 0x80) {
        out[0] = uchar(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = uchar(0xC0 | c >> 6);
        out[1] = uchar(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = uchar(0xE0 | c >> 12);
        out[1] = uchar(0x80 | (c >> 6 & 0x3F));
        out[2] = uchar(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = uchar(0xF0 | c >> 18);
    out[1] = uchar(0x80 | (c >> 12 & 0x3F));
    out[2] = uchar(0x80 | (c >> 6 & 0x3F));
    out[3] = uchar(0x80 | (c & 0x3F));
    return 4;
}

// UTF-8 orders by code point byte by byte, so the first eight bytes of the folded text, read
// as a big-endian number and padded with zeros, order lines as their folded text does,
// wherever two such numbers differ.
quint64 foldedPrefix(const uchar *bytes, qsizetype size, bool ascii)
{
    uchar head[8 + 3] = {};
    qsizetype filled = 0;
    if (ascii) {
        for (; filled < std::min<qsizetype>(size, 8); ++filled)
            head[filled] = foldedAscii(bytes[filled]);
    } else {
        for (const uchar *p = bytes, *end = bytes + size; p < end && filled < 8;)
            filled += encode(folded(decode(p)), head + filled);
    }
    quint64 prefix = 0;
    for (int i = 0; i < 8; ++i)
        prefix = prefix << 8 | head[i];
    return prefix;
}

int compareFolded(const uchar *a, qsizetype aSize, const uchar *b, qsizetype bSize)
{
    const uchar *aEnd = a + aSize;
    const uchar *bEnd = b + bSize;
    while (a < aEnd && b < bEnd) {
        const char32_t x = folded(decode(a));
        const char32_t y = folded(decode(b));
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a < aEnd)
        return 1;
    return b < bEnd ? -1 : 0;
}

int compareSizes(qsizetype a, qsizetype b)
{
    return a == b ? 0 : (a < b ? -1 : 1);
}

} // namespace

QString backwardKey(QStringView key)
{
    const QByteArray utf8 = key.toUtf8();
    QByteArray backward(utf8.size(), Qt::Uninitialized);
    const char *end =
        writeBackwardKey(utf8.constData(), utf8.constData() + utf8.size(), backward.data());
    backward.truncate(end - backward.constData());
    return QString::fromUtf8(backward);
}

void Lines::clear()
{
    m_used = 0;
    m_lines.clear();
}

QByteArrayView Lines::at(qsizetype index) const
{
    const Line &line = m_lines[size_t(index)];
    return QByteArrayView(m_bytes.data() + line.start, line.size);
}

void Lines::appendTo(QStringList &lines) const
{
    lines.reserve(lines.size() + size());
    for (qsizetype i = 0; i < size(); ++i)
        lines.append(QString::fromUtf8(at(i)));
}

void Lines::appendFrom(QByteArrayView text)
{
    // A backward line is never longer than its source line.
    if (qsizetype(m_bytes.size()) < m_used + text.size())
        m_bytes.resize(size_t(m_used + text.size()));

    const char *p = text.data();
    const char *const end = p + text.size();
    // Found once, not per line: a file whose lines end at CR alone holds no LF to find.
    const char *nextLf = nullptr;
    while (p < end) {
        if (!nextLf || (nextLf != end && nextLf < p)) {
            const void *lf = std::memchr(p, '\n', size_t(end - p));
            nextLf = lf ? static_cast<const char *>(lf) : end;
        }
        const void *cr = std::memchr(p, '\r', size_t(nextLf - p));
        const char *lineEnd = cr ? static_cast<const char *>(cr) : nextLf;
        appendLine(p, lineEnd);
        p = lineEnd;
        if (p < end)
            p += *p == '\r' && p + 1 < end && p[1] == '\n' ? 2 : 1;
    }
}

void Lines::appendLine(const char *line, const char *end)
{
    const char *firstTab = static_cast<const char *>(std::memchr(line, '\t', size_t(end - line)));
    if (!firstTab || !std::memchr(firstTab + 1, '\t', size_t(end - firstTab - 1)))
        return;
    char *const out = m_bytes.data() + m_used;
    char *const keyEnd = writeBackwardKey(line, firstTab, out);
    // An empty key, or one starting with NUL, cannot name a list file.
    if (keyEnd == out || *out == '\0')
        return;
    std::memcpy(keyEnd, firstTab, size_t(end - firstTab));
    const qsizetype size = (keyEnd - out) + (end - firstTab);
    const auto *bytes = reinterpret_cast<const uchar *>(out);
    const bool ascii = isAscii(bytes, size);
    m_lines.push_back({foldedPrefix(bytes, size, ascii), m_used, size, ascii});
    m_used += size;
}

// Called only for lines whose folded prefixes are equal.
int Lines::compare(const char *bytes, const Line &a, const Line &b)
{
    const auto *x = reinterpret_cast<const uchar *>(bytes + a.start);
    const auto *y = reinterpret_cast<const uchar *>(bytes + b.start);
    const qsizetype common = std::min(a.size, b.size);
    if (a.ascii && b.ascii) {
        // Folding keeps ASCII text byte for byte, so the equal prefixes cover the first bytes.
        for (qsizetype i = std::min<qsizetype>(common, 8); i < common; ++i) {
            const uchar l = foldedAscii(x[i]);
            const uchar r = foldedAscii(y[i]);
            if (l != r)
                return l < r ? -1 : 1;
        }
        if (a.size != b.size)
            return compareSizes(a.size, b.size);
    } else if (const int byFolded = compareFolded(x, a.size, y, b.size); byFolded != 0) {
        return byFolded;
    }
    const int exact = std::memcmp(x, y, size_t(common));
    return exact != 0 ? exact : compareSizes(a.size, b.size);
}

void Lines::sort()
{
    const char *bytes = m_bytes.data();
    std::sort(m_lines.begin(), m_lines.end(), [bytes](const Line &a, const Line &b) {
        if (a.foldedPrefix != b.foldedPrefix)
            return a.foldedPrefix < b.foldedPrefix;
        return compare(bytes, a, b) < 0;
    });
}

QByteArray Lines::text() const
{
    QByteArray text;
    text.reserve(m_used + size());
    for (const Line &line : m_lines)
        text.append(m_bytes.data() + line.start, line.size).append('\n');
    return text;
}

QList<ListFile> Lines::splitByFirstCharacter() const
{
    QList<ListFile> files;
    QHash<char32_t, qsizetype> fileOfCharacter;
    QByteArrayView previousFirst;
    qsizetype current = -1;
    for (const Line &line : m_lines) {
        const QByteArrayView bytes(m_bytes.data() + line.start, line.size);
        // Sorted lines come in runs of one first character: look the file up once per run.
        if (current < 0 || !bytes.startsWith(previousFirst)) {
            const auto *begin = reinterpret_cast<const uchar *>(bytes.data());
            const uchar *next = begin;
            const char32_t first = decode(next);
            previousFirst = bytes.first(next - begin);
            auto found = fileOfCharacter.constFind(folded(first));
            if (found == fileOfCharacter.constEnd()) {
                found = fileOfCharacter.insert(folded(first), files.size());
                files.append({QString::fromUtf8(previousFirst), {}});
            }
            current = found.value();
        }
        files[current].text.append(bytes).append('\n');
    }
    return files;
}

} // namespace BackwardList
