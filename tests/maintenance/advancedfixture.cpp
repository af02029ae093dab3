/*
 * Builds one dictionary folder with PDFs of different page counts, a hidden PDF, a picture, a
 * subfolder, a zip and an HTML page, plus a hand-written PageIndex and TOC. It then creates the
 * main window and lists that folder, so that dic points at the opened item. The helpers click rows
 * of tree widgets and read their selection and columns, and the destructor deletes any
 * AdvancedWindow still open.
 */
#include "advancedfixture.h"

#include "dictionary/dicitem.h"
#include "fixtures/dictionaryfixture.h"
#include "fixtures/pagefiles.h"
#include "maintenance/advancedwindow.h"
#include "maintenancetesting.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

// Mixes extension cases, a line with no book page, and 01.PDF#002 leading to 01=010 out of
// sequence.
const QStringList AdvancedFixture::pageIndexLines{
    "01.pdf#001\t01=001", "01.PDF#002\t01=010", "01.pdf#003\t01=003", "02.PDF#001\t02=001",
    "02.PDF#002\t",       "03.zip#001\t03=001", "0001.html\t04=001"};

const QStringList AdvancedFixture::tocLines{"01.pdf#003\tThe third page words",
                                            "0001.html\tAn HTML entry", "02.PDF#002\tSecond file"};

AdvancedFixture::AdvancedFixture()
{
    DictionaryFixture(dicPath())
        .format("00=000")
        .pdf("01.pdf", 3)
        .pdf("02.PDF", 2)
        .pdf(".x.pdf", 1)
        .bytes("mImg/cover.jpg", PageFiles::pngPicture("cover"))
        .folderItem("mImg/sub")
        .zipOfPictures("03.zip", 1)
        .htmlPage("0001.html", "<p>page</p>")
        .pageIndex(pageIndexLines)
        .toc(tocLines);
    // The window must exist before listDictionaries fills it.
    window = std::make_unique<MainWindow>(host);
    listDictionaries({dicPath()});
}

AdvancedFixture::~AdvancedFixture()
{
    MaintenanceTesting::deleteOpenWindows<AdvancedWindow>();
}

void AdvancedFixture::listDictionaries(const QStringList &paths)
{
    QList<FsItem> folders;
    QStringList lines;
    for (const QString &path : paths) {
        folders.append(FsItem(path));
        lines.append(folders.last().name() + QStringLiteral("\t0\t0"));
    }
    window->fillDicPU(folders, lines);
    dic = window->currentDicItem();
    // Every user of the fixture needs an open dictionary, so anything else stops the run.
    if (!dic || !dic->isOpen())
        qFatal("fixture: %s does not open", qPrintable(paths.first()));
}

AdvancedWindow *AdvancedFixture::openEditor()
{
    AdvancedWindow::openFor(*window);
    return AdvancedWindow::instance();
}

QString AdvancedFixture::dicPath(const QString &relativePath) const
{
    const QString folder = tmp.filePath(QStringLiteral("Dic"));
    return relativePath.isEmpty() ? folder : folder + u'/' + relativePath;
}

void AdvancedFixture::clickRow(QTreeWidget *list, int row)
{
    QTreeWidgetItem *item = list->topLevelItem(row);
    // Scrolls first so that the item's rectangle lies within the viewport, then clicks its centre.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

int AdvancedFixture::selectedRow(const QTreeWidget *list)
{
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    // Returns -1 when nothing is selected, and otherwise the row of the first selected item.
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.first());
}

QStringList AdvancedFixture::column(const QTreeWidget *list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        texts.append(list->topLevelItem(row)->text(column));
    return texts;
}
