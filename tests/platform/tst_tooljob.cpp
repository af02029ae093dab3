/*
 * Checks ToolJob, which starts a program when it is constructed and emits finished with a
 * ToolRunner::Result once the program ends, fails or runs out of time. resultOf builds a job,
 * spies on finished and waits. It treats no emission, or more than one, as no result. The last
 * test destroys a running job and checks that its program is killed at once and that finished
 * never comes.
 */
#include "common/testregistry.h"
#include "platform/tooljob.h"

#include <optional>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <signal.h>

namespace {

// Runs a job to its end and gives its result; none when it never reported.
std::optional<ToolRunner::Result> resultOf(const QString &program, const QStringList &arguments,
                                           int timeoutMs = 20000)
{
    // Nothing here calls a start method, so constructing the job must start the program.
    ToolJob job(program, arguments, timeoutMs);
    QSignalSpy finished(&job, &ToolJob::finished);
    // The 30 s wait is longer than the default 20 s limit, so a job that keeps its limit reports
    // before the wait gives up.
    if (!finished.wait(30000) || finished.count() != 1)
        return std::nullopt;
    // The first argument of the only finished emission is the Result.
    return finished.at(0).at(0).value<ToolRunner::Result>();
}

} // namespace

class TestToolJob : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reportsTheOutcome_data();
    void reportsTheOutcome();
    void argumentsReachNoShell();
    void slowProgramIsKilledAndFails();
    void destroyedJobKillsItsProgramAndReportsNothing();
};

void TestToolJob::initTestCase()
{
    // The Result type is registered so QSignalSpy can store it in the QVariant of each recorded
    // emission.
    qRegisterMetaType<ToolRunner::Result>();
}

void TestToolJob::reportsTheOutcome_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("output") << "echo" << QStringList{"a", "b"} << true << QByteArray("a b\n");
    // cat would wait for input until the time limit if standard input were left open.
    QTest::newRow("standard input closed") << "cat" << QStringList() << true << QByteArray();
    QTest::newRow("exit status 1") << "false" << QStringList() << false << QByteArray();
    QTest::newRow("no such program")
        << "lexvane-no-such-program" << QStringList{"-v"} << false << QByteArray();
    // An empty program name must still report a failure through finished.
    QTest::newRow("no program at all") << "" << QStringList() << false << QByteArray();
}

void TestToolJob::reportsTheOutcome()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(bool, ok);
    QFETCH(QByteArray, output);
    const std::optional<ToolRunner::Result> result = resultOf(program, arguments);
    QVERIFY(result);
    QCOMPARE(result->ok, ok);
    QCOMPARE(result->output, output);
}

void TestToolJob::argumentsReachNoShell()
{
    QTemporaryDir dir;
    const QString marker = dir.filePath("x");
    // All three shell forms in one argument. Any of them, if interpreted, would create the marker.
    const QString argument = "$(touch " + marker + ") `touch " + marker + "`; touch " + marker;
    const std::optional<ToolRunner::Result> result = resultOf("echo", {argument});
    QVERIFY(result && result->ok);
    QCOMPARE(QString::fromUtf8(result->output), argument + u'\n');
    QVERIFY(!QFileInfo::exists(marker));
}

void TestToolJob::slowProgramIsKilledAndFails()
{
    // The 200 ms limit is far below the 60 s sleep, so the job must kill the program and report
    // failure.
    const std::optional<ToolRunner::Result> result = resultOf("sleep", {"60"}, 200);
    QVERIFY(result);
    QVERIFY(!result->ok);
}

void TestToolJob::destroyedJobKillsItsProgramAndReportsNothing()
{
    QTemporaryDir dir;
    const QString pidFile = dir.filePath("pid");
    // The shell writes its own process id to the file given as $0, then exec replaces it with
    // sleep under the same id.
    auto job = std::make_unique<ToolJob>(
        "sh", QStringList{"-c", "echo $$ > \"$0\"; exec sleep 60", pidFile}, 60000);
    QSignalSpy finished(job.get(), &ToolJob::finished);
    // QTRY_VERIFY keeps running the event loop until the shell has written the id.
    QTRY_VERIFY(QFileInfo(pidFile).size() > 0);
    QFile file(pidFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const pid_t sleeping = pid_t(file.readAll().trimmed().toLongLong());
    // Signal 0 only asks whether the process exists.
    QCOMPARE(::kill(sleeping, 0), 0);
    job.reset();
    // A killed child that has not been reaped still answers signal 0, so destroying the job must
    // kill and reap sleep before reset returns.
    QCOMPARE(::kill(sleeping, 0), -1);
    // Running the event loop once delivers any queued finished signal, which must not arrive.
    QTest::qWait(0);
    QCOMPARE(finished.count(), 0);
}

LEXVANE_REGISTER_TEST(TestToolJob)
#include "tst_tooljob.moc"
