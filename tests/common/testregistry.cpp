/*
 * The macros add test classes to a static list during static initialisation, and runAll runs them
 * in registration order through QTest::qExec. superviseWholeRun forks and re-executes the program
 * from /proc/self/exe. The child sees the progress variable set and also logs Qt Test XML to a
 * shared temporary file. When a child dies, the supervisor reads the last Class::function begun
 * from that file and starts a new child that resumes just after it. runAll reads and then unsets
 * the variables, so processes the tests start themselves run unsupervised. A child signals a
 * complete run by emptying the log.
 */
#include "common/testregistry.h"

#include "common/dialogwatch.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QTemporaryFile>
#include <QTest>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace TestRegistry {

namespace {

struct Registered
{
    QString className;
    Factory factory;
    bool onRequest = false;
};

// A function-local static, so registrations made by other translation units' static initialisers
// find the vector built, whatever order those initialisers run in.
std::vector<Registered> &registered()
{
    static std::vector<Registered> all;
    return all;
}

// Asks for a whole run that goes on after a test function that ended its process.
const char goOnVariable[] = "LEXVANE_TEST_GO_ON_AFTER_CRASH";
// Where such a run logs the start of each test function, and the function after which it
// begins again.
const char progressVariable[] = "LEXVANE_TEST_PROGRESS";
const char resumeVariable[] = "LEXVANE_TEST_RESUME_AFTER";

// The test functions of a class as Qt Test chooses them, in the order it runs them.
QByteArrayList testFunctions(const QMetaObject &type)
{
    // Follows Qt Test's rule for which slots are test functions: private slots with no parameters
    // that return void, leaving out data functions and the four special ones.
    const QByteArrayList special = {"initTestCase", "cleanupTestCase", "init", "cleanup"};
    QByteArrayList names;
    for (int index = 0; index < type.methodCount(); ++index) {
        const QMetaMethod method = type.method(index);
        const QByteArray name = method.name();
        if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Private &&
            method.parameterCount() == 0 && method.returnType() == QMetaType::Void &&
            !name.endsWith("_data") && !special.contains(name))
            names.append(name);
    }
    return names;
}

// "Class::function" of the last function that the XML log began.
QByteArray lastBegun(const QByteArray &log)
{
    // Takes the text between the opening quote and the next quote after the last such opening tag;
    // e.g. a log ending in <TestFunction name="lookup"> yields "lookup".
    const auto lastName = [&log](const QByteArray &element) {
        const QByteArray start = '<' + element + " name=\"";
        const qsizetype at = log.lastIndexOf(start);
        if (at < 0)
            return QByteArray();
        const qsizetype from = at + start.size();
        return log.mid(from, log.indexOf('"', from) - from);
    };
    const QByteArray type = lastName("TestCase");
    const QByteArray function = lastName("TestFunction");
    // A child that died before any function began yields empty, which the supervisor reports as an
    // end outside every test function.
    return type.isEmpty() || function.isEmpty() ? QByteArray() : type + "::" + function;
}

QByteArray describeEnd(int status)
{
    // Tells a kill, e.g. "signal 11" for a segmentation fault on Linux, apart from an exit code,
    // e.g. "status 1".
    if (WIFSIGNALED(status))
        return "signal " + QByteArray::number(WTERMSIG(status));
    return "status " + QByteArray::number(WEXITSTATUS(status));
}

} // namespace

bool add(const char *className, Factory factory)
{
    registered().push_back({QString::fromLatin1(className), std::move(factory), false});
    // Returns a value so the macro can store it in a namespace-scope constant; that initialiser is
    // what runs the registration before main.
    return true;
}

bool addOnRequest(const char *className, Factory factory)
{
    registered().push_back({QString::fromLatin1(className), std::move(factory), true});
    return true;
}

QString classVariable()
{
    return QStringLiteral("LEXVANE_TEST_CLASS");
}

QString goOnAfterCrashVariable()
{
    return QString::fromLatin1(goOnVariable);
}

