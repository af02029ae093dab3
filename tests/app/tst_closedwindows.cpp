#include "common/processprobe.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "common/viewertext.h"
#include "companions/erratawindow.h"
#include "mainwindow/mainwindow.h"
#include "shellfixture.h"
#include "viewers/htmlviewer.h"

#include <QLabel>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

// A main window that closes is freed with its viewers, whose renderers end; the windows that
// followed it go on without it, and the number of windows made stays counted.
class TestClosedWindows : public QObject
{
    Q_OBJECT

private slots:
    void closedWindowGoesWithItsRenderers();
    void errataWindowOutlivesTheWindowItFollowed();

private:
    // Shows a page of its own in the window's page viewer; false when it did not come.
    bool showPage(MainWindow &window, const QString &text);

    QTemporaryDir m_pages;
};

namespace {

// A renderer may take a moment to end once its view is gone; longer means it stays.
constexpr int rendererEndMs = 20'000;

QSet<qint64> renderers()
{
    const QList<qint64> found = ProcessProbe::grandchildren();
    return {found.begin(), found.end()};
}

} // namespace

bool TestClosedWindows::showPage(MainWindow &window, const QString &text)
{
    const QString file = m_pages.filePath(text + QStringLiteral(".html"));
    TestFiles::makeFile(file, QStringLiteral("<p>%1</p>").arg(text).toUtf8());
    window.Viewer_html()->showPage(file, m_pages.path());
    return ViewerText::waitFor(*window.Viewer_html(), text);
}

void TestClosedWindows::closedWindowGoesWithItsRenderers()
{
    ShellFixture shell;
    QPointer<MainWindow> first = shell.makeWindow();
    MainWindow *second = shell.makeWindow();
    QVERIFY(showPage(*first, QStringLiteral("first page")));
    const QSet<qint64> firstRenderers = renderers();
    QVERIFY(showPage(*second, QStringLiteral("second page")));
    const QSet<qint64> secondRenderers = renderers() - firstRenderers;
    QVERIFY(!firstRenderers.isEmpty());
    QVERIFY(!secondRenderers.isEmpty());

    first->close();

    QTRY_VERIFY(!first);
    for (const qint64 pid : firstRenderers)
        QTRY_VERIFY_WITH_TIMEOUT(ProcessProbe::processGone(pid), rendererEndMs);
    for (const qint64 pid : secondRenderers)
        QVERIFY(!ProcessProbe::processGone(pid));
    QVERIFY(showPage(*second, QStringLiteral("next page")));

    MainWindow *again = shell.makeWindow();
    QVERIFY(again);
    QCOMPARE(again->MyMainWinIDNum(), 1);
    QCOMPARE(shell.module.CountOfMainwindows, 3);
}

// Its tick after the window went finds no window, and shows that there is no note.
void TestClosedWindows::errataWindowOutlivesTheWindowItFollowed()
{
    ShellFixture shell;
    QPointer<MainWindow> followed = shell.makeWindow();
    QPointer<ErrataWindow> errata = ErrataWindow::openFor(*followed, 0);
    QCOMPARE(errata->MyParentWindow, followed);

    followed->close();
    QTRY_VERIFY(!followed);

    QVERIFY(errata);
    QVERIFY(!errata->MyParentWindow);
    errata->NoErrataST()->hide();
    QTRY_VERIFY(errata->NoErrataST()->isVisible());
    errata->close();
    QTRY_VERIFY(!errata);
}

LEXVANE_REGISTER_TEST(TestClosedWindows)
#include "tst_closedwindows.moc"
