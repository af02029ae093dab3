#include "headwordlist.h"

#include <algorithm>

void HeadWordList::clear()
{
    m_text.clear();
    m_ends.clear();
}

void HeadWordList::append(QStringView line)
{
    m_text.append(line);
    m_ends.append(m_text.size());
    m_text.append(u'\n');
}

void HeadWordList::appendAll(const HeadWordList &other)
{
    const qsizetype offset = m_text.size();
    m_text.append(other.m_text);
    m_ends.reserve(m_ends.size() + other.m_ends.size());
    for (qsizetype end : other.m_ends)
        m_ends.append(end + offset);
}

void HeadWordList::reserve(qsizetype lines, qsizetype characters)
{
    m_ends.reserve(lines);
    m_text.reserve(characters);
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
