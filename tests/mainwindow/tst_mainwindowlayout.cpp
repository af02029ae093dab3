/*
 * Checks the main window's starting layout and behaviour: where each control sits, what it first
 * shows, its colours, first settings, tab order, how it resizes, and which page button a click
 * presses. Each test builds its own TestHost and MainWindow, so no state carries over from one
 * test to the next. The data-driven tests look controls up by object name through control(), and
 * firstState() turns each control into one text that can be compared. Tests that need real focus,
 * clicks or resizing show the window first; the others read the widgets straight after
 * construction.
 */
#include "common/testregistry.h"
#include "mainwindow/grouppopup.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/picturecanvas.h"
#include "mainwindow/segmentedcontrol.h"
#include "mainwindow/updownarrows.h"
#include "testhost.h"
#include "viewers/htmlviewer.h"
#include "viewers/newsmartcanvas.h"
#include "windowdriving.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using WindowDriving::showAndWait;

namespace {

// PageBT and ST name several widgets each, so they come from the window's indexed accessors; any
// other name goes to findChild, which gives null when nothing matches and lets the caller's
// QVERIFY fail.
QWidget *control(MainWindow &window, const QString &name, int index)
{
    if (name == u"PageBT")
        return window.PageBT(index);
    if (name == u"ST")
        return window.ST(index);
    return window.findChild<QWidget *>(name);
}

// What a control shows or holds first, in one text per kind.
QString firstState(QWidget *control)
{
    // The casts are tried from top to bottom and the first match decides; a control of a kind not
    // listed gives an empty text, which is why the geometry-only rows expect QString().
    if (auto *segments = qobject_cast<SegmentedControl *>(control))
        return QStringLiteral("segment %1").arg(segments->selectedSegment());
    if (auto *popup = qobject_cast<QComboBox *>(control))
        return QStringLiteral("rows %1").arg(popup->count());
    if (auto *field = qobject_cast<QLineEdit *>(control))
        return field->text();
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    if (auto *viewer = qobject_cast<HtmlViewer *>(control))
        return viewer->url().toString();
    if (auto *list = qobject_cast<QAbstractItemView *>(control))
        return QStringLiteral("rows %1").arg(list->model()->rowCount());
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        // A checkable button gives its check state rather than its text; for example, FiveKSel and
        // CanvasCB both expect "unchecked".
        if (button->isCheckable())
            return button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
        return button->text();
    }
    return QString();
}

// QDir::current() is the working folder at the time of the call, so a name such as
// "mainwindow-first.png" becomes a path inside it.
QString buildFolderFile(const QString &name)
{
    return QDir::current().filePath(name);
}

} // namespace

class TestMainWindowLayout : public QObject
{
    Q_OBJECT

private slots:
    void controlsStartInPlace_data();
    void controlsStartInPlace();
    void colours_data();
    void colours();
    void firstSettings();
    void focusFollowsTheTabOrder();
    void lockedEdgesFollowTheWindow();
    void windowSizeStaysWithinItsLimits();
    void returnInTheSearchFieldPressesOK();
    void eachPageButtonIsItsOwnMember();
    void looksRightWithAGroupChosen();
};

