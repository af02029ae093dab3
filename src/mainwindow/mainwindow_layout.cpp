/*
 * Builds the main window's controls by hand, at fixed coordinates inside the content area, and
 * ties each one to window edges through EdgeLocks so it keeps its place or stretches as the window
 * is resized. Layout must run first: it makes the central widget that every control is a child of,
 * and the EdgeLocks that both control builders lock through. CreateControls then makes the top
 * bar, then the left pane and the viewers, then the PDF view inside the viewer host that the top
 * bar step made. Only then does it set the focus order and connect the handlers. setContentSize
 * sizes the whole window so that the central area gets exactly the size asked for.
 */
#include "mainwindow/backgroundwork.h"
#include "mainwindow/edgelocks.h"
#include "mainwindow/grouppopup.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowhost.h"
#include "mainwindow/menutoolbutton.h"
#include "mainwindow/picturecanvas.h"
#include "mainwindow/placecontrol.h"
#include "mainwindow/popupmenu.h"
#include "mainwindow/segmentedcontrol.h"
#include "mainwindow/updownarrows.h"
#include "mainwindow/wordlistmodel.h"
#include "viewers/htmlviewer.h"
#include "viewers/mypdfview.h"
#include "viewers/newsmartcanvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The starting and smallest size of the content area; the control rectangles below are laid out
// for this 1000 by 550 area.
constexpr QSize windowSize(1000, 550);
constexpr QSize maximumWindowSize(32000, 32000);
constexpr QSize smallIconSize(16, 16);
// Edge sets passed to EdgeLocks::lock: LT for controls that keep their place, LTB and LTR for
// those that follow one more edge, LTRB for the viewers.
constexpr auto LT = EdgeLocks::Left | EdgeLocks::Top;
constexpr auto LTB = EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Bottom;
constexpr auto LTR = EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right;
constexpr auto LTRB = EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right | EdgeLocks::Bottom;

// Shown over the viewer area at start; DicGrPU_Change hides it once a dictionary group is chosen.
const QString thanksText = QStringLiteral(
    "Lexvane2 をご利用いただき、ありがとうございます。\n"
    "このプログラムは、ページの画像としてだけ残っている辞書を、見出し語の索引から引いて"
    "読むための道具です。\n"
    "辞書を作り、守り、公開してきたすべての方々と、このプログラムを支える自由ソフトウェアの"
    "作り手の皆さまに感謝いたします。\n"
    "はじめるには、上の欄で辞書グループを選んでください。\n"
    "\n"
    "Thank you for using Lexvane2.\n"
    "This program is a tool for reading dictionaries that survive only as page images, "
    "looked up through their headword indexes.\n"
    "We thank everyone who has made, kept and published these dictionaries, and the makers "
    "of the free software this program is built on.\n"
    "To begin, choose a dictionary group in the bar above.");

// Editable fields paint their background with Base and their text with Text. A copy of the palette
// is changed and set back, so the other roles keep their values.
void setFieldColours(QWidget *field, const QColor &background, const QColor &text)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    field->setPalette(palette);
}

// A label draws its text with WindowText, not Text.
void setLabelColour(QLabel *label, const QColor &text)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
}

// Focus moves through the controls in this order; the framework skips those that take none.
void chainFocus(const std::initializer_list<QWidget *> &order)
{
    // Each control is tied to the one before it, and the first only starts the chain: {a, b, c}
    // gives setTabOrder(a, b) and then setTabOrder(b, c).
    QWidget *previous = nullptr;
    for (QWidget *control : order) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

} // namespace

void MainWindow::Layout()
{
    m_host.installMenuBar(*this);
    m_central = new QWidget(this);
    // With the minimum equal to the starting size, the window cannot shrink below the area the
    // fixed coordinates assume.
    m_central->setMinimumSize(windowSize);
    m_central->setMaximumSize(maximumWindowSize);
    m_central->setMouseTracking(true);
    setCentralWidget(m_central);
    m_central->resize(windowSize);
    setWindowTitle(QString());
    // Made before any control, because both control builders lock controls through it.
    m_edgeLocks = new EdgeLocks(m_central);
    setContentSize(windowSize);
}

