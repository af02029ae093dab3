#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The backward headword lines: the search key reversed and cleaned so that its first
// character can name a list file, the rest of the line kept as it is.
namespace BackwardList {

// The part of the key before its first blank, reversed, without \ / : * ? < > | . , ! and ".
QString backwardKey(QStringView key);

// The backward line of a headword line; "" when the line has fewer than three fields or its
// key comes out empty or unfit to name a file.
QString backwardLine(QStringView line);

// Whole lines in ascending order without regard to case (code-point order of the case-folded
// text, the exact text breaking ties), as the search expects them.
void sort(QStringList &lines);

struct ListFile
{
    QString name; // the first character of its lines, as the first of them writes it
    QStringList lines;
};

// Sorted lines split by first character without regard to case, order kept within each file.
// One file per character even where case folding would not keep such lines together.
QList<ListFile> splitByFirstCharacter(const QStringList &sortedLines);

} // namespace BackwardList
