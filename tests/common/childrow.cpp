/*
 * Runs one row of a test function alone in a child process of the same test program and turns how
 * that child ends into an Outcome. run marks the child through its environment, so that inChild is
 * true there, and passes the class name and "function:tag" so that only that row runs. The parent
 * then waits in small steps, stopping and continuing the child's process group when a share below
 * 100 is set. Between steps it checks the deadline and the child's resident memory, and kills the
 * whole group once either limit is passed. verifyPassed fails the row with describe's text unless
 * the child passed.
 */
#include "common/childrow.h"

#include "common/processprobe.h"
#include "common/testregistry.h"

#include <csignal>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>
#include <unistd.h>

namespace ChildRow {

namespace {

const char childMarker[] = "LEXVANE_CHILD_ROW";
constexpr int watchStepMs = 50;
constexpr qsizetype lastWordsLines = 40;

QString lastLines(const QString &text)
{
    const QStringList lines = text.split(u'\n');
    // Keeps only the last 40 lines: of 100 lines it starts at the 61st, and with 10 lines it keeps
    // them all.
    return lines.mid(std::max<qsizetype>(0, lines.size() - lastWordsLines)).join(u'\n');
}

// True once the child has finished; it runs only its share of the time waited.
bool waitSharing(QProcess &child, qint64 group, int runsMsOfHundred)
{
    // At a full share the child is never stopped: each step only waits 50 ms, so the caller can
    // check the limits between steps.
    if (runsMsOfHundred >= 100)
        return child.waitForFinished(watchStepMs);
    ::kill(pid_t(-group), SIGCONT);
    // With a share of 25 the group is continued, runs for up to 25 ms, is stopped, and the step
    // then waits 75 ms.
    if (child.waitForFinished(runsMsOfHundred))
        return true;
    ::kill(pid_t(-group), SIGSTOP);
    // A stopped child does not finish: this only waits out the pause.
    return child.waitForFinished(100 - runsMsOfHundred);
}

} // namespace

bool inChild()
{
    return qEnvironmentVariableIsSet(childMarker);
}

Outcome run(const QObject &test, const Limits &limits)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without this variable the child would take itself for a parent and start a child of its own.
    environment.insert(QString::fromLatin1(childMarker), QStringLiteral("1"));
    environment.insert(TestRegistry::classVariable(),
                       QString::fromLatin1(test.metaObject()->className()));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // A group of its own, so that what the row starts is stopped with it.
    child.setChildProcessModifier([] { ::setpgid(0, 0); });
    // The only argument is the function name and the data tag, joined by a colon, so that the
    // child runs just the current row.
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(QTest::currentTestFunction()) + u':' +
                 QString::fromUtf8(QTest::currentDataTag())});
    Outcome outcome;
    if (!child.waitForStarted()) {
        outcome.output = child.errorString();
        return outcome;
    }
    // Because the child made itself a group leader, its process id is also its group's id, and
    // kill with the negated id reaches everything in the group.
    const qint64 group = child.processId();
    const QDeadlineTimer deadline(std::chrono::seconds(limits.seconds));
    while (!waitSharing(child, group, limits.runsMsOfHundred)) {
        // The output is gathered at each step, so a child that is killed later still leaves what
        // it wrote.
        outcome.output += QString::fromLocal8Bit(child.readAll());
        const bool tooLong = deadline.hasExpired();
        // The limit is given in MB and the figure is read in KB: the default 4096 MB is 4,194,304
        // KB. The figure is read for the process whose id is the group's id.
        const bool tooBig = ProcessProbe::residentMemoryKB(group) > limits.memoryMB * 1024;
        if (tooLong || tooBig) {
            // When both limits are passed at once, the row is reported as hung.
            outcome.end = tooLong ? Outcome::End::Hung : Outcome::End::TooMuchMemory;
            ::kill(pid_t(-group), SIGKILL);
            // Waits with no time limit, which is acceptable here only because SIGKILL cannot be
            // caught.
            child.waitForFinished(-1);
            outcome.output += QString::fromLocal8Bit(child.readAll());
            return outcome;
        }
    }
    outcome.output += QString::fromLocal8Bit(child.readAll());
    // Whatever the row left running goes with it.
    ::kill(pid_t(-group), SIGKILL);
    // On a crash the code takes the exit code to be the signal that ended the child.
    if (child.exitStatus() == QProcess::CrashExit) {
        outcome.end = Outcome::End::Signalled;
        outcome.signal = child.exitCode();
    } else {
        // Any exit code other than 0 counts as a failed row.
        outcome.end = child.exitCode() == 0 ? Outcome::End::Passed : Outcome::End::Failed;
    }
    return outcome;
}

QString describe(const Outcome &outcome)
{
    QString end;
    switch (outcome.end) {
    case Outcome::End::Passed:
        end = QStringLiteral("passed");
        break;
    case Outcome::End::Failed:
        end = QStringLiteral("failed");
        break;
    case Outcome::End::Signalled:
        end = QStringLiteral("ended by signal %1").arg(outcome.signal);
        break;
    case Outcome::End::Hung:
        end = QStringLiteral("hung: it did not end within its time");
        break;
    case Outcome::End::TooMuchMemory:
        end = QStringLiteral("took more memory than its limit");
        break;
    }
    return QStringLiteral("The row's child process ") + end +
           QStringLiteral(". Its last words:\n") + lastLines(outcome.output);
}

void verifyPassed(const QObject &test, const Limits &limits)
{
    const Outcome outcome = run(test, limits);
    // QFAIL returns from this function, so the failure is recorded against the current row.
    if (outcome.end != Outcome::End::Passed)
        QFAIL(qPrintable(describe(outcome)));
}

} // namespace ChildRow
