#include "common/environmentoverride.h"
#include "common/hostileinputs.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "platform/messagesink.h"
#include "platform/spawnedprogram.h"
#include "platform/urlopener.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>

namespace {

// Stands in for xdg-open: notes its process id and arguments, waits until the test lets it
// go, then ends with the exit code given.
QByteArray standIn(int exitCode)
{
    return "#!/bin/sh\n"
           "echo $$ > \"$0.pid\"\n"
           "printf '%s\\n' \"$@\" > \"$0.args\"\n"
           "while [ ! -e \"$0.go\" ]; do sleep 0.05; done\n"
           "exit " +
           QByteArray::number(exitCode) + "\n";
}

// Stands in for xdg-open that finds no method to open the address, after about a second.
QByteArray slowFailingStandIn()
{
    return "#!/bin/sh\n"
           "echo $$ > \"$0.pid\"\n"
           "printf '%s\\n' \"$@\" > \"$0.args\"\n"
           "sleep 1\n"
           "exit 3\n";
}

// From now on the calling thread, and only it, is refused process descriptors, as on a kernel
// older than 5.3.
bool refuseProcessDescriptors()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_pidfd_open, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{sizeof filter / sizeof filter[0], filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

const QUrl address(QStringLiteral("https://example.org/a b?q=\u00e9&r='$(x)'"));
const QByteArray addressArgument = "https://example.org/a%20b?q=%C3%A9&r='$(x)'\n";
const QString notOpened = QStringLiteral(
    "Could not open \"https://example.org/a b?q=\u00e9&r='$(x)'\": no program on this computer "
    "is set up to open it (a web browser or a file manager, reached through xdg-open).");

// A stand-in xdg-open found first on the PATH while it lives.
class StandInXdgOpen
{
public:
    explicit StandInXdgOpen(const QByteArray &script)
        : m_path("PATH", m_bin.path() + u':' + qEnvironmentVariable("PATH"))
    {
        TestFiles::makeProgram(m_bin.filePath(QStringLiteral("xdg-open")), script);
    }

    // What the stand-in was given, once it runs.
    QByteArray arguments() const { return TestFiles::fileBytes(file(".args")); }
    qint64 processId() const { return TestFiles::fileBytes(file(".pid")).trimmed().toLongLong(); }
    void letGo() const { TestFiles::makeFile(file(".go"), {}); }

private:
    QString file(const char *suffix) const
    {
        return m_bin.filePath(QStringLiteral("xdg-open") + QLatin1String(suffix));
    }

    QTemporaryDir m_bin;
    EnvironmentOverride m_path;
};

// Once the process has been waited for, whatever its end tells has been told.
bool waitedFor(qint64 pid)
{
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

class TestUrlOpener : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aFailureWithinTheFirstSecondsIsTold();
    void anOpeningOrALateFailureIsNotTold_data();
    void anOpeningOrALateFailureIsNotTold();
    void xdgOpenThatCannotStartIsTold();
    void runningXdgOpenIsLetGoWhenTheProgramEnds();
    void theEndIsSeenWithoutProcessDescriptors_data();
    void theEndIsSeenWithoutProcessDescriptors();

private:
    int m_defaultFailureWindow = 0;
};

void TestUrlOpener::init()
{
    m_defaultFailureWindow = UrlOpener::setFailureWindow(0);
    UrlOpener::setFailureWindow(m_defaultFailureWindow);
}

void TestUrlOpener::cleanup()
{
    UrlOpener::setFailureWindow(m_defaultFailureWindow);
}

// With the window the program uses: xdg-open finds no browser only after starting a few
// helpers, which takes it a while on a busy desktop.
void TestUrlOpener::aFailureWithinTheFirstSecondsIsTold()
{
    const StandInXdgOpen xdgOpen(slowFailingStandIn());
    const MessageCapture messages;
    UrlOpener::open(address);
    QTRY_COMPARE(xdgOpen.arguments(), addressArgument);
    QTRY_VERIFY_WITH_TIMEOUT(waitedFor(xdgOpen.processId()), 30000);
    QCOMPARE(messages.messages(), QStringList{notOpened});
}

void TestUrlOpener::anOpeningOrALateFailureIsNotTold_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("late");
    QTest::newRow("opened") << 0 << false;
    // On a bare window manager xdg-open ends as the browser it started does.
    QTest::newRow("browser failing after a while") << 3 << true;
}

// The address goes to xdg-open as one argument and the caller goes on while xdg-open runs. A
// late end is late on any machine: it comes after the window, made short, has passed.
void TestUrlOpener::anOpeningOrALateFailureIsNotTold()
{
    QFETCH(int, exitCode);
    QFETCH(bool, late);
    constexpr int shortWindowMs = 100;
    if (late)
        UrlOpener::setFailureWindow(shortWindowMs);
    const StandInXdgOpen xdgOpen(standIn(exitCode));
    const MessageCapture messages;
    {
        const HangWatchdog watchdog("opening an address while xdg-open waits", 30);
        UrlOpener::open(address);
    }

    QTRY_COMPARE(xdgOpen.arguments(), addressArgument);
    QCOMPARE(messages.messages(), QStringList());
    if (late)
        QTest::qWait(2 * shortWindowMs);
    xdgOpen.letGo();
    QTRY_VERIFY(waitedFor(xdgOpen.processId()));
    QCOMPARE(messages.messages(), QStringList());
}

void TestUrlOpener::xdgOpenThatCannotStartIsTold()
{
    const StandInXdgOpen xdgOpen("#!/nonexistent/interpreter\n");
    const MessageCapture messages;
    UrlOpener::open(address);
    QTRY_COMPARE(messages.messages(), QStringList{notOpened});
}

// The program's end deletes what the application holds; xdg-open, still waiting for its
// browser, goes on and ends by itself, and nothing is told.
void TestUrlOpener::runningXdgOpenIsLetGoWhenTheProgramEnds()
{
    const StandInXdgOpen xdgOpen(standIn(4));
    const MessageCapture messages;
    UrlOpener::open(address);
    QTRY_COMPARE(xdgOpen.arguments(), addressArgument);

    qDeleteAll(
        QCoreApplication::instance()->findChildren<SpawnedProgram *>(Qt::FindDirectChildrenOnly));
    xdgOpen.letGo();
    int status = 0;
    QCOMPARE(::waitpid(pid_t(xdgOpen.processId()), &status, 0), pid_t(xdgOpen.processId()));
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 4);
    QTest::qWait(0);
    QCOMPARE(messages.messages(), QStringList());
}

