/*
 * Runs the single floating look-up window. A static QPointer keeps at most one window open:
 * instance() builds and opens it, and closeEvent clears the pointer. Search reads TF, drops any
 * earlier search, then starts either the Latin analyser or a DictLookup over ever shorter ranges
 * of the selection. Both report asynchronously, into showAnalysis or showLookupResult, which fill
 * TA and call endSearch to restore the saved height and emit searchFinished. Heights are content
 * heights below the menu bar, and setHeight adds the bar back; geometry is read from two
 * preference files on open and written on close.
 */
#include "companions/dictionaryappwindow.h"

#include "companions/companionshell.h"
#include "companions/dictserversetting.h"
#include "companions/latinwordtool.h"
#include "companions/lookuptextarea.h"
#include "companions/windowgeometryfile.h"
#include "mainwindow/mainwindowhost.h"
#include "mainwindow/placecontrol.h"
#include "mainwindow/userprompts.h"
#include "platform/handlerguard.h"
#include "platform/showntext.h"
#include "platform/urlopener.h"
#include "spelling/spellingarea.h"

#include <algorithm>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QUrl>

namespace {

// The user's smallest side; applyStoredGeometry also gives this height to a stored height below
// the collapsed strip.
constexpr int minimumSide = 64;
constexpr int maximumSide = 32000;
// The controls sit above this line; resizeEvent gives TA the full width and all the height below
// it.
constexpr int controlStripHeight = 50;

const QString noResultText = QStringLiteral("Sorry. No result !");
const QString bannerWords = QStringLiteral("✣✣✣✣✣ WORDS Latin-English ✣✣✣✣✣");
const QString bannerAuthors = QStringLiteral("✣✣✣✣✣ by  Brannoc  Feldwir ✣✣✣✣✣");
const QString answerTooLongText =
    QStringLiteral("The dictionary service's answer is too long; the rest of it is left out.");
const QString analysisTooLongText =
    QStringLiteral("The analyser's output is too long; the rest of it is left out.");
// Built once with the limit filled in; shown above the result when Search had to shorten TF's
// text.
const QString lookupTextTooLongText =
    QStringLiteral("The text to look up is too long; only its first %1 characters are looked up.")
        .arg(DictLookup::longestText);
const QString analyserPage = QStringLiteral("https://packages.debian.org/stable/whitakers-words");

// The QPointer reads null by itself once the window is deleted; closeEvent clears it earlier, so a
// request made during closing builds a new window.
QPointer<DictionaryAppWindow> &openWindow()
{
    static QPointer<DictionaryAppWindow> window;
    return window;
}

int &dictTimeout()
{
    // Starts at DictServer's default of 5000 ms and replaces the timeout of the setting read in
    // each startLookup.
    static int milliseconds = DictServer().timeoutMs;
    return milliseconds;
}

QString serverText(const DictServer &server)
{
    return QStringLiteral("%1 port %2").arg(server.host).arg(server.port);
}

void setBackground(QWidget *widget, const char *colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, QColor(colour));
    widget->setPalette(palette);
}

// A stored position is applied only when the window would then overlap some screen's available
// area.
bool intersectsAScreen(const QRect &rect)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [&rect](const QScreen *screen) {
        return screen->availableGeometry().intersects(rect);
    });
}

} // namespace

DictionaryAppWindow *DictionaryAppWindow::instance(MainWindowHost *host)
{
    QPointer<DictionaryAppWindow> &window = openWindow();
    // Only when no window is open is one built; otherwise the open one is returned as it is and
    // host is ignored.
    if (!window) {
        window = new DictionaryAppWindow;
        if (host) {
            host->installMenuBar(*window);
            // The bar comes on top of the window's own area, which keeps its height.
            window->setHeight(int(window->m_myHeight));
        }
        // Event_Open restores the stored geometry after the menu bar is installed, so the bar's
        // height is counted in it.
        runGuarded([&window] { window->Event_Open(); });
        window->show();
    }
    return window;
}

void DictionaryAppWindow::lookUpWord(const QString &text, MainWindowHost *host)
{
    // TF's text is replaced; Search then selects the part that is looked up.
    DictionaryAppWindow *window = instance(host);
    window->m_TF->setText(text);
    window->Search();
    window->m_TF->setFocus();
    // end(false) drops Search's selection and puts the caret after the last character.
    window->m_TF->end(false);
}

void DictionaryAppWindow::setDictTimeout(int milliseconds)
{
    dictTimeout() = milliseconds;
}

DictionaryAppWindow::DictionaryAppWindow()
    : QMainWindow(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Dictionary");
    setMinimumSize(minimumSide, minimumSide);
    setMaximumSize(maximumSide, maximumSide);
    setCentralWidget(new QWidget);
    // The same height as m_myHeight's starting 600, the height the first search restores.
    resize(378, 600);
    CreateControls();
}

