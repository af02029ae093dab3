/*
 * Wires each control of the main window to its named handler. The wiring uses Qt signals, the
 * callback members of the custom controls, and an event filter for keys and mouse moves. Handlers
 * with no answer run inside runGuarded. Handlers whose control needs a bool back run inside
 * HandlerGuard::run with false as its first argument. connectHandlers reads every control member
 * and the selection model of the word list, so it needs the controls already made and the list's
 * model set.
 */
#include "mainwindow/backgroundwork.h"
#include "mainwindow/grouppopup.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/menutoolbutton.h"
#include "mainwindow/picturecanvas.h"
#include "mainwindow/segmentedcontrol.h"
#include "mainwindow/updownarrows.h"
#include "mainwindow/wordlistmodel.h"
#include "platform/handlerguard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

// Every control event reaches its handler through the failure guard.
void MainWindow::connectHandlers()
{
    // Each lambda captures its own index by value, so button 2 calls PageBT_Action(2). PageBT
    // gives null outside 0 to 3, and this loop stays inside that range.
    for (qint64 index = 0; index < 4; ++index)
        connect(PageBT(index), &QToolButton::clicked, this,
                [this, index] { runGuarded([&] { PageBT_Action(index); }); });
    connect(m_errataBV, &QToolButton::clicked, this,
            [this] { runGuarded([&] { ErrataBV_Action(); }); });
    connect(m_contentsBV, &MenuToolButton::rowChosen, this,
            [this](int row) { runGuarded([&] { ContentsBV_Action(row); }); });
    connect(m_pdfPageSizeSelection, &SegmentedControl::segmentClicked, this,
            [this](int segment) { runGuarded([&] { PDFPageSizeSelection_Action(segment); }); });
    // Return in the search field clicks the button, so typing Return and clicking both reach
    // SearchBT_Action the same way.
    connect(m_searchTF, &QLineEdit::returnPressed, m_searchBT, &QPushButton::click);
    connect(m_searchBT, &QPushButton::clicked, this,
            [this] { runGuarded([&] { SearchBT_Action(); }); });
    connect(m_work, &BackgroundWork::runningChanged, this, [this](bool busy) { showBusy(busy); });
    m_stopWorkKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The Escape shortcut is created disabled, so Escape does nothing here until something enables
    // it.
    m_stopWorkKey->setEnabled(false);
    connect(m_stopWorkKey, &QShortcut::activated, this,
            [this] { runGuarded([&] { stopWork(); }); });
    // With a zero interval and a single shot, the preview runs after pending events are handled.
    // Starting the timer again while it waits only restarts it, so a burst of keys gives one run.
    m_greekPreview = new QTimer(this);
    m_greekPreview->setSingleShot(true);
    m_greekPreview->setInterval(0);
    connect(m_greekPreview, &QTimer::timeout, this,
            [this] { runGuarded([&] { showGreekPreview(); }); });
    connect(m_searchTF, &QLineEdit::textChanged, this,
            [this] { runGuarded([&] { SearchTF_TextChange(); }); });
    connect(m_dicPU, &QComboBox::currentIndexChanged, this,
            [this] { runGuarded([&] { DicPU_Change(); }); });
    connect(m_dicGrPU, &QComboBox::currentIndexChanged, this,
            [this] { runGuarded([&] { DicGrPU_Change(); }); });
    // A callback rather than a signal, because showPopup needs the handler's answer before it
    // opens the menu.
    m_dicGrPU->onMouseDown = [this] {
        return HandlerGuard::run(false, [&] { return DicGrPU_MouseDown(); });
    };
    connect(m_webBV, &MenuToolButton::rowChosen, this,
            [this](int row) { runGuarded([&] { WebBV_Action(row); }); });
    connect(m_launchBV, &MenuToolButton::rowChosen, this,
            [this](int row) { runGuarded([&] { LaunchBV_Action(row); }); });
    m_canvas1->onDoubleClick = [this](int x, int y) {
        runGuarded([&] { Canvas1_DoubleClick(x, y); });
    };
    // The canvas needs the handler's bool back, so this is a callback and not a signal.
    m_canvas1->onMouseDown = [this](int x, int y) {
        return HandlerGuard::run(false, [&] { return Canvas1_MouseDown(x, y); });
    };
    m_canvas1->onMouseUp = [this](int x, int y) { runGuarded([&] { Canvas1_MouseUp(x, y); }); };
    m_canvas1->onMouseEnter = [this] { runGuarded([&] { Canvas1_MouseEnter(); }); };
    m_canvas1->onMouseExit = [this] { runGuarded([&] { Canvas1_MouseExit(); }); };
    connect(m_scrollUpDownArrows, &UpDownArrows::up, this,
            [this] { runGuarded([&] { ScrollUpDownArrows_Up(); }); });
    connect(m_scrollUpDownArrows, &UpDownArrows::down, this,
            [this] { runGuarded([&] { ScrollUpDownArrows_Down(); }); });
    connect(m_scrollTF, &QLineEdit::textChanged, this,
            [this] { runGuarded([&] { ScrollTF_TextChange(); }); });
    connect(m_timer1, &QTimer::timeout, this, [this] { runGuarded([&] { Timer1_Action(); }); });
    connect(m_fiveKSel, &QToolButton::clicked, this,
            [this] { runGuarded([&] { FiveKSel_Action(); }); });
    // This follows the current row of the view's selection model, so keyboard moves as well as
    // clicks reach WordLB_Change. A model set on the view later would come with a new selection
    // model, and this connection would stay on the old one.
    connect(m_wordLB->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { runGuarded([&] { WordLB_Change(); }); });
    connect(m_searchTypeSC, &SegmentedControl::segmentClicked, this,
            [this](int segment) { runGuarded([&] { SearchTypeSC_Action(segment); }); });
    connect(m_keyWordPU, &QComboBox::currentIndexChanged, this,
            [this] { runGuarded([&] { KeyWordPU_Change(); }); });
    // Painting of the splitter grabbers goes through the guard like every other handler.
    m_grabberR->onPaint = [this](QPainter &painter) {
        runGuarded([&] { GrabberR_Paint(painter); });
    };
    m_grabberH->onPaint = [this](QPainter &painter) {
        runGuarded([&] { GrabberH_Paint(painter); });
    };
    m_grabberR->onMouseDown = [this](int x, int y) {
        return HandlerGuard::run(false, [&] { return GrabberR_MouseDown(x, y); });
    };
    m_grabberR->onMouseDrag = [this](int x, int y) {
        runGuarded([&] { GrabberR_MouseDrag(x, y); });
    };
    m_grabberH->onMouseDown = [this](int x, int y) {
        return HandlerGuard::run(false, [&] { return GrabberH_MouseDown(x, y); });
    };
    m_grabberH->onMouseDrag = [this](int x, int y) {
        runGuarded([&] { GrabberH_MouseDrag(x, y); });
    };
    connect(m_htmlModeCB, &QCheckBox::toggled, this,
            [this] { runGuarded([&] { HTMLmodeCB_Action(); }); });
    connect(m_canvasCB, &QCheckBox::toggled, this,
            [this] { runGuarded([&] { CanvasCB_Action(); }); });

    // Key presses that focus navigation would take first (Tab) reach the handlers here.
    m_wordLB->installEventFilter(this);
    m_searchPDF->installEventFilter(this);
    // Qt sends mouse moves with no button held only to widgets that have mouse tracking on.
    m_central->installEventFilter(this);

    // Controls with an Open event get it once the layout stands.
    runGuarded([this] {
        // The rows of these menu buttons are added here once, and their order matters. For
        // example, the find reads row 1 of the search options as Literal.
        SearchOptionBV_Open();
        WebBV_Open();
        LaunchBV_Open();
        VersionST_Open();
    });
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A handler that answers true eats the key, so the list or find field never sees it. An answer
    // of false lets the key through to the control.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == m_wordLB)
            return HandlerGuard::run(false, [&] { return WordLB_KeyDown(key); });
        if (watched == m_searchPDF)
            return HandlerGuard::run(false, [&] { return SearchPDF_KeyDown(key); });
    }
    if (watched == m_central && event->type() == QEvent::MouseMove) {
        // position() is in the coordinates of m_central, the widget the event was sent to.
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        runGuarded([&] { Event_MouseMove(at.x(), at.y()); });
    }
    // Every event not eaten above goes on to the base filter, mouse moves included.
    return QMainWindow::eventFilter(watched, event);
}
