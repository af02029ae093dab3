#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// Headword lines held in one buffer: a dictionary of 500,000 lines would otherwise
// spend more on per-string overhead than on its text.
class HeadWordList
{
public:
    void clear();
    void append(QStringView line);
    void appendAll(const HeadWordList &other);
    void reserve(qsizetype lines, qsizetype characters);

    qsizetype size() const { return m_ends.size(); }
    bool isEmpty() const { return m_ends.isEmpty(); }
    // The index of the last line, -1 when there is none.
    qsizetype lastIndex() const { return m_ends.size() - 1; }
    QStringView at(qsizetype index) const;
    // All lines, each followed by "\n", for scanning in one pass.
    QStringView text() const { return m_text; }
    // The line that holds the character at a position of text().
    qsizetype lineAt(qsizetype position) const;
    qsizetype memoryUsed() const;

private:
    QString m_text;
    QList<qsizetype> m_ends; // position of each line's "\n"
};
