// A headword list file as the search reads it and as the backward-list builder reads it: the
// builder's files must hold exactly the usable lines, each in the file its first character
// names, in the order the search expects.

#include "dictionary/backwardlist.h"
#include "dictionary/headwordlist.h"
#include "platform/fields.h"
#include "platform/fsitem.h"
#include "platform/textlines.h"

#include <cstdint>
#include <cstdlib>
#include <QString>
#include <QStringDecoder>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// The order the lists are written in: case-folded code points, then the exact ones.
bool inListOrder(const QString &a, const QString &b)
{
    const QList<uint> foldedA = a.toCaseFolded().toUcs4();
    const QList<uint> foldedB = b.toCaseFolded().toUcs4();
    if (foldedA != foldedB)
        return foldedA < foldedB;
    return a.toUcs4() <= b.toUcs4();
}

qsizetype usableLines(const QStringList &lines)
{
    qsizetype usable = 0;
    for (const QString &line : lines) {
        if (Fields::count(line, u"\t") < 3)
            continue;
        const QString key = BackwardList::backwardKey(Fields::nth(line, u"\t", 1));
        if (!key.isEmpty() && key.front() != QChar(0))
            ++usable;
    }
    return usable;
}

void checkBackwardLists(const QByteArray &data)
{
    QByteArray text = data;
    TextLines::makeWellFormed(text);
    BackwardList::Lines lines;
    lines.reserve(text.size());
    lines.appendFrom(text);
    lines.sort();
    check(lines.size() == usableLines(TextLines::split(data)));

    qsizetype written = 0;
    QString previous;
    lines.writeByFirstCharacter([&](const QString &name, QByteArrayView fileText) {
        check(FsItem::isSinglePathComponent(name) && name.toUcs4().size() == 1);
        const QString folded = name.toCaseFolded();
        // Keeping a first U+FEFF, which fromUtf8() would drop as a byte order mark.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        const QStringList fileLines = QString(decoder.decode(fileText)).split(u'\n');
        check(fileLines.last().isEmpty());
        for (qsizetype i = 0; i + 1 < fileLines.size(); ++i) {
            const QString &line = fileLines[i];
            check(line.left(name.size()).toCaseFolded() == folded);
            check(written == 0 || inListOrder(previous, line));
            previous = line;
            ++written;
        }
    });
    check(written == lines.size());
}

// The list holds the lines the text reads as, empty ones left out.
void checkHeadWordList(const QByteArray &data)
{
    QStringList expected = TextLines::split(data);
    expected.removeAll(QString());
    HeadWordList list;
    list.appendLines(data);
    check(list.size() == expected.size());
    for (qsizetype i = 0; i < list.size(); ++i)
        check(list.at(i) == expected.at(i) && list.lineAt(list.lineEnd(i)) == i);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkBackwardLists(bytes);
    checkHeadWordList(bytes);
    return 0;
}
