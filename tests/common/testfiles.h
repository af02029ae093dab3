#pragma once

#include "platform/fsitem.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Small file-system chores shared by the tests; failures are reported as test failures.
namespace TestFiles {

// Writes the bytes, making the parent folders first.
void makeFile(const QString &path, const QByteArray &bytes = "x");
// Writes a script that can be run, standing in for an outside program.
void makeProgram(const QString &path, const QByteArray &script);
void makeFolder(const QString &path);
void makeLink(const QString &target, const QString &link);
// The file's bytes, or "<unreadable>".
QByteArray fileBytes(const QString &path);
QStringList itemNames(const QList<FsItem> &items);

enum class Links { Followed, Kept };
// Every item below the folder, hidden ones included, by relative path: a file's bytes,
// "<folder>", "<link>" (links kept, not followed), "<unreadable>" or "<other>" (pipes and
// devices are not read).
QMap<QString, QByteArray> treeSnapshot(const QString &folder, Links links = Links::Followed);

} // namespace TestFiles
