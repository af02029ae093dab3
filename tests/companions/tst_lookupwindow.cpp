/*
 * Tests the look-up window's dictionary searches against a test DICT server started once for the
 * case with testEntries. It also covers collapsing and restoring, focus, and pasting into the text
 * area. Searches start from Return in the field, the OK button, Search() or lookUpWord. Each
 * search ends with the searchFinished signal, which searchAndWait and QSignalSpy wait on. Some
 * tests swap the server through useServer for a free port, a silent QTcpServer or a
 * ScriptedDictServer, passing a time-out in milliseconds. cleanup clears the main-window provider
 * so that no test's lambda outlives its widget.
 */
#include "common/scripteddictserver.h"
#include "common/testregistry.h"
#include "companions/companionshell.h"
#include "companions/dictionaryappwindow.h"
#include "lookupwindowfixture.h"
#include "lookupwindowtesting.h"
#include "testdictserver.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTextEdit>

using namespace LookupWindowTesting;

namespace {

// More lines than the window shows.
QString longDefinition()
{
    // Eighty numbered lines with no final newline; newResultShowsFromItsFirstLine scrolls through
    // them.
    QStringList lines;
    for (int line = 1; line <= 80; ++line)
        lines << QStringLiteral("line %1").arg(line);
    return lines.join('\n');
}

// Two entries share house, so its answer has two definitions. The others carry a blank, a double
// quote, a backslash, an apostrophe, an accented letter and dot-led lines, each checked to come
// back unchanged.
const TestDictServer::Entries testEntries{
    {"house", "A building for people to live in."},
    {"house", "A family line."},
    {"h", "The eighth letter."},
    {"ab", "Two letters."},
    {"two words", "A phrase."},
    {"o\"neill", "A name with a quote."},
    {"a\\b", "A backslash."},
    {"it's", "An apostrophe."},
    {"café", "A small restaurant."},
    {"dots", "..two dots begin this line\n.\nlast line"},
    {"long", longDefinition()},
};

} // namespace

class TestLookupWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void definitionFound_data();
    void definitionFound();
    void wordNotFound();
    void longTextIsLookedUpByItsStart_data();
    void longTextIsLookedUpByItsStart();
    void returnButtonAndCallSearchAlike();
    void enterAndOtherKeysDoNotSearch();
    void emptyFieldSearchesNothing();
    void serverDown();
    void serverThatNeverAnswers();
    void brokenAnswers_data();
    void brokenAnswers();
    void laterSearchReplacesResult();
    void newResultShowsFromItsFirstLine_data();
    void newResultShowsFromItsFirstLine();
    void closingWhileWaitingIsSafe();
    void collapseAndRestore();
    void userHeightGivesWayToMyHeight();
    void collapseHandsFocusToMainWindow();
    void shownFlagFollowsOpenAndClose();
    void mainWindowLooksUpText();
    void pastedTextComesInPlainAndBounded_data();
    void pastedTextComesInPlainAndBounded();

private:
    DictionaryAppWindow *openWindow();

    LookupWindowFixture m_fixture;
};

void TestLookupWindow::initTestCase()
{
    // Started once for the whole case; a non-empty string names what failed.
    const QString error = m_fixture.startServer(testEntries);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestLookupWindow::init()
{
    m_fixture.beginTest();
}

void TestLookupWindow::cleanup()
{
    m_fixture.endTest();
    // Drops any provider a test set, so none points at a widget that is gone.
    CompanionShell::setActiveMainWindowProvider({});
}

void TestLookupWindow::cleanupTestCase()
{
    m_fixture.stopServer();
}

DictionaryAppWindow *TestLookupWindow::openWindow()
{
    DictionaryAppWindow *window = DictionaryAppWindow::instance();
    // Activation lets the focus tests see this window as the active one.
    window->activateWindow();
    // The wait's result is ignored; tests that depend on activation wait again with QTRY_COMPARE.
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(window);
    return window;
}

void TestLookupWindow::definitionFound_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("definition");
    // A definition is shown as the word on one line and its text below it, with a blank line
    // between entries.
    QTest::newRow("all definitions of the word")
        << "house"
        << "house\nA building for people to live in.\n\nhouse\nA family line.";
    // housex is not found, so shorter starts are tried from the longest down. house answers, and
    // the h entry, also a start of it, is never reached.
    QTest::newRow("longest range first") << "housex"
                                         << "house\nA building for people to "
                                            "live in.\n\nhouse\nA family line.";
    // abcd and then abc find nothing; ab answers at the third try.
    QTest::newRow("answered at length 2 of 4") << "abcd"
                                               << "ab\nTwo letters.";
    QTest::newRow("blank inside") << "two words"
                                  << "two words\nA phrase.";
    QTest::newRow("double quote") << "o\"neill"
                                  << "o\"neill\nA name with a quote.";
    QTest::newRow("backslash") << "a\\b"
                               << "a\\b\nA backslash.";
    QTest::newRow("apostrophe") << "it's"
                                << "it's\nAn apostrophe.";
    QTest::newRow("accented letter") << "café"
                                     << "café\nA small restaurant.";
    // Under DICT, a text line that begins with a dot is sent with one more dot, and a lone dot
    // ends the text. Here both kinds of line must come through as written.
    QTest::newRow("lines of dots") << "dots"
                                   << "dots\n..two dots begin this line\n.\nlast line";
}

