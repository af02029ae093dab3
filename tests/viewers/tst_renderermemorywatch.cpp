#include "common/processprobe.h"
#include "common/testregistry.h"
#include "viewers/renderermemorywatch.h"

#include <QProcess>
#include <QtTest>

// The watch over the renderers' memory reads closely while a page loads and ends the largest
// renderer past the bound, but never one that shows only the program's own text. The test's
// periods lie far apart, so that a watch that is not quickened is one that does not read.
class TestRendererMemoryWatch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aPageGrowingWhileItLoadsIsEndedOnceItPassesTheBound();
    void aRendererShowingTheProgramsOwnTextIsNeverEnded();

private:
    static constexpr RendererMemoryWatch::Periods periods{10, 10 * 60'000};
    static constexpr qint64 boundKB = 1000;

    // Stands in for a renderer, which the watch may end.
    std::unique_ptr<QProcess> m_renderer;
    std::unique_ptr<QObject> m_viewer;
};

void TestRendererMemoryWatch::init()
{
    m_renderer = std::make_unique<QProcess>();
    m_renderer->start(QStringLiteral("sleep"), {QStringLiteral("600")});
    QVERIFY(m_renderer->waitForStarted());
    m_viewer = std::make_unique<QObject>();
}

void TestRendererMemoryWatch::cleanup()
{
    m_viewer.reset();
    m_renderer->kill();
    m_renderer->waitForFinished();
    m_renderer.reset();
}

// Each reading finds the renderer larger, the third past the bound. Once the page has
// settled the watch goes back to its slow pace.
void TestRendererMemoryWatch::aPageGrowingWhileItLoadsIsEndedOnceItPassesTheBound()
{
    int readings = 0;
    int checks = 0;
    int endedAtReading = 0;
    bool loading = true;
    const qint64 pid = m_renderer->processId();
    RendererMemoryWatch watch(
        boundKB, [&readings](qint64) { return ++readings * boundKB / 2; }, periods);
    // A renderer that was ended is gone from its viewer.
    watch.watch(m_viewer.get(), {[&] { return endedAtReading > 0 ? 0 : pid; },
                                 [&] {
                                     ++checks;
                                     return loading;
                                 },
                                 [] { return false; }, [&] { endedAtReading = readings; }});
    watch.pageStarted();
    QTRY_VERIFY_WITH_TIMEOUT(endedAtReading > 0, 30'000);
    QCOMPARE(endedAtReading, 3);
    QTRY_VERIFY_WITH_TIMEOUT(ProcessProbe::processGone(pid), 30'000);

    loading = false;
    const int settlingCheck = checks + 1;
    QTRY_VERIFY_WITH_TIMEOUT(checks >= settlingCheck, 30'000);
    QTest::qWait(500);
    QCOMPARE(checks, settlingCheck);
}

void TestRendererMemoryWatch::aRendererShowingTheProgramsOwnTextIsNeverEnded()
{
    int checks = 0;
    bool ended = false;
    const qint64 pid = m_renderer->processId();
    RendererMemoryWatch watch(
        boundKB, [](qint64) { return 100 * boundKB; }, periods);
    watch.watch(m_viewer.get(), {[pid] { return pid; },
                                 [&checks] {
                                     ++checks;
                                     return true;
                                 },
                                 [] { return true; }, [&ended] { ended = true; }});
    watch.pageStarted();
    QTRY_VERIFY_WITH_TIMEOUT(checks >= 10, 30'000);
    QVERIFY(!ended);
    QVERIFY(!ProcessProbe::processGone(pid));
}

LEXVANE_REGISTER_TEST(TestRendererMemoryWatch)
#include "tst_renderermemorywatch.moc"
