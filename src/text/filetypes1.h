#pragma once

#include <memory>
#include <QList>
#include <QString>

// A kind of document the program opens, described as the desktop registers it.
struct FileType
{
    QString Name;
    QString Extensions;
    QString MacType;
    QString MacCreator;
    QString MimeType;
    bool Imported = false;
    QString ConformsTo;
    QString UTI;
};

// The program's file types: PDF only.
namespace FileTypes1 {

// Builds the file types; run once at start, before the application object exists.
void Initialize();
// The PDF type; null before Initialize.
std::shared_ptr<const FileType> Pdf();
const QList<std::shared_ptr<const FileType>> &pAllFileTypes();

} // namespace FileTypes1