void TestUrlOpener::theEndIsSeenWithoutProcessDescriptors_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("succeeded");
    QTest::newRow("succeeding") << "exit 0" << true;
    QTest::newRow("failing") << "exit 3" << false;
}

// Started where no process descriptor can be had, the program is still waited for and its end
// told.
void TestUrlOpener::theEndIsSeenWithoutProcessDescriptors()
{
    QFETCH(QString, script);
    QFETCH(bool, succeeded);
    QThread *mainThread = QThread::currentThread();
    SpawnedProgram *run = nullptr;
    bool refused = false;
    const std::unique_ptr<QThread> starter(QThread::create([&] {
        refused = refuseProcessDescriptors();
        if (!refused)
            return;
        run = SpawnedProgram::start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script},
                                    nullptr);
        if (run)
            run->moveToThread(mainThread);
    }));
    starter->start();
    QVERIFY(starter->wait());
    QVERIFY2(refused, "the system does not let a thread be refused system calls");
    QVERIFY(run);
    const std::unique_ptr<SpawnedProgram> owned(run);
    QSignalSpy finished(run, &SpawnedProgram::finished);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
    QCOMPARE(finished.first().first().toBool(), succeeded);
    QVERIFY(waitedFor(run->processId()));
}

LEXVANE_REGISTER_TEST(TestUrlOpener)
#include "tst_urlopener.moc"
