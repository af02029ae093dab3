#include "dictionary/dicitem.h"

#include "dictionary/openingprogress.h"
#include "platform/boundedfile.h"
#include "platform/fields.h"
#include "platform/folderlock.h"
#include "platform/ioerror.h"
#include "platform/messagesink.h"
#include "platform/textlines.h"
#include "text/fimodule.h"

#include <optional>
#include <QScopeGuard>
#include <utility>

namespace {

constexpr QStringView tabSeparator = u"\t";
const QString generatingLockName = QStringLiteral(".generating.lock");

const QStringList languageMarkers{QStringLiteral("Greek"), QStringLiteral("Spanish"),
                                  QStringLiteral("Mittelhochdeutsch"), QStringLiteral("IJUV")};

} // namespace

DicItem::DicItem() : DicItem(std::make_shared<QtPdfPageCounter>()) {}

DicItem::DicItem(std::shared_ptr<const PdfPageCounter> pageCounter)
    : m_pageCounter(std::move(pageCounter))
{
}

bool DicItem::isDictionaryFolder(const FsItem &folder)
{
    return folder.isVisible() && folder.isDirectory() &&
           folder.child(QStringLiteral("FW")).exists() &&
           folder.child(QStringLiteral("ImageIndex")).exists() &&
           folder.child(QStringLiteral("mImg")).exists();
}

QStringList DicItem::readLines(const FsItem &file)
{
    // Only regular files: reading a pipe or a device would never end.
    if (!file.isFile())
        throw IoError(QStringLiteral("not a text file: %1").arg(file.path()).toStdString());
    std::optional<QStringList> lines = TextLines::read(file.path());
    if (!lines)
        throw IoError(QStringLiteral("cannot read %1").arg(file.path()).toStdString());
    return *std::move(lines);
}

std::optional<QStringList> DicItem::readShownLines(const FsItem &file)
{
    const BoundedFile::Content content = BoundedFile::read(file.path(), BoundedFile::textBound);
    switch (content.status) {
    case BoundedFile::Status::Read:
        return TextLines::split(content.bytes);
    case BoundedFile::Status::Missing:
        return std::nullopt;
    case BoundedFile::Status::TooLarge:
        m_messages.append(
            BoundedFile::refusal(file.path(), content.status, BoundedFile::textBound));
        return std::nullopt;
    default:
        throw IoError(QStringLiteral("cannot read %1").arg(file.path()).toStdString());
    }
}

void DicItem::Make(const FsItem &folder)
{
    open(folder);
    for (const QString &message : std::exchange(m_messages, {}))
        MessageSink::show(message);
}

QStringList DicItem::Make(const FsItem &folder, OpeningProgress &progress)
{
    m_progress = &progress;
    const auto alone = qScopeGuard([this] { m_progress = nullptr; });
    open(folder);
    return std::exchange(m_messages, {});
}

void DicItem::open(const FsItem &folder)
{
    m_messages.clear();
    if (!Make_GetFiles(folder))
        return;
    TOC = readShownLines(TOCFi).value_or(QStringList());
    loadErrataMap();
    KWTB = KWTBFi.exists() ? readLines(KWTBFi) : QStringList();
    loadTexts();
    loadPageIndex();
    m_open = true;
}

void DicItem::loadErrataMap()
{
    PimgDic.clear();
    if (!PimgFi.exists())
        return;
    for (const QString &line : readLines(PimgFi)) {
        const qsizetype tab = line.indexOf(u'\t');
        if (tab < 0)
            continue;
        const QString noteFolder = Fields::nth(line, tabSeparator, 2);
        if (!FsItem::isSinglePathComponent(noteFolder))
            continue;
        PimgDic.insert(line.left(tab),
                       mPimg.child(noteFolder).child(QStringLiteral("Note.html")).path());
    }
}

void DicItem::loadTexts()
{
    TextArray.clear();
    std::optional<QStringList> texts = readShownLines(TextFi);
    if (!texts)
        return;
    TextArray = *std::move(texts);
    // An empty "Text" still offers one (empty) text.
    for (qsizetype i = TextArray.size() - 1; i <= HeadWords_All.lastIndex(); ++i)
        TextArray.append(QString());
}

void DicItem::loadPageIndex()
{
    PageIndex_filename.clear();
    PageIndex_pagename.clear();
    if (!PageIndexFi.exists())
        return;
    for (const QString &line : readLines(PageIndexFi)) {
        const qsizetype tab = line.indexOf(u'\t');
        if (tab < 0)
            continue;
        const QString location = line.left(tab);
        const QString bookPage = Fields::nth(line, tabSeparator, 2);
        if (bookPage.isEmpty())
            continue;
        PageIndex_pagename.insert(bookPage, location);
        PageIndex_filename.insert(location, bookPage);
    }
}