void TestLookupWindow::definitionFound()
{
    QFETCH(QString, word);
    QFETCH(QString, definition);
    DictionaryAppWindow *window = openWindow();
    QVERIFY(searchAndWait(window, word));
    QCOMPARE(window->TA()->toPlainText(), definition);
    // The field selects all the text looked up, housex included, not only the part that matched.
    QCOMPARE(window->TF()->selectedText(), word);
}

void TestLookupWindow::wordNotFound()
{
    DictionaryAppWindow *window = openWindow();
    QVERIFY(searchAndWait(window, "zzzz"));
    QCOMPARE(window->TA()->toPlainText(), "Sorry. No result !");
}

void TestLookupWindow::longTextIsLookedUpByItsStart_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("lookedUp");
    QTest::addColumn<QString>("shown");
    const QString definition("house\nA building for people to live in.\n\nhouse\nA family line.");
    // 256 characters is the most that is looked up. At 256 nothing is cut; at 300, only the first
    // 256 are looked up and a notice comes first. Both texts start with house, so either still
    // finds it.
    QTest::newRow("as long as a word may be") << 256 << 256 << definition;
    QTest::newRow("longer") << 300 << 256
                            << "The text to look up is too long; only its first 256 characters are "
                               "looked up.\n\n" +
                                   definition;
}

// The text is selected as far as it is looked up.
void TestLookupWindow::longTextIsLookedUpByItsStart()
{
    QFETCH(int, length);
    QFETCH(int, lookedUp);
    QFETCH(QString, shown);
    DictionaryAppWindow *window = openWindow();
    QSignalSpy finished(window, &DictionaryAppWindow::searchFinished);
    // Pads house with x up to the row's length.
    window->TF()->setText(QStringLiteral("house").leftJustified(length, u'x'));
    window->TF()->setFocus();
    QTest::keyClick(window->TF(), Qt::Key_Return);
    QVERIFY(finished.wait(10000));
    QCOMPARE(window->TA()->toPlainText(), shown);
    QCOMPARE(window->TF()->selectionStart(), 0);
    // The selection runs from 0 over the characters looked up.
    QCOMPARE(window->TF()->selectionLength(), lookedUp);
}

void TestLookupWindow::returnButtonAndCallSearchAlike()
{
    DictionaryAppWindow *window = openWindow();
    QSignalSpy finished(window, &DictionaryAppWindow::searchFinished);
    window->TF()->setText("ab");
    // The OK button and Search() both look up the field's text, with the same result as Return.
    QTest::mouseClick(window->OKBV(), Qt::LeftButton);
    QVERIFY(finished.wait(10000));
    QCOMPARE(window->TA()->toPlainText(), "ab\nTwo letters.");

    window->TF()->setText("two words");
    window->Search();
    QVERIFY(finished.wait(10000));
    QCOMPARE(window->TA()->toPlainText(), "two words\nA phrase.");
}

