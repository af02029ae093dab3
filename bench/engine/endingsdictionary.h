#pragma once

#include "benchdictionary.h"

#include <QString>
#include <QTemporaryDir>

// A dictionary whose keys end in many different CJK characters, as a Japanese one does: its
// backward lists fill one file per ending. The same lines with more endings make more files.
class EndingsDictionary
{
public:
    EndingsDictionary(int headWords, int endings);

    bool isValid() const { return m_valid; }
    QString folderPath() const { return m_tmp.filePath(QStringLiteral("Japanese")); }
    // Makes the folder as it was before its first opening.
    bool removeGeneratedFiles() const
    {
        return BenchDictionary::removeGeneratedFiles(folderPath());
    }

private:
    bool write(int headWords, int endings) const;

    QTemporaryDir m_tmp;
    bool m_valid = false;
};
