#include "shownpage.h"

#include "mainwindow/mainwindow.h"
#include "windowdriving.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTest>

namespace ShownPage {

std::shared_ptr<DicItem> openDictionary(MainWindow &window, const FsItem &dictionaryFolder)
{
    window.MakeDicPU(dictionaryFolder.parent());
    // As after choosing a group: the viewer area is bare, so that mouse moves reach it.
    window.ThanksST()->hide();
    std::shared_ptr<DicItem> dic = window.currentDicItem();
    if (!dic || dic->DictionaryFi != dictionaryFolder)
        qFatal("fixture: %s does not open", qPrintable(dictionaryFolder.path()));
    return dic;
}

void listUnopened(MainWindow &window, const QList<FsItem> &folders, const QStringList &lines)
{
    const QSignalBlocker notOpenedYet(window.DicPU());
    window.fillDicPU(folders, lines);
    window.DicPU()->setCurrentIndex(-1);
}

void showPage(MainWindow &window, const std::shared_ptr<DicItem> &dic, const QString &fileName,
              int page)
{
    WindowDriving::showAndWait(window);
    dic->SetPDFandPage(fileName + u'#' + QString::number(page));
    window.ShowPagePicture(dic);
    // The viewer in use shows itself when the pointer moves over the window; a move to where
    // the pointer already is raises nothing, hence two points.
    for (const QPoint at : {QPoint(600, 300), QPoint(610, 310)})
        QTest::mouseMove(window.windowHandle(), window.centralWidget()->mapTo(&window, at));
}

} // namespace ShownPage
