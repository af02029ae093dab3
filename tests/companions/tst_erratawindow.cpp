/*
 * Tests the single errata window that follows the main window's current errata note. init gives
 * each test a new notes folder, host and main window; note writes an HTML file and returns it.
 * Tests set that file as the main window's errata file and open the window with openFor at a given
 * x. Timer1_Action, the timer's step, compares the main window's note with what is shown. It hides
 * the viewer when there is no note, shows it again without reloading when the URL is the same, and
 * loads a different URL; openFor reloads even the same one. cleanup closes and deletes the window
 * before the main window and the folders go.
 */
#include "common/hostileinputs.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "common/viewerpicture.h"
#include "common/viewertext.h"
#include "companions/erratawindow.h"
#include "fixtures/dictionaryfixture.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/menutoolbutton.h"
#include "mainwindow/testhost.h"
#include "platform/messagesink.h"
#include "viewers/htmlviewer.h"

#include <climits>
#include <memory>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class TestErrataWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void noteShownAtOnceWhenOpened();
    void timerStepFollowsThePage();
    void timerRunsByItself();
    void notesDifferingOnlyInCaseAreDifferentNotes();
    void openingAgainReloadsTheSameNote();
    void loadChangesNoVisibility();
    void missingNoteFileShowsAnEmptyPageSilently();
    void noteInMPimgDrawsInItsDictionary_data();
    void noteInMPimgDrawsInItsDictionary();
    void suspendStopsFollowingAndResumingCatchesUp();
    void goneMainWindowCountsAsNoErratum();
    void anotherDictionaryTakesTheNoteAwayAtOnce_data();
    void anotherDictionaryTakesTheNoteAwayAtOnce();
    void oneWindowUntilClosed_data();
    void oneWindowUntilClosed();
    void looksRightAndFollowsResizing();

private:
    // An HTML note holding the text, in the test's folder.
    FsItem note(const QString &relativePath, const QString &text) const;
    QString shownText() const { return ViewerText::settled(*ErrataWindow::instance()->Viewer()); }

    std::unique_ptr<QTemporaryDir> m_notes;
    std::unique_ptr<TestHost> m_host;
    std::unique_ptr<MainWindow> m_main;
};

void TestErrataWindow::init()
{
    m_notes = std::make_unique<QTemporaryDir>();
    m_host = std::make_unique<TestHost>();
    m_main = std::make_unique<MainWindow>(*m_host);
}

void TestErrataWindow::cleanup()
{
    // Closing only queues deletion; the flush ends the window, so the next test's instance() makes
    // a new one.
    ErrataWindow::instance()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_main.reset();
    m_host.reset();
    m_notes.reset();
}

FsItem TestErrataWindow::note(const QString &relativePath, const QString &text) const
{
    const QString path = m_notes->filePath(relativePath);
    // The text is inserted as it is, so callers may pass markup, as looksRightAndFollowsResizing
    // does.
    TestFiles::makeFile(path, "<html><body><p>" + text.toUtf8() + "</p></body></html>");
    return FsItem(path);
}

void TestErrataWindow::noteShownAtOnceWhenOpened()
{
    m_main->setErrataFi(note(QStringLiteral("mPimg/01/Note.html"), QStringLiteral("Read amo")));
    // No timer step is needed: the note is already shown when openFor returns.
    ErrataWindow *window = ErrataWindow::openFor(*m_main, 150);

    QVERIFY(window->isVisible());
    QCOMPARE(window->MyParentWindow, m_main.get());
    QCOMPARE(window->x(), 150);
    QVERIFY(shownText().contains(QStringLiteral("Read amo")));
    // CurrentURLPath holds the note's file URL as a string, and the timer step compares it with
    // the main window's note.
    QCOMPARE(window->CurrentURLPath(), QUrl::fromLocalFile(m_main->ErrataFi().path()).toString());
    QVERIFY(window->Viewer()->isVisible());
    QVERIFY(!window->NoErrataST()->isVisible());
}

