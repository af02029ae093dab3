/*
 * Tests the look-up window's Latin mode, where ticking a box sends the search text to an external
 * analyser program found on PATH instead of the dictionary server. Each test opens the window
 * through the shared fixture, searches with searchAndWait and then checks the text area, the
 * height and which processes remain. FakeAnalyser puts a scripted analyser ahead of the real one
 * on PATH for as long as it lives. Keeping it inside a block lets a later search in the same test
 * reach the real program again. initTestCase fails at once without the real analyser and starts a
 * dictionary server holding one entry for amo.
 */
#include "common/environmentoverride.h"
#include "common/processprobe.h"
#include "common/scriptedprompts.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "companions/dictionaryappwindow.h"
#include "lookupwindowfixture.h"
#include "lookupwindowtesting.h"
#include "platform/showntext.h"
#include "platform/urlopener.h"

#include <csignal>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QUrl>

using namespace LookupWindowTesting;
using ProcessProbe::processGone;
using TestFiles::fileBytes;

namespace {

// The text area's text before any result. A failing or missing analyser leaves exactly this, and
// analyser blocks are appended right after it with no newline between.
const QString initialText =
    "Via this window you can search only one dictionary selected on Dictionary.app";
// Every analyser block opens with these two banner lines and a blank line, so a later block can be
// found by looking for them again.
const QString banners = "✣✣✣✣✣ WORDS Latin-English ✣✣✣✣✣\n✣✣✣✣✣ by  Brannoc  Feldwir ✣✣✣✣✣\n\n";
// A line from the real analyser's reading of amo, used to tell that the real program answered.
const QString amoMeaning = "love, like; fall in love with; be fond of; have a tendency to;";

} // namespace

// An analyser of the test's own, found before the real one on the PATH while it lives.
class FakeAnalyser
{
public:
    // m_dir is declared before m_path, so it exists when this initialiser reads its path. The ':'
    // puts the folder in front of the old PATH, so the script is found first.
    explicit FakeAnalyser(const QByteArray &script)
        : m_path("PATH", m_dir.path() + ':' + QString::fromLocal8Bit(qgetenv("PATH")))
    {
        // The script gets the program name the window looks for on PATH.
        TestFiles::makeProgram(m_dir.filePath("whitakers-words"), script);
    }

    // Scripts write child.pid next to themselves through dirname "$0", and tests read it back
    // here.
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    // Destroyed before m_dir, so PATH is put back before the folder holding the script goes.
    EnvironmentOverride m_path;
};

class TestLatinWords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void amoIsAnalysed();
    void textIsAnalysedAndNothingRuns();
    void secondSearchStartsOnAFreshLine();
    void failingAnalyserLeavesTAUnchanged();
    void dictionarySearchReplacesLatinText();
    void hangingAnalyserIsStoppedWithItsChild();
    void whatTheAnalyserLeftRunningEndsWithTheSearch();
    void endlessOutputIsCut();
    void missingAnalyserIsOffered_data();
    void missingAnalyserIsOffered();

private:
    DictionaryAppWindow *openLatinWindow();

    LookupWindowFixture m_fixture;
};

