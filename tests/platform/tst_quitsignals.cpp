#include "app/quitsignals.h"
#include "common/childrow.h"
#include "common/testregistry.h"

#include <csignal>
#include <QCoreApplication>
#include <QTest>
#include <unistd.h>

namespace {

extern "C" void earlierAction(int /*signal*/) {}

struct sigaction actionOf(int signal)
{
    struct sigaction action = {};
    ::sigaction(signal, nullptr, &action);
    return action;
}

// Puts back the actions of SIGINT and SIGTERM that were in place when it was made.
class SignalActionsKept
{
public:
    SignalActionsKept() : m_interrupt(actionOf(SIGINT)), m_terminate(actionOf(SIGTERM)) {}
    ~SignalActionsKept()
    {
        ::sigaction(SIGINT, &m_interrupt, nullptr);
        ::sigaction(SIGTERM, &m_terminate, nullptr);
    }
    SignalActionsKept(const SignalActionsKept &) = delete;
    SignalActionsKept &operator=(const SignalActionsKept &) = delete;

private:
    struct sigaction m_interrupt;
    struct sigaction m_terminate;
};

void setHandler(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

} // namespace

// Ctrl+C and a request to end close the program as Quit does, and only while the program is
// the one that takes them.
class TestQuitSignals : public QObject
{
    Q_OBJECT

private slots:
    void aSecondSignalEndsAClosingThatHangs_data();
    void aSecondSignalEndsAClosingThatHangs();
    void aSignalIgnoredAtTheStartStaysIgnored();
    void theEarlierActionsComeBack();
};

void TestQuitSignals::aSecondSignalEndsAClosingThatHangs_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("Ctrl+C twice") << SIGINT;
    QTest::newRow("two termination requests") << SIGTERM;
}

// Run in a process of its own, which the second signal ends as it would end a program without
// the handler.
void TestQuitSignals::aSecondSignalEndsAClosingThatHangs()
{
    QFETCH(int, signal);
    if (!ChildRow::inChild()) {
        const ChildRow::Outcome outcome = ChildRow::run(*this, {60, 4096});
        QVERIFY2(outcome.end == ChildRow::Outcome::End::Signalled && outcome.signal == signal,
                 qPrintable(ChildRow::describe(outcome)));
        return;
    }
    bool closing = false;
    // A closing that never ends, during which the user gives the signal again.
    const QuitSignals quitSignals([&closing, signal] {
        closing = true;
        ::raise(signal);
        for (;;)
            ::pause();
    });
    ::raise(signal);
    QTRY_VERIFY_WITH_TIMEOUT(closing, 30000);
}

// A program started in the background by a script ignores Ctrl+C: so does this one.
void TestQuitSignals::aSignalIgnoredAtTheStartStaysIgnored()
{
    const SignalActionsKept kept;
    setHandler(SIGINT, SIG_IGN);
    bool quit = false;
    {
        const QuitSignals quitSignals([&quit] { quit = true; });
        QVERIFY(actionOf(SIGINT).sa_handler == SIG_IGN);
        QVERIFY(actionOf(SIGTERM).sa_handler != SIG_IGN);
        ::raise(SIGINT);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(!quit);
    }
    QVERIFY(actionOf(SIGINT).sa_handler == SIG_IGN);
}

void TestQuitSignals::theEarlierActionsComeBack()
{
    const SignalActionsKept kept;
    setHandler(SIGINT, earlierAction);
    setHandler(SIGTERM, earlierAction);
    {
        const QuitSignals quitSignals([] {});
        QVERIFY(actionOf(SIGINT).sa_handler != earlierAction);
        QVERIFY(actionOf(SIGTERM).sa_handler != earlierAction);
    }
    QVERIFY(actionOf(SIGINT).sa_handler == earlierAction);
    QVERIFY(actionOf(SIGTERM).sa_handler == earlierAction);
}

LEXVANE_REGISTER_TEST(TestQuitSignals)
#include "tst_quitsignals.moc"
