#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// Headword lines held in one buffer: a dictionary of 500,000 lines would otherwise
// spend more on per-string overhead than on its text. The buffer is always valid UTF-16,
// so it can be matched without the per-call check of the whole subject.
class HeadWordList
{
public:
    void clear();
    void append(QStringView line);
    // Appends the non-empty lines of a text whose lines end at CR, LF or CR LF.
    void appendLines(QStringView text);
    void reserve(qsizetype lines, qsizetype characters);
    // Gives back what reserve() or growth left unused.
    void squeeze();

    qsizetype size() const { return m_ends.size(); }
    bool isEmpty() const { return m_ends.isEmpty(); }
    // The index of the last line, -1 when there is none.
    qsizetype lastIndex() const { return m_ends.size() - 1; }
    QStringView at(qsizetype index) const;
    // All lines, each followed by "\n", for scanning in one pass.
    QStringView text() const { return m_text; }
    // The line that holds the character at a position of text(); a line's "\n" belongs to it.
    qsizetype lineAt(qsizetype position) const;
    // The position of the line's "\n" in text().
    qsizetype lineEnd(qsizetype index) const { return m_ends[index]; }
    qsizetype memoryUsed() const;

private:
    void appendValid(QStringView line);

    QString m_text;
    QList<qsizetype> m_ends; // position of each line's "\n"
};
