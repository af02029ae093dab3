/*
 * Measures, slices, reverses and orders UTF-16 text by code point: a high surrogate directly
 * followed by a low one is one character, and a lone surrogate is one character by itself.
 */
#include "platform/codepoints.h"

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

} // namespace

char16_t orderOfUnit(char16_t unit)
{
    if (unit < 0xD800)
        return unit;
    // 0xE000..0xFFFF moves down to 0xD800..0xF7FF and the surrogates 0xD800..0xDFFF move up to
    // 0xF800..0xFFFF, above them, keeping order within each group.
    return unit >= 0xE000 ? char16_t(unit - 0x800) : char16_t(unit + 0x2000);
}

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
    // Walking back from the end keeps each pair whole and in order: "a" then U+1F600 becomes
    // U+1F600 then "a".
    for (qsizetype end = text.size(); end > 0;) {
        const qsizetype units = endsPair(text, end) ? 2 : 1;
        result.append(text.mid(end - units, units));
        end -= units;
    }
    return result;
}

int compare(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    const QChar *left = a.data();
    const QChar *right = b.data();
    for (qsizetype i = 0; i < common; ++i) {
        if (left[i] != right[i])
            return orderOfUnit(left[i].unicode()) < orderOfUnit(right[i].unicode()) ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    // When the texts are equal up to the shorter length, the shorter text sorts first.
    return a.size() < b.size() ? -1 : 1;
}

bool equalsIgnoringCase(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace CodePoints
