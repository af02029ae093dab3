#include "mainwindow/grouppopup.h"
#include "mainwindow/groupprefline.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowhost.h"
#include "platform/fields.h"
#include "platform/messagesink.h"
#include "platform/preferencefile.h"
#include "platform/textlines.h"
#include "text/fimodule.h"
#include "viewers/mypdfview.h"

#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QSet>
#include <QSignalBlocker>

namespace {

const QString tab = QStringLiteral("\t");

// A file that cannot be read lists the group as if it had none. Reading drops a byte order
// mark, which may have been the first name's own U+FEFF (a file written by hand): the name
// keeps it when a folder bears the name with it and none bears it without.
QStringList readGroupPrefLines(const FsItem &file, const QSet<QString> &namesInFolder)
{
    const std::optional<QByteArray> content = PreferenceFile::read(file.path());
    if (!content)
        return {};
    QStringList lines = TextLines::split(*content);
    if (lines.isEmpty() || !content->startsWith("\xEF\xBB\xBF"))
        return lines;
    const QString name = Fields::nth(lines.first(), tab, 1);
    const QString marked = QChar(0xFEFF) + name;
    if (!namesInFolder.contains(FsItem::comparableName(name)) &&
        namesInFolder.contains(FsItem::comparableName(marked)))
        lines.first().prepend(QChar(0xFEFF));
    return lines;
}

// In one message, however many there are.
void tellUndecodableNames(const FsItem &groupFolder)
{
    const QStringList names = groupFolder.undecodableFolderNames();
    if (names.size() == 1)
        MessageSink::show(QStringLiteral("The folder \"%1\" in this dictionary group has a name "
                                         "that is not UTF-8; it is left out.")
                              .arg(names.first()));
    else if (names.size() > 1)
        MessageSink::show(QStringLiteral("The folders \"%1\" in this dictionary group have names "
                                         "that are not UTF-8; they are left out.")
                              .arg(names.join(QStringLiteral("\", \""))));
}

} // namespace

bool MainWindow::DicGrPU_MouseDown()
{
    QList<FsItem> groups;
    Fi_Module::mFiMod_MakeDirFiArray_Directory(m_host.dictionaryGroupFolder(), groups, true);
    const QSignalBlocker blocker(m_dicGrPU);
    m_dicGrPU->clear();
    for (const FsItem &group : groups)
        m_dicGrPU->addItem(group.name(), group.path());
    m_dicGrPU->setCurrentIndex(-1);
    return false;
}

void MainWindow::DicGrPU_Change()
{
    const int row = m_dicGrPU->currentIndex();
    if (row == -1)
        return;
    const FsItem groupFolder(m_dicGrPU->itemData(row).toString());
    m_searchTF->clear();
    WriteDictionaryGroupPref();
    MakeDicPU(groupFolder);
    m_thanksST->hide();
}

void MainWindow::MakeDicPU(const FsItem &groupFolder)
{
    fillDicPU({}, {});
    m_dictionaryGroupPrefFi =
        m_host.dictionaryGroupPrefFolder().child(groupFolder.name() + QStringLiteral(".text"));

    const QList<FsItem> entries = groupFolder.trueItems();
    QList<FsItem> folders;
    QStringList lines;
    QSet<QString> listedNames;
    if (m_dictionaryGroupPrefFi.exists())
        listFromGroupPref(groupFolder, entries, folders, lines, listedNames);
    // New dictionaries follow, in the folder's listing order.
    for (const FsItem &entry : entries) {
        if (listedNames.contains(entry.name().toCaseFolded()) ||
            !DicItem::isDictionaryFolder(entry))
            continue;
        folders.append(entry);
        lines.append(GroupPrefLine::newLine(entry.name()));
        if (!GroupPrefLine::fitsOnLine(entry.name()))
            MessageSink::show(QStringLiteral("The dictionary folder \"%1\" has a tab or a line "
                                             "break in its name; its settings are not kept.")
                                  .arg(entry.name()));
    }

    tellUndecodableNames(groupFolder);
    fillDicPU(folders, lines);
    if (folders.isEmpty())
        MessageSink::show(QStringLiteral("No dictionary is available in this dictionary group !"));
}

// The lines of the file whose dictionary folder is still there, in the file's order. A
// dictionary named again on a later line is listed once, with its first line.
void MainWindow::listFromGroupPref(const FsItem &groupFolder, const QList<FsItem> &entries,
                                   QList<FsItem> &folders, QStringList &lines,
                                   QSet<QString> &listedNames) const
{
    // Looked up only once, and only when the folder holds such a name: a file of many lines
    // must not list the folder again for each.
    QSet<QString> namesInFolder;
    for (const FsItem &entry : entries)
        namesInFolder.insert(FsItem::comparableName(entry.name()));
    QSet<QString> namesLookedUp;
    for (const QString &fileLine : readGroupPrefLines(m_dictionaryGroupPrefFi, namesInFolder)) {
        const QString line = GroupPrefLine::padded(fileLine);
        const QString name = Fields::nth(line, tab, 1);
        if (namesLookedUp.contains(name) || !namesInFolder.contains(FsItem::comparableName(name)))
            continue;
        namesLookedUp.insert(name);
        // An empty or unsafe name gives the null item, which does not exist.
        const FsItem folder = groupFolder.child(name);
        if (!folder.exists() || listedNames.contains(folder.name().toCaseFolded()))
            continue;
        folders.append(folder);
        lines.append(line);
        listedNames.insert(folder.name().toCaseFolded());
    }
}

void MainWindow::fillDicPU(const QList<FsItem> &folders, const QStringList &prefLines)
{
    {
        const QSignalBlocker blocker(m_dicPU);
        m_dicPU->clear();
        for (const FsItem &folder : folders)
            m_dicPU->addItem(folder.name(), folder.path());
        m_dicPU->setCurrentIndex(-1);
    }
    m_currentDicItemNum = -1;
    forgetLastDictionary();
    m_dictionaryGroupPref = prefLines;
    m_dicItems.assign(size_t(folders.size()), nullptr);
    if (!folders.isEmpty())
        m_dicPU->setCurrentIndex(0);
}

void MainWindow::reorderDictionaries(const QList<FsItem> &folders, const QStringList &prefLines)
{
    fillDicPU(folders, prefLines);
    // Written after the first dictionary opened, so that its line says it was.
    WriteDictionaryGroupPref();
}

void MainWindow::replaceCurrentGroupLine(const QString &line)
{
    if (m_currentDicItemNum >= 0 && m_currentDicItemNum < m_dictionaryGroupPref.size())
        m_dictionaryGroupPref[m_currentDicItemNum] = line;
}

// The lines follow the dictionary pop-up's rows, which name the folders.
void MainWindow::WriteDictionaryGroupPref()
{
    if (m_dictionaryGroupPrefFi.isNull())
        return;
    QStringList fileLines;
    for (qsizetype row = 0; row < m_dictionaryGroupPref.size(); ++row) {
        if (GroupPrefLine::fitsOnLine(m_dicPU->itemText(int(row))))
            fileLines.append(m_dictionaryGroupPref.at(row));
    }
    PreferenceFile::write(m_dictionaryGroupPrefFi.path(), fileLines.join(u'\n').toUtf8());
}

// The view must not keep showing a document that is let go.
void MainWindow::dropPDFdoc()
{
    if (m_pdfView)
        m_pdfView->setDocument(nullptr);
    m_pdfDoc.reset();
}
