/*
 * Copies a benchmark dictionary's page files, page index and format next to a single forward list
 * file that holds only the planted word.
 */
#include "headwordtwin.h"

#include "platform/textlines.h"

#include <QDir>
#include <QFile>

HeadWordTwin::HeadWordTwin(const BenchDictionary &original)
{
    m_valid = m_tmp.isValid() && write(original);
}

bool HeadWordTwin::write(const BenchDictionary &original) const
{
    const QDir from(original.folderPath());
    const QDir to(folderPath());
    if (!QDir().mkpath(to.filePath(QStringLiteral("FW"))) ||
        !QDir().mkpath(to.filePath(QStringLiteral("mImg"))))
        return false;
    // If any one of these five files is missing from the original, the whole twin fails.
    for (const char *name : {"ImageIndex", "PageIndex", "format", "mImg/01.pdf", "mImg/02.pdf"}) {
        if (!QFile::copy(from.filePath(QString::fromLatin1(name)),
                         to.filePath(QString::fromLatin1(name))))
            return false;
    }
    const QString word = BenchDictionary::plantedWord;
    // The list file is named by the word's first character, and the line points at page 1.
    return TextLines::write(to.filePath(QStringLiteral("FW/") + word.left(1)),
                            {word + u'\t' + word + QStringLiteral("\t01.pdf#0001")});
}
