#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// The backward headword lines: the search key reversed and cleaned so that its first
// character can name a list file, the rest of the line kept as it is.
namespace BackwardList {

// The part of the key before its first blank, reversed, without \ / : * ? < > | . , ! and ".
QString backwardKey(QStringView key);

struct ListFile
{
    QString name;    // the first character of its lines, as the first of them writes it
    QByteArray text; // its lines in UTF-8, each followed by LF
};

// Backward lines kept as UTF-8 in one buffer: half a million of them would otherwise cost
// an allocation, a conversion and a case-folded copy each.
class Lines
{
public:
    // Appends the backward line of every line of the text (well-formed UTF-8, lines ending at
    // CR, LF or CR LF) that has at least three fields and a key that can name a list file.
    void appendFrom(QByteArrayView text);
    void clear();

    qsizetype size() const { return qsizetype(m_lines.size()); }
    QByteArrayView at(qsizetype index) const;
    void appendTo(QStringList &lines) const;

    // Ascending without regard to case: code-point order of the case-folded text, the exact
    // text breaking ties, as the search expects them.
    void sort();
    // Every line followed by LF, in list order.
    QByteArray text() const;
    // Sorted lines split by first character without regard to case, order kept within each
    // file. One file per character even where case folding would not keep such lines together.
    QList<ListFile> splitByFirstCharacter() const;

private:
    struct Line
    {
        quint64 foldedPrefix; // the first eight bytes of the case-folded text, big-endian
        qsizetype start;
        qsizetype size;
        bool ascii;
    };

    void appendLine(const char *line, const char *end);
    static int compare(const char *bytes, const Line &a, const Line &b);

    std::vector<char> m_bytes;
    qsizetype m_used = 0;
    std::vector<Line> m_lines;
};

} // namespace BackwardList