std::optional<int> superviseWholeRun(int argc, char **argv)
{
    // Supervises only a run with no arguments that opted in and is not itself a supervised child,
    // which has the progress variable set. Every other run tests in this process.
    if (argc > 1 || !qEnvironmentVariableIsSet(goOnVariable) ||
        qEnvironmentVariableIsSet(progressVariable))
        return std::nullopt;
    QTemporaryFile progress(QDir::tempPath() + QStringLiteral("/lexvane-progress-XXXXXX.xml"));
    if (!progress.open())
        return std::nullopt;
    qputenv(progressVariable, QFile::encodeName(progress.fileName()));
    const pid_t supervisor = ::getpid();
    bool failed = false;
    QByteArray resumeAfter;
    for (;;) {
        // Each child starts from an empty log, so a log left by a dead child is never read as the
        // next child's.
        progress.resize(0);
        // Empty on the first round, so the first child runs every class from the start.
        qputenv(resumeVariable, resumeAfter);
        const pid_t child = ::fork();
        if (child < 0)
            return 1;
        if (child == 0) {
            // A supervisor stopped by CTest takes its run with it.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // Checks the parent after arming the death signal: if the supervisor died before
            // prctl, this child was reparented and would never be killed, so it leaves.
            if (::getppid() != supervisor)
                ::_exit(1);
            ::execv("/proc/self/exe", argv);
            ::_exit(127);
        }
        int status = 0;
        // Retries on EINTR, so a signal to the supervisor does not leave it without the child's
        // status.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        // Stays true once any child ends abnormally or with a nonzero code, even when later
        // children pass.
        failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        QFile logFile(progress.fileName());
        const QByteArray log = logFile.open(QIODevice::ReadOnly) ? logFile.readAll() : QByteArray();
        // The child empties the log once it has run every class.
        if (log.isEmpty()) {
            // The child emptied the log, so it ran every class; a kill after that, e.g. during
            // exit, still gets its own line.
            if (!WIFEXITED(status))
                std::printf("FAIL!  : The test process ended by %s after its test functions\n",
                            describeEnd(status).constData());
            std::fflush(stdout);
            return failed ? 1 : 0;
        }
        const QByteArray ended = lastBegun(log);
        // Resuming after the same function a second time would repeat the same child forever, so
        // that case ends the run instead.
        const bool resumes = !ended.isEmpty() && ended != resumeAfter;
        if (resumes)
            std::printf("FAIL!  : %s() ended its test process (%s); the functions after it run "
                        "in a new one\n",
                        ended.constData(), describeEnd(status).constData());
        else
            std::printf("FAIL!  : The test process ended by %s outside any test function; the "
                        "rest of the run did not run\n",
                        describeEnd(status).constData());
        std::fflush(stdout);
        if (!resumes)
            return 1;
        // The next child skips the classes before this one, and in this one the functions up to
        // and including it.
        resumeAfter = ended;
    }
}

int runAll(int argc, char **argv)
{
    const QString requested = qEnvironmentVariable(qPrintable(classVariable()));
    // Kept from the test program's own children, which the tests start and stop themselves.
    const QByteArray progress = qgetenv(progressVariable);
    const QByteArray resumeAfter = qgetenv(resumeVariable);
    // Unset so the test program's own children, which inherit the environment, neither supervise
    // nor write into the progress log.
    for (const char *variable : {goOnVariable, progressVariable, resumeVariable})
        qunsetenv(variable);
    // Splits "Class::function"; when not resuming, both parts come out empty, which leaves every
    // class eligible.
    QString resumeClass = QString::fromLatin1(resumeAfter.left(resumeAfter.indexOf("::")));
    const QByteArray resumeFunction = resumeAfter.mid(resumeAfter.indexOf("::") + 2);

    DialogWatch::install();
    int failures = 0;
    for (const Registered &each : registered()) {
        // Without a request, on-request classes are skipped; with one, only the named class runs,
        // whether on request or not.
        if (requested.isEmpty() ? each.onRequest : requested != each.className)
            continue;
        // Skips the classes before the one to resume. Clearing resumeClass below lets every later
        // class run in full.
        if (!resumeClass.isEmpty() && resumeClass != each.className)
            continue;
        const std::unique_ptr<QObject> test = each.factory();
        QByteArrayList arguments(argv, argv + argc);
        // The usual report, and the log in which the supervisor finds where a dead child was.
        if (!progress.isEmpty())
            arguments += QByteArrayList{"-o", "-,txt", "-o", progress + ",xml"};
        if (!resumeClass.isEmpty()) {
            resumeClass.clear();
            const QByteArrayList functions = testFunctions(*test->metaObject());
            const qsizetype ended = functions.indexOf(resumeFunction);
            // After initTestCase or cleanupTestCase, nothing of the class is left to run.
            if (ended < 0 || ended + 1 == functions.size())
                continue;
            // E.g. for functions a, b, c with b ended, only c is named. Qt Test then runs just
            // that function, still between initTestCase and cleanupTestCase.
            arguments += functions.mid(ended + 1);
        }
        // qExec takes char pointers; they point into the buffers of arguments, which stay alive
        // until qExec returns.
        std::vector<char *> pointers;
        for (QByteArray &argument : arguments)
            pointers.push_back(argument.data());
        failures += QTest::qExec(test.get(), int(pointers.size()), pointers.data());
    }
    // Emptying the log tells the supervisor that this child ran to the end.
    if (!progress.isEmpty())
        QFile::resize(QFile::decodeName(progress), 0);
    return failures == 0 ? 0 : 1;
}

} // namespace TestRegistry
