#include "dictionary/headwordlist.h"

#include <algorithm>

namespace {

// Lone surrogates become U+FFFD, as a UTF-8 decoder does with invalid bytes.
QString withValidSurrogates(QStringView text)
{
    QString result = text.toString();
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (result[i].isHighSurrogate() && i + 1 < result.size() &&
            result[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (result[i].isSurrogate())
            result[i] = QChar::ReplacementCharacter;
    }
    return result;
}

} // namespace

void HeadWordList::clear()
{
    m_text.clear();
    m_ends.clear();
}

void HeadWordList::append(QStringView line)
{
    if (line.isValidUtf16())
        appendValid(line);
    else
        appendValid(withValidSurrogates(line));
}

void HeadWordList::appendValid(QStringView line)
{
    m_text.append(line);
    m_ends.append(m_text.size());
    m_text.append(u'\n');
}

void HeadWordList::appendLines(QStringView text)
{
    if (!text.isValidUtf16()) {
        appendLines(withValidSurrogates(text));
        return;
    }
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i <= size; ++i) {
        if (i < size && text[i] != u'\n' && text[i] != u'\r')
            continue;
        if (i > start)
            appendValid(text.mid(start, i - start));
        if (i + 1 < size && text[i] == u'\r' && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
}

void HeadWordList::reserve(qsizetype lines, qsizetype characters)
{
    m_ends.reserve(lines);
    m_text.reserve(characters);
}

void HeadWordList::squeeze()
{
    m_text.squeeze();
    m_ends.squeeze();
}

QStringView HeadWordList::at(qsizetype index) const
{
    const qsizetype start = index == 0 ? 0 : m_ends[index - 1] + 1;
    return QStringView(m_text).mid(start, m_ends[index] - start);
}

qsizetype HeadWordList::lineAt(qsizetype position) const
{
    return std::lower_bound(m_ends.begin(), m_ends.end(), position) - m_ends.begin();
}

qsizetype HeadWordList::memoryUsed() const
{
    return m_text.capacity() * qsizetype(sizeof(QChar)) +
           m_ends.capacity() * qsizetype(sizeof(qsizetype));
}