void TestMainWindowLayout::controlsStartInPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("state");

    // The tag is the bare name for index -1 and "name(index)" otherwise, for example "PageBT(2)",
    // so the rows for the four page buttons and for ST can be told apart in the test output.
    auto row = [](const char *name, int index, QRect geometry, bool visible, bool enabled,
                  const QString &state) {
        const QString tag =
            index < 0 ? QString::fromLatin1(name) : QStringLiteral("%1(%2)").arg(name).arg(index);
        QTest::newRow(qPrintable(tag))
            << QString::fromLatin1(name) << index << geometry << visible << enabled << state;
    };
    row("viewer", -1, {355, 60, 645, 490}, false, true, QString());
    row("BrowsePL", -1, {353, 0, 645, 58}, true, true, QString());
    // The page buttons are listed in x order: 2 at 360, 0 at 382, 1 at 403 and 3 at 426. This is
    // the same left-to-right order that eachPageButtonIsItsOwnMember checks.
    row("PageBT", 2, {360, 31, 22, 22}, true, true, QString());
    row("PageBT", 0, {382, 31, 22, 22}, true, true, QString());
    row("PageBT", 1, {403, 31, 22, 22}, true, true, QString());
    row("PageBT", 3, {426, 31, 22, 22}, true, true, QString());
    row("PageTF", -1, {686, 6, 120, 22}, true, true, QString());
    // Both book buttons start disabled, and their state text is their label.
    row("ErrataBV", -1, {809, 6, 50, 22}, true, false, "Errata");
    row("ContentsBV", -1, {809, 32, 50, 22}, true, false, "Table");
    row("SearchOptionBV", -1, {686, 31, 20, 22}, true, true, QString());
    row("SearchPDF", -1, {706, 31, 100, 22}, true, true, QString());
    row("PDFPageSizeSelection", -1, {474, 31, 60, 24}, true, true, "segment 0");
    row("SearchBT", -1, {643, 6, 40, 20}, true, true, "OK");
    row("SearchTF", -1, {541, 6, 100, 22}, true, true, QString());
    row("DicPU", -1, {449, 6, 90, 20}, true, true, "rows 0");
    row("DicGrPU", -1, {358, 6, 90, 20}, true, true, "rows 0");
    row("informationST", -1, {541, 32, 140, 21}, true, true, QString());
    row("WebBV", -1, {862, 32, 50, 22}, true, true, "WEB");
    row("LaunchBV", -1, {862, 6, 50, 22}, true, true, "Func.");
    row("Canvas1", -1, {914, 5, 80, 30}, true, true, QString());
    // Its Open event has already replaced "0000".
    row("VersionST", -1, {915, 33, 80, 20}, true, true, "v. 2.5.");
    // Rows with visible set to false are controls that exist from the start but carry their own
    // hidden flag; isHidden reads that flag, so the window never needs to be shown.
    row("ScrollUpDownArrows", -1, {449, 31, 13, 23}, false, true, QString());
    row("ScrollTF", -1, {460, 32, 18, 22}, false, true, "4");
    row("FiveKSel", -1, {1052, 35, 50, 24}, false, true, "unchecked");
    row("WordLB", -1, {3, 60, 340, 200}, true, true, "rows 0");
    row("SearchTypeSC", -1, {0, 35, 336, 24}, true, true, "segment 1");
    row("KeyWordPU", -1, {206, 8, 137, 20}, true, true, "rows 0");
    row("ST", 2, {130, 8, 72, 20}, true, true, "Key word: ");
    row("CounterST", -1, {3, 8, 70, 22}, true, true, "0");
    row("GrabberR", -1, {342, 260, 13, 13}, true, true, QString());
    row("GrabberH", -1, {164, 260, 13, 13}, true, true, QString());
    row("TextHV", -1, {3, 273, 340, 276}, true, true, QString());
    row("Viewer_html", -1, {1012, 70, 121, 93}, false, true, QString());
    row("ViewerCanvas", -1, {1016, 175, 100, 100}, false, true, QString());
    row("HTMLmodeCB", -1, {110, 9, 32, 20}, false, true, "unchecked");
    row("CanvasCB", -1, {73, 9, 32, 20}, false, true, "unchecked");
}

void TestMainWindowLayout::controlsStartInPlace()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    // A fresh host and window for each data row, never shown, so the geometry is the one the
    // constructor sets and not one a layout pass has changed.
    TestHost host;
    MainWindow window(host);
    QWidget *found = control(window, name, index);
    QVERIFY(found);
    QCOMPARE(found->objectName(), name);
    // Each listed control must be a direct child of the central widget, so every geometry in the
    // table is in the central widget's coordinates.
    QCOMPARE(found->parentWidget(), window.centralWidget());
    QTEST(found->geometry(), "geometry");
    QTEST(!found->isHidden(), "visible");
    QTEST(found->isEnabled(), "enabled");
    QTEST(firstState(found), "state");
}

