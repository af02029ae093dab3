/*
 * Runs the dialog that exports checked dictionaries of the group folder into a folder the user
 * picks. Export checks the destination, then walks the rows in list order: questions are asked on
 * the GUI thread, and each copy runs on a QThread whose finished signal resumes the walk at the
 * next row. m_export holds the state of the run and is set only while an export is under way;
 * closing and Cancel are refused while it is set. At the end the failures are shown and the
 * destination is opened. One dialog is kept in a static QPointer, as instance requires.
 */
#include "maintenance/expdicdlg.h"

#include "maintenance/windowbuilding.h"
#include "mainwindow/edgelocks.h"
#include "mainwindow/placecontrol.h"
#include "mainwindow/userprompts.h"
#include "platform/handlerguard.h"
#include "platform/messagesink.h"
#include "platform/urlopener.h"

#include <memory>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>
#include <QUrl>

namespace {

enum Column { CheckColumn = 0, NameColumn = 1 };
constexpr int folderTagRole = Qt::UserRole;

QPointer<ExpDicDlg> &openDialog()
{
    static QPointer<ExpDicDlg> dialog;
    return dialog;
}

QString replaceQuestion(const QString &name)
{
    return QStringLiteral("There are already a dictionary '") + name +
           QStringLiteral("'in the destination folder. Do you want to delete it to continue "
                          "this proces  ?");
}

// The default case covers CopyFailed. Arrived never gets here, because copyDone drops it.
QString notArrivedLine(const QString &name, DictionaryExport::Outcome outcome)
{
    switch (outcome) {
    case DictionaryExport::Outcome::NotReplaceable:
        return name + QStringLiteral(" (the item of that name in the destination folder is, or "
                                     "holds, a dictionary or the dictionary group folder; it was "
                                     "kept)");
    case DictionaryExport::Outcome::NotDeleted:
        return name + QStringLiteral(" (the item of that name in the destination folder could "
                                     "not be deleted)");
    default:
        return name + QStringLiteral(" (the copy failed; nothing of it was kept)");
    }
}

} // namespace

ExpDicDlg::ExpDicDlg(const FsItem &groupFolder) : m_groupFolder(groupFolder)
{
    Layout();
    CreateControls();
    Event_Open();
}

ExpDicDlg::~ExpDicDlg()
{
    // The application may end while a copy runs; the copy is let finish.
    if (m_worker)
        m_worker->wait();
}

ExpDicDlg *ExpDicDlg::instance(const FsItem &groupFolder)
{
    if (!openDialog()) {
        openDialog() = new ExpDicDlg(groupFolder);
        openDialog()->show();
    }
    return openDialog();
}

void ExpDicDlg::open(const FsItem &groupFolder)
{
    runGuarded([&] {
        ExpDicDlg *dialog = instance(groupFolder);
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    });
}

void ExpDicDlg::Layout()
{
    WindowBuilding::setUpModalDialog(this, QString(), Qt::WindowMinimizeButtonHint, {440, 657});
}