void MainWindow::CreateControls()
{
    // The order matters: _CreateControls0 makes m_viewer, which viewer_GetView fills, and
    // chainFocus needs every control to exist already.
    _CreateControls0();
    _CreateControls1();
    viewer_GetView();
    // The top bar's controls in their own order come where the bar stands in the window's.
    chainFocus({m_viewer,
                m_pageBT[2],
                m_pageBT[0],
                m_pageBT[1],
                m_pageBT[3],
                m_pageTF,
                m_errataBV,
                m_contentsBV,
                m_searchOptionBV,
                m_searchPDF,
                m_pdfPageSizeSelection,
                m_searchBT,
                m_searchTF,
                m_dicPU,
                m_dicGrPU,
                m_informationST,
                m_webBV,
                m_launchBV,
                m_canvas1,
                m_versionST,
                m_scrollUpDownArrows,
                m_scrollTF,
                m_fiveKSel,
                m_viewerHtml,
                m_wordLB,
                m_searchTypeSC,
                m_keyWordPU,
                m_st2,
                m_counterST,
                m_grabberR,
                m_grabberH,
                m_textHV,
                m_thanksST,
                m_viewerCanvas,
                m_htmlModeCB,
                m_canvasCB});
    // Connected last, once every control it may reach exists.
    connectHandlers();
}

