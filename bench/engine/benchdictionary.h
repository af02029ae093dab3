#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A dictionary of Latin-looking headwords written into a temporary folder: one list file per
// first letter (26 letters and "é"), sorted, with page locations running through two PDF
// files of 1,000 pages each. One word is planted 300 times as a headword, so that every
// search mode has a few hundred hits for it.
class BenchDictionary
{
public:
    static constexpr int pagesPerFile = 1000;
    static const QString plantedWord;

    explicit BenchDictionary(int headWords);

    bool isValid() const { return m_valid; }
    QString folderPath() const { return m_tmp.filePath(QStringLiteral("Lexicon")); }
    QString listFilePath(const QString &list, const QString &name) const;
    QStringList forwardListPaths() const;
    qint64 forwardListBytes() const { return m_forwardBytes; }
    // Every headword line in one file, for the sort reference.
    QString allLinesPath() const { return m_tmp.filePath(QStringLiteral("all-lines")); }
    QString scratchPath(const QString &name) const { return m_tmp.filePath(name); }
    // Makes the folder as it was before its first opening: no "BW", "PageIndex" or "format".
    bool removeGeneratedFiles() const { return removeGeneratedFiles(folderPath()); }
    static bool removeGeneratedFiles(const QString &dictionaryFolder);

private:
    bool write(int headWords);

    QTemporaryDir m_tmp;
    QStringList m_listNames;
    qint64 m_forwardBytes = 0;
    bool m_valid = false;
};
