#pragma once

#include <functional>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// The backward headword lines: the search key reversed and cleaned so that its first
// character can name a list file, the rest of the line kept as it is.
namespace BackwardList {

// The part of the key before its first blank, reversed, without \ / : * ? < > | . , ! and ".
QString backwardKey(QStringView key);

// Backward lines kept as UTF-8 in one buffer, each followed by LF: half a million of them
// would otherwise cost an allocation, a conversion and a case-folded copy each. Memory is
// kept small on purpose: on a first opening every new page costs more than the work on it.
class Lines
{
public:
    using WriteFile = std::function<void(const QString &name, QByteArrayView text)>;

    // Room for the lines of that many bytes of text, so that no buffer is moved while filling.
    void reserve(qsizetype textBytes);
    // Appends the backward line of every line of the text (well-formed UTF-8, lines ending at
    // CR, LF or CR LF) that has at least three fields and a key that can name a list file.
    void appendFrom(QByteArrayView text);
    void clear();

    qsizetype size() const { return qsizetype(m_lines.size()); }
    QByteArrayView at(qsizetype index) const;

    // Ascending without regard to case: code-point order of the case-folded text, the exact
    // text breaking ties, as the search expects them.
    void sort();
    // Every line followed by LF, in list order.
    QByteArray text() const;
    // Hands the lines to write in runs that share their first character without regard to
    // case: one call per run, named by that character as the run's first line writes it, with
    // the run's lines in list order, each followed by LF. Once sorted, a character is one run.
    void writeByFirstCharacter(const WriteFile &write) const;

private:
    // The first eight bytes of the case-folded line, big-endian and padded with zeros: UTF-8
    // orders by code point byte by byte, so lines whose prefixes differ are ordered by them.
    struct Line
    {
        quint64 prefix;
        qsizetype start;
    };

    void appendLine(const char *line, const char *end);
    QByteArrayView lineAt(qsizetype start) const;

    QByteArray m_bytes;
    qsizetype m_used = 0;
    std::vector<Line> m_lines;
};

} // namespace BackwardList