void TestErrataWindow::timerStepFollowsThePage()
{
    const FsItem page12 = note(QStringLiteral("12.html"), QStringLiteral("Erratum of page 12"));
    const FsItem page13 = note(QStringLiteral("13.html"), QStringLiteral("Erratum of page 13"));
    m_main->setErrataFi(page12);
    ErrataWindow *window = ErrataWindow::openFor(*m_main, 840);
    QVERIFY(shownText().contains(QStringLiteral("Erratum of page 12")));

    // An empty FsItem means no note: the step hides the viewer and shows NoErrataST in its place.
    m_main->setErrataFi(FsItem());
    window->Timer1_Action();
    QVERIFY(!window->Viewer()->isVisible());
    QVERIFY(window->NoErrataST()->isVisible());

    // Back to the note last loaded: shown again as it was, not reloaded.
    m_main->setErrataFi(page12);
    window->Timer1_Action();
    QVERIFY(window->Viewer()->isVisible());
    QVERIFY(!window->NoErrataST()->isVisible());
    QVERIFY(!window->Viewer()->isLoading());

    m_main->setErrataFi(page13);
    window->Timer1_Action();
    QVERIFY(shownText().contains(QStringLiteral("Erratum of page 13")));
    QCOMPARE(window->CurrentURLPath(), QUrl::fromLocalFile(page13.path()).toString());
}

void TestErrataWindow::timerRunsByItself()
{
    m_main->setErrataFi(note(QStringLiteral("12.html"), QStringLiteral("Erratum of page 12")));
    ErrataWindow *window = ErrataWindow::openFor(*m_main, 840);
    // openFor starts the timer at 2000 ms; the test shortens it so that QTRY's waits see steps
    // happen.
    QCOMPARE(window->Timer1()->interval(), 2000);
    QVERIFY(window->Timer1()->isActive());

    window->Timer1()->setInterval(20);
    m_main->setErrataFi(note(QStringLiteral("13.html"), QStringLiteral("Erratum of page 13")));
    QTRY_VERIFY(shownText().contains(QStringLiteral("Erratum of page 13")));
    m_main->setErrataFi(FsItem());
    QTRY_VERIFY(window->NoErrataST()->isVisible());
}

// Linux file names are case-sensitive: two such notes are two files with their own texts.
void TestErrataWindow::notesDifferingOnlyInCaseAreDifferentNotes()
{
    m_main->setErrataFi(note(QStringLiteral("mPimg/01/Note.html"), QStringLiteral("Upper")));
    ErrataWindow *window = ErrataWindow::openFor(*m_main, 840);
    // note.html is written beside Note.html, not over it, so the step sees a different URL and
    // loads it.
    m_main->setErrataFi(note(QStringLiteral("mPimg/01/note.html"), QStringLiteral("Lower")));
    window->Timer1_Action();
    QVERIFY(shownText().contains(QStringLiteral("Lower")));
}

// Only the URL is compared by the timer; the Errata button loads whatever is there now.
void TestErrataWindow::openingAgainReloadsTheSameNote()
{
    const FsItem page12 = note(QStringLiteral("12.html"), QStringLiteral("First version"));
    m_main->setErrataFi(page12);
    ErrataWindow *window = ErrataWindow::openFor(*m_main, 840);
    QVERIFY(shownText().contains(QStringLiteral("First version")));
    // Rewrites the same file, so the URL stays the same while the content changes.
    note(QStringLiteral("12.html"), QStringLiteral("Second version"));

    // The URL is the same, so the step neither reloads nor shows the new text.
    window->Timer1_Action();
    QVERIFY(!window->Viewer()->isLoading());
    QVERIFY(shownText().contains(QStringLiteral("First version")));
    // openFor loads again even though the URL is unchanged.
    ErrataWindow::openFor(*m_main, 840);
    QVERIFY(shownText().contains(QStringLiteral("Second version")));
}

