#include "common/testregistry.h"

#include <csignal>
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// Room for three starts of this program under the sanitizers on a busy machine, below the ten
// minutes that a debugger attached to a crash was seen to take.
constexpr int childMs = 300 * 1000;

} // namespace

// Test functions of which one crashes, run only when asked for.
class CrashSubject : public QObject
{
    Q_OBJECT

private slots:
    void passesBefore() {}
    void crashes() { std::raise(SIGSEGV); }
    void passesAfter() {}
};

LEXVANE_REGISTER_TEST_ON_REQUEST(CrashSubject)

// A test function that crashes fails by itself, at once and with its stack: the functions after
// it still run and report.
class TestCrashes : public QObject
{
    Q_OBJECT

private slots:
    void aCrashFailsItsFunctionAlone();
};

void TestCrashes::aCrashFailsItsFunctionAlone()
{
    QProcess subject;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(TestRegistry::classVariable(), QStringLiteral("CrashSubject"));
    environment.insert(TestRegistry::goOnAfterCrashVariable(), QStringLiteral("1"));
    subject.setProcessEnvironment(environment);
    subject.setProcessChannelMode(QProcess::MergedChannels);
    subject.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(subject.waitForFinished(childMs));

    const QString output = QString::fromLocal8Bit(subject.readAll());
    QVERIFY2(subject.exitStatus() == QProcess::NormalExit && subject.exitCode() == 1,
             qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("PASS   : CrashSubject::passesBefore()")),
             qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("FAIL!  : CrashSubject::crashes() ended its test "
                                            "process")),
             qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("PASS   : CrashSubject::passesAfter()")),
             qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("=== Stack trace ===")), qPrintable(output));
#ifdef __SANITIZE_ADDRESS__
    QVERIFY2(output.contains(
                 QRegularExpression(QStringLiteral(R"(#\d+ 0x\w+ in CrashSubject::crashes\(\))"))),
             qPrintable(output));
#endif
}

LEXVANE_REGISTER_TEST(TestCrashes)
#include "tst_crashes.moc"
