/*
 * Builds and shows the Advanced window for the current dictionary of a main window. The controls
 * sit at fixed places on a content widget that scrolls, and Cancel and Save sit in a strip below
 * it that stays in view. openFor reuses the open window, which is tracked through a guarded
 * pointer, or creates one; it then hands over the main window and the dictionary and rebuilds the
 * list. Every signal handler and the key filter run inside a guard. The window deletes itself on
 * close.
 */
#include "maintenance/advancedwindow.h"

#include "maintenance/windowbuilding.h"
#include "mainwindow/edgelocks.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowhost.h"
#include "mainwindow/placecontrol.h"
#include "mainwindow/windowplacement.h"
#include "platform/handlerguard.h"
#include "spelling/spellingarea.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The whole content as laid out: the part above buttonStripTop scrolls, and the 39 pixels below it
// form the fixed strip.
constexpr QSize contentSize(470, 1152);
// The bottom of the content, from the lower separator down, holds Save and Cancel, which stay
// in view below the part that scrolls.
constexpr int buttonStripTop = 1113;
constexpr auto LT = EdgeLocks::Left | EdgeLocks::Top;

QPointer<AdvancedWindow> &openWindow()
{
    // Null when no window has been created or the last one was deleted; QPointer resets itself
    // when its window is destroyed.
    static QPointer<AdvancedWindow> window;
    return window;
}

QLabel *makeLabel(QWidget *parent, int index, const QString &text, const QRect &bounds, bool bold)
{
    // The object name is "ST" followed by the index, e.g. "ST3".
    auto *label = placeControl(new QLabel(text, parent), QStringLiteral("ST%1").arg(index), bounds);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    return label;
}

QFrame *makeSeparator(QWidget *parent, int index, const QRect &bounds)
{
    auto *line = placeControl(new QFrame(parent), QStringLiteral("sep%1").arg(index), bounds);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

template <typename Control> Control *member(const QList<Control *> &set, qint64 index)
{
    // An index out of range, negative ones included, gives nullptr: with two separators, index 2
    // or -1 gives nullptr.
    return index >= 0 && index < set.size() ? set[index] : nullptr;
}

} // namespace

AdvancedWindow::AdvancedWindow()
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
}

AdvancedWindow *AdvancedWindow::instance()
{
    // A window created here has no host, so no host installs a menu bar on it.
    return openWindow() ? openWindow().data() : create(nullptr);
}

AdvancedWindow *AdvancedWindow::create(MainWindowHost *host)
{
    auto *window = new AdvancedWindow;
    // The menu bar goes in before fitToScreen, since the height fitToScreen asks for counts the
    // bar.
    if (host)
        host->installMenuBar(*window);
    window->fitToScreen();
    window->show();
    openWindow() = window;
    return window;
}

void AdvancedWindow::openFor(MainWindow &window)
{
    runGuarded([&] {
        std::shared_ptr<DicItem> dic = window.currentDicItem();
        // With no current dictionary nothing opens, and a window already open keeps what it shows.
        if (!dic)
            return;
        // An open window is reused: it takes this main window and dictionary, and its list is
        // rebuilt.
        AdvancedWindow *editor = openWindow() ? openWindow().data() : create(&window.host());
        editor->MainWin = &window;
        editor->ObjDicItem = std::move(dic);
        editor->MakeList();
        editor->show();
        editor->raise();
        editor->activateWindow();
    });
}

