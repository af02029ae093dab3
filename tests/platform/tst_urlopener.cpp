#include "common/environmentoverride.h"
#include "common/hostileinputs.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "platform/messagesink.h"
#include "platform/spawnedprogram.h"
#include "platform/urlopener.h"

#include <cerrno>
#include <csignal>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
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
    void cleanup();
    void onlyAnEarlyFailureOfXdgOpenIsTold_data();
    void onlyAnEarlyFailureOfXdgOpenIsTold();
    void xdgOpenThatCannotStartIsTold();
    void runningXdgOpenIsLetGoWhenTheProgramEnds();

private:
    int m_failureWindow = UrlOpener::setFailureWindow(5000);
};

void TestUrlOpener::cleanup()
{
    UrlOpener::setFailureWindow(m_failureWindow);
}

void TestUrlOpener::onlyAnEarlyFailureOfXdgOpenIsTold_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("late");
    QTest::addColumn<bool>("told");
    QTest::newRow("no method available") << 3 << false << true;
    QTest::newRow("opened") << 0 << false << false;
    // On a bare window manager xdg-open ends as the browser it started does.
    QTest::newRow("browser failing after a while") << 3 << true << false;
}

// The address goes to xdg-open as one argument and the caller goes on while xdg-open runs.
void TestUrlOpener::onlyAnEarlyFailureOfXdgOpenIsTold()
{
    QFETCH(int, exitCode);
    QFETCH(bool, late);
    QFETCH(bool, told);
    constexpr int failureWindowMs = 300;
    UrlOpener::setFailureWindow(failureWindowMs);
    const StandInXdgOpen xdgOpen(standIn(exitCode));
    const MessageCapture messages;
    {
        const HangWatchdog watchdog("opening an address while xdg-open waits", 30);
        UrlOpener::open(address);
    }

    QTRY_COMPARE(xdgOpen.arguments(), addressArgument);
    QCOMPARE(messages.messages(), QStringList());
    if (late)
        QTest::qWait(failureWindowMs + 100);
    xdgOpen.letGo();
    QTRY_VERIFY(waitedFor(xdgOpen.processId()));
    QCOMPARE(messages.messages(), told ? QStringList{notOpened} : QStringList());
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

LEXVANE_REGISTER_TEST(TestUrlOpener)
#include "tst_urlopener.moc"
