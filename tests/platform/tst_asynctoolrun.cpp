/*
 * Tests AsyncToolRun, which starts a program with its arguments, a time limit in milliseconds and
 * an output limit in bytes, and reports a Result through its finished signal. The tests check the
 * outcome, the exit code and both output channels, and check that arguments reach no shell. They
 * also check that a timeout, destruction, a normal end or too much output leaves no process of the
 * run's group behind. init writes the hanging script into a fresh temporary folder for each test.
 * startHanging records the run's group and the script's child in m_group and m_child, which
 * cleanup kills if a failed check left them running.
 */
#include "common/processprobe.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "platform/asynctoolrun.h"

#include <csignal>
#include <memory>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using ProcessProbe::groupGone;
using ProcessProbe::processGone;

namespace {

// Bounds every wait in these tests; it also serves as the run's time limit where a test expects
// the run to end by itself.
constexpr int watchdogMs = 20000;

// A script that starts a child which outlives it, writes the child's process id to the
// file named by its argument, and waits.
const QByteArray hangingScript = "#!/bin/sh\nsleep 1000 &\necho $! > \"$1\"\nwait\n";

// Waits for the run's result; a run that never ends fails the test rather than hangs it.
std::optional<AsyncToolRun::Result> resultOf(AsyncToolRun &run)
{
    std::optional<AsyncToolRun::Result> result;
    // Goes with result, so that a report after the wait has given up writes nowhere.
    const QObject listener;
    QObject::connect(&run, &AsyncToolRun::finished, &listener,
                     [&result](const AsyncToolRun::Result &given) { result = given; });
    run.start();
    // qWaitFor keeps the event loop turning until the report arrives or 20000 ms pass; on timeout
    // the caller gets nullopt, so its QVERIFY(result) fails.
    return QTest::qWaitFor([&result] { return result.has_value(); }, watchdogMs) ? result
                                                                                 : std::nullopt;
}

} // namespace

class TestAsyncToolRun : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void outputOfBothChannels();
    void failures_data();
    void failures();
    void argumentsReachNoShell();
    void overrunStopsTheWholeGroup();
    void destroyingStopsTheWholeGroupAndReportsNothing();
    void endingStopsWhatTheProgramLeft_data();
    void endingStopsWhatTheProgramLeft();
    void outputPastTheLimitStops_data();
    void outputPastTheLimitStops();

private:
    // Starts the hanging script and waits until its child runs.
    void startHanging(AsyncToolRun &run);
    // The hanging child and its whole group are gone.
    void verifyStopped();

    // A new temporary folder per test means child.pid never holds a number left by an earlier
    // test.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The run's process id, used as the id of its process group; 0 tells cleanup there is nothing
    // to kill.
    qint64 m_group = 0;
    qint64 m_child = 0;
};

void TestAsyncToolRun::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    TestFiles::makeProgram(m_dir->filePath("hanging.sh"), hangingScript);
    m_group = 0;
    m_child = 0;
}

// What a failed test left running is not left to the next test.
void TestAsyncToolRun::cleanup()
{
    // A negative id makes kill signal every process of the group whose id is m_group, not only its
    // leader.
    if (m_group > 0 && !groupGone(m_group))
        ::kill(-pid_t(m_group), SIGKILL);
    if (m_child > 0 && !processGone(m_child))
        ::kill(pid_t(m_child), SIGKILL);
}

void TestAsyncToolRun::startHanging(AsyncToolRun &run)
{
    run.start();
    // Read right after start: the hanging script waits, so its process is still there to be named.
    m_group = run.processId();
    const QString pidFile = m_dir->filePath("child.pid");
    // echo ends the number with a newline, so waiting for it keeps a half-written number from
    // being read.
    QTRY_VERIFY_WITH_TIMEOUT(TestFiles::fileBytes(pidFile).endsWith('\n'), watchdogMs);
    m_child = TestFiles::fileBytes(pidFile).trimmed().toLongLong();
    QVERIFY(m_group > 0 && m_child > 0);
    QVERIFY(!processGone(m_child));
}

void TestAsyncToolRun::verifyStopped()
{
    // Both are polled, because stopping a process and its group happens after the call that asks
    // for it returns.
    QTRY_VERIFY_WITH_TIMEOUT(processGone(m_child), watchdogMs);
    QTRY_VERIFY_WITH_TIMEOUT(groupGone(m_group), watchdogMs);
}