void TestLookupWindow::enterAndOtherKeysDoNotSearch()
{
    DictionaryAppWindow *window = openWindow();
    const QString before = window->TA()->toPlainText();
    QSignalSpy finished(window, &DictionaryAppWindow::searchFinished);
    window->TF()->setText("hous");
    // Keypad Enter does not search; E is typed into the field.
    QTest::keyClick(window->TF(), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(window->TF(), Qt::Key_E);
    // Nothing finishes within 300 ms, so neither key started a search.
    QVERIFY(!finished.wait(300));
    QCOMPARE(window->TF()->text(), "house");
    QCOMPARE(window->TA()->toPlainText(), before);
}

void TestLookupWindow::emptyFieldSearchesNothing()
{
    DictionaryAppWindow *window = openWindow();
    window->resize(378, 450);
    window->TA()->setPlainText("earlier result");
    QSignalSpy finished(window, &DictionaryAppWindow::searchFinished);
    // With an empty field the button does nothing: no signal, no new text and no change of height.
    QTest::mouseClick(window->OKBV(), Qt::LeftButton);
    QVERIFY(!finished.wait(300));
    QCOMPARE(window->TA()->toPlainText(), "earlier result");
    QCOMPARE(window->height(), 450);
}

void TestLookupWindow::serverDown()
{
    // A port nothing listens on gives the not-reached message with the address and port.
    const quint16 port = TestDictServer::freePort();
    m_fixture.useServer(port, 5000);
    DictionaryAppWindow *window = openWindow();
    QVERIFY(searchAndWait(window, "house"));
    QCOMPARE(window->TA()->toPlainText(),
             QString("The dictionary service cannot be reached: no DICT server answers at "
                     "127.0.0.1 port %1.")
                 .arg(port));
}

void TestLookupWindow::serverThatNeverAnswers()
{
    QTcpServer silent; // accepts connections and never says a word
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    // A 300 ms time-out makes the silent server fail fast.
    m_fixture.useServer(silent.serverPort(), 300);
    DictionaryAppWindow *window = openWindow();
    window->Minimize();
    QVERIFY(searchAndWait(window, "house"));
    QCOMPARE(window->TA()->toPlainText(),
             QString("The dictionary service did not answer in time (DICT server at 127.0.0.1 "
                     "port %1).")
                 .arg(silent.serverPort()));
    // Even an error result restores the collapsed window to 600.
    QCOMPARE(window->height(), 600);
}

void TestLookupWindow::brokenAnswers_data()
{
    QTest::addColumn<ScriptedDictServer::Answer>("answer");
    QTest::addColumn<QString>("shown");
    // HugeLine sends a line that never ends. Reading stops at a bound, shows the word, then the
    // cut notice.
    QTest::newRow("line without end")
        << ScriptedDictServer::Answer::HugeLine
        << "w\n\nThe dictionary service's answer is too long; the rest of it is left out.";
    QTest::newRow("closed mid-answer")
        << ScriptedDictServer::Answer::ClosesMidAnswer
        << "The dictionary service closed the connection before its answer was complete (DICT "
           "server at 127.0.0.1 port %1).";
}

void TestLookupWindow::brokenAnswers()
{
    QFETCH(ScriptedDictServer::Answer, answer);
    QFETCH(QString, shown);
    const ScriptedDictServer server(answer, 1024 * 1024);
    m_fixture.useServer(server.port(), 5000);
    DictionaryAppWindow *window = openWindow();
    QVERIFY(searchAndWait(window, "w"));
    // Only rows whose text holds %1 get the server's port filled in.
    QCOMPARE(window->TA()->toPlainText(), shown.contains("%1") ? shown.arg(server.port()) : shown);
}

void TestLookupWindow::laterSearchReplacesResult()
{
    DictionaryAppWindow *window = openWindow();
    window->TF()->setText("house");
    window->Search(); // still waiting for its answer when the next search starts
    QVERIFY(searchAndWait(window, "ab"));
    QCOMPARE(window->TA()->toPlainText(), "ab\nTwo letters.");
    QSignalSpy finished(window, &DictionaryAppWindow::searchFinished);
    // No late answer for house arrives within 300 ms to replace ab.
    QVERIFY(!finished.wait(300));
    QCOMPARE(window->TA()->toPlainText(), "ab\nTwo letters.");
}

void TestLookupWindow::newResultShowsFromItsFirstLine_data()
{
    QTest::addColumn<bool>("collapsed");
    QTest::newRow("window collapsed while searching") << true;
    QTest::newRow("earlier result read to its end") << false;
}

void TestLookupWindow::newResultShowsFromItsFirstLine()
{
    QFETCH(bool, collapsed);
    DictionaryAppWindow *window = openWindow();
    QVERIFY(searchAndWait(window, "long"));
    // Moving the cursor to the end scrolls the view down.
    window->TA()->moveCursor(QTextCursor::End);
    QVERIFY(window->TA()->verticalScrollBar()->value() > 0);
    if (collapsed)
        window->Minimize();
    QVERIFY(searchAndWait(window, "long"));
    // The new result is shown from its top, whether the window was collapsed or scrolled.
    QCOMPARE(window->TA()->verticalScrollBar()->value(), 0);
}

void TestLookupWindow::closingWhileWaitingIsSafe()
{
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    m_fixture.useServer(silent.serverPort(), 200);
    DictionaryAppWindow *window = openWindow();
    window->TF()->setText("house");
    window->Search();
    // The window closes with its lookup still waiting on the silent server. The 200 ms time-out
    // then runs out during the wait below, after the window is gone.
    closeLookupWindow();
    QTest::qWait(400); // past the time-out of the lookup that went with the window
}

void TestLookupWindow::collapseAndRestore()
{
    DictionaryAppWindow *window = openWindow();
    window->resize(378, 450);
    QTest::mouseClick(window->MinimizeBV(), Qt::LeftButton);
    QCOMPARE(window->height(), DictionaryAppWindow::collapsedHeight);
    // MyHeight keeps the 450 to restore; the field stays shown while the text area has no height.
    QCOMPARE(window->MyHeight(), 450);
    QVERIFY(window->TF()->isVisible());
    QCOMPARE(window->TA()->height(), 0);

    // A second collapse does not overwrite MyHeight with the strip height.
    window->Minimize();
    QCOMPARE(window->height(), DictionaryAppWindow::collapsedHeight);
    QCOMPARE(window->MyHeight(), 450);

    QVERIFY(searchAndWait(window, "house"));
    QCOMPARE(window->height(), 450);
    // Restored to 450, of which the text area gets 400 and the rest of the window 50.
    QCOMPARE(window->TA()->height(), 400);
}

void TestLookupWindow::userHeightGivesWayToMyHeight()
{
    DictionaryAppWindow *window = openWindow();
    // A resize by hand does not change MyHeight, so the search puts back the default 600.
    window->resize(378, 800);
    QCOMPARE(window->height(), 800);
    QVERIFY(searchAndWait(window, "house"));
    QCOMPARE(window->height(), 600);
}

void TestLookupWindow::collapseHandsFocusToMainWindow()
{
    QWidget mainWindow;
    auto *searchField = new QLineEdit(&mainWindow);
    // Only this field, found by its object name, should get focus on collapse, though otherField
    // has focus now.
    searchField->setObjectName("SearchTF");
    auto *otherField = new QLineEdit(&mainWindow);
    otherField->setFocus();
    mainWindow.show();
    // The provider hands the look-up window this widget as the main window.
    CompanionShell::setActiveMainWindowProvider([&mainWindow] { return &mainWindow; });
    // Gone before mainWindow is, also when the test fails early.
    const auto forget = qScopeGuard([] { CompanionShell::setActiveMainWindowProvider({}); });

    DictionaryAppWindow *window = openWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window);
    QTest::mouseClick(window->MinimizeBV(), Qt::LeftButton);
    // Collapsing activates the main window and focuses its SearchTF field.
    QTRY_COMPARE(QApplication::activeWindow(), &mainWindow);
    QTRY_COMPARE(QApplication::focusWidget(), searchField);
}