void DictionaryAppWindow::CreateControls()
{
    QWidget *w = centralWidget();
    m_TA = placeControl(new LookupTextArea(w), "TA", {0, controlStripHeight, 378, 550});
    m_TA->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_TA->setTabChangesFocus(true);
    SpellingArea::attach(m_TA);
    setBackground(m_TA, "#C7DBFD");
    m_TA->setPlainText(
        "Via this window you can search only one dictionary selected on Dictionary.app");

    m_TF = placeControl(new QLineEdit(w), "TF", {113, 26, 265, 22});
    setBackground(m_TF, "#F8FFCF");
    // Key presses in TF go through eventFilter so that Return starts a search.
    m_TF->installEventFilter(this);

    m_MinimizeBV =
        placeControl(new QPushButton("Minimize this window", w), "MinimizeBV", {0, 0, 169, 22});
    connect(m_MinimizeBV, &QPushButton::clicked, this,
            [this] { runGuarded([this] { MinimizeBV_Action(); }); });

    m_OKBV = placeControl(new QPushButton("OK", w), "OKBV", {0, 27, 109, 22});
    connect(m_OKBV, &QPushButton::clicked, this, [this] { runGuarded([this] { OKBV_Action(); }); });

    m_LatinWordCB = placeControl(new QCheckBox("LatinWord", w), "LatinWordCB", {212, 0, 159, 20});
    connect(m_LatinWordCB, &QCheckBox::toggled, this,
            [this] { runGuarded([this] { LatinWordCB_Action(); }); });
}

bool DictionaryAppWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_TF || event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    // True from TF_KeyDown keeps the Return key from reaching the field.
    return HandlerGuard::run(false,
                             [&] { return TF_KeyDown(static_cast<QKeyEvent *>(event)->key()); });
}

// Return searches; the keypad's Enter key is a different key and only edits the field.
bool DictionaryAppWindow::TF_KeyDown(int key)
{
    if (key != Qt::Key_Return)
        return false;
    Search();
    return true;
}

void DictionaryAppWindow::MinimizeBV_Action()
{
    Minimize();
}

void DictionaryAppWindow::OKBV_Action()
{
    Search();
}

void DictionaryAppWindow::Search()
{
    const QString text = m_TF->text();
    // An empty field leaves TA and any running search untouched.
    if (text.isEmpty())
        return;
    // On the analyser path the whole text stays selected; the DICT path narrows the selection
    // below.
    m_TF->selectAll();
    // Whichever path follows, only its result is shown.
    stopEarlierSearch();
    if (m_LatinWordCB->isChecked()) {
        mLatinWORDS(text);
        return;
    }
    // What is selected is what is looked up.
    const qsizetype lookedUp = DictLookup::lookedUpLength(text);
    m_lookupTextCut = lookedUp < text.size();
    m_TF->setSelection(0, int(lookedUp));
    // Shown until the lookup reports, so an earlier result is never taken for this one.
    m_TA->setPlainText(noResultText);
    startLookup();
}

// The search that comes later wins; an analyser still at work is stopped with all it started.
void DictionaryAppWindow::stopEarlierSearch()
{
    if (m_lookup) {
        // Disconnecting keeps the old lookup's finished() from reaching showLookupResult, which
        // would show its result and deleteLater the new m_lookup.
        m_lookup->disconnect(this);
        m_lookup->deleteLater();
    }
    delete m_analysis;
}

void DictionaryAppWindow::startLookup()
{
    // Example: selection "ab" gives "ab", "a" and "", asked in turn until one is found; the empty
    // one makes no command and is skipped.
    const QStringList ranges = DictLookup::shorterAndShorter(m_TF->text(), m_TF->selectionStart(),
                                                             m_TF->selectionLength());
    // Read at every search, so that a changed setting counts without a restart.
    m_server = DictServerSetting::read(CompanionShell::preferencesFolder());
    m_server.timeoutMs = dictTimeout();
    // Parented to the window, so it goes with it and the QPointer then reads null.
    m_lookup = new DictLookup(m_server, ranges, this);
    connect(m_lookup, &DictLookup::finished, this,
            [this](DictLookup::Outcome outcome, const QString &definition) {
                runGuarded([&] { showLookupResult(outcome, definition); });
            });
    m_lookup->start();
}

void DictionaryAppWindow::showLookupResult(DictLookup::Outcome outcome, const QString &definition)
{
    // m_lookup is still the lookup that reported, since every earlier one was disconnected.
    m_lookup->deleteLater();
    const QString result = lookupResultText(outcome, definition);
    m_TA->setPlainText(m_lookupTextCut ? lookupTextTooLongText + QStringLiteral("\n\n") + result
                                       : result);
    // Position 0: the DICT result replaces TA's text and is shown from its top.
    endSearch(0);
}