void TestAsyncToolRun::outputOfBothChannels()
{
    // read must meet the end of input at once, or the script waits until the 20000 ms limit; at
    // the end of input $line is empty, so the output is only "out".
    AsyncToolRun run("sh", {"-c", "printf out; printf err >&2; read line; printf \"$line\""},
                     watchdogMs, 1024);
    const std::optional<AsyncToolRun::Result> result = resultOf(run);
    QVERIFY(result);
    QCOMPARE(result->outcome, AsyncToolRun::Outcome::Succeeded);
    QCOMPARE(result->exitCode, 0);
    QCOMPARE(result->output, "out");
    QCOMPARE(result->errorOutput, "err");
}

void TestAsyncToolRun::failures_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // An empty program and one no search finds never run, so there is no exit code to compare; -1
    // marks that.
    QTest::newRow("no program") << QString() << QStringList() << -1;
    QTest::newRow("missing program") << "lexvane-no-such-program" << QStringList() << -1;
    QTest::newRow("non-zero exit") << "sh" << QStringList{"-c", "exit 3"} << 3;
    // The shell kills itself with signal 9, which gives no exit code to compare.
    QTest::newRow("killed") << "sh" << QStringList{"-c", "kill -9 $$"} << -1;
}

void TestAsyncToolRun::failures()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    AsyncToolRun run(program, arguments, watchdogMs, 1024);
    const std::optional<AsyncToolRun::Result> result = resultOf(run);
    QVERIFY(result);
    QCOMPARE(result->outcome, AsyncToolRun::Outcome::Failed);
    // A row marked -1 checks only that the run failed.
    if (exitCode >= 0)
        QCOMPARE(result->exitCode, exitCode);
}

void TestAsyncToolRun::argumentsReachNoShell()
{
    const QString marker = m_dir->filePath("x");
    // The argument holds a command substitution, a backquoted command and a semicolon; any shell
    // that parsed it would create the marker, while echo prints it unchanged with a newline.
    const QString argument = "$(touch " + marker + ") `touch " + marker + "`; touch " + marker;
    AsyncToolRun run("echo", {argument}, watchdogMs, 1024);
    const std::optional<AsyncToolRun::Result> result = resultOf(run);
    QVERIFY(result);
    QCOMPARE(result->outcome, AsyncToolRun::Outcome::Succeeded);
    QCOMPARE(QString::fromUtf8(result->output), argument + u'\n');
    QVERIFY(!QFileInfo::exists(marker));
}

void TestAsyncToolRun::overrunStopsTheWholeGroup()
{
    std::optional<AsyncToolRun::Result> result;
    // A time limit of 1000 ms, far below watchdogMs, so the TimedOut outcome comes from the run
    // and not from the test giving up.
    AsyncToolRun run(m_dir->filePath("hanging.sh"), {m_dir->filePath("child.pid")}, 1000, 1024);
    // run is declared after result and so is destroyed first, taking this connection with it
    // before result goes away.
    connect(&run, &AsyncToolRun::finished,
            [&result](const AsyncToolRun::Result &given) { result = given; });
    startHanging(run);
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), watchdogMs);
    QCOMPARE(result->outcome, AsyncToolRun::Outcome::TimedOut);
    verifyStopped();
}

void TestAsyncToolRun::destroyingStopsTheWholeGroupAndReportsNothing()
{
    int reports = 0;
    auto run = std::make_unique<AsyncToolRun>(m_dir->filePath("hanging.sh"),
                                              QStringList{m_dir->filePath("child.pid")},
                                              watchdogMs * 10, 1024);
    connect(run.get(), &AsyncToolRun::finished, [&reports] { ++reports; });
    startHanging(*run);
    run.reset();
    verifyStopped();
    // Handles events already queued, so a queued report would be counted before the check.
    QTest::qWait(0);
    QCOMPARE(reports, 0);
}

void TestAsyncToolRun::endingStopsWhatTheProgramLeft_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<AsyncToolRun::Outcome>("outcome");
    QTest::newRow("succeeded") << 0 << AsyncToolRun::Outcome::Succeeded;
    QTest::newRow("failed") << 3 << AsyncToolRun::Outcome::Failed;
}