void TestErrataWindow::loadChangesNoVisibility()
{
    // With no errata file set, the first step shows NoErrataST.
    ErrataWindow *window = ErrataWindow::openFor(*m_main, 840);
    window->Timer1_Action();
    QVERIFY(window->NoErrataST()->isVisible());

    m_main->setErrataFi(note(QStringLiteral("12.html"), QStringLiteral("Erratum of page 12")));
    // openFor loads the note but leaves the viewer hidden; only the next timer step, finding a
    // note, shows it.
    ErrataWindow::openFor(*m_main, 840);
    QVERIFY(!window->Viewer()->isVisible());
    QVERIFY(window->NoErrataST()->isVisible());
    window->Timer1_Action();
    QVERIFY(window->Viewer()->isVisible());
    QVERIFY(shownText().contains(QStringLiteral("Erratum of page 12")));
}

void TestErrataWindow::missingNoteFileShowsAnEmptyPageSilently()
{
    // Collects any message meant for the user, so the test can check at the end that there was
    // none.
    MessageCapture messages;
    m_main->setErrataFi(note(QStringLiteral("12.html"), QStringLiteral("Erratum of page 12")));
    ErrataWindow *window = ErrataWindow::openFor(*m_main, 840);

    // The folder "gone" does not exist, yet the step still shows the viewer, with an empty page,
    // and takes the new URL.
    m_main->setErrataFi(FsItem(m_notes->filePath(QStringLiteral("gone/Note.html"))));
    window->Timer1_Action();
    QVERIFY(window->Viewer()->isVisible());
    QVERIFY(!window->NoErrataST()->isVisible());
    QVERIFY(!shownText().contains(QStringLiteral("Erratum of page 12")));
    QCOMPARE(window->CurrentURLPath(), QUrl::fromLocalFile(m_main->ErrataFi().path()).toString());
    QVERIFY(messages.messages().isEmpty());
}