void TestMainWindowLayout::colours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::addColumn<QColor>("colour");
    // QColor::fromRgb with a QRgb sets alpha to 255, so each palette colour compared here must be
    // fully opaque.
    auto row = [](const char *tag, const char *name, QPalette::ColorRole role, QRgb colour) {
        QTest::newRow(tag) << QString::fromLatin1(name) << role << QColor::fromRgb(colour);
    };
    row("PageTF back", "PageTF", QPalette::Base, 0xE6E6E6);
    row("PageTF text", "PageTF", QPalette::Text, 0x004080);
    row("SearchTF back", "SearchTF", QPalette::Base, 0xFFFFFF);
    row("SearchTF text", "SearchTF", QPalette::Text, 0x000000);
    row("informationST back", "informationST", QPalette::Base, 0xE6E6E6);
    row("informationST text", "informationST", QPalette::Text, 0x004080);
    row("ScrollTF back", "ScrollTF", QPalette::Base, 0x191919);
    row("ScrollTF text", "ScrollTF", QPalette::Text, 0x80FE07);
    row("CounterST back", "CounterST", QPalette::Base, 0xE6E6E6);
    row("CounterST text", "CounterST", QPalette::Text, 0x008080);
    // findChild returns the first widget named "ST", so this row checks whichever ST it finds
    // first, not a chosen index.
    row("ST text", "ST", QPalette::WindowText, 0x400080);
    row("VersionST text", "VersionST", QPalette::WindowText, 0x107F40);
    row("ThanksST text", "ThanksST", QPalette::WindowText, 0x800080);
}

void TestMainWindowLayout::colours()
{
    QFETCH(QString, name);
    QFETCH(QPalette::ColorRole, role);
    TestHost host;
    MainWindow window(host);
    auto *found = window.findChild<QWidget *>(name);
    QVERIFY(found);
    QTEST(found->palette().color(role), "colour");
}

void TestMainWindowLayout::firstSettings()
{
    TestHost host;
    MainWindow window(host);
    QVERIFY(window.PageTF()->isReadOnly());
    QCOMPARE(window.PageTF()->alignment(), Qt::AlignCenter);
    QVERIFY(!window.informationST()->isReadOnly());
    QVERIFY(!window.CounterST()->isReadOnly());
    QVERIFY(window.CounterST()->alignment() & Qt::AlignRight);
    QVERIFY(window.ST(2)->alignment() & Qt::AlignRight);
    QCOMPARE(window.SearchTF()->placeholderText(), QStringLiteral("input a word"));
    QCOMPARE(window.ScrollTF()->toolTip(), QStringLiteral("Scroll speed (1-9)"));
    QCOMPARE(window.ScrollUpDownArrows()->toolTip(), QStringLiteral("Vertical scroll"));
    // These drawn controls take no keyboard focus, which is why the tab walk below passes over
    // them.
    for (QWidget *drawn :
         std::initializer_list<QWidget *>{window.Canvas1(), window.GrabberR(), window.GrabberH(),
                                          window.ScrollUpDownArrows(), window.ViewerCanvas()})
        QCOMPARE(drawn->focusPolicy(), Qt::NoFocus);
    // The status timer is already running after construction, at a 500 ms interval, before
    // anything is shown.
    QVERIFY(window.Timer1()->isActive());
    QCOMPARE(window.Timer1()->interval(), 500);
    QCOMPARE(window.windowTitle(), QString());

    QLabel *thanks = window.ThanksST();
    QVERIFY(thanks->font().bold());
    QVERIFY(!window.PageTF()->font().bold());
    QVERIFY(thanks->alignment() & Qt::AlignLeft);
    // Japanese first, then English.
    const QString text = thanks->text();
    // indexOf returns -1 for a missing text. This check makes sure the Japanese is present, and a
    // missing "Thank you" gives -1, so the next comparison fails too.
    QVERIFY(text.indexOf(QStringLiteral("ありがとうございます")) >= 0);
    QVERIFY(text.indexOf(QStringLiteral("ありがとうございます")) <
            text.indexOf(QStringLiteral("Thank you")));
}

