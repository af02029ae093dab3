#include "common/hostileinputs.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "companions/erratawindow.h"
#include "companions/notebrowser.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/testhost.h"
#include "platform/urlopener.h"

#include <memory>
#include <QTemporaryDir>
#include <QTextBrowser>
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
    QString shownText() const { return ErrataWindow::instance()->Viewer()->toPlainText(); }
    void clickText(const QString &text);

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
    ErrataWindow::instance()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_main.reset();
    m_host.reset();
    m_notes.reset();
    m_outside.reset();
}

ErrataWindow *TestErrataNotes::showNote(const QString &path)
{
    m_main->setErrataFi(FsItem(path));
    return ErrataWindow::openFor(*m_main, 840);
}

void TestErrataNotes::clickText(const QString &text)
{
    QTextBrowser *viewer = ErrataWindow::instance()->Viewer();
    QTextCursor at = viewer->document()->find(text);
    QVERIFY(!at.isNull());
    at.setPosition(at.selectionStart() + 1);
    const QPoint point = viewer->cursorRect(at).center();
    QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {}, point);
}

void TestErrataNotes::hostileNote_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("shown");
    // A word of 32 K characters would cost the layout seconds.
    const QStringList shown{"larger than 8 MB",
                            "7777\nA word goes on past 4,000 characters; the rest of the "
                            "text is left out.",
                            "",
                            "not a regular file",
                            "not a regular file",
                            "",
                            "Outside note"};
    const QStringList kinds = HostileInputs::kinds();
    for (qsizetype i = 0; i < kinds.size(); ++i)
        QTest::newRow(qPrintable(kinds[i])) << kinds[i] << shown[i];
}

void TestErrataNotes::hostileNote()
{
    QFETCH(QString, kind);
    QFETCH(QString, shown);
    const QString path = m_notes->filePath("Note.html");
    HostileInputs::make(kind, path, 32 << 10, m_outside->path(), "<p>Outside note</p>");
    const HangWatchdog watchdog("showing a hostile errata note");
    ErrataWindow *window = showNote(path);
    QVERIFY(window->Viewer()->isVisible());
    QVERIFY(shownText().contains(shown));
    if (kind != "binary" && kind != "one-line")
        QVERIFY(!shownText().contains(u'\n'));
}

void TestErrataNotes::pictureThatIsNoFileIsNotWaitedOn()
{
    const QString pipe = m_notes->filePath("pipe.png");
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
    TestFiles::makeFile(path, "<p><a href=\"Other.html\">Elsewhere</a> and "
                              "<a href=\"https://example.org/errata\">On the web</a></p>");
    ErrataWindow *window = showNote(path);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    UrlCapture opened;

    clickText("Elsewhere");
    clickText("On the web");
    QCOMPARE(opened.urls(), QList<QUrl>{QUrl("https://example.org/errata")});
    QVERIFY(shownText().contains("Elsewhere"));
    QCOMPARE(window->Viewer()->source(), QUrl::fromLocalFile(path));
    window->Timer1_Action();
    QVERIFY(shownText().contains("Elsewhere"));
}

LEXVANE_REGISTER_TEST(TestErrataNotes)
#include "tst_erratanotes.moc"
