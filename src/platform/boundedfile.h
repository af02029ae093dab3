#pragma once

#include <QByteArray>
#include <QString>

// Reading a file that comes from outside the program: only a regular file is read (a link to
// one is fine), a pipe or a device is never waited on, and no more than a bound that fits the
// file's use comes into memory.
namespace BoundedFile {

enum class Status { Read, Missing, NotRegularFile, TooLarge, Unreadable };

struct Content
{
    Status status = Status::Missing;
    // The whole file when it was read.
    QByteArray bytes;
};

// Contents, page texts, HTML pages and notes of a dictionary.
inline constexpr qint64 textBound = qint64(8) << 20;
// Preference, window geometry and group files.
inline constexpr qint64 preferenceBound = qint64(256) << 10;

// Missing covers a dangling link.
Content read(const QString &path, qint64 bound);

// One line for the user about a file that was not read; empty for Read and Missing.
QString refusal(const QString &path, Status status, qint64 bound);

// "256 KB", "8 MB": a bound as the user is told it.
QString sizeText(qint64 bytes);

} // namespace BoundedFile
