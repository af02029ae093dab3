#include "dictionary/backwardlist.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <QStringDecoder>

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

constexpr size_t prefetchDistance = 16;
// Up to this many lines, buckets would cost more than they save.
constexpr qsizetype comparisonSortUpTo = 64;

// Sorts by a 64-bit key byte by byte from the most significant one (moving the items in place
// into one bucket per byte value, as a counting sort would, without a second array), and by
// less within buckets small enough or whose keys are all equal. less must order by the key
// first.
template <typename Item, typename KeyOf, typename Less>
void radixSort(Item *begin, Item *end, int shift, KeyOf keyOf, Less less)
{
    if (end - begin <= comparisonSortUpTo || shift < 0) {
        std::sort(begin, end, less);
        return;
    }
    const auto bucketOf = [&keyOf, shift](const Item &item) {
        return size_t(keyOf(item) >> shift & 0xFF);
    };
    std::array<qsizetype, 256> ends{};
    for (const Item *item = begin; item < end; ++item)
        ++ends[bucketOf(*item)];
    for (size_t bucket = 1; bucket < ends.size(); ++bucket)
        ends[bucket] += ends[bucket - 1];
    std::array<qsizetype, 256> next{};
    std::copy(ends.begin(), ends.end() - 1, next.begin() + 1);
    for (size_t bucket = 0; bucket < ends.size(); ++bucket) {
        // Each item taken out is swapped into its own bucket until one belongs here.
        while (next[bucket] < ends[bucket]) {
            Item item = begin[next[bucket]];
            for (size_t target = bucketOf(item); target != bucket; target = bucketOf(item))
                std::swap(item, begin[next[target]++]);
            begin[next[bucket]++] = item;
        }
    }
    Item *bucketBegin = begin;
    for (const qsizetype bucketEnd : ends) {
        if (begin + bucketEnd - bucketBegin > 1)
            radixSort(bucketBegin, begin + bucketEnd, shift - 8, keyOf, less);
        bucketBegin = begin + bucketEnd;
    }
}

quint64 foldedPrefix(const uchar *line)
{
    uchar prefix[8 + 3] = {};
    qsizetype filled = 0;
    for (const uchar *p = line; *p != '\n' && filled < 8;) {
        if (*p < 0x80)
            prefix[filled++] = foldedAscii(*p++);
        else
            filled += encode(folded(decode(p)), prefix + filled);
    }
    quint64 head = 0;
    for (int i = 0; i < 8; ++i)
        head = head << 8 | prefix[i];
    return head;
}

// Lines ending at LF: the folded text by code point, then the exact text. The first code point
// that differs decides, and UTF-8 orders exact text as its bytes do.
int compareLines(const uchar *a, const uchar *b)
{
    int exact = 0;
    while (*a != '\n' && *b != '\n') {
        const char32_t x = *a < 0x80 ? *a++ : decode(a);
        const char32_t y = *b < 0x80 ? *b++ : decode(b);
        if (x == y)
            continue;
        const char32_t foldedX = folded(x);
        const char32_t foldedY = folded(y);
        if (foldedX != foldedY)
            return foldedX < foldedY ? -1 : 1;
        if (exact == 0)
            exact = x < y ? -1 : 1;
    }
    if (*a != '\n')
        return 1;
    return *b != '\n' ? -1 : exact;
}

} // namespace

QString backwardKey(QStringView key)
{
    const QByteArray utf8 = key.toUtf8();
    QByteArray backward(utf8.size(), Qt::Uninitialized);
    const char *end =
        writeBackwardKey(utf8.constData(), utf8.constData() + utf8.size(), backward.data());
    backward.truncate(end - backward.constData());
    // A key may begin with U+FEFF, which fromUtf8() would drop as a byte order mark.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(backward);
}

void Lines::reserve(qsizetype textBytes)
{
    // A backward line and its LF take no more room than the source line and its line end.
    m_bytes.reserve(textBytes + 1);
    // Pages reserved but never touched cost nothing; growing would touch twice the memory.
    m_lines.reserve(size_t(textBytes / 8));
}

void Lines::clear()
{
    m_used = 0;
    m_lines.clear();
}

QByteArrayView Lines::lineAt(qsizetype start) const
{
    const char *line = m_bytes.constData() + start;
    return QByteArrayView(
        line, static_cast<const char *>(std::memchr(line, '\n', size_t(m_used - start))));
}

QByteArrayView Lines::at(qsizetype index) const
{
    return lineAt(m_lines[size_t(index)].start);
}

void Lines::appendFrom(QByteArrayView text)
{
    if (m_bytes.size() < m_used + text.size() + 1)
        m_bytes.resize(m_used + text.size() + 1);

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
    char *const lineEnd = keyEnd + (end - firstTab);
    *lineEnd = '\n';
    m_lines.push_back({foldedPrefix(reinterpret_cast<const uchar *>(out)), m_used});
    m_used = lineEnd + 1 - m_bytes.constData();
}

void Lines::sort()
{
    // The prefixes settle most comparisons without reaching the lines.
    const auto *bytes = reinterpret_cast<const uchar *>(m_bytes.constData());
    const auto less = [bytes](const Line &a, const Line &b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        return compareLines(bytes + a.start, bytes + b.start) < 0;
    };
    radixSort(
        m_lines.data(), m_lines.data() + m_lines.size(), 56,
        [](const Line &line) { return line.prefix; }, less);
}

QByteArray Lines::text() const
{
    QByteArray text;
    text.reserve(m_used);
    for (qsizetype i = 0; i < size(); ++i) {
        const QByteArrayView line = at(i);
        text.append(line.data(), line.size() + 1);
    }
    return text;
}

void Lines::writeByFirstCharacter(const WriteFile &write) const
{
    // One buffer, reused from file to file.
    QByteArray text;
    QString name;
    char32_t character = 0;
    const auto *bytes = reinterpret_cast<const uchar *>(m_bytes.constData());
    const size_t count = m_lines.size();
    for (size_t i = 0; i < count; ++i) {
        // Sorted lines lie all over the buffer: fetch ahead rather than wait for each.
        if (i + prefetchDistance < count)
            __builtin_prefetch(bytes + m_lines[i + prefetchDistance].start);
        const QByteArrayView line = lineAt(m_lines[i].start);
        const uchar *next = bytes + m_lines[i].start;
        const char32_t exact = decode(next);
        const char32_t first = folded(exact);
        if (i == 0 || first != character) {
            if (i > 0)
                write(name, text);
            text.resize(0);
            // From the code point: a decoder would drop a U+FEFF as a byte order mark.
            name = QStringView(QChar::fromUcs4(exact)).toString();
            character = first;
        }
        text.append(line.data(), line.size() + 1);
    }
    if (count > 0)
        write(name, text);
}

} // namespace BackwardList
