#include "companions/erratawindow.h"

#include "mainwindow/edgelocks.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowhost.h"
#include "mainwindow/placecontrol.h"
#include "mainwindow/windowplacement.h"
#include "platform/handlerguard.h"
#include "viewers/htmlviewer.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QUrl>

namespace {

constexpr QSize contentSize(500, 732);
constexpr int reloadPeriodMs = 2000;

// A note lies in a folder of the dictionary's "mPimg" and may draw in what the dictionary
// holds; a note found elsewhere, only what lies beside it.
QString dictionaryFolderOf(const QString &notePath)
{
    QDir folder = QFileInfo(notePath).dir();
    if (folder.cdUp() && folder.dirName() == u"mPimg" && folder.cdUp())
        return folder.path();
    return QFileInfo(notePath).path();
}

} // namespace

QPointer<ErrataWindow> ErrataWindow::s_instance;

ErrataWindow *ErrataWindow::instance()
{
    if (!s_instance)
        s_instance = new ErrataWindow;
    return s_instance;
}

ErrataWindow *ErrataWindow::openFor(MainWindow &parent, int left)
{
    ErrataWindow *window = instance();
    window->installMenuBarOnce(parent);
    // A window not shown yet starts level with its main window; the opener sets only its left.
    window->move(left, window->isVisible() ? window->y() : parent.y());
    WindowPlacement::keepOnScreen(*window);
    window->show();
    window->raise();
    window->activateWindow();
    window->follow(parent);
    window->load();
    return window;
}

ErrataWindow::ErrataWindow()
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    connectHandlers();
    m_timer1->start();
}

void ErrataWindow::Layout()
{
    setWindowTitle(QStringLiteral("Errata"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    auto *central = new QWidget(this);
    setCentralWidget(central);
    central->resize(contentSize);
    resize(contentSize);
    m_edgeLocks = new EdgeLocks(central);
}

void ErrataWindow::CreateControls()
{
    QWidget *w = centralWidget();
    m_viewer =
        placeControl(new HtmlViewer(w, HtmlViewer::Links::StayOnPage), "Viewer", {0, 0, 500, 704});
    m_edgeLocks->lock(m_viewer,
                      EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right | EdgeLocks::Bottom);

    m_closeBT =
        placeControl(new QPushButton(QStringLiteral("Close"), w), "CloseBT", {12, 708, 80, 20});
    m_closeBT->setAutoDefault(false);
    m_edgeLocks->lock(m_closeBT, EdgeLocks::Left | EdgeLocks::Bottom);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(reloadPeriodMs);

    m_checkBox1 = placeControl(new QCheckBox(QStringLiteral("Suspend auto reload."), w),
                               "CheckBox1", {330, 708, 167, 20});
    m_edgeLocks->lock(m_checkBox1, EdgeLocks::Right | EdgeLocks::Bottom);

    m_noErrataST = placeControl(new QLabel(QStringLiteral("No erratum for the current page"), w),
                                "NoErrataST", {118, 708, 218, 20});
    QPalette palette = m_noErrataST->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 0, 128));
    m_noErrataST->setPalette(palette);
    m_noErrataST->hide();
    m_edgeLocks->lock(m_noErrataST, EdgeLocks::Left | EdgeLocks::Bottom);

    setTabOrder(m_viewer, m_closeBT);
    setTabOrder(m_closeBT, m_checkBox1);
}

void ErrataWindow::connectHandlers()
{
    connect(m_closeBT, &QPushButton::clicked, this,
            [this] { runGuarded([&] { CloseBT_Action(); }); });
    connect(m_timer1, &QTimer::timeout, this, [this] { runGuarded([&] { Timer1_Action(); }); });
    connect(m_checkBox1, &QCheckBox::clicked, this,
            [this] { runGuarded([&] { CheckBox1_Action(); }); });
    // The Close button is the window's cancel button.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, m_closeBT,
            &QPushButton::click);
}

// The shared menus come from the application behind the first main window that opens it.
void ErrataWindow::installMenuBarOnce(MainWindow &parent)
{
    if (m_menuBarInstalled)
        return;
    m_menuBarInstalled = true;
    const QSize content = centralWidget()->size();
    parent.host().installMenuBar(*this);
    resize(content.width(), content.height() + menuBar()->sizeHint().height());
}

// A page is followed on the timer; another dictionary at once, as no note of the last one
// may stand beside it, unless following is suspended.
void ErrataWindow::follow(MainWindow &parent)
{
    MyParentWindow = &parent;
    disconnect(m_dictionaryChange);
    m_dictionaryChange = connect(&parent, &MainWindow::lastDictionaryForgotten, this, [this] {
        if (m_timer1->isActive())
            runGuarded([&] { Timer1_Action(); });
    });
}

void ErrataWindow::CloseBT_Action()
{
    close();
}

void ErrataWindow::Timer1_Action()
{
    const FsItem note = MyParentWindow ? MyParentWindow->ErrataFi() : FsItem();
    if (note.isNull()) {
        m_viewer->hide();
        m_noErrataST->show();
        return;
    }
    m_viewer->show();
    m_noErrataST->hide();
    // Exact comparison: notes whose paths differ only in case are different files here.
    const QUrl url = QUrl::fromLocalFile(note.path());
    if (url.toString() == m_currentURLPath)
        return;
    showNote(url);
}

void ErrataWindow::CheckBox1_Action()
{
    if (m_checkBox1->isChecked())
        m_timer1->stop();
    else
        m_timer1->start(reloadPeriodMs);
}

void ErrataWindow::load()
{
    if (!MyParentWindow || MyParentWindow->ErrataFi().isNull())
        return;
    showNote(QUrl::fromLocalFile(MyParentWindow->ErrataFi().path()));
}

// Loaded again also when it is the note shown.
void ErrataWindow::showNote(const QUrl &note)
{
    m_viewer->showPage(note, dictionaryFolderOf(note.toLocalFile()));
    m_currentURLPath = note.toString();
}

void ErrataWindow::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    // The next opening builds a fresh window even before this one is deleted.
    if (event->isAccepted() && s_instance == this)
        s_instance = nullptr;
}
