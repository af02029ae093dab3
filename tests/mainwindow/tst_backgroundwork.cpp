#include "common/testregistry.h"
#include "mainwindow/backgroundwork.h"

#include <atomic>
#include <memory>
#include <QDeadlineTimer>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

// A window's work that is overtaken by a newer one, or stopped, is told to stop, not only
// forgotten: its worker ends at once, and the window's pool with it.
class TestBackgroundWork : public QObject
{
    Q_OBJECT

private slots:
    void theJobRunningIsToldToStop_data();
    void theJobRunningIsToldToStop();
    void goingStopsAndWaitsForItsWorkers();
};

namespace {

// Far longer than any test: a job that is not told to stop outlives its test's bound.
constexpr int deafJobMs = 120000;

struct WaitingJob
{
    std::atomic_bool stop{false};
    std::atomic_bool workEnded{false};
    bool endedTold = false;
};

BackgroundWork::Job jobUntilStopped(const std::shared_ptr<WaitingJob> &state)
{
    BackgroundWork::Job job;
    job.work = [state] {
        const QDeadlineTimer deadline(deafJobMs);
        while (!state->stop && !deadline.hasExpired())
            QThread::msleep(1);
        state->workEnded = true;
    };
    job.ended = [state] { state->endedTold = true; };
    job.requestStop = [state] { state->stop = true; };
    return job;
}

} // namespace

void TestBackgroundWork::theJobRunningIsToldToStop_data()
{
    QTest::addColumn<bool>("byNewerJob");
    QTest::newRow("a newer job") << true;
    QTest::newRow("stop()") << false;
}

void TestBackgroundWork::theJobRunningIsToldToStop()
{
    QFETCH(bool, byNewerJob);
    BackgroundWork work(nullptr);
    auto old = std::make_shared<WaitingJob>();
    work.start(jobUntilStopped(old));
    auto newer = std::make_shared<WaitingJob>();
    if (byNewerJob)
        work.start(jobUntilStopped(newer));
    else
        work.stop();

    QTRY_VERIFY_WITH_TIMEOUT(old->workEnded, 30000);
    QVERIFY(!old->endedTold);
    QCOMPARE(work.isRunning(), byNewerJob);
    work.stop();
    QVERIFY(work.pool().waitForDone(30000));
    QCoreApplication::processEvents();
    QVERIFY(!old->endedTold);
    QVERIFY(!newer->endedTold);
}

void TestBackgroundWork::goingStopsAndWaitsForItsWorkers()
{
    auto state = std::make_shared<WaitingJob>();
    {
        BackgroundWork work(nullptr);
        work.start(jobUntilStopped(state));
    }
    QVERIFY(state->stop);
    QVERIFY(state->workEnded);
}

LEXVANE_REGISTER_TEST(TestBackgroundWork)

#include "tst_backgroundwork.moc"