void AdvancedWindow::Layout()
{
    setWindowTitle(QStringLiteral("Advanced"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    m_content = new QWidget;
    // Only the part above the strip goes into the scroll area. Since that area resizes its widget,
    // the content can grow but never becomes narrower or shorter than this.
    m_content->setMinimumSize(contentSize.width(), buttonStripTop);
    m_content->resize(contentSize.width(), buttonStripTop);
    m_buttonStrip = new QWidget;
    // The strip has a fixed height of 39 pixels, the part of the content below buttonStripTop.
    m_buttonStrip->setFixedHeight(contentSize.height() - buttonStripTop);
    // The window is taller than many screens: what does not fit scrolls.
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("AdvancedScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_scroll);
    layout->addWidget(m_buttonStrip);
    setCentralWidget(central);
}

void AdvancedWindow::CreateControls()
{
    QWidget *w = m_content;
    // Five label slots, filled below out of index order; ST() finds them by index.
    m_st = {nullptr, nullptr, nullptr, nullptr, nullptr};
    m_st[0] = makeLabel(w, 0,
                        QStringLiteral("This is the window for heavy users: the functions "
                                       "presented are not officially supported."),
                        {0, 0, 470, 46}, true);
    m_st[0]->setAlignment(Qt::AlignCenter);
    m_st[0]->setWordWrap(true);
    WindowBuilding::setTextColour(m_st[0], QColor(128, 0, 0));

    QWidget *strip = m_buttonStrip;
    m_closeBV = placeControl(new QPushButton(QStringLiteral("Cancel"), strip),
                             QStringLiteral("CloseBV"), {5, 1126 - buttonStripTop, 107, 20});
    m_tp = placeControl(new QTabWidget(w), QStringLiteral("TP"), {0, 39, 470, 796});
    // One page list is made here, under the tab caption "Tab 0".
    addPageListTab(QStringLiteral("Tab 0"));
    m_recountBV =
        placeControl(new QPushButton(QStringLiteral("Recount page form the selection"), w),
                     QStringLiteral("RecountBV"), {7, 1056, 233, 22});
    m_recountTF = placeControl(new QLineEdit(QStringLiteral("1"), w), QStringLiteral("RecountTF"),
                               {382, 1056, 80, 22});
    m_st[3] =
        makeLabel(w, 3, QStringLiteral("with initial number:  "), {244, 1057, 131, 20}, false);
    m_st[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_columnsPU = placeControl(new QComboBox(w), QStringLiteral("ColumnsPU"), {297, 1085, 165, 20});
    {
        // The blocker keeps the index changes made while the box is filled from reaching any
        // connected handler.
        const QSignalBlocker block(m_columnsPU);
        m_columnsPU->addItems(
            {QStringLiteral("1 column : 1, 2, 3, ..."), QStringLiteral("2 column : 1, 3, 5, ..."),
             QStringLiteral("3 column : 1, 4, 7, ..."), QStringLiteral("4 column : 1, 5, 9, ...")});
        m_columnsPU->setCurrentIndex(0);
    }
    m_sep = {makeSeparator(w, 0, {0, 1009, 470, 4}),
             makeSeparator(strip, 1, {7, 1117 - buttonStripTop, 470, 4})};
    m_st[4] = makeLabel(w, 4, QStringLiteral("Edit book page number"), {10, 1022, 336, 20}, true);
    m_st[2] = makeLabel(w, 2, QStringLiteral("Edit TOC"), {10, 836, 131, 20}, true);
    m_tocTA = placeControl(new QPlainTextEdit(w), QStringLiteral("TocTA"), {5, 863, 459, 100});
    // Tab moves the focus instead of being typed into the field.
    m_tocTA->setTabChangesFocus(true);
    m_tocTA->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tocTA->installEventFilter(this);
    SpellingArea::attach(m_tocTA);
    m_st[1] = makeLabel(w, 1,
                        QStringLiteral("To attribute several contents to one page, please separte "
                                       "them with return or tab key. These two characters are "
                                       "reserved for this use only.  "),
                        {20, 967, 430, 44}, false);
    m_st[1]->setWordWrap(true);
    m_save = placeControl(new QPushButton(QStringLiteral("Save"), strip), QStringLiteral("Save"),
                          {355, 1126 - buttonStripTop, 106, 20});

    m_edgeLocks = new EdgeLocks(m_content);
    // Every direct child of the content is locked to the left and top edges, and the top label to
    // the right edge as well.
    for (QWidget *control : m_content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        m_edgeLocks->lock(control, LT);
    m_edgeLocks->lock(m_st[0], LT | EdgeLocks::Right);
    m_scroll->setWidget(m_content);

    connect(m_closeBV, &QPushButton::clicked, this,
            [this] { runGuarded([&] { CloseBV_Action(); }); });
    connect(m_tp, &QTabWidget::currentChanged, this, [this] { runGuarded([&] { TP_Change(); }); });
    connect(m_recountBV, &QPushButton::clicked, this,
            [this] { runGuarded([&] { RecountBV_Action(); }); });
    connect(m_tocTA, &QPlainTextEdit::textChanged, this,
            [this] { runGuarded([&] { TocTA_TextChange(); }); });
    connect(m_save, &QPushButton::clicked, this, [this] { runGuarded([&] { Save_Action(); }); });
}

// Content size when the screen has room, else as high as the screen with a scroll bar.
void AdvancedWindow::fitToScreen()
{
    const QWidget *bar = menuWidget();
    // The height asked for adds the menu bar's height, if there is a bar, to the content's 1152.
    const QSize wanted(contentSize.width(),
                       contentSize.height() + (bar ? bar->sizeHint().height() : 0));
    QSize size = WindowPlacement::fittingSize(*this, wanted);
    if (size.height() < wanted.height()) {
        // When the screen is too short, the window is made wider by the scroll bar's width, so the
        // 470-pixel content still fits beside the bar.
        size.setWidth(wanted.width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        // Shown from the start, so that the width it takes never calls for a horizontal one.
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    resize(size);
}

QTreeWidget *AdvancedWindow::makePageList()
{
    auto *list = new QTreeWidget;
    // Named "LB" with the number of lists made so far: the first is "LB0", the same as its index
    // for LB().
    list->setObjectName(QStringLiteral("LB%1").arg(m_lists.size()));
    list->setColumnCount(3);
    list->setHeaderLabels(
        {QStringLiteral("PDF page"), QStringLiteral("Book page"), QStringLiteral("TOC")});
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setDragDropMode(QAbstractItemView::NoDragDrop);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->header()->setSectionsMovable(false);
    list->header()->setSectionResizeMode(QHeaderView::Fixed);
    list->header()->setStretchLastSection(true);
    const int width = 460;
    // The first two columns get 20% of 460, that is 92 pixels each; the third stretches over the
    // rest.
    list->setColumnWidth(0, width * 20 / 100);
    list->setColumnWidth(1, width * 20 / 100);
    WindowBuilding::showGridLines(list);
    // The list itself is passed on, so the handler knows which tab's list changed.
    connect(list, &QTreeWidget::itemSelectionChanged, this,
            [this, list] { runGuarded([&] { LB_Change(list); }); });
    return list;
}

QTreeWidget *AdvancedWindow::addPageListTab(const QString &caption)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    QTreeWidget *list = makePageList();
    layout->addWidget(list);
    QString shown = caption;
    // Each "&" in the caption is doubled, so the tab shows it as written instead of taking it as a
    // shortcut marker: "A&B" shows as "A&B".
    m_tp->addTab(page, shown.replace(u'&', QStringLiteral("&&")));
    m_lists.append(list);
    return list;
}

QLabel *AdvancedWindow::ST(qint64 index) const
{
    return member(m_st, index);
}

QTreeWidget *AdvancedWindow::LB(qint64 index) const
{
    return member(m_lists, index);
}

QFrame *AdvancedWindow::sep(qint64 index) const
{
    return member(m_sep, index);
}

void AdvancedWindow::CloseBV_Action()
{
    close();
}

// Return in the contents field moves to the next row instead of breaking the line.
bool AdvancedWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tocTA && event->type() == QEvent::KeyPress) {
        // Only the key's text is passed on, not its key code.
        const QString key = static_cast<QKeyEvent *>(event)->text();
        // The key is swallowed when TocTA_KeyDown answers true; otherwise the field handles it as
        // usual.
        return HandlerGuard::run(false, [&] { return TocTA_KeyDown(key); });
    }
    return QMainWindow::eventFilter(watched, event);
}

// Keys no control took: Escape presses Cancel, Return the default button Save.
void AdvancedWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape and Return act through click(), so they run the same guarded handlers as the buttons'
    // clicked signals.
    switch (event->key()) {
    case Qt::Key_Escape:
        m_closeBV->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_save->click();
        return;
    default:
        QMainWindow::keyPressEvent(event);
    }
}