QString DictionaryAppWindow::lookupResultText(DictLookup::Outcome outcome,
                                              const QString &definition) const
{
    switch (outcome) {
    case DictLookup::Outcome::Found:
        return ShownText::cutPlain(definition, answerTooLongText);
    case DictLookup::Outcome::NotFound:
        return noResultText;
    case DictLookup::Outcome::Unreachable:
        return QStringLiteral("The dictionary service cannot be reached: no DICT server answers "
                              "at %1.")
            .arg(serverText(m_server));
    case DictLookup::Outcome::TimedOut:
        return QStringLiteral("The dictionary service did not answer in time (DICT server at %1).")
            .arg(serverText(m_server));
    case DictLookup::Outcome::TooLong:
        // Found and TooLong both show the definition; TooLong passes false, the same flag
        // showAnalysis passes for output that was cut.
        return ShownText::cutPlain(definition, answerTooLongText, false);
    case DictLookup::Outcome::BrokenOff:
        // BrokenOff, and any value not listed, reach the message below.
        break;
    }
    return QStringLiteral("The dictionary service closed the connection before its answer was "
                          "complete (DICT server at %1).")
        .arg(serverText(m_server));
}

// A new result shows from its first line once the window is back at its height: scrolled while
// the window was collapsed, the text area would keep an offset that hides its first lines.
void DictionaryAppWindow::endSearch(std::optional<int> newResultAt)
{
    // m_myHeight is the height saved by the last Minimize, or 600 before any.
    setHeight(int(m_myHeight));
    if (newResultAt)
        scrollTAToLineOf(*newResultAt);
    emit searchFinished();
}

void DictionaryAppWindow::Minimize()
{
    // Already collapsed: returning here keeps the strip height from overwriting the expanded
    // height that the next search restores.
    if (contentHeight() == collapsedHeight)
        return;
    m_myHeight = contentHeight();
    setHeight(collapsedHeight);
    QWidget *mainWindow = CompanionShell::activeMainWindow();
    // Without an active main window the window still collapses; only the focus hand-over is
    // skipped.
    if (!mainWindow)
        return;
    mainWindow->show();
    mainWindow->raise();
    mainWindow->activateWindow();
    // The search field is found by its object name; without one, the main window is only
    // activated.
    if (auto *searchField = mainWindow->findChild<QWidget *>("SearchTF"))
        searchField->setFocus();
}

void DictionaryAppWindow::LatinWordCB_Action()
{
    // Only ticking the box matters, and only while no analyser program is found.
    if (!m_LatinWordCB->isChecked() || !LatinWordTool::program().isEmpty())
        return;
    const QString question =
        QStringLiteral("The Latin word analyser is not installed. It comes with the package "
                       "\"whitakers-words\". Do you want to see its page on the web?");
    if (UserPrompts::askYesNo(question, QStringLiteral("LatinWord")))
        UrlOpener::open(QUrl(analyserPage));
    // Unticked whatever the answer; the toggled signal this emits returns at once, as the box is
    // then unchecked.
    m_LatinWordCB->setChecked(false);
}

// The analysis runs while the window goes on; its output shows when it ends.
void DictionaryAppWindow::mLatinWORDS(const QString &word)
{
    // Parented to the window; stopEarlierSearch deletes it if another search comes first.
    m_analysis = LatinWordTool::analysis(word, this);
    connect(m_analysis, &AsyncToolRun::finished, this, [this](const AsyncToolRun::Result &result) {
        runGuarded([&] { showAnalysis(result); });
    });
    m_analysis->start();
}

// A failed analysis leaves TA as it was.
void DictionaryAppWindow::showAnalysis(const AsyncToolRun::Result &result)
{
    m_analysis->deleteLater();
    const bool whole = result.outcome == AsyncToolRun::Outcome::Succeeded;
    // Only a complete or too-long output is shown; other outcomes still restore the height and
    // emit searchFinished.
    if (!whole && result.outcome != AsyncToolRun::Outcome::OutputTooLong) {
        endSearch(std::nullopt);
        return;
    }
    const int start = appendAnalysis(
        ShownText::cutPlain(LatinWordTool::outputText(result), analysisTooLongText, whole));
    endSearch(start);
}

// Each analysis is added below the earlier ones, unless the text area could no longer show
// them all quickly: then it takes their place. The text is set whole: inserting it at the end
// costs several times as much. Gives where the analysis starts.
int DictionaryAppWindow::appendAnalysis(const QString &output)
{
    const QString added = bannerWords + '\n' + bannerAuthors + "\n\n" + output + "\n\n";
    const QString before = m_TA->toPlainText();
    const QString both = before + added;
    // When the combined text fails ShownText::fits, earlier analyses are dropped and the new one
    // starts at 0.
    if (!ShownText::fits(both)) {
        m_TA->setPlainText(added);
        return 0;
    }
    m_TA->setPlainText(both);
    // Example: 1000 characters already in TA give 1000, where the new banner starts.
    return int(before.size());
}

