#include "backwardlist.h"
#include "dicitem.h"
#include "pageindexgenerator.h"
#include "stagedfolder.h"

#include <fimodule.h>
#include <ioerror.h>
#include <textlines.h>

namespace {

void writeOrThrow(const FsItem &file, const QStringList &lines)
{
    if (file.isNull() || !TextLines::write(file.path(), lines))
        throw IoError(QStringLiteral("cannot write %1").arg(file.path()).toStdString());
}

// The backward lines of one list file; false, reading nothing, when it is not a visible
// regular file (reading a pipe or a device would never end).
bool appendBackwardLines(const FsItem &listFile, BackwardList::Lines &lines)
{
    if (!listFile.isVisible() || !listFile.isFile())
        return false;
    const std::optional<QByteArray> text = TextLines::readUtf8(listFile.path());
    if (!text)
        throw IoError(QStringLiteral("cannot read %1").arg(listFile.path()).toStdString());
    lines.appendFrom(*text);
    return true;
}

} // namespace

void DicItem::Make_PageIndex()
{
    const PageIndexGenerator::Result generated = PageIndexGenerator(*m_pageCounter).generate(mImg);
    // "format" first: a "PageIndex" without its format would never be generated again.
    writeOrThrow(DictionaryFi.child(QStringLiteral("format")), {generated.format});
    writeOrThrow(DictionaryFi.child(QStringLiteral("PageIndex")), generated.pageIndexLines);
}

bool DicItem::CreateBW_GetData(const FsItem &listFile, QStringList &lines)
{
    BackwardList::Lines backward;
    if (!appendBackwardLines(listFile, backward))
        return false;
    backward.appendTo(lines);
    return true;
}

void DicItem::CreateBW()
{
    if (!FWFi.exists() || Fi_Module::mFiMod_VisibleCount(BWFi) > 0)
        return;

    BackwardList::Lines lines;
    for (const FsItem &item : FWFi.trueItems())
        appendBackwardLines(item, lines);
    lines.sort();

    StagedFolder backward(DictionaryFi.child(QStringLiteral("BW")));
    for (const BackwardList::ListFile &file : lines.splitByFirstCharacter())
        backward.writeFile(file.name, file.text);
    lines.clear();

    // The keyword lists go into place first: a finished "BW" means everything is built.
    if (!KWFWFi.isNull() && Fi_Module::mFiMod_VisibleCount(KWFWFi) > 0) {
        StagedFolder keywordBackward(KWBWFi);
        for (const FsItem &item : KWFWFi.trueItems()) {
            lines.clear();
            if (!appendBackwardLines(item, lines))
                continue;
            lines.sort();
            keywordBackward.writeFile(item.name(), lines.text());
        }
        keywordBackward.commit();
    }
    backward.commit();
}
