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
    // Only regular files: reading a pipe or a device would never end.
    if (!listFile.isVisible() || !listFile.isFile())
        return false;
    for (const QString &line : readLines(listFile)) {
        QString backward = BackwardList::backwardLine(line);
        if (!backward.isEmpty())
            lines.append(std::move(backward));
    }
    return true;
}

void DicItem::CreateBW()
{
    if (!FWFi.exists() || Fi_Module::mFiMod_VisibleCount(BWFi) > 0)
        return;

    QStringList lines;
    for (const FsItem &item : FWFi.trueItems())
        CreateBW_GetData(item, lines);
    BackwardList::sort(lines);

    StagedFolder backward(DictionaryFi.child(QStringLiteral("BW")));
    for (const BackwardList::ListFile &file : BackwardList::splitByFirstCharacter(lines))
        backward.writeFile(file.name, file.lines);
    lines.clear();

    // The keyword lists go into place first: a finished "BW" means everything is built.
    if (!KWFWFi.isNull() && Fi_Module::mFiMod_VisibleCount(KWFWFi) > 0) {
        StagedFolder keywordBackward(KWBWFi);
        for (const FsItem &item : KWFWFi.trueItems()) {
            lines.clear();
            if (!CreateBW_GetData(item, lines))
                continue;
            BackwardList::sort(lines);
            keywordBackward.writeFile(item.name(), lines);
        }
        keywordBackward.commit();
    }
    backward.commit();
}
