#include "mainwindow/mainwindow.h"
#include "mainwindow/menutoolbutton.h"
#include "mainwindow/pagefilelaunch.h"
#include "mainwindow/webaddresses.h"
#include "platform/urlopener.h"
#include "viewers/mypdfview.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

enum FunctionRow : qint64 { LaunchPicture = 0, DeafAbbreviation = 1 };

} // namespace

void MainWindow::WebBV_Open()
{
    for (const QString &row : WebAddresses::menuRows())
        WebBV()->addRow(row);
}

// The first row looks up the search field's text as typed, not the normalised search word.
void MainWindow::WebBV_Action(qint64 row)
{
    const QUrl address = WebAddresses::forMenuRow(row, SearchTF()->text());
    if (address.isValid())
        UrlOpener::open(address);
}

void MainWindow::LaunchBV_Open()
{
    LaunchBV()->addRow(QStringLiteral("Launch the picture."));
    LaunchBV()->addRow(QStringLiteral("Show DEAF abbreviation."));
}

void MainWindow::LaunchBV_Action(qint64 row)
{
    if (row == LaunchPicture)
        launchPageFile();
    else if (row == DeafAbbreviation)
        ShowDEAFabb();
}

// The whole page file, not the page shown, goes to the application the desktop gives it.
void MainWindow::launchPageFile()
{
    const std::shared_ptr<DicItem> dic = currentDicItem();
    if (DicPU()->currentIndex() == -1 || !dic)
        return;
    const QUrl address = PageFileLaunch::address(dic->PictureFi, dic->mImg);
    if (!address.isEmpty())
        UrlOpener::open(address);
}

void MainWindow::ShowDEAFabb()
{
    UrlOpener::open(
        WebAddresses::deafBibliography(m_pdfView ? m_pdfView->currentSelectionText() : QString()));
}
