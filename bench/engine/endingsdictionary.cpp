/*
 * Writes a generated dictionary into a temporary folder. Every headword goes into one forward list
 * file, beside empty FW and mImg folders and an empty ImageIndex.
 */
#include "endingsdictionary.h"

#include "platform/textlines.h"

#include <QDir>
#include <QFile>
#include <QStringList>

EndingsDictionary::EndingsDictionary(int headWords, int endings)
{
    m_valid = m_tmp.isValid() && write(headWords, endings);
}

bool EndingsDictionary::write(int headWords, int endings) const
{
    const QDir folder(folderPath());
    if (!QDir().mkpath(folder.filePath(QStringLiteral("FW"))) ||
        !QDir().mkpath(folder.filePath(QStringLiteral("mImg"))))
        return false;
    QStringList lines;
    lines.reserve(headWords);
    for (int i = 0; i < headWords; ++i) {
        // Endings cycle through code points from U+4E00. With 100,000 headwords and 5,000 endings,
        // headword 5,001 ends in U+4E01 again.
        const QChar ending(0x4E00 + i % endings);
        // Key and display form are the same, %1 keeps each line distinct, and pages run 1 to 500.
        lines.append(QStringLiteral("\u3042%1%2\t\u3042%1%2\t01.pdf#%3")
                         .arg(i)
                         .arg(ending)
                         .arg(1 + i % 500));
    }
    QFile imageIndex(folder.filePath(QStringLiteral("ImageIndex")));
    return TextLines::write(folder.filePath(QStringLiteral("FW/\u3042")), lines) &&
           imageIndex.open(QIODevice::WriteOnly);
}