// The top bar and the controls it holds. The placard is only a frame: the controls lie
// above it as its siblings, at the window coordinates of the layout.
void MainWindow::_CreateControls0()
{
    QWidget *w = m_central;
    // The viewer host fills the right side below the top bar and is locked on all four edges, so
    // it grows with the window.
    m_viewer = placeControl(new QWidget(w), "viewer", {355, 60, 645, 490});
    m_edgeLocks->lock(m_viewer, LTRB);
    m_viewer->hide();

    // The placard spans x 353 to 998 and is 58 high; the top-bar controls below use coordinates
    // inside this rectangle but are children of m_central.
    m_browsePL = placeControl(new QFrame(w), "BrowsePL", {353, 0, 645, 58});
    m_browsePL->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_edgeLocks->lock(m_browsePL, LT);

    const std::array<QString, 4> pageButtonIcons{
        QStringLiteral("GoBacksmall"), QStringLiteral("GoForwardsmall"),
        QStringLiteral("GoTopsmall"), QStringLiteral("GoBottomsmall")};
    // Each pair is a slot in m_pageBT and pageButtonIcons, then a left edge. The buttons stand
    // left to right as 2 (GoTopsmall) at 360, 0 at 382, 1 at 403 and 3 at 426. Their slots match
    // PageCommand in the navigation code: 0 previous page, 1 next page, 2 page top, 3 page bottom.
    const std::array<std::pair<int, int>, 4> pageButtons{{{2, 360}, {0, 382}, {1, 403}, {3, 426}}};
    for (auto [index, left] : pageButtons) {
        auto *button = placeControl(new QToolButton(w), "PageBT", {left, 31, 22, 22});
        button->setProperty("index", index);
        button->setIcon(m_host.picture(pageButtonIcons[size_t(index)]));
        button->setIconSize(smallIconSize);
        m_pageBT[size_t(index)] = button;
    }

    m_pageTF = placeControl(new QLineEdit(w), "PageTF", {686, 6, 120, 22});
    // Only shows the page; the user cannot type into it.
    m_pageTF->setReadOnly(true);
    m_pageTF->setAlignment(Qt::AlignCenter);
    setFieldColours(m_pageTF, QColor::fromRgb(0xE6E6E6u), QColor::fromRgb(0x004080u));
    m_errataBV = placeControl(new QToolButton(w), "ErrataBV", {809, 6, 50, 22});
    m_errataBV->setText(QStringLiteral("Errata"));
    m_errataBV->setEnabled(false);
    m_contentsBV = placeControl(new MenuToolButton(w), "ContentsBV", {809, 32, 50, 22});
    m_contentsBV->setText(QStringLiteral("Table"));
    m_contentsBV->setEnabled(false);
    m_searchOptionBV = placeControl(new MenuToolButton(w), "SearchOptionBV", {686, 31, 20, 22});
    m_searchPDF = placeControl(new QLineEdit(w), "SearchPDF", {706, 31, 100, 22});
    m_searchPDF->setClearButtonEnabled(true);
    // Two 30-wide segments fill the 60-wide control, the first (fill height) selected.
    // PDFPageSizeSelection_Action stores size 0 for that segment and 1 for the other.
    m_pdfPageSizeSelection =
        placeControl(new SegmentedControl(w), "PDFPageSizeSelection", {474, 31, 60, 24});
    m_pdfPageSizeSelection->addSegment(QString(), m_host.picture(QStringLiteral("cmd_FillHeight")),
                                       30, true);
    m_pdfPageSizeSelection->addSegment(QString(), m_host.picture(QStringLiteral("cmd_FillWidth")),
                                       30, false);
    m_searchBT =
        placeControl(new QPushButton(QStringLiteral("OK"), w), "SearchBT", {643, 6, 40, 20});
    m_searchBT->setDefault(true);
    m_searchTF = placeControl(new QLineEdit(w), "SearchTF", {541, 6, 100, 22});
    m_searchTF->setPlaceholderText(QStringLiteral("input a word"));
    setFieldColours(m_searchTF, QColor::fromRgb(0xFFFFFFu), QColor::fromRgb(0x000000u));
    m_dicPU = placeControl(new PopupMenu(w), "DicPU", {449, 6, 90, 20});
    m_dicGrPU = placeControl(new GroupPopup(w), "DicGrPU", {358, 6, 90, 20});
    m_informationST = placeControl(new QLineEdit(w), "informationST", {541, 32, 140, 21});
    setFieldColours(m_informationST, QColor::fromRgb(0xE6E6E6u), QColor::fromRgb(0x004080u));
    m_webBV = placeControl(new MenuToolButton(w), "WebBV", {862, 32, 50, 22});
    m_webBV->setText(QStringLiteral("WEB"));
    m_launchBV = placeControl(new MenuToolButton(w), "LaunchBV", {862, 6, 50, 22});
    m_launchBV->setText(QStringLiteral("Func."));
    m_canvas1 = placeControl(new PictureCanvas(w), "Canvas1", {914, 5, 80, 30});
    m_canvas1->setBackdrop(m_host.picture(QStringLiteral("Orvelle_Logo")));
    m_versionST =
        placeControl(new QLabel(QStringLiteral("0000"), w), "VersionST", {915, 33, 80, 20});
    m_versionST->setAlignment(Qt::AlignCenter);
    m_versionST->setWordWrap(true);
    setLabelColour(m_versionST, QColor::fromRgb(0x107F40u));
    // The arrows and the speed field start hidden. The field's "4" becomes 40 scroll units per
    // arrow press through scrollUnits (10 × 4).
    m_scrollUpDownArrows =
        placeControl(new UpDownArrows(w), "ScrollUpDownArrows", {449, 31, 13, 23});
    m_scrollUpDownArrows->setToolTip(QStringLiteral("Vertical scroll"));
    // Kept out of the focus chain, so it is skipped even though chainFocus lists it.
    m_scrollUpDownArrows->setFocusPolicy(Qt::NoFocus);
    m_scrollUpDownArrows->hide();
    m_scrollTF = placeControl(new QLineEdit(QStringLiteral("4"), w), "ScrollTF", {460, 32, 18, 22});
    m_scrollTF->setToolTip(QStringLiteral("Scroll speed (1-9)"));
    setFieldColours(m_scrollTF, QColor::fromRgb(0x191919u), QColor::fromRgb(0x80FE07u));
    m_scrollTF->hide();
    // Every top-bar control keeps its distance from the left and top edges.
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_pageBT[0], m_pageBT[1],  m_pageBT[2],      m_pageBT[3], m_pageTF,
             m_errataBV,  m_contentsBV, m_searchOptionBV, m_searchPDF, m_pdfPageSizeSelection,
             m_searchBT,  m_searchTF,   m_dicPU,          m_dicGrPU,   m_informationST,
             m_webBV,     m_launchBV,   m_canvas1,        m_versionST, m_scrollUpDownArrows,
             m_scrollTF})
        m_edgeLocks->lock(control, LT);
}