// The line of the position becomes the top line shown, the document's margin above it.
void DictionaryAppWindow::scrollTAToLineOf(int position)
{
    QTextCursor cursor(m_TA->document());
    cursor.setPosition(position);
    m_TA->setTextCursor(cursor);
    QScrollBar *bar = m_TA->verticalScrollBar();
    // cursorRect is in viewport coordinates, so adding its top to the scroll value brings that
    // line to the top, less the margin so the margin stays visible above it.
    bar->setValue(bar->value() + m_TA->cursorRect(cursor).top() -
                  int(m_TA->document()->documentMargin()));
}

void DictionaryAppWindow::setHeight(int height)
{
    // The window's own heights, the collapsed strip among them, go below the user's minimum.
    setMinimumHeight(std::min(height, minimumSide) + menuBarHeight());
    // Example: setHeight(50) with a 22-pixel menu bar sets a minimum of 72 and a height of 72, so
    // contentHeight() reads 50.
    resize(width(), height + menuBarHeight());
}

int DictionaryAppWindow::menuBarHeight() const
{
    const QWidget *bar = menuWidget();
    if (!bar)
        return 0;
    const int forWidth = bar->heightForWidth(width());
    // heightForWidth is -1 for a bar without height-for-width; its size hint is used then.
    return forWidth >= 0 ? forWidth : bar->sizeHint().height();
}

QRect DictionaryAppWindow::storedGeometry() const
{
    // The content height is stored, never the menu bar's; applyStoredGeometry adds the current bar
    // back.
    return {geometry().topLeft(), QSize(width(), contentHeight())};
}

void DictionaryAppWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // max keeps TA at height 0 in the collapsed strip, where contentHeight equals the control
    // strip's height.
    m_TA->setGeometry(0, controlStripHeight, width(),
                      std::max(0, contentHeight() - controlStripHeight));
}

void DictionaryAppWindow::closeEvent(QCloseEvent *event)
{
    // Geometry is written before the window goes.
    runGuarded([this] { Event_Close(); });
    // A closed window is gone: the next request builds a new one.
    if (openWindow() == this)
        openWindow().clear();
    event->accept();
}

void DictionaryAppWindow::Event_Open()
{
    // DicAppWinPrefs is applied first; the second file, read after it, wins where both exist.
    Pref(0);
    CompanionShell::setDicAppWinShown(true);
    m_preFi = preferenceFile("DitionaryAppWindowPref");
    if (const std::optional<QRect> stored = WindowGeometryFile::read(m_preFi))
        applyStoredGeometry(*stored);
}

void DictionaryAppWindow::Event_Close()
{
    Pref(1);
    CompanionShell::setDicAppWinShown(false);
    // This file is only rewritten, never created here; when it is missing the geometry is kept
    // only through Pref(1).
    if (!m_preFi.isEmpty() && QFileInfo::exists(m_preFi))
        WindowGeometryFile::write(m_preFi, storedGeometry(),
                                  WindowGeometryFile::LineEnds::AfterEach);
}

void DictionaryAppWindow::Pref(int mode)
{
    const QString path = preferenceFile("DicAppWinPrefs");
    // Any mode other than 0 writes; 0 reads and applies.
    if (mode != 0) {
        // Line ends differ between the files: Between here, AfterEach in Event_Close.
        WindowGeometryFile::write(path, storedGeometry(), WindowGeometryFile::LineEnds::Between);
        return;
    }
    if (const std::optional<QRect> stored = WindowGeometryFile::read(path))
        applyStoredGeometry(*stored);
}

// A damaged file must not leave the window too small to use or out of every screen's reach.
void DictionaryAppWindow::applyStoredGeometry(const QRect &stored)
{
    // Example: a stored height of 30 is below the 50-pixel strip and becomes 64; a stored 50, a
    // collapsed window, is kept.
    const int height = stored.height() < collapsedHeight ? minimumSide : stored.height();
    // As in setHeight, the minimum is lowered first, so a small stored height is not pushed up by
    // the bounds below.
    setMinimumHeight(std::min(height, minimumSide) + menuBarHeight());
    // Clamped to the minimum and maximum sizes, so a stored width of 10 becomes 64.
    const QSize size = QSize(stored.width(), height + menuBarHeight())
                           .expandedTo(minimumSize())
                           .boundedTo(maximumSize());
    const QRect target(stored.topLeft(), size);
    // Off every screen, only the size is applied and the window stays where it is.
    if (intersectsAScreen(target))
        setGeometry(target);
    else
        resize(size);
}

QString DictionaryAppWindow::preferenceFile(const QString &name) const
{
    return CompanionShell::preferencesFolder() + '/' + name;
}