void ExpDicDlg::CreateControls()
{
    m_mainLB = placeControl(new QTreeWidget(this), QStringLiteral("MainLB"), {0, 50, 440, 567});
    m_mainLB->setColumnCount(2);
    m_mainLB->setHeaderLabels({QStringLiteral(" "), QStringLiteral("Dictionaries")});
    m_mainLB->setRootIsDecorated(false);
    m_mainLB->setSelectionMode(QAbstractItemView::SingleSelection);
    m_mainLB->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_mainLB->header()->setSectionsMovable(false);
    m_mainLB->header()->setStretchLastSection(true);
    // The check column is 440 * 15 / 100 = 66 pixels wide; the name column stretches over the
    // rest.
    m_mainLB->setColumnWidth(CheckColumn, 440 * 15 / 100);
    WindowBuilding::showGridLines(m_mainLB);

    m_checkBV = WindowBuilding::plainButton(this, QStringLiteral("CheckBV"),
                                            QStringLiteral("Check"), {14, 12, 60, 22});
    m_checkBV->setMenu(new QMenu(m_checkBV));
    // Menu entry 0 is "Check all" and entry 1 "Uncheck all"; CheckBV_Action tells them apart by
    // this index.
    CheckBV_Open();
    m_cancelBT = WindowBuilding::plainButton(this, QStringLiteral("CancelBT"),
                                             QStringLiteral("Cancel"), {3, 626, 60, 20});
    m_okBT = WindowBuilding::plainButton(this, QStringLiteral("OKBT"), QStringLiteral("Export"),
                                         {378, 626, 60, 20});
    m_st = placeControl(
        new QLabel(QStringLiteral("Check the item(s) which you want to export."), this),
        QStringLiteral("ST"), {83, 14, 339, 15});
    m_st->setWordWrap(true);
    WindowBuilding::setTextColour(m_st, QColor(0xFF, 0, 0));
    m_pb = placeControl(new QProgressBar(this), QStringLiteral("PB"), {67, 626, 307, 20});
    m_pb->setRange(0, 100);
    m_pb->setValue(0);

    m_edgeLocks = new EdgeLocks(this);
    m_edgeLocks->lock(m_mainLB,
                      EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right | EdgeLocks::Bottom);
    m_edgeLocks->lock(m_checkBV, EdgeLocks::Left | EdgeLocks::Top);
    m_edgeLocks->lock(m_cancelBT, EdgeLocks::Left | EdgeLocks::Bottom);
    m_edgeLocks->lock(m_okBT, EdgeLocks::Left | EdgeLocks::Bottom);
    m_edgeLocks->lock(m_st, EdgeLocks::Left | EdgeLocks::Top);
    m_edgeLocks->lock(m_pb, EdgeLocks::Left | EdgeLocks::Right | EdgeLocks::Bottom);

    connect(m_checkBV->menu(), &QMenu::triggered, this, [this](QAction *entry) {
        // The index of the chosen entry in the menu is passed on.
        runGuarded([&] { CheckBV_Action(m_checkBV->menu()->actions().indexOf(entry)); });
    });
    connect(m_cancelBT, &QPushButton::clicked, this,
            [this] { runGuarded([&] { CancelBT_Action(); }); });
    connect(m_okBT, &QPushButton::clicked, this, [this] { runGuarded([&] { OKBT_Action(); }); });
}

void ExpDicDlg::CheckBV_Open()
{
    m_checkBV->menu()->addAction(QStringLiteral("Check all"));
    m_checkBV->menu()->addAction(QStringLiteral("Uncheck all"));
}

void ExpDicDlg::Event_Open()
{
    const QList<FsItem> dictionaries = DictionaryExport::listDictionaries(m_groupFolder);
    for (qsizetype k = 0; k < dictionaries.size(); ++k) {
        // The check column also shows the 1-based row number. The folder path is stored under
        // folderTagRole, where rowFolder reads it back.
        auto *row = new QTreeWidgetItem(m_mainLB, {QString::number(k + 1), dictionaries[k].name()});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(CheckColumn, Qt::Unchecked);
        row->setTextAlignment(CheckColumn, Qt::AlignRight | Qt::AlignVCenter);
        row->setData(NameColumn, folderTagRole, dictionaries[k].path());
    }
}

void ExpDicDlg::CheckBV_Action(qint64 index)
{
    for (int row = 0; row < m_mainLB->topLevelItemCount(); ++row)
        m_mainLB->topLevelItem(row)->setCheckState(CheckColumn,
                                                   index == 0 ? Qt::Checked : Qt::Unchecked);
}

void ExpDicDlg::CancelBT_Action()
{
    reject();
}

FsItem ExpDicDlg::rowFolder(int row) const
{
    return FsItem(m_mainLB->topLevelItem(row)->data(NameColumn, folderTagRole).toString());
}

bool ExpDicDlg::isTicked(int row) const
{
    return m_mainLB->topLevelItem(row)->checkState(CheckColumn) == Qt::Checked;
}

QList<FsItem> ExpDicDlg::tickedDictionaries() const
{
    QList<FsItem> ticked;
    for (int row = 0; row < m_mainLB->topLevelItemCount(); ++row) {
        if (isTicked(row))
            ticked.append(rowFolder(row));
    }
    return ticked;
}

void ExpDicDlg::OKBT_Action()
{
    const QList<FsItem> ticked = tickedDictionaries();
    // A click during an export, or with nothing ticked, does nothing.
    if (isExporting() || ticked.isEmpty())
        return;
    MessageSink::show(QStringLiteral("Select a folder to put in the exported dictionaries."));
    const QString chosen = UserPrompts::chooseFolder();
    if (chosen.isEmpty())
        return;
    const FsItem destination(chosen);
    // Two destinations are refused before anything is copied: one inside a ticked dictionary,
    // which would copy into itself, and one in the group folder, where copies would join the
    // groups.
    const FsItem holder = DictionaryExport::sourceHolding(destination, ticked);
    if (!holder.isNull()) {
        MessageSink::show(QStringLiteral("The destination folder lies inside the dictionary '") +
                          holder.name() + QStringLiteral("'. Choose a folder outside it."));
        return;
    }
    if (DictionaryExport::liesInGroupFolder(destination, m_groupFolder)) {
        MessageSink::show(QStringLiteral("The destination folder is, or lies inside, the "
                                         "dictionary group folder. Choose a folder outside it."));
        return;
    }
    startExport(destination);
}