// The timer, the left pane and the viewers.
void MainWindow::_CreateControls1()
{
    QWidget *w = m_central;
    // The timer gets its interval here but is not started.
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(500);

    // Its x of 1052 lies beyond the 1000-wide starting area, and it starts hidden.
    m_fiveKSel = placeControl(new QToolButton(w), "FiveKSel", {1052, 35, 50, 24});
    m_fiveKSel->setText(QStringLiteral("5K"));
    m_fiveKSel->setCheckable(true);
    m_fiveKSel->hide();

    // Needs m_work to exist already, since the model is built on its pool.
    m_wordList = new WordListModel(m_work->pool(), this);
    m_wordLB = placeControl(new QListView(w), "WordLB", {3, 60, 340, 200});
    m_wordLB->setModel(m_wordList);
    m_wordLB->setUniformItemSizes(true);
    // A list of a million rows is laid out a part per turn of the event loop, which it leaves
    // answering.
    m_wordLB->setLayoutMode(QListView::Batched);
    m_wordLB->setBatchSize(50000);
    m_wordLB->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_wordLB->setSelectionMode(QAbstractItemView::SingleSelection);
    m_wordLB->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_wordLB->setStyleSheet(
        QStringLiteral("QListView::item { border-bottom: 1px dotted palette(mid); }"
                       // An item rule alone leaves a selected row's text unreadable.
                       "QListView::item:selected { background: palette(highlight); "
                       "color: palette(highlighted-text); }"));

    // Five 67-wide segments, 335 in all, fit the 336-wide control; the second one (Forward) is
    // selected at start.
    m_searchTypeSC = placeControl(new SegmentedControl(w), "SearchTypeSC", {0, 35, 336, 24});
    const QStringList searchTypes{QStringLiteral("Exact"), QStringLiteral("Forward"),
                                  QStringLiteral("Backward"), QStringLiteral("Normal"),
                                  QStringLiteral("Grep")};
    for (qsizetype i = 0; i < searchTypes.size(); ++i)
        m_searchTypeSC->addSegment(searchTypes.at(i), QIcon(), 67, i == 1);

    m_keyWordPU = placeControl(new QComboBox(w), "KeyWordPU", {206, 8, 137, 20});
    m_st2 = placeControl(new QLabel(QStringLiteral("Key word: "), w), "ST", {130, 8, 72, 20});
    // The same "index" property the page buttons carry, with 2 for this label.
    m_st2->setProperty("index", 2);
    m_st2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setLabelColour(m_st2, QColor::fromRgb(0x400080u));
    m_counterST = placeControl(new QLineEdit(QStringLiteral("0"), w), "CounterST", {3, 8, 70, 22});
    m_counterST->setAlignment(Qt::AlignRight);
    // The count of the list as it stands, also while a search stops to tell of a problem.
    connect(m_wordList, &QAbstractItemModel::modelReset, m_counterST,
            [this] { m_counterST->setText(QString::number(m_wordList->rowCount())); });
    setFieldColours(m_counterST, QColor::fromRgb(0xE6E6E6u), QColor::fromRgb(0x008080u));
    m_grabberR = placeControl(new PictureCanvas(w), "GrabberR", {342, 260, 13, 13});
    m_grabberR->setBackdrop(m_host.picture(QStringLiteral("cmd_grabber_horizon")));
    m_grabberH = placeControl(new PictureCanvas(w), "GrabberH", {164, 260, 13, 13});
    m_textHV = placeControl(new HtmlViewer(w), "TextHV", {3, 273, 340, 276});
    m_edgeLocks->lock(m_textHV, LTB);
    // Placed beyond the starting area and hidden; its four edge locks let it follow the window's
    // size.
    m_viewerHtml = placeControl(new HtmlViewer(w), "Viewer_html", {1012, 70, 121, 93});
    m_viewerHtml->hide();
    m_edgeLocks->lock(m_viewerHtml, LTRB);
    // Both HTML viewers open linked files through showLinkedPageFile.
    for (HtmlViewer *viewer : {m_textHV, m_viewerHtml})
        viewer->setFileOpener([this](const QUrl &file) { return showLinkedPageFile(file); });
    m_viewerCanvas = placeControl(new NewSmartCanvas(w), "ViewerCanvas", {1016, 175, 100, 100});
    m_viewerCanvas->setFocusPolicy(Qt::NoFocus);
    m_viewerCanvas->hide();
    m_edgeLocks->lock(m_viewerCanvas, LTRB);
    m_htmlModeCB =
        placeControl(new QCheckBox(QStringLiteral("H"), w), "HTMLmodeCB", {110, 9, 32, 20});
    m_htmlModeCB->hide();
    m_canvasCB = placeControl(new QCheckBox(QStringLiteral("C"), w), "CanvasCB", {73, 9, 32, 20});
    m_canvasCB->hide();
    // It starts at y 51, 7 pixels inside the 58-high top bar; the 12-pixel top margin below puts
    // its text at y 63, under the bar.
    m_thanksST = placeControl(new QLabel(thanksText, w), "ThanksST", {402, 51, 591, 479});
    m_thanksST->setWordWrap(true);
    m_thanksST->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont bold = m_thanksST->font();
    bold.setBold(true);
    m_thanksST->setFont(bold);
    setLabelColour(m_thanksST, QColor::fromRgb(0x800080u));
    // Its top reaches into the top bar: it lies under the bar and lets presses through, and
    // its text starts below the bar.
    m_thanksST->setContentsMargins(0, 12, 0, 0);
    m_thanksST->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Made last, it would lie above every sibling. Stacking it under the placard also puts it
    // under the top-bar controls, which were made after the placard.
    m_thanksST->stackUnder(m_browsePL);
    // Widens with the window but keeps its height.
    m_edgeLocks->lock(m_thanksST, LTR);
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_fiveKSel, m_wordLB, m_searchTypeSC, m_keyWordPU, m_st2, m_counterST, m_grabberR,
             m_grabberH, m_htmlModeCB, m_canvasCB})
        m_edgeLocks->lock(control, LT);
}