bool DicItem::Make_GetFiles(const FsItem &folder)
{
    DictionaryFi = folder;
    FWFi = folder.child(QStringLiteral("FW"));
    if (!Make_GetFilesDic(FWFi, FWdic))
        return false;
    mImg = folder.child(QStringLiteral("mImg"));
    if (!mImg.exists())
        return false;
    ImageIndexFi = folder.child(QStringLiteral("ImageIndex"));
    if (!ImageIndexFi.exists())
        return false;
    PageIndexFi = folder.child(QStringLiteral("PageIndex"));
    BWFi = folder.child(QStringLiteral("BW"));

    // Before the page index is generated, so that it names the file as it ends up. A single
    // rename: of openings racing here one renames, the others find the name taken.
    FsItem lone = lonePageFileToRename();
    if (!lone.isNull())
        lone.rename(QStringLiteral("01.pdf"));

    // Openings of one folder that would write into it take turns, each looking again at what
    // the one before has left.
    std::optional<FolderLock> generating;
    if (!PageIndexFi.exists() || !BWFi.exists())
        generating.emplace(folder, generatingLockName);
    else
        removeLeftoverLock(folder);

    if (!PageIndexFi.exists())
        Make_PageIndex();

    const FsItem keywords = folder.child(QStringLiteral("KW"));
    if (keywords.exists()) {
        KWFWFi = keywords.child(QStringLiteral("FW"));
        Make_GetFilesDic(KWFWFi, KWFWdic);
        KWBWFi = keywords.child(QStringLiteral("BW"));
        Make_GetFilesDic(KWBWFi, KWBWdic);
    }

    if (!BWFi.exists())
        CreateBW();
    generating.reset();
    Make_GetFilesDic(BWFi, BWdic);

    mPimg = folder.child(QStringLiteral("mPimg"));
    PimgFi = folder.child(QStringLiteral("Pimg"));
    KWTBFi = folder.child(QStringLiteral("KWTB"));
    TOCFi = folder.child(QStringLiteral("TOC"));
    TextFi = folder.child(QStringLiteral("Text"));

    Make_CheckSmallFiles();
    return true;
}

// The lock file of an opening that was killed before it could remove it goes with the next
// opening, taken and let go like any lock so that a holder at work is waited for. A folder
// that cannot be written to keeps it: it is no reason not to open.
void DicItem::removeLeftoverLock(const FsItem &folder)
{
    const FsItem lockFile = folder.child(generatingLockName);
    if (!lockFile.exists() && !lockFile.isSymLink())
        return;
    try {
        const FolderLock lock(folder, generatingLockName);
    } catch (const IoError &) {
    }
}

// When "mImg" has no item "01" and one visible item, a PDF not yet named "01.pdf". Only a
// PDF: a lone zip or HTML page renamed "01.pdf" would no longer open. Not in a linked
// "mImg": the rename would change a folder outside the dictionary.
FsItem DicItem::lonePageFileToRename() const
{
    if (mImg.isSymLink() || mImg.child(QStringLiteral("01")).exists())
        return {};
    FsItem lone;
    for (const FsItem &item : mImg.trueItems()) {
        if (!item.isVisible())
            continue;
        if (!lone.isNull())
            return {};
        lone = item;
    }
    const bool isLonePdf = lone.isFile() && Fi_Module::mFiMod_GetExtensionFromFileName(lone.name())
                                                    .compare(u"pdf", Qt::CaseInsensitive) == 0;
    if (!isLonePdf || lone.name().compare(u"01.pdf", Qt::CaseInsensitive) == 0)
        return {};
    return lone;
}

bool DicItem::Make_GetFilesDic(const FsItem &folder, CiMap<FsItem> &map)
{
    if (!folder.exists())
        return false;
    map.clear();
    for (const FsItem &item : folder.trueItems()) {
        const FsItem target = item.resolved();
        if (item.exists() && item.isVisible() && !target.isDirectory())
            map.insert(item.name(), target);
    }
    return true;
}

void DicItem::Make_CheckSmallFiles()
{
    for (const QString &marker : languageMarkers) {
        const FsItem item = DictionaryFi.child(marker);
        if (item.exists()) {
            language = item.name();
            return;
        }
    }
    const FsItem formatFi = DictionaryFi.child(QStringLiteral("format"));
    if (formatFi.exists())
        PageNumFormat = readLines(formatFi).value(0);
    const FsItem textStyleFi = DictionaryFi.child(QStringLiteral("TextStyle"));
    if (textStyleFi.exists()) {
        const QStringList style = readLines(textStyleFi);
        TextStyle[0] = style.value(0);
        TextStyle[1] = style.value(1);
    }
}
