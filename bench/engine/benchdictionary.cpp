/*
 * Generates a repeatable dictionary. A fixed-seed WordMaker draws first letters by weight and
 * builds words from syllables and endings, grouping the keys by first letter. write then sorts
 * each group and gives each line a display form and a page location spread evenly over two files.
 * It writes one forward list per letter and collects every line into one combined file. The
 * planted copies join their letter's group before sorting, so they sit together among the
 * generated words. Only construction writes, and validity requires both the temporary folder and
 * every write to succeed.
 */
#include "benchdictionary.h"

#include "platform/fsitem.h"
#include "platform/numbertext.h"
#include "platform/textlines.h"

#include <algorithm>
#include <map>
#include <QDir>
#include <QFile>
#include <random>

const QString BenchDictionary::plantedWord = QStringLiteral("marin");

namespace {

// Weights of first letters, roughly as in a Latin dictionary; "é" stands for the odd
// accented first letter.
const std::vector<std::pair<QString, int>> firstLetters{
    {"a", 70}, {"b", 20}, {"c", 90}, {"d", 50}, {"e", 45}, {"f", 35}, {"g", 15},
    {"h", 15}, {"i", 50}, {"j", 3},  {"k", 2},  {"l", 30}, {"m", 40}, {"n", 20},
    {"o", 30}, {"p", 80}, {"q", 10}, {"r", 35}, {"s", 70}, {"t", 40}, {"u", 12},
    {"v", 30}, {"w", 2},  {"x", 1},  {"y", 1},  {"z", 2},  {"é", 2},
};

const QStringList syllables{
    "ab", "ac",  "al", "am", "an", "ar", "at", "ba", "be", "bi", "ca", "ce",  "ci",  "co",
    "cu", "de",  "di", "do", "du", "er", "es", "ex", "fa", "fe", "fi", "fu",  "ga",  "ge",
    "gi", "gra", "in", "is", "it", "la", "le", "li", "lo", "lu", "ma", "me",  "mi",  "mo",
    "mu", "na",  "ne", "ni", "no", "nu", "or", "pa", "pe", "pi", "po", "pra", "qua", "ra",
    "re", "ri",  "ro", "ru", "sa", "se", "si", "so", "st", "ta", "te", "ti",  "to",  "tu",
    "um", "un",  "us", "va", "ve", "vi", "vo", "ul", "tr", "ph",
};

const QStringList endings{"", "us", "a", "um", "or", "io", "is", "ere", "are", "ire", "tas"};

class WordMaker
{
public:
    // The fixed seed makes every run draw the same words, so figures compare across runs.
    WordMaker() : m_random(20260613)
    {
        std::vector<int> weights;
        for (const auto &letter : firstLetters)
            weights.push_back(letter.second);
        // A letter's chance is its weight over the sum of all weights; c, weighted 90, is drawn 90
        // times as often as x, weighted 1.
        m_letter = std::discrete_distribution<int>(weights.begin(), weights.end());
    }

    QString letter() { return firstLetters[size_t(m_letter(m_random))].first; }

    QString word(const QString &first)
    {
        QString word = first;
        // One to four syllables, since m_random() % 4 lies in 0..3.
        const int count = 1 + int(m_random() % 4);
        for (int i = 0; i < count; ++i)
            word += syllables[qsizetype(m_random() % syllables.size())];
        // The empty ending lets some words end on a bare syllable.
        return word + endings[qsizetype(m_random() % endings.size())];
    }

    int below(int limit) { return int(m_random() % unsigned(limit)); }

private:
    std::mt19937 m_random;
    std::discrete_distribution<int> m_letter;
};

QString displayForm(const QString &key, int variant)
{
    QString form = key;
    // The index picks the variant: 0 and 15 are capitalised and suffixed, 3 only capitalised, 5
    // only suffixed.
    if (variant % 3 == 0)
        form[0] = form[0].toUpper();
    if (variant % 5 == 0)
        form += QStringLiteral(", -a, -um");
    return form;
}

QString location(qint64 page)
{
    // Pages are 1-based. With 1,000 pages per file, page 1000 is file 1, page 1000, and page 1001
    // is file 2, page 1.
    const qint64 file = 1 + (page - 1) / BenchDictionary::pagesPerFile;
    const qint64 inFile = 1 + (page - 1) % BenchDictionary::pagesPerFile;
    return NumberText::formatWithMask(file, u"00") + QStringLiteral(".pdf#") +
           NumberText::formatWithMask(inFile, u"0000");
}

} // namespace

