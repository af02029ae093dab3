/*
 * File-system helpers for tests. They report failures through QVERIFY2 and QCOMPARE, which return
 * only from the helper, so the calling test goes on after a failed step. treeSnapshot walks a
 * folder recursively and maps each relative path to its bytes or to a marker, so whole trees can
 * be compared in one QCOMPARE.
 */
#include "common/testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace TestFiles {

void makeFile(const QString &path, const QByteArray &bytes)
{
    QVERIFY2(QDir().mkpath(QFileInfo(path).absolutePath()), qPrintable(path));
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    // Compares the written count with the size, so a short write fails the test and is not left as
    // a truncated file.
    QCOMPARE(file.write(bytes), bytes.size());
}

void makeProgram(const QString &path, const QByteArray &script)
{
    makeFile(path, script);
    // Owner-only read, write and execute, so the test's own user can run the script.
    QVERIFY2(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner),
             qPrintable(path));
}

void makeFolder(const QString &path)
{
    QVERIFY2(QDir().mkpath(path), qPrintable(path));
}

void makeLink(const QString &target, const QString &link)
{
    QVERIFY2(QFile::link(target, link), qPrintable(link));
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // Gives a marker instead of empty bytes, so an unreadable file never compares equal to an
    // empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QStringList itemNames(const QList<FsItem> &items)
{
    QStringList result;
    for (const FsItem &item : items)
        result.append(item.name());
    return result;
}

QMap<QString, QByteArray> treeSnapshot(const QString &folder, Links links)
{
    QMap<QString, QByteArray> tree;
    const QDir root(folder);
    // When links are followed, the iterator descends into linked folders and reports what the
    // links point at.
    const QDirIterator::IteratorFlags descent =
        links == Links::Followed ? QDirIterator::Subdirectories | QDirIterator::FollowSymlinks
                                 : QDirIterator::Subdirectories;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    descent);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // The link check comes first because a link to a folder also answers isDir() true; under
        // Links::Kept it must show as "<link>".
        QByteArray content = "<other>";
        if (links == Links::Kept && info.isSymLink())
            content = "<link>";
        else if (info.isDir())
            content = "<folder>";
        else if (info.isFile())
            content = fileBytes(info.filePath());
        // Keys are relative to the folder, e.g. "sub/a.txt". QMap keeps them sorted, so two
        // snapshots compare the same whatever order the listing came in.
        tree.insert(root.relativeFilePath(info.filePath()), content);
    }
    return tree;
}

} // namespace TestFiles