// A program that starts a child in the background and ends takes the child with it.
void TestAsyncToolRun::endingStopsWhatTheProgramLeft()
{
    QFETCH(int, exitCode);
    QFETCH(AsyncToolRun::Outcome, outcome);
    const QString pidFile = m_dir->filePath("child.pid");
    // The background child's output goes to /dev/null, so only the script's own echo reaches the
    // run's output.
    const QString script = QStringLiteral("sleep 1000 >/dev/null 2>&1 &\necho $! > \"$1\"\n"
                                          "echo analysed\nexit %1\n")
                               .arg(exitCode);
    // With sh -c the word after the script becomes $0 and pidFile becomes $1, the file the script
    // writes to.
    AsyncToolRun run("sh", {"-c", script, "sh", pidFile}, watchdogMs, 1024);
    const std::optional<AsyncToolRun::Result> result = resultOf(run);
    // Read before the checks, so cleanup can kill the child even when a check below fails.
    m_child = TestFiles::fileBytes(pidFile).trimmed().toLongLong();
    QVERIFY(result);
    QCOMPARE(result->outcome, outcome);
    QCOMPARE(result->output, "analysed\n");
    QVERIFY(m_child > 0);
    QTRY_VERIFY_WITH_TIMEOUT(processGone(m_child), watchdogMs);
}

void TestAsyncToolRun::outputPastTheLimitStops_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("outputLine");
    QTest::addColumn<QByteArray>("errorLine");
    // Each writer stops by itself far past the limit, so that a run that misses the limit
    // ends with too much output rather than with the memory it takes.
    const QString flood = QStringLiteral("yes '%1' | head -c 67108864");
    // Both writers run at once, the second on error output, and wait keeps the shell alive until
    // both end.
    QTest::newRow("both channels")
        << flood.arg("endless output") + QStringLiteral(" & ") + flood.arg("endless errors") +
               QStringLiteral(" >&2; wait")
        << QByteArray("endless output\n") << QByteArray("endless errors\n");
    QTest::newRow("standard output only")
        << flood.arg("endless output") << QByteArray("endless output\n") << QByteArray();
    QTest::newRow("error output only") << flood.arg("endless errors") + QStringLiteral(" >&2")
                                       << QByteArray() << QByteArray("endless errors\n");
}

// Two writers race for one limit: which of them fills it is theirs to decide, but together
// they never pass it, and each channel holds only what its writer wrote.
void TestAsyncToolRun::outputPastTheLimitStops()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, outputLine);
    QFETCH(QByteArray, errorLine);
    // 1048576 bytes shared by both channels.
    constexpr qsizetype limit = 1024 * 1024;
    std::optional<AsyncToolRun::Result> result;
    // A time limit of 200000 ms, so the outcome comes from the output limit and not from the
    // clock.
    AsyncToolRun run("sh", {"-c", script}, watchdogMs * 10, limit);
    connect(&run, &AsyncToolRun::finished,
            [&result](const AsyncToolRun::Result &given) { result = given; });
    run.start();
    m_group = run.processId();
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), watchdogMs);
    QCOMPARE(result->outcome, AsyncToolRun::Outcome::OutputTooLong);
    // The two channels together hold exactly the limit: the run keeps bytes up to it and none past
    // it.
    QCOMPARE(result->output.size() + result->errorOutput.size(), limit);
    // True when text is a prefix of line repeated often enough; for line "ab\n" and 7 bytes of
    // text, 7 / 3 + 1 = 3 copies give 9 bytes, cut to 7. An empty line demands an empty channel,
    // which also keeps the division from reaching a zero size.
    const auto repeats = [](const QByteArray &text, const QByteArray &line) {
        return line.isEmpty()
                   ? text.isEmpty()
                   : text == line.repeated(text.size() / line.size() + 1).left(text.size());
    };
    QVERIFY(repeats(result->output, outputLine));
    QVERIFY(repeats(result->errorOutput, errorLine));
    QTRY_VERIFY_WITH_TIMEOUT(groupGone(m_group), watchdogMs);
}

LEXVANE_REGISTER_TEST(TestAsyncToolRun)
#include "tst_asynctoolrun.moc"
