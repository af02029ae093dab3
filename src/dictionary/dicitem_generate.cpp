#include "dictionary/backwardlist.h"
#include "dictionary/dicitem.h"
#include "dictionary/pageindexgenerator.h"
#include "dictionary/stagedfolder.h"
#include "platform/ioerror.h"
#include "platform/textlines.h"
#include "text/fimodule.h"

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

} // namespace

void DicItem::Make_PageIndex()
{
    const PageIndexGenerator::Result generated = PageIndexGenerator(*m_pageCounter).generate(mImg);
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

    const QList<FsItem> listFiles = FWFi.trueItems();
    qsizetype listBytes = 0;
    for (const FsItem &item : listFiles)
        listBytes += isReadableListFile(item) ? item.size() : 0;
    BackwardList::Lines lines;
    lines.reserve(listBytes + listFiles.size());
    QByteArray text;
    for (const FsItem &item : listFiles)
        CreateBW_GetData(item, lines, text);
    text = QByteArray();
    lines.sort();

    StagedFolder backward(DictionaryFi.child(QStringLiteral("BW")));
    lines.writeByFirstCharacter([&backward](const QString &name, QByteArrayView fileText) {
        backward.writeFile(name, fileText);
    });
    lines.clear();

    // The keyword lists go into place first: a finished "BW" means everything is built. Not
    // into a linked "KW": they would be written outside the dictionary.
    const bool keywordFolderIsOwn = !KWFWFi.isNull() && !KWFWFi.parent().isSymLink();
    if (keywordFolderIsOwn && Fi_Module::mFiMod_VisibleCount(KWFWFi) > 0) {
        StagedFolder keywordBackward(KWBWFi);
        for (const FsItem &item : KWFWFi.trueItems()) {
            lines.clear();
            if (!CreateBW_GetData(item, lines, text))
                continue;
            lines.sort();
            keywordBackward.writeFile(item.name(), lines.text());
        }
        keywordBackward.commit();
    }
    backward.commit();
}
