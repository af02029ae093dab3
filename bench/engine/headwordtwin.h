#pragma once

#include "benchdictionary.h"

#include <QString>
#include <QTemporaryDir>

// The benchmark dictionary with a single headword (the planted word): the same page files,
// page index and "format", so that a process opening it spends what it spends on the whole
// dictionary save for the headword lists. Made once the original has been opened.
class HeadWordTwin
{
public:
    explicit HeadWordTwin(const BenchDictionary &original);

    bool isValid() const { return m_valid; }
    QString folderPath() const { return m_tmp.filePath(QStringLiteral("Lexicon")); }

private:
    bool write(const BenchDictionary &original) const;

    QTemporaryDir m_tmp;
    bool m_valid = false;
};
