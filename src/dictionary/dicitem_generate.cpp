#include "dictionary/backwardlist.h"
#include "dictionary/dicitem.h"
#include "dictionary/openingprogress.h"
#include "dictionary/pageindexgenerator.h"
#include "dictionary/stagedfolder.h"
#include "platform/ioerror.h"
#include "platform/textlines.h"
#include "text/fimodule.h"

#include <algorithm>

namespace {

void writeOrThrow(const FsItem &file, const QStringList &lines)
{
    if (!file.makeWayForFile())
        throw IoError(QStringLiteral("cannot remove the link %1").arg(file.path()).toStdString());
    if (file.isNull() || !TextLines::write(file.path(), lines))
        throw IoError(QStringLiteral("cannot write %1").arg(file.path()).toStdString());
}

// Only regular files: reading a pipe or a device would never end.
bool isReadableListFile(const FsItem &item)
{
    return item.isVisible() && item.isFile();
}

// The share of the whole that the page index takes when the backward lists are built after it.
constexpr int pageIndexShare = 300;

// Below these a first opening takes a fraction of a second.
constexpr qint64 muchListBytes = qint64(4) << 20;
constexpr qsizetype manyPageFiles = 100;

// The share of the backward lists' building done once their lines are read, then sorted, then
// written; the keyword lists take the rest.
constexpr int readShare = 450;
constexpr int sortedShare = 650;
constexpr int writtenShare = 950;

qint64 listBytes(const QList<FsItem> &listFiles)
{
    qint64 bytes = 0;
    for (const FsItem &item : listFiles)
        bytes += isReadableListFile(item) ? item.size() : 0;
    return bytes;
}

// From `from` to `to` as `part` of `whole` is done.
int shareDone(int from, int to, qint64 part, qint64 whole)
{
    return whole <= 0 ? to : from + int((to - from) * std::min(part, whole) / whole);
}

} // namespace

bool DicItem::buildsMuch(const FsItem &folder)
{
    const bool buildsBackward =
        !folder.child(QStringLiteral("BW")).exists() &&
        listBytes(folder.child(QStringLiteral("FW")).trueItems()) >= muchListBytes;
    const bool buildsPageIndex =
        !folder.child(QStringLiteral("PageIndex")).exists() &&
        folder.child(QStringLiteral("mImg")).trueItems().size() >= manyPageFiles;
    return buildsBackward || buildsPageIndex;
}

void DicItem::beginBuilding(int to) const
{
    if (m_progress)
        m_progress->beginPart(to);
}

void DicItem::reportBuilt(int thousandths) const
{
    if (m_progress)
        m_progress->setPartDone(thousandths);
}

void DicItem::throwIfStopped() const
{
    if (m_progress)
        m_progress->throwIfStopped();
}

void DicItem::Make_PageIndex()
{
    beginBuilding(BWFi.exists() ? OpeningProgress::whole : pageIndexShare);
    const PageIndexGenerator::Result generated =
        PageIndexGenerator(*m_pageCounter).generate(mImg, [this](qsizetype read, qsizetype files) {
            throwIfStopped();
            reportBuilt(shareDone(0, OpeningProgress::whole, read, files));
        });
    throwIfStopped();
    // "format" first: a "PageIndex" without its format would never be generated again.
    writeOrThrow(DictionaryFi.child(QStringLiteral("format")), {generated.format});
    writeOrThrow(DictionaryFi.child(QStringLiteral("PageIndex")), generated.pageIndexLines);
}

bool DicItem::CreateBW_GetData(const FsItem &listFile, BackwardList::Lines &lines, QByteArray &text)
{
    if (!isReadableListFile(listFile))
        return false;
    if (!TextLines::readUtf8(listFile.path(), text))
        throw IoError(QStringLiteral("cannot read %1").arg(listFile.path()).toStdString());
    lines.appendFrom(text);
    return true;
}

void DicItem::CreateBW()
{
    if (!FWFi.exists() || Fi_Module::mFiMod_VisibleCount(BWFi) > 0)
        return;

    beginBuilding(OpeningProgress::whole);
    const QList<FsItem> listFiles = FWFi.trueItems();
    const qint64 bytes = listBytes(listFiles);
    BackwardList::Lines lines;
    lines.reserve(bytes + listFiles.size());
    QByteArray text;
    qint64 bytesRead = 0;
    for (const FsItem &item : listFiles) {
        throwIfStopped();
        if (CreateBW_GetData(item, lines, text))
            bytesRead += item.size();
        reportBuilt(shareDone(0, readShare, bytesRead, bytes));
    }
    text = QByteArray();
    lines.sort();
    reportBuilt(sortedShare);

    StagedFolder backward(DictionaryFi.child(QStringLiteral("BW")));
    qint64 bytesWritten = 0;
    lines.writeByFirstCharacter([&](const QString &name, QByteArrayView fileText) {
        throwIfStopped();
        backward.writeFile(name, fileText);
        bytesWritten += fileText.size();
        reportBuilt(shareDone(sortedShare, writtenShare, bytesWritten, bytes));
    });
    lines.clear();

    // The keyword lists go into place first: a finished "BW" means everything is built. Not
    // into a linked "KW": they would be written outside the dictionary.
    const bool keywordFolderIsOwn = !KWFWFi.isNull() && !KWFWFi.parent().isSymLink();
    if (keywordFolderIsOwn && Fi_Module::mFiMod_VisibleCount(KWFWFi) > 0) {
        StagedFolder keywordBackward(KWBWFi);
        for (const FsItem &item : KWFWFi.trueItems()) {
            throwIfStopped();
            lines.clear();
            if (!CreateBW_GetData(item, lines, text))
                continue;
            lines.sort();
            keywordBackward.writeFile(item.name(), lines.text());
        }
        keywordBackward.commit();
    }
    throwIfStopped();
    backward.commit();
}
