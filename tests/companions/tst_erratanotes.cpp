/*
 * Tests how the errata window shows notes from dictionary folders in three cases: when the note is
 * not an ordinary file, when it draws pictures that are not files, and when a link in it is
 * clicked. init gives each test new temporary folders, a host and a main window. showNote sets the
 * main window's errata file and opens the window for it, and shownText reads the viewer's text
 * once it has settled. cleanup closes and deletes the window before it drops the main window, the
 * host and the folders.
 */
#include "common/hostileinputs.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "common/viewertext.h"
#include "companions/erratawindow.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/testhost.h"
#include "platform/urlopener.h"
#include "viewers/htmlviewer.h"

#include <memory>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

// Notes come with dictionary folders, which come from anyone.
class TestErrataNotes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void hostileNote_data();
    void hostileNote();
    void pictureThatIsNoFileIsNotWaitedOn();
    void clickedLinkKeepsTheNote();

private:
    ErrataWindow *showNote(const QString &path);
    QString shownText() const { return ViewerText::settled(*ErrataWindow::instance()->Viewer()); }
    void clickAt(int y);

    std::unique_ptr<QTemporaryDir> m_notes;
    std::unique_ptr<QTemporaryDir> m_outside;
    std::unique_ptr<TestHost> m_host;
    std::unique_ptr<MainWindow> m_main;
};

void TestErrataNotes::init()
{
    m_notes = std::make_unique<QTemporaryDir>();
    m_outside = std::make_unique<QTemporaryDir>();
    m_host = std::make_unique<TestHost>();
    m_main = std::make_unique<MainWindow>(*m_host);
}

void TestErrataNotes::cleanup()
{
    // Closing only queues deletion; running deferred deletes now ends the window while the main
    // window it was opened for still exists.
    ErrataWindow::instance()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_main.reset();
    m_host.reset();
    m_notes.reset();
    m_outside.reset();
}

ErrataWindow *TestErrataNotes::showNote(const QString &path)
{
    // openFor places the window at x 840 and shows the note right away.
    m_main->setErrataFi(FsItem(path));
    return ErrataWindow::openFor(*m_main, 840);
}

// The engine's view takes the mouse in the widget it draws in.
void TestErrataNotes::clickAt(int y)
{
    QWidget *drawn = ErrataWindow::instance()->Viewer();
    // Follows the chain of focus proxies down to the innermost widget, because the page takes its
    // clicks there.
    while (drawn->focusProxy())
        drawn = drawn->focusProxy();
    QTest::mouseClick(drawn, Qt::LeftButton, {}, QPoint(50, y));
}

void TestErrataNotes::hostileNote_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("shown");
    // Only a regular file inside the note's folder is read: not what a link outside leads to.
    const QStringList shown{"",
                            QString(32 << 10, u'7'),
                            "",
                            "it is not a file inside this dictionary's folder",
                            "it is not a file inside this dictionary's folder",
                            "does not exist",
                            "it is not a file inside this dictionary's folder"};
    // shown is matched to HostileInputs::kinds() by position, so it must hold one entry for each
    // kind, in the same order. An empty entry matches any text, and the second entry expects a run
    // of 32,768 sevens shown in full.
    const QStringList kinds = HostileInputs::kinds();
    for (qsizetype i = 0; i < kinds.size(); ++i)
        QTest::newRow(qPrintable(kinds[i])) << kinds[i] << shown[i];
}

void TestErrataNotes::hostileNote()
{
    QFETCH(QString, kind);
    QFETCH(QString, shown);
    const QString path = m_notes->filePath("Note.html");
    // 32 << 10 is 32,768, the same size as the run of sevens expected above.
    HostileInputs::make(kind, path, 32 << 10, m_outside->path(), "<p>Outside note</p>");
    const HangWatchdog watchdog("showing a hostile errata note");
    ErrataWindow *window = showNote(path);
    QVERIFY(window->Viewer()->isVisible());
    QVERIFY2(shownText().contains(shown), qPrintable(shownText().left(200)));
}

void TestErrataNotes::pictureThatIsNoFileIsNotWaitedOn()
{
    const QString pipe = m_notes->filePath("pipe.png");
    // mkfifo returns 0 on success. The note then asks for the fifo and for /dev/zero as images,
    // and "After" must appear even so.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    TestFiles::makeFile(m_notes->filePath("Note.html"),
                        "<p>Before</p><img src=\"pipe.png\"><img src=\"/dev/zero\"><p>After</p>");
    const HangWatchdog watchdog("drawing pictures that are no files");
    showNote(m_notes->filePath("Note.html"));
    QVERIFY(shownText().contains("After"));
}

void TestErrataNotes::clickedLinkKeepsTheNote()
{
    TestFiles::makeFile(m_notes->filePath("Other.html"), "<p>Other note</p>");
    const QString path = m_notes->filePath("Note.html");
    // Each link a block of its own, 100 pixels high, so that a click finds it.
    TestFiles::makeFile(path, "<style>body{margin:0} a{display:block;height:100px}</style>"
                              "<a href=\"Other.html\">Elsewhere</a>"
                              "<a href=\"https://example.org/errata\">On the web</a>");
    // With a body margin of 0, the first link spans y 0 to 99 and the second y 100 to 199, so the
    // clicks at 50 and 150 land on one link each.
    ErrataWindow *window = showNote(path);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(shownText().contains("Elsewhere"));
    UrlCapture opened;

    clickAt(50);
    clickAt(150);
    // Only the web link is passed on to be opened; the local link to Other.html is not.
    QTRY_COMPARE(opened.urls(), QList<QUrl>{QUrl("https://example.org/errata")});
    // Leaves time for a navigation to happen, so the checks below show that the note was not
    // replaced by Other.html.
    QTest::qWait(500);
    QVERIFY(shownText().contains("Elsewhere"));
    QCOMPARE(window->Viewer()->url(), QUrl::fromLocalFile(path));
    // A timer step must not load anything over the note either.
    window->Timer1_Action();
    QVERIFY(shownText().contains("Elsewhere"));
}

LEXVANE_REGISTER_TEST(TestErrataNotes)
#include "tst_erratanotes.moc"