void TestErrataWindow::noteInMPimgDrawsInItsDictionary_data()
{
    // Relative to the dictionary's folder.
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("drawn");
    // Only rows marked as drawn create the picture file; for the others the test checks only that
    // the page finishes and the style sheet applies.
    QTest::newRow("a picture of its dictionary") << "mImg/pictures/blue.png" << true;
    // NAME_MAX - 4 letters plus ".png" make one name of exactly NAME_MAX bytes, the longest that a
    // folder entry may have.
    QTest::newRow("a picture with the longest name")
        << "mImg/" + QString(NAME_MAX - 4, u'n') + ".png" << true;
    // A single folder name of 33,000 letters, far past NAME_MAX.
    QTest::newRow("a picture named by 33,000 letters")
        << "mImg/" + QString(33'000, u'a') + "/p.png" << false;
    // Each "a/" adds two bytes, so the path under mImg runs past 20,000 bytes.
    QTest::newRow("a picture under 10,000 short folders")
        << "mImg/" + QStringLiteral("a/").repeated(10'000) + "p.png" << false;
}

// A note in a folder of "mPimg" takes its dictionary's style sheet and pictures; a name no
// system takes is passed over at once.
void TestErrataWindow::noteInMPimgDrawsInItsDictionary()
{
    QFETCH(QString, picture);
    QFETCH(bool, drawn);
    const QString dictionary = m_notes->filePath(QStringLiteral("Dic"));
    TestFiles::makeFile(dictionary + QStringLiteral("/mImg/style/note.css"),
                        ".word { color: #ff0000 }");
    if (drawn)
        TestFiles::makeFile(dictionary + u'/' + picture, ViewerPicture::solidPng(qRgb(0, 0, 255)));
    const QString notePath = dictionary + QStringLiteral("/mPimg/p12/Note.html");
    // From mPimg/p12 the note goes up two levels, to the dictionary's folder, for its style sheet
    // and its picture.
    TestFiles::makeFile(notePath, "<link rel='stylesheet' href='../../mImg/style/note.css'>"
                                  "<p>Read <span class='word'>amo</span></p><img src='../../" +
                                      picture.toUtf8() + "'><p>After</p>");
    const HangWatchdog watchdog("an errata note drawing in its dictionary's files", 120);
    m_main->setErrataFi(FsItem(notePath));
    ErrataWindow *window = ErrataWindow::openFor(*m_main, 840);
    QVERIFY(ViewerText::waitFor(*window->Viewer(), QStringLiteral("After")));
    // Red ink appears only if the style sheet was applied to the word, and blue only if the
    // picture was drawn.
    QVERIFY(!ViewerPicture::waitForInk(*window->Viewer(), ViewerPicture::isRed).isNull());
    if (drawn)
        QVERIFY(!ViewerPicture::waitForInk(*window->Viewer(), ViewerPicture::isBlue).isNull());
}

void TestErrataWindow::suspendStopsFollowingAndResumingCatchesUp()
{
    m_main->setErrataFi(note(QStringLiteral("12.html"), QStringLiteral("Erratum of page 12")));
    ErrataWindow *window = ErrataWindow::openFor(*m_main, 840);
    window->Timer1()->setInterval(20);

    // Checking CheckBox1 suspends the window, which stops the timer.
    QTest::mouseClick(window->CheckBox1(), Qt::LeftButton);
    QVERIFY(window->CheckBox1()->isChecked());
    QVERIFY(!window->Timer1()->isActive());
    m_main->setErrataFi(note(QStringLiteral("13.html"), QStringLiteral("Erratum of page 13")));
    // 100 ms covers several 20 ms steps, had the timer still been running, yet page 12 stays.
    QTest::qWait(100);
    QVERIFY(shownText().contains(QStringLiteral("Erratum of page 12")));

    QTest::mouseClick(window->CheckBox1(), Qt::LeftButton);
    // Unchecking restarts the timer at 2000 ms, replacing the 20 ms set above; a step then catches
    // up to page 13.
    QVERIFY(window->Timer1()->isActive());
    QCOMPARE(window->Timer1()->interval(), 2000);
    window->Timer1_Action();
    QVERIFY(shownText().contains(QStringLiteral("Erratum of page 13")));
}

void TestErrataWindow::goneMainWindowCountsAsNoErratum()
{
    m_main->setErrataFi(note(QStringLiteral("12.html"), QStringLiteral("Erratum of page 12")));
    ErrataWindow *window = ErrataWindow::openFor(*m_main, 840);
    // The window now outlives the main window it was opened for.
    m_main.reset();

    // With no main window the step acts as it does for no note, and load() leaves the window
    // shown.
    window->Timer1_Action();
    QVERIFY(!window->Viewer()->isVisible());
    QVERIFY(window->NoErrataST()->isVisible());
    window->load();
    QVERIFY(window->isVisible());
}

void TestErrataWindow::anotherDictionaryTakesTheNoteAwayAtOnce_data()
{
    QTest::addColumn<bool>("suspended");
    QTest::newRow("following") << false;
    QTest::newRow("suspended") << true;
}

// The note of the last dictionary's page must not stand beside the next dictionary until the
// timer's next step; a suspended window keeps what it shows.
void TestErrataWindow::anotherDictionaryTakesTheNoteAwayAtOnce()
{
    QFETCH(bool, suspended);
    const QString group = m_host->groupPath(QStringLiteral("G"));
    // Dictionary A has a two-page PDF whose second page has a contents entry and an errata note; B
    // has a one-page PDF and no note.
    DictionaryFixture(group + QStringLiteral("/A"))
        .pdf(QStringLiteral("01.pdf"), 2)
        .toc({QStringLiteral("01.pdf#2\tTwo")})
        .pimg({QStringLiteral("01.pdf#2\tp2")})
        .errataNote(QStringLiteral("p2"), QStringLiteral("<p>Erratum on page 2</p>"));
    DictionaryFixture(group + QStringLiteral("/B")).pdf(QStringLiteral("01.pdf"), 1);
    m_main->MakeDicPU(FsItem(group));
    // The single contents entry leads to page 2. The main window's own timer step runs after it,
    // and only then does openFor show page 2's note.
    const QList<QAction *> contents = m_main->ContentsBV()->rowMenu()->actions();
    QCOMPARE(contents.size(), 1);
    contents.first()->trigger();
    m_main->Timer1_Action();
    ErrataWindow *window = ErrataWindow::openFor(*m_main, 840);
    QVERIFY(shownText().contains(QStringLiteral("Erratum on page 2")));
    if (suspended)
        QTest::mouseClick(window->CheckBox1(), Qt::LeftButton);

    // The dictionary is switched with no errata timer step afterwards, so a following window must
    // hide the note at once, while a suspended window keeps it.
    QVERIFY(m_main->handleMenuCommand(QStringLiteral("ChangeDic"), 2));
    QCOMPARE(window->Viewer()->isVisible(), suspended);
    QCOMPARE(window->NoErrataST()->isVisible(), !suspended);
}

void TestErrataWindow::oneWindowUntilClosed_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Close button") << false;
    QTest::newRow("Escape") << true;
}

void TestErrataWindow::oneWindowUntilClosed()
{
    QFETCH(bool, byEscape);
    m_main->setErrataFi(note(QStringLiteral("12.html"), QStringLiteral("Erratum of page 12")));
    QPointer<ErrataWindow> first = ErrataWindow::openFor(*m_main, 840);
    // openFor on an open window returns that window rather than a second one.
    QCOMPARE(ErrataWindow::instance(), first.data());
    QCOMPARE(ErrataWindow::openFor(*m_main, 840), first.data());
    QVERIFY(QTest::qWaitForWindowActive(first));
    // Suspends the window, so the fresh window below can show that suspension does not carry over.
    QTest::mouseClick(first->CheckBox1(), Qt::LeftButton);

    if (byEscape)
        QTest::keyClick(first, Qt::Key_Escape);
    else
        QTest::mouseClick(first->CloseBT(), Qt::LeftButton);
    QVERIFY(!first->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());

    // After the deletion, instance() makes a new window: hidden, following with its timer running,
    // with no URL and no main window.
    ErrataWindow *fresh = ErrataWindow::instance();
    QVERIFY(!fresh->isVisible());
    QVERIFY(!fresh->CheckBox1()->isChecked());
    QVERIFY(fresh->Timer1()->isActive());
    QVERIFY(fresh->CurrentURLPath().isEmpty());
    QVERIFY(fresh->MyParentWindow.isNull());
}

// Written under the build folder for a person to look at.
void TestErrataWindow::looksRightAndFollowsResizing()
{
    m_main->setErrataFi(note(QStringLiteral("12.html"),
                             QStringLiteral("<b>Page 12</b>, line 3: for <i>amor</i> read "
                                            "<i>amo</i>.")));
    ErrataWindow *window = ErrataWindow::openFor(*m_main, 840);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The central widget starts at 500 by 732.
    QCOMPARE(window->centralWidget()->size(), QSize(500, 732));
    QVERIFY(window->grab().save(QDir::current().filePath(QStringLiteral("errata-note.png"))));

    m_main->setErrataFi(FsItem());
    window->Timer1_Action();
    // Growing the window by 100 by 50 grows the central widget by the same amount, to 600 by 782;
    // QTRY waits until the resize has been laid out.
    window->resize(window->width() + 100, window->height() + 50);
    QTRY_COMPARE(window->centralWidget()->size(), QSize(600, 782));
    // After the resize the bottom row sits at y 758, with Close at the left, CheckBox1 ending at x
    // 597 and NoErrataST between them. The viewer fills the full width above that row and is 754
    // high.
    QCOMPARE(window->CloseBT()->geometry(), QRect(12, 758, 80, 20));
    QCOMPARE(window->CheckBox1()->geometry(), QRect(430, 758, 167, 20));
    QCOMPARE(window->NoErrataST()->geometry(), QRect(118, 758, 218, 20));
    QCOMPARE(window->Viewer()->geometry(), QRect(0, 0, 600, 754));
    QVERIFY(window->grab().save(QDir::current().filePath(QStringLiteral("errata-none.png"))));
}

LEXVANE_REGISTER_TEST(TestErrataWindow)
#include "tst_erratawindow.moc"