BenchDictionary::BenchDictionary(int headWords)
{
    m_valid = m_tmp.isValid() && write(headWords);
}

QString BenchDictionary::listFilePath(const QString &list, const QString &name) const
{
    return folderPath() + u'/' + list + u'/' + name;
}

QStringList BenchDictionary::forwardListPaths() const
{
    QStringList paths;
    for (const QString &name : m_listNames)
        paths.append(listFilePath(QStringLiteral("FW"), name));
    return paths;
}

bool BenchDictionary::write(int headWords)
{
    WordMaker maker;
    std::map<QString, QStringList> keysByLetter;
    const int planted = 300;
    // Generated words fill all but the 300 planted ones, so the total equals headWords whenever it
    // is at least 300.
    for (int i = 0; i < headWords - planted; ++i) {
        const QString first = maker.letter();
        keysByLetter[first].append(maker.word(first));
    }
    for (int i = 0; i < planted; ++i)
        keysByLetter[plantedWord.left(1)].append(plantedWord);

    const QDir folder(folderPath());
    // mImg is made here because the empty PDF files are created in it below.
    if (!QDir().mkpath(folder.filePath(QStringLiteral("FW"))) ||
        !QDir().mkpath(folder.filePath(QStringLiteral("mImg"))))
        return false;
    QStringList all;
    const qint64 pages = 2 * pagesPerFile;
    qint64 index = 0;
    // std::map walks the letters in key order, and index keeps counting across letters, so
    // locations rise through the whole dictionary instead of restarting per list.
    for (auto &[letter, keys] : keysByLetter) {
        std::sort(keys.begin(), keys.end());
        QStringList lines;
        for (const QString &key : keys) {
            // Scales the index onto 2,000 pages. With 500,000 headwords, index 250,000 gives 1 +
            // 250,000 * 2,000 / 500,000 = 1,001, the first page of the second file.
            const qint64 page = 1 + index * pages / headWords;
            QString line = key + u'\t' + displayForm(key, int(index)) + u'\t' + location(page);
            // Every tenth line carries a fourth field, which cycles through 0..4999.
            if (index % 10 == 0)
                line += u'\t' + QString::number(index % 5000);
            lines.append(line);
            ++index;
        }
        if (!TextLines::write(listFilePath(QStringLiteral("FW"), letter), lines))
            return false;
        // The size is read back from disk after writing, so it counts the bytes as they were
        // stored.
        m_forwardBytes += FsItem(listFilePath(QStringLiteral("FW"), letter)).size();
        m_listNames.append(letter);
        all.append(lines);
    }
    // The names are re-sorted into FsItem::listingOrderLess order, independent of the map's key
    // order.
    std::sort(m_listNames.begin(), m_listNames.end(), &FsItem::listingOrderLess);
    QFile imageIndex(folder.filePath(QStringLiteral("ImageIndex")));
    QFile first(folder.filePath(QStringLiteral("mImg/01.pdf")));
    QFile second(folder.filePath(QStringLiteral("mImg/02.pdf")));
    // ImageIndex and the two PDFs are opened only to create them empty. The && chain stops at the
    // first failure, leaving the later files unmade and the dictionary invalid.
    return imageIndex.open(QIODevice::WriteOnly) && first.open(QIODevice::WriteOnly) &&
           second.open(QIODevice::WriteOnly) && TextLines::write(allLinesPath(), all);
}

bool BenchDictionary::removeGeneratedFiles(const QString &dictionaryFolder)
{
    const QDir folder(dictionaryFolder);
    QDir backward(folder.filePath(QStringLiteral("BW")));
    // Absent pieces are not an error; only a failed removal returns false, and the steps stop
    // there.
    if (backward.exists() && !backward.removeRecursively())
        return false;
    for (const QString &name : {QStringLiteral("PageIndex"), QStringLiteral("format")}) {
        if (folder.exists(name) && !QFile::remove(folder.filePath(name)))
            return false;
    }
    return true;
}