// The PDF view is made once, inside its host, and kept.
void MainWindow::viewer_GetView()
{
    // A margin-free layout makes the PDF view fill the host, so it follows the host's size as edge
    // locks resize it.
    auto *layout = new QVBoxLayout(m_viewer);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pdfView = new MyPDFView(QRectF(m_viewer->rect()), m_viewer);
    m_pdfView->setObjectName(QStringLiteral("PDFView"));
    layout->addWidget(m_pdfView);
}

QSize MainWindow::contentSize() const
{
    // The content size is that of the central widget, without the menu bar.
    return m_central->size();
}

// The window's size is the content area's plus what the menu bar takes. The window's layout
// is settled first, because before the window is first shown it does not follow on its own.
void MainWindow::setContentSize(QSize size)
{
    // Settles the layout so that this->size() and m_central->size() agree before their difference
    // is taken.
    layout()->invalidate();
    layout()->activate();
    // The difference is the room outside the content area. For example, a 1000 by 574 window
    // around a 1000 by 550 central area gives 24, so asking for 1000 by 550 resizes the window to
    // 1000 by 574.
    resize(size + (this->size() - m_central->size()));
    // Settles again so the central widget takes its new size at once, and contentSize() reports it
    // before the window is shown.
    layout()->invalidate();
    layout()->activate();
}