void TestLookupWindow::shownFlagFollowsOpenAndClose()
{
    QVERIFY(!CompanionShell::dicAppWinShown());
    // QPointer turns null when the window is deleted, which shows that closing destroys it.
    QPointer<DictionaryAppWindow> window = DictionaryAppWindow::instance();
    QVERIFY(CompanionShell::dicAppWinShown());
    QVERIFY(window->isVisible());
    // While the window is open, instance() returns the same window.
    QCOMPARE(DictionaryAppWindow::instance(), window.data());
    closeLookupWindow();
    QVERIFY(window.isNull());
    QVERIFY(!CompanionShell::dicAppWinShown());
    // After a close, instance() makes a new window and the shown flag is set again.
    DictionaryAppWindow *fresh = DictionaryAppWindow::instance();
    QVERIFY(fresh->isVisible());
    QVERIFY(CompanionShell::dicAppWinShown());
}

void TestLookupWindow::mainWindowLooksUpText()
{
    // lookUpWord opens the window, fills the field and starts the search. The spy made below still
    // catches the finish, so the search ends later in the event loop.
    DictionaryAppWindow::lookUpWord("house");
    DictionaryAppWindow *window = DictionaryAppWindow::instance();
    QSignalSpy finished(window, &DictionaryAppWindow::searchFinished);
    QCOMPARE(window->TF()->text(), "house");
    // The cursor sits after the five letters, with no selection and focus in the field.
    QCOMPARE(window->TF()->cursorPosition(), 5);
    QVERIFY(!window->TF()->hasSelectedText());
    QCOMPARE(window->focusWidget(), window->TF());
    QVERIFY(finished.wait(10000));
    QVERIFY(window->TA()->toPlainText().startsWith("house\nA building"));
}

