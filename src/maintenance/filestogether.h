#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Writes several text files (UTF-8, every line ended with LF) as one change: when any of them
// cannot be written, each keeps the content it had.
namespace FilesTogether {

struct TextFile
{
    QString path;
    QStringList lines;
};

// Throws IoError when a file cannot be written; the files are then as they were.
void write(const QList<TextFile> &files);

} // namespace FilesTogether
