#include "codepoints.h"

#include <algorithm>

namespace CodePoints {

namespace {

bool startsPair(QStringView text, qsizetype i)
{
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
}

bool endsPair(QStringView text, qsizetype end)
{
    return end >= 2 && text[end - 1].isLowSurrogate() && text[end - 2].isHighSurrogate();
}

// UTF-16 units taken by the code point at i.
qsizetype unitsAt(QStringView text, qsizetype i)
{
    return startsPair(text, i) ? 2 : 1;
}

char32_t codePointAt(QStringView text, qsizetype i)
{
    return startsPair(text, i) ? QChar::surrogateToUcs4(text[i], text[i + 1])
                               : char32_t(text[i].unicode());
}

} // namespace

qsizetype length(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); i += unitsAt(text, i))
        ++count;
    return count;
}

QString first(QStringView text)
{
    if (text.isEmpty())
        return {};
    return text.left(unitsAt(text, 0)).toString();
}

QString last(QStringView text)
{
    const qsizetype size = text.size();
    if (size == 0)
        return {};
    return text.right(endsPair(text, size) ? 2 : 1).toString();
}

QString reversed(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype end = text.size(); end > 0;) {
        const qsizetype units = endsPair(text, end) ? 2 : 1;
        result.append(text.mid(end - units, units));
        end -= units;
    }
    return result;
}

int compare(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t l = codePointAt(a, i);
        const char32_t r = codePointAt(b, j);
        if (l != r)
            return l < r ? -1 : 1;
        i += unitsAt(a, i);
        j += unitsAt(b, j);
    }
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

bool equalsIgnoringCase(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace CodePoints