void TestLookupWindow::pastedTextComesInPlainAndBounded_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pasted");
    // 39 characters repeated 100 times make a 3,900-character paragraph, under every bound.
    const QString page = QStringLiteral("amo, amare, amavi, amatus; love, like. ").repeated(100);
    QTest::newRow("a page as one paragraph") << QString() << page << page;
    QTest::newRow("pages of lines")
        << QString() << (page + '\n').repeated(10) << (page + '\n').repeated(10);
    QTest::newRow("lines ended by carriage returns")
        << QString() << QStringLiteral("amo amas amat\r").repeated(1000)
        << QStringLiteral("amo amas amat\n").repeated(1000);
    const QString longParagraph = QStringLiteral("amo ").repeated(2100);
    QTest::newRow("a paragraph too long")
        << QString() << longParagraph
        << longParagraph.first(8192) +
               "\n\nThe pasted text is too long for this area; the rest of it is left out.";
    // The HTML is set aside in favour of the plain text.
    QTest::newRow("a page from a browser") << "<p>amo <b>amare</b></p>"
                                           << "amo amare"
                                           << "amo amare";

    // The bounds are 65,536 characters and 5,000 lines; a browser's copy carries HTML too.
    const QString cut = QStringLiteral(
        "\n\nThe pasted text is too long for this area; the rest of it is left out.");
    // 63 characters padded with dots plus a newline make 64 per line, so 1,024 lines are exactly
    // 65,536 characters.
    const QString line64 =
        QStringLiteral("amo amas amat amamus amatis amant; love, like").leftJustified(63, u'.') +
        u'\n';
    const QString short4 = QStringLiteral("amo\n");
    struct Bound
    {
        const char *name;
        QString text;
        QString pasted;
    };
    // Each pair gives a text exactly at a bound and one character past it. 1,024 copies of line64
    // and 5,000 of short4 fit as they are. With one more character, the text is cut together with
    // its last newline and the notice follows, so the past-65,536 row keeps 65,535 characters.
    const QList<Bound> bounds{
        {"65,536 characters", line64.repeated(1024), line64.repeated(1024)},
        {"one character past 65,536", line64.repeated(1024) + u'x',
         line64.repeated(1024).chopped(1) + cut},
        {"5,000 lines", short4.repeated(5000), short4.repeated(5000)},
        {"one line past 5,000", short4.repeated(5000) + u'x',
         short4.repeated(5000).chopped(1) + cut},
    };
    for (const Bound &bound : bounds) {
        // Each bound is tried as plain text, and again inside an escaped pre block as a browser
        // copy would carry it.
        QTest::addRow("%s", bound.name) << QString() << bound.text << bound.pasted;
        QTest::addRow("%s, from a browser", bound.name)
            << QStringLiteral("<pre>") + bound.text.toHtmlEscaped() + QStringLiteral("</pre>")
            << bound.text << bound.pasted;
    }
}

void TestLookupWindow::pastedTextComesInPlainAndBounded()
{
    QFETCH(QString, html);
    QFETCH(QString, text);
    QFETCH(QString, pasted);
    DictionaryAppWindow *window = openWindow();
    window->TA()->clear();
    // setMimeData hands ownership of the data to the clipboard.
    auto *copied = new QMimeData;
    if (!html.isEmpty())
        copied->setHtml(html);
    copied->setText(text);
    QGuiApplication::clipboard()->setMimeData(copied);
    window->TA()->setFocus();
    // Ctrl+V pastes through the text area's own key handling.
    QTest::keyClick(window->TA(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(window->TA()->toPlainText(), pasted);
    QTextCursor end(window->TA()->document());
    end.movePosition(QTextCursor::End);
    // Normal weight at the end shows that no formatting, such as the b tag's bold, came in.
    QCOMPARE(end.charFormat().fontWeight(), QFont::Normal);
}

LEXVANE_REGISTER_TEST(TestLookupWindow)
#include "tst_lookupwindow.moc"
