/*
 * Builds the dialog that lists a main window's dictionary group for reordering by drag. MakeList
 * makes one row per DictionaryGroupPref line and tags it with the folder that DicPU holds at the
 * same index. OKBT_Action reads the rows back in their dragged order and hands folders and lines
 * to reorderDictionaries. One dialog is kept in a static QPointer, which becomes null when the
 * dialog is deleted, so instance then builds a new one.
 */
#include "maintenance/changedictionaryorderdlg.h"

#include "maintenance/windowbuilding.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/placecontrol.h"
#include "platform/fields.h"
#include "platform/fsitem.h"
#include "platform/handlerguard.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

enum Column { NameColumn = 0, OpenedColumn = 1, SizeColumn = 2 };
constexpr int folderTagRole = Qt::UserRole;

QPointer<ChangeDictionaryOrderDlg> &openDialog()
{
    static QPointer<ChangeDictionaryOrderDlg> dialog;
    return dialog;
}

} // namespace

ChangeDictionaryOrderDlg::ChangeDictionaryOrderDlg()
{
    Layout();
    CreateControls();
}

ChangeDictionaryOrderDlg *ChangeDictionaryOrderDlg::instance()
{
    if (!openDialog()) {
        openDialog() = new ChangeDictionaryOrderDlg;
        openDialog()->show();
    }
    return openDialog();
}

void ChangeDictionaryOrderDlg::openFor(MainWindow &window)
{
    // The list is rebuilt at each call, so the dialog shows the group of the window it was last
    // opened for, even when it was open already.
    runGuarded([&] {
        ChangeDictionaryOrderDlg *dialog = instance();
        // A later openFor replaces the window given earlier.
        dialog->ObjMainWindow = &window;
        dialog->MakeList();
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    });
}

void ChangeDictionaryOrderDlg::Layout()
{
    WindowBuilding::setUpModalDialog(this, QStringLiteral("名称未設定"),
                                     Qt::WindowMinMaxButtonsHint, {456, 626});
}

void ChangeDictionaryOrderDlg::CreateControls()
{
    m_lb = placeControl(new QTreeWidget(this), QStringLiteral("LB"), {0, 35, 456, 563});
    m_lb->setColumnCount(3);
    m_lb->setHeaderLabels(
        {QStringLiteral("Dictionary name"), QStringLiteral("C"), QStringLiteral("D")});
    m_lb->setRootIsDecorated(false);
    m_lb->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lb->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows move within the list; a drop never makes one row the child of another.
    m_lb->setDragDropMode(QAbstractItemView::InternalMove);
    m_lb->setDefaultDropAction(Qt::MoveAction);
    m_lb->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lb->header()->setSectionResizeMode(QHeaderView::Fixed);
    m_lb->header()->setSectionsMovable(false);
    m_lb->header()->setStretchLastSection(true);
    // Fixed widths: 456 * 80 / 100 = 364 pixels for the name and 45 for the second column; the
    // last column stretches over the rest.
    m_lb->setColumnWidth(NameColumn, 456 * 80 / 100);
    m_lb->setColumnWidth(OpenedColumn, 456 * 10 / 100);
    m_lb->setToolTip(QStringLiteral("Dictionary name\t\t"));
    WindowBuilding::showGridLines(m_lb);

    m_cancelBT = WindowBuilding::plainButton(this, QStringLiteral("CancelBT"),
                                             QStringLiteral("Cancel"), {4, 601, 80, 20});
    m_okBT = WindowBuilding::plainButton(this, QStringLiteral("OKBT"), QStringLiteral("OK"),
                                         {367, 601, 80, 20});

    QLabel *label1 =
        placeControl(new QLabel(QStringLiteral("You can drag a selected item to move it."), this),
                     QStringLiteral("Label1"), {0, 3, 452, 20});
    label1->setAlignment(Qt::AlignCenter);
    QFont bold = label1->font();
    bold.setBold(true);
    label1->setFont(bold);
    WindowBuilding::setTextColour(label1, QColor(0xFF, 0, 0));

    connect(m_cancelBT, &QPushButton::clicked, this,
            [this] { runGuarded([&] { CancelBT_Action(); }); });
    connect(m_okBT, &QPushButton::clicked, this, [this] { runGuarded([&] { OKBT_Action(); }); });
}

void ChangeDictionaryOrderDlg::MakeList()
{
    m_lb->clear();
    if (!ObjMainWindow)
        return;
    const QComboBox *popup = ObjMainWindow->DicPU();
    // Row i takes its folder from DicPU item i, so the popup and DictionaryGroupPref must list the
    // dictionaries in the same order.
    for (int i = 0; i < ObjMainWindow->DictionaryGroupPref().size(); ++i) {
        const QString &line = ObjMainWindow->DictionaryGroupPref()[i];
        // Fields 1 to 3 of the tab-separated group line fill the three columns.
        auto *row =
            new QTreeWidgetItem(m_lb, {Fields::nth(line, u"\t", 1), Fields::nth(line, u"\t", 2),
                                       Fields::nth(line, u"\t", 3)});
        row->setData(NameColumn, folderTagRole, popup->itemData(i, folderTagRole));
        // Each row refuses drops onto itself; this is what keeps the internal move from nesting
        // rows.
        row->setFlags(row->flags() & ~Qt::ItemIsDropEnabled);
    }
}

void ChangeDictionaryOrderDlg::OKBT_Action()
{
    // When the main window is gone, OK only closes the dialog.
    if (ObjMainWindow) {
        QList<FsItem> folders;
        QStringList lines;
        for (int i = 0; i < m_lb->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *row = m_lb->topLevelItem(i);
            folders.append(FsItem(row->data(NameColumn, folderTagRole).toString()));
            // Each line is rebuilt by joining the three columns with tabs, in the order the user
            // dragged the rows into.
            lines.append(row->text(NameColumn) + u'\t' + row->text(OpenedColumn) + u'\t' +
                         row->text(SizeColumn));
        }
        // When reorderDictionaries throws, accept below is never reached and the dialog stays
        // open.
        ObjMainWindow->reorderDictionaries(folders, lines);
    }
    accept();
}

void ChangeDictionaryOrderDlg::CancelBT_Action()
{
    reject();
}