void TestLatinWords::initTestCase()
{
    // Stops the whole case at once when the real analyser is missing, since most tests need it.
    QVERIFY2(!QStandardPaths::findExecutable("whitakers-words").isEmpty(),
             "whitakers-words is not installed (scripts/install-deps.sh installs it)");
    // One entry is enough: dictionarySearchReplacesLatinText looks amo up on the server after
    // unticking.
    const QString error = m_fixture.startServer({{"amo", "An English reading of amo."}});
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestLatinWords::init()
{
    m_fixture.beginTest();
}

void TestLatinWords::cleanup()
{
    m_fixture.endTest();
}

void TestLatinWords::cleanupTestCase()
{
    m_fixture.stopServer();
}

DictionaryAppWindow *TestLatinWords::openLatinWindow()
{
    DictionaryAppWindow *window = DictionaryAppWindow::instance();
    // A real click, so the tickbox's handler runs as it would for a user; amoIsAnalysed checks
    // that the box ends up ticked.
    QTest::mouseClick(window->LatinWordCB(), Qt::LeftButton);
    return window;
}

void TestLatinWords::amoIsAnalysed()
{
    DictionaryAppWindow *window = openLatinWindow();
    QVERIFY(window->LatinWordCB()->isChecked());
    // Collapsed first, so the final height check shows that the search restores the window to its
    // default 600.
    window->Minimize();
    QVERIFY(searchAndWait(window, "amo"));
    const QString text = window->TA()->toPlainText();
    // The block follows initialText directly, then the analyser's lines, and ends with a blank
    // line.
    QVERIFY2(text.startsWith(initialText + banners), qPrintable(text));
    QVERIFY(text.contains(amoMeaning));
    QVERIFY(text.endsWith("\n\n"));
    QCOMPARE(window->height(), 600);
}

void TestLatinWords::textIsAnalysedAndNothingRuns()
{
    QTemporaryDir workFolder;
    const QString previousFolder = QDir::currentPath();
    // A fresh working folder catches any file a shell would make from the text below.
    QVERIFY(QDir::setCurrent(workFolder.path()));
    DictionaryAppWindow *window = openLatinWindow();
    const bool searched = searchAndWait(
        window, "amo'; touch pwnedone; $(touch pwnedtwo) `touch pwnedthree` \"quoted\"");
    // Put back before any check, because a failed QVERIFY returns at once and would leave the
    // process inside a folder about to be removed.
    QDir::setCurrent(previousFolder);
    QVERIFY(searched);
    const QString text = window->TA()->toPlainText();
    QVERIFY(text.contains(amoMeaning));
    for (const char *word : {"pwnedone", "pwnedtwo", "pwnedthree"})
        QVERIFY2(text.contains(QRegularExpression(QString(word) + " +=+ +UNKNOWN")), word);
    // An empty folder shows that none of the quoted, substituted or backticked commands ran.
    QCOMPARE(QDir(workFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

void TestLatinWords::secondSearchStartsOnAFreshLine()
{
    DictionaryAppWindow *window = openLatinWindow();
    window->resize(378, 200); // too low to show a whole block
    window->Minimize();
    QVERIFY(searchAndWait(window, "amo rosam puella"));
    const QString first = window->TA()->toPlainText();
    QVERIFY(searchAndWait(window, "amo rosam puella"));
    const QString both = window->TA()->toPlainText();
    // The second block adds banners and the analyser text below the first result, with no second
    // copy of initialText: if first = initialText + banners + X, then both = first + banners + X.
    QCOMPARE(both, first + banners + first.mid(initialText.size() + banners.size()));

    // The second block's first banner line is the top line shown.
    QVERIFY(window->TA()->verticalScrollBar()->value() > 0);
    // The character at the viewport's top-left corner is the first one shown, so the text from
    // there must be the banners.
    const int top = window->TA()->cursorForPosition(QPoint(5, 5)).position();
    QCOMPARE(both.mid(top, banners.size()), banners);
}

void TestLatinWords::failingAnalyserLeavesTAUnchanged()
{
    DictionaryAppWindow *window = openLatinWindow();
    window->resize(378, 400);
    window->Minimize();
    // The analyser gives up on so long a word with a non-zero exit status.
    QVERIFY(searchAndWait(window, QString(3000, 'a')));
    // The text is not touched, yet the height shows the window was still restored, to the 400
    // saved when it collapsed.
    QCOMPARE(window->TA()->toPlainText(), initialText);
    QCOMPARE(window->height(), 400);
}

void TestLatinWords::dictionarySearchReplacesLatinText()
{
    DictionaryAppWindow *window = openLatinWindow();
    QVERIFY(searchAndWait(window, "amo"));
    // Unticking sends the next search to the server, whose answer replaces the Latin text instead
    // of being appended.
    QTest::mouseClick(window->LatinWordCB(), Qt::LeftButton);
    QVERIFY(searchAndWait(window, "amo"));
    QCOMPARE(window->TA()->toPlainText(), "amo\nAn English reading of amo.");
}

void TestLatinWords::hangingAnalyserIsStoppedWithItsChild()
{
    qint64 child = 0;
    DictionaryAppWindow *window = openLatinWindow();
    {
        // The script starts a long sleep in the background, records its pid and waits for it, so
        // the analyser never exits.
        const FakeAnalyser hanging(
            "#!/bin/sh\nsleep 1000 &\necho $! > \"$(dirname \"$0\")/child.pid\"\nwait\n");
        QSignalSpy finished(window, &DictionaryAppWindow::searchFinished);
        window->TF()->setText("amo");
        QTest::keyClick(window->TF(), Qt::Key_Return);
        // Waits for the final newline, so a half-written pid is never read.
        QTRY_VERIFY_WITH_TIMEOUT(fileBytes(hanging.filePath("child.pid")).endsWith('\n'), 20000);
        child = fileBytes(hanging.filePath("child.pid")).trimmed().toLongLong();
        QVERIFY(!processGone(child));
        // The window goes on answering while the analyser hangs.
        QTest::mouseClick(window->MinimizeBV(), Qt::LeftButton);
        QCOMPARE(window->height(), DictionaryAppWindow::collapsedHeight);
        // No search has finished while the analyser hangs.
        QVERIFY(finished.isEmpty());
    }
    // The fake analyser's scope has ended, so this search uses the real one and must first stop
    // the hanging search.
    const bool searched = searchAndWait(window, "amo");
    // Killed by hand before the checks, so a failing test leaves no sleep behind.
    if (!processGone(child))
        ::kill(pid_t(child), SIGKILL);
    QVERIFY(searched);
    QVERIFY(window->TA()->toPlainText().contains(amoMeaning));
    // The stopped analyser's child ends too, not only the script.
    QTRY_VERIFY_WITH_TIMEOUT(processGone(child), 20000);
}

void TestLatinWords::whatTheAnalyserLeftRunningEndsWithTheSearch()
{
    // The child's output goes to /dev/null, so it does not hold the output pipe open, and the
    // script's exit ends the search.
    const FakeAnalyser leaving("#!/bin/sh\nsleep 1000 >/dev/null 2>&1 &\n"
                               "echo $! > \"$(dirname \"$0\")/child.pid\"\n"
                               "echo 'amo, amare, amavi, amatus  V'\n");
    DictionaryAppWindow *window = openLatinWindow();
    QVERIFY(searchAndWait(window, "amo"));
    const qint64 child = fileBytes(leaving.filePath("child.pid")).trimmed().toLongLong();
    QVERIFY(child > 0);
    QVERIFY(window->TA()->toPlainText().contains("amo, amare, amavi, amatus  V"));
    // The search is over, yet the child it left must still end within 20 seconds. If it does not,
    // it is killed here before the check.
    const bool gone = QTest::qWaitFor([child] { return processGone(child); }, 20000);
    if (!gone)
        ::kill(pid_t(child), SIGKILL);
    QVERIFY(gone);
}

void TestLatinWords::endlessOutputIsCut()
{
    // yes prints the line forever, so each search can end only by the window cutting the output.
    const FakeAnalyser endless("#!/bin/sh\nexec yes 'amo amas amat'\n");
    DictionaryAppWindow *window = openLatinWindow();
    const QString notice = "The analyser's output is too long; the rest of it is left out.\n\n";
    for (int search = 1; search <= 2; ++search) {
        QSignalSpy finished(window, &DictionaryAppWindow::searchFinished);
        window->TF()->setText("amo");
        QTest::keyClick(window->TF(), Qt::Key_Return);
        // Each of the two searches must finish within 60 seconds despite the endless output.
        QVERIFY(finished.wait(60000));
        const QString text = window->TA()->toPlainText();
        QVERIFY(text.contains(banners + "amo amas amat\namo amas amat\n"));
        QVERIFY(text.endsWith(notice));
        // The second block takes the first one's place rather than piling up below it.
        QVERIFY(text.count('\n') < ShownText::textArea.lines + 10);
    }
}

void TestLatinWords::missingAnalyserIsOffered_data()
{
    // Answering yes opens one page through the URL capture; answering no opens none.
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes opens the page") << true;
    QTest::newRow("No opens nothing") << false;
}

void TestLatinWords::missingAnalyserIsOffered()
{
    QFETCH(bool, yes);
    ScriptedPrompts prompts;
    prompts.yesAnswers = {yes};
    UrlCapture catcher;
    DictionaryAppWindow *window = nullptr;
    bool unticked = false;
    bool searched = false;
    {
        // An empty PATH hides the analyser for this block only. Results are checked after the
        // block, so a failing check cannot return while PATH is still empty.
        const EnvironmentOverride path("PATH", QString());
        window = DictionaryAppWindow::instance();
        QTest::mouseClick(window->LatinWordCB(), Qt::LeftButton);
        // Ticking while the analyser is missing asks the one question and leaves the box unticked.
        unticked = !window->LatinWordCB()->isChecked();
        {
            // Ticked while the analyser is missing: the search shows nothing and breaks nothing.
            const QSignalBlocker blocker(window->LatinWordCB());
            // The blocker keeps the handler from asking again, so the box is ticked with no
            // analyser behind it.
            window->LatinWordCB()->setChecked(true);
        }
        searched = searchAndWait(window, "amo");
    }

    QVERIFY(unticked);
    QCOMPARE(prompts.questions().size(), 1);
    QVERIFY(prompts.questions().first().contains("whitakers-words"));
    QCOMPARE(catcher.urls().size(), yes ? 1 : 0);
    QVERIFY(searched);
    // The failed Latin search leaves initialText as it was.
    QCOMPARE(window->TA()->toPlainText(), initialText);
}

LEXVANE_REGISTER_TEST(TestLatinWords)
#include "tst_latinwords.moc"