// The order of the layout's tab column, top bar first, round to the start: the hidden,
// disabled and drawn controls are passed over, and a segmented control is one stop. Tab in
// the find field and in the word list goes to the search field instead.
void TestMainWindowLayout::focusFollowsTheTabOrder()
{
    TestHost host;
    MainWindow window(host);
    showAndWait(window);
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Focus can land on an unnamed inner child, such as a part of a combo box or of a segmented
    // control, so the walk climbs to the first ancestor that has a name. Tab is still sent to the
    // widget that actually holds the focus.
    const auto walk = [](QWidget *from, int steps) {
        from->setFocus();
        QStringList reached;
        for (int step = 0; step < steps; ++step) {
            QWidget *named = QApplication::focusWidget();
            // If no widget holds the focus, the walk stops early; the list comparison then fails
            // on length rather than crashing.
            if (!named)
                return reached;
            QWidget *focused = named;
            while (named->objectName().isEmpty())
                named = named->parentWidget();
            reached << named->objectName();
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        return reached;
    };
    // Fifteen stops from PageBT(2): the four page buttons, the top bar, WordLB, and then SearchTF
    // again, reached by Tab from the word list.
    QCOMPARE(walk(window.PageBT(2), 15),
             QStringLiteral("PageBT PageBT PageBT PageBT PageTF SearchOptionBV SearchPDF SearchTF "
                            "DicPU DicGrPU informationST WebBV LaunchBV WordLB SearchTF")
                 .split(u' '));
    // From KeyWordPU the walk goes down the left column and wraps round to the page buttons after
    // TextHV.
    QCOMPARE(walk(window.KeyWordPU(), 5),
             QStringLiteral("KeyWordPU CounterST TextHV PageBT PageBT").split(u' '));
}

void TestMainWindowLayout::lockedEdgesFollowTheWindow()
{
    TestHost host;
    MainWindow window(host);
    showAndWait(window);
    QWidget *content = window.centralWidget();
    // The central widget starts at 1000 by 550, the same size the lower limit in
    // windowSizeStaysWithinItsLimits holds it to.
    QCOMPARE(content->size(), QSize(1000, 550));
    const QList<QWidget *> unmoved{window.BrowsePL(), window.SearchTF(), window.Canvas1(),
                                   window.WordLB(),   window.GrabberR(), window.GrabberH()};
    QList<QRect> before;
    for (QWidget *control : unmoved)
        before << control->geometry();

    // The window grows by 200 by 150 and the central widget grows by the same amount, to 1200 by
    // 700; the listed controls must keep their exact rectangles.
    window.resize(window.size() + QSize(200, 150));
    QCOMPARE(content->size(), QSize(1200, 700));
    for (qsizetype i = 0; i < unmoved.size(); ++i)
        QCOMPARE(unmoved.at(i)->geometry(), before.at(i));
    // The viewer is locked to all four edges: it grows from 645 by 490 to 845 by 640, exactly the
    // window's growth, while its top left stays at 355, 60.
    QCOMPARE(window.viewer()->geometry(), QRect(355, 60, 845, 640));
    QCOMPARE(window.ThanksST()->geometry(), QRect(402, 51, 791, 479));
    // TextHV follows only the bottom edge: its height grows from 276 to 426, and its width stays
    // at 340.
    QCOMPARE(window.TextHV()->geometry(), QRect(3, 273, 340, 426));
    // Parked viewers keep their distance from the right and bottom edges.
    QCOMPARE(window.ViewerCanvas()->geometry(), QRect(1016, 175, 300, 250));
}

void TestMainWindowLayout::windowSizeStaysWithinItsLimits()
{
    TestHost host;
    MainWindow window(host);
    showAndWait(window);
    // A size below the limit is raised back to 1000 by 550; a request of 40000 is cut to 32000 on
    // each side.
    window.resize(800, 400);
    QCOMPARE(window.centralWidget()->size(), QSize(1000, 550));
    window.resize(40000, 40000);
    QCOMPARE(window.centralWidget()->size(), QSize(32000, 32000));
}

void TestMainWindowLayout::returnInTheSearchFieldPressesOK()
{
    TestHost host;
    MainWindow window(host);
    QSignalSpy pressed(window.SearchBT(), &QAbstractButton::clicked);
    // The window is never shown; keyClick delivers the key straight to the field, and Return there
    // must emit SearchBT's clicked exactly once.
    QTest::keyClick(window.SearchTF(), Qt::Key_Return);
    QCOMPARE(pressed.count(), 1);
}

// From left to right the bar shows the members 2, 0, 1, 3; a click presses only its own.
void TestMainWindowLayout::eachPageButtonIsItsOwnMember()
{
    TestHost host;
    MainWindow window(host);
    showAndWait(window);
    QList<QToolButton *> leftToRight;
    for (int index = 0; index < 4; ++index)
        leftToRight << window.PageBT(index);
    // Sorting by x gives the on-screen order, and each button's "index" property then shows which
    // member sits in each place.
    std::sort(leftToRight.begin(), leftToRight.end(),
              [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
    QList<int> indexes;
    for (QToolButton *button : leftToRight)
        indexes << button->property("index").toInt();
    QCOMPARE(indexes, QList<int>({2, 0, 1, 3}));

    for (int index = 0; index < 4; ++index) {
        // New spies are made for each round so every count starts at zero. They are held through
        // unique_ptr because QSignalSpy is a QObject and cannot be copied into the vector.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (int other = 0; other < 4; ++other)
            spies.push_back(
                std::make_unique<QSignalSpy>(window.PageBT(other), &QAbstractButton::clicked));
        QTest::mouseClick(window.PageBT(index), Qt::LeftButton);
        for (int other = 0; other < 4; ++other)
            QCOMPARE(spies[size_t(other)]->count(), other == index ? 1 : 0);
    }
}

// Written under the build folder for a person to look at.
void TestMainWindowLayout::looksRightWithAGroupChosen()
{
    TestHost host;
    // Three dictionaries are made in one group, so the group popup has something to choose.
    for (const char *name : {"Glossary", "Lexicon", "Word book"})
        host.makeDictionary(QStringLiteral("01 Sample group"), QString::fromLatin1(name));
    MainWindow window(host);
    showAndWait(window);
    // The first picture shows the window before any group is chosen, when the thanks text is still
    // visible.
    QVERIFY(window.grab().save(buildFolderFile(QStringLiteral("mainwindow-first.png"))));
    WindowDriving::chooseGroup(window, QStringLiteral("01 Sample group"));
    // Choosing a group hides the thanks label, so the later pictures show the dictionary view.
    QVERIFY(window.ThanksST()->isHidden());
    QVERIFY(window.grab().save(buildFolderFile(QStringLiteral("mainwindow-1000x550.png"))));
    window.resize(1600, 900);
    // Here the central widget takes the whole requested size, 1600 by 900, above the lower limit
    // and well within the upper one.
    QCOMPARE(window.centralWidget()->size(), QSize(1600, 900));
    QVERIFY(window.grab().save(buildFolderFile(QStringLiteral("mainwindow-1600x900.png"))));
}

LEXVANE_REGISTER_TEST(TestMainWindowLayout)
#include "tst_mainwindowlayout.moc"
