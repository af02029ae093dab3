#include "mainwindow/grouppopup.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowhost.h"
#include "mainwindow/menucommands.h"
#include "mainwindow/menukeysfirst.h"
#include "platform/handlerguard.h"
#include "viewers/mypdfview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace {

enum ChangeDicItem : qint64 {
    NextDic = 0,
    PreviousDic = 1,
    NextDicEmptied = 2,
    PreviousDicEmptied = 3
};

bool isNamed(const QString &name, QLatin1StringView item)
{
    return name.compare(item, Qt::CaseInsensitive) == 0;
}

} // namespace

// The window's own menu commands; the application handles what this leaves.
bool MainWindow::handleMenuCommand(const QString &name, qint64 index)
{
    if (isNamed(name, MenuCommand::PageManipulation))
        return _PageManipulation_Action(index);
    if (isNamed(name, MenuCommand::DictionarySetdictionarygroup))
        return _DictionarySetdictionarygroup_Action();
    if (isNamed(name, MenuCommand::ChangeDic))
        return _ChangeDic_Action(index);
    if (isNamed(name, MenuCommand::EditSearchPDF))
        return _EditSearchPDF_Action();
    if (isNamed(name, MenuCommand::DicAppWinfromPDF))
        return _DicAppWinfromPDF_Action();
    if (isNamed(name, MenuCommand::SpecialAdvanced))
        return _SpecialAdvanced_Action();
    return false;
}

// A disabled item's shortcut never fires, so the items follow every change of the state they
// depend on, not only the opening of a menu.
void MainWindow::watchMenuState()
{
    m_menuStateUpdate = new QTimer(this);
    m_menuStateUpdate->setSingleShot(true);
    m_menuStateUpdate->setInterval(0);
    connect(m_menuStateUpdate, &QTimer::timeout, this, [this] {
        if (isActiveWindow() || !QApplication::activeWindow())
            runGuarded([&] { Event_EnableMenuItems(); });
    });
    const auto update = [this] { scheduleMenuStateUpdate(); };
    for (QComboBox *popup : {static_cast<QComboBox *>(DicGrPU()), DicPU()}) {
        connect(popup, &QComboBox::currentIndexChanged, this, update);
        connect(popup->model(), &QAbstractItemModel::rowsInserted, this, update);
        connect(popup->model(), &QAbstractItemModel::rowsRemoved, this, update);
        connect(popup->model(), &QAbstractItemModel::modelReset, this, update);
    }
    connect(HTMLmodeCB(), &QCheckBox::toggled, this, update);
    connect(CanvasCB(), &QCheckBox::toggled, this, update);
}

// The page and dictionary shortcuts work wherever the focus is in the window, as menu keys
// do on a Mac; the search field would otherwise keep Ctrl+arrows for itself.
void MainWindow::letPageKeysWin()
{
    new MenuKeysFirst(*this, [this] {
        QList<QKeySequence> keys;
        for (qint64 index = 0; index <= 7; ++index)
            keys << shortcutOf(MenuCommand::PageManipulation, index);
        for (qint64 index = NextDic; index <= PreviousDicEmptied; ++index)
            keys << shortcutOf(MenuCommand::ChangeDic, index);
        return keys;
    });
}

QKeySequence MainWindow::shortcutOf(const QString &name, qint64 index) const
{
    const QAction *item = host().menuItem(name, index);
    return item ? item->shortcut() : QKeySequence();
}

void MainWindow::scheduleMenuStateUpdate()
{
    m_menuStateUpdate->start();
}

void MainWindow::setMenuItemEnabled(const QString &name, qint64 index, bool enabled) const
{
    if (QAction *item = host().menuItem(name, index))
        item->setEnabled(enabled);
}

// Later steps override earlier ones for the same item.
void MainWindow::Event_EnableMenuItems()
{
    for (qint64 index = 0; index <= 7; ++index)
        setMenuItemEnabled(MenuCommand::PageManipulation, index, m_pdfView && m_viewerIndex == 0);
    setMenuItemEnabled(MenuCommand::PageManipulation, 4, m_viewerPDFMode == 0);
    setMenuItemEnabled(MenuCommand::PageManipulation, 5, m_viewerPDFMode == 0);
    setMenuItemEnabled(MenuCommand::DictionarySetdictionarygroup, -1,
                       DicGrPU()->currentIndex() != -1);
    setMenuItemEnabled(MenuCommand::ChangeDic, NextDic, DicPU()->count() != 0);
    setMenuItemEnabled(MenuCommand::ChangeDic, PreviousDic, DicPU()->count() != 0);
    setMenuItemEnabled(MenuCommand::DicAppWinfromPDF, -1, DicPU()->currentIndex() != -1);
}

bool MainWindow::_DictionarySetdictionarygroup_Action()
{
    host().showDictionaryOrderDialog(*this);
    return true;
}

// Selecting the row opens its dictionary and searches the word in the search field, which
// the "emptied" steps clear first so that no search runs.
bool MainWindow::_ChangeDic_Action(qint64 index)
{
    if (index < NextDic || index > PreviousDicEmptied)
        return true;
    if (index == NextDicEmptied || index == PreviousDicEmptied)
        SearchTF()->setText(QString());
    const int rows = DicPU()->count();
    if (rows == 0)
        return true;
    const int row = DicPU()->currentIndex();
    const bool next = index == NextDic || index == NextDicEmptied;
    const int target = next ? (row + 1 < rows ? row + 1 : 0) : (row > 0 ? row - 1 : rows - 1);
    DicPU()->setCurrentIndex(target);
    scheduleMenuStateUpdate();
    return true;
}

bool MainWindow::_DicAppWinfromPDF_Action()
{
    if (!m_pdfView)
        return true;
    const QString text = m_pdfView->currentSelectionText();
    if (!text.isEmpty())
        host().lookUpWord(text);
    return true;
}

bool MainWindow::_SpecialAdvanced_Action()
{
    if (currentDicItem())
        host().showAdvancedWindow(*this);
    return true;
}
