#pragma once

#include "platform/fsitem.h"

#include <QByteArrayView>
#include <QString>

// A folder built under a hidden sibling name and moved into place only when complete, so
// that a build that fails or is killed halfway is never taken for a finished one: the
// next build finds the leftover, removes it and starts again.
//
// When the target already exists, its files are replaced one by one at commit, and the
// files it holds under other names stay; a link in the target's place is replaced, never
// written through. One staging name per target: builders of one target take turns.
class StagedFolder
{
public:
    // Throws IoError when the staging folder cannot be made.
    explicit StagedFolder(const FsItem &target);
    // Removes the staging folder unless commit() has run.
    ~StagedFolder();
    StagedFolder(const StagedFolder &) = delete;
    StagedFolder &operator=(const StagedFolder &) = delete;

    // Throws IoError when the file cannot be written.
    void writeFile(const QString &name, QByteArrayView utf8Text);
    // Throws IoError when the folder or a file cannot be moved into place.
    void commit();

    static QString stagingName(const QString &targetName);

private:
    void mergeIntoTarget();

    FsItem m_target;
    FsItem m_staging;
    bool m_committed = false;
};