void ExpDicDlg::startExport(const FsItem &destination)
{
    // Every listed dictionary, ticked or not, becomes a protected source, so an export never
    // deletes any of them as an item to be replaced.
    QList<FsItem> listed;
    for (int row = 0; row < m_mainLB->topLevelItemCount(); ++row)
        listed.append(rowFolder(row));
    m_export.emplace(Run{DictionaryExport(m_groupFolder, listed), destination, 0, {}});
    // The progress range is the row count, because every row advances the bar by one, ticked or
    // not.
    m_pb->setRange(0, m_mainLB->topLevelItemCount());
    m_pb->setValue(0);
    disableControls();
    exportNextRow();
}

// Rows are taken in list order; the questions are asked here, the copies made on a worker.
void ExpDicDlg::exportNextRow()
{
    Run &run = *m_export;
    // Skipped rows move nextRow and the bar on at once. A started copy returns with nextRow still
    // on its row, and copyDone moves it on: with row 2 ticked, rows 0 and 1 bring the bar to 2,
    // and the end of the copy brings it to 3.
    for (; run.nextRow < m_mainLB->topLevelItemCount(); m_pb->setValue(++run.nextRow)) {
        if (!isTicked(run.nextRow))
            continue;
        const FsItem source = rowFolder(run.nextRow);
        const FsItem existing = DictionaryExport::replacedItem(source, run.destination);
        const bool present = DictionaryExport::isPresent(existing);
        // An existing item that is protected is recorded as not arrived without asking the user.
        if (present && !run.rules.mayReplace(existing)) {
            run.notArrived.append(
                notArrivedLine(source.name(), DictionaryExport::Outcome::NotReplaceable));
            continue;
        }
        // Answering No skips the row without recording it as not arrived.
        if (present && !UserPrompts::askYesNo(replaceQuestion(source.name())))
            continue;
        startCopy(source, present);
        return;
    }
    finishExport();
}

void ExpDicDlg::startCopy(const FsItem &source, bool replaceExisting)
{
    // The outcome is shared between the worker and the finished handler; the worker writes it
    // before finishing, and the GUI thread reads it only afterwards.
    auto outcome = std::make_shared<DictionaryExport::Outcome>();
    const FsItem destination = m_export->destination;
    QThread *worker = QThread::create([=] {
        try {
            *outcome = DictionaryExport::exportOne(source, destination, replaceExisting);
        } catch (...) {
            *outcome = DictionaryExport::Outcome::CopyFailed;
        }
    });
    m_worker = worker;
    // With the dialog as context, the handler runs on the dialog's thread, not on the worker.
    connect(worker, &QThread::finished, this, [this, worker, source, outcome] {
        worker->deleteLater();
        runGuarded([&] { copyDone(source, *outcome); });
    });
    worker->start();
}

void ExpDicDlg::copyDone(const FsItem &source, DictionaryExport::Outcome outcome)
{
    if (outcome != DictionaryExport::Outcome::Arrived)
        m_export->notArrived.append(notArrivedLine(source.name(), outcome));
    m_pb->setValue(++m_export->nextRow);
    exportNextRow();
}

void ExpDicDlg::finishExport()
{
    // m_export is cleared before accept, so that isExporting is already false when the dialog
    // closes.
    const Run run = *std::exchange(m_export, std::nullopt);
    m_pb->setValue(m_pb->maximum());
    if (!run.notArrived.isEmpty())
        MessageSink::show(
            QStringLiteral("These dictionaries did not arrive in the destination folder:\n") +
            run.notArrived.join(u'\n'));
    // The destination is opened even when some dictionaries did not arrive.
    UrlOpener::open(QUrl::fromLocalFile(run.destination.path()));
    emit exportFinished();
    accept();
}

void ExpDicDlg::disableControls()
{
    // The controls stay disabled for the rest of the run; the dialog closes at the end, so they
    // are never enabled again.
    for (QWidget *control : {static_cast<QWidget *>(m_mainLB), static_cast<QWidget *>(m_checkBV),
                             static_cast<QWidget *>(m_cancelBT), static_cast<QWidget *>(m_okBT)})
        control->setEnabled(false);
}

// While dictionaries are being copied the dialog stays: a half-done export must finish.
void ExpDicDlg::closeEvent(QCloseEvent *event)
{
    if (isExporting()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ExpDicDlg::reject()
{
    // A reject by Escape or Cancel is ignored while an export runs.
    if (!isExporting())
        QDialog::reject();
}
