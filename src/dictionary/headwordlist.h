#pragma once

#include "platform/largearray.h"

#include <QByteArrayView>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <QStringView>

// Headword lines kept as the UTF-8 their files hold, in one buffer, each followed by "\n", with
// the position of each line's "\n": a list is read in one piece and matched as bytes, and only
// the rows a search hands out are decoded. A file that is not well-formed UTF-8 is kept as it
// decodes (invalid bytes U+FFFD), so the bytes always read as the file reads. Copies share the
// lines until one of them changes.
class HeadWordList
{
public:
    HeadWordList();
    void clear();
    // Appends the non-empty lines of a list file. Throws IoError when it cannot be read.
    void appendFile(const QString &path);
    // Appends the non-empty lines of a file's bytes (lines ending at CR, LF or CR LF).
    void appendLines(QByteArrayView text);
    // Appends one line (which must not be empty or hold a line end).
    void append(QStringView line);
    // Room for that many bytes of files, so that no buffer is moved while filling.
    void reserve(qsizetype bytes);
    // Gives back what reserve() or growth left unused.
    void squeeze();

    qsizetype size() const { return d->ends.size(); }
    bool isEmpty() const { return d->ends.isEmpty(); }
    // The index of the last line, -1 when there is none.
    qsizetype lastIndex() const { return d->ends.size() - 1; }
    QString at(qsizetype index) const;
    QByteArrayView bytesAt(qsizetype index) const;
    // All lines, each followed by "\n", for scanning in one pass.
    QByteArrayView text() const { return {d->text.data(), d->text.size()}; }
    // The line that holds the byte at a position of text(); a line's "\n" belongs to it.
    qsizetype lineAt(qsizetype position) const;
    // The position of the line's first byte in text().
    qsizetype lineStart(qsizetype index) const
    {
        return index == 0 ? 0 : qsizetype(d->ends[index - 1]) + 1;
    }
    // The position of the line's "\n" in text().
    qsizetype lineEnd(qsizetype index) const { return d->ends[index]; }
    qsizetype memoryUsed() const;

private:
    struct Lines : QSharedData
    {
        LargeArray<char> text;
        LargeArray<quint32> ends; // 32 bits: a list is far below 4 GiB, and half the memory of 64
    };

    // Makes the bytes appended from start one file's lines: well-formed, each non-empty line
    // followed by "\n" alone. The buffer holds a spare byte past them.
    void takeLines(qsizetype start);
    void keepWellFormed(qsizetype start);

    QSharedDataPointer<Lines> d;
};
