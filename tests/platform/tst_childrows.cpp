/*
 * ChildRowSubject is registered to run only on request; outside a child each row hands its time
 * limit in seconds and memory limit in megabytes to ChildRow::verifyPassed, and inside the child
 * it hangs, crashes, takes memory without end or passes as its tag says. TestChildRows starts this
 * same program with the class variable naming ChildRowSubject, then reads its merged output to
 * check that each misbehaving row fails with its own message and that later rows still run.
 */
#include "common/childrow.h"
#include "common/testregistry.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <unistd.h>
#include <vector>

// Rows that misbehave, run only when asked for by name: each row runs in a child process of
// its own.
class ChildRowSubject : public QObject
{
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
};

void ChildRowSubject::rows_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<qint64>("memoryMB");
    // The hanging row gets 2 s, so its limit ends it quickly; the memory row gets 768 MB, the
    // others 4096 MB.
    QTest::newRow("hangs") << 2 << qint64(4096);
    QTest::newRow("crashes") << 120 << qint64(4096);
    QTest::newRow("takes memory without end") << 120 << qint64(768);
    QTest::newRow("passes") << 120 << qint64(4096);
}

void ChildRowSubject::rows()
{
    QFETCH(int, seconds);
    QFETCH(qint64, memoryMB);
    // Outside a child the row only hands its limits on and returns; what follows runs only inside
    // the child.
    if (!ChildRow::inChild())
        return ChildRow::verifyPassed(*this, {seconds, memoryMB});
    const QByteArray row = QTest::currentDataTag();
    if (row == "hangs") {
        // pause returns only after a handled signal, so the loop keeps waiting after each one.
        for (;;)
            ::pause();
    }
    if (row == "crashes")
        std::abort();
    if (row == "takes memory without end") {
        std::vector<std::unique_ptr<char[]>> taken;
        for (;;) {
            // Blocks of 16 MiB; the memset writes every byte so the memory is used and not only
            // reserved, reaching the 768 MB limit after about 48 blocks.
            constexpr size_t block = size_t{16} << 20;
            taken.push_back(std::make_unique<char[]>(block));
            std::memset(taken.back().get(), 1, block);
        }
    }
    QCOMPARE(row, QByteArray("passes"));
}

LEXVANE_REGISTER_TEST_ON_REQUEST(ChildRowSubject)

// A row that hangs, crashes or takes memory without end fails by itself, and the rows after it
// still run and report.
class TestChildRows : public QObject
{
    Q_OBJECT

private slots:
    void eachRowFailsAlone();
};

void TestChildRows::eachRowFailsAlone()
{
    QProcess subject;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(TestRegistry::classVariable(), QStringLiteral("ChildRowSubject"));
    // Removed so the started program does not inherit it from this process's environment.
    environment.remove(QStringLiteral("LEXVANE_CHILD_ROW"));
    subject.setProcessEnvironment(environment);
    subject.setProcessChannelMode(QProcess::MergedChannels);
    subject.start(QCoreApplication::applicationFilePath(), {});
    // 300000 ms for the whole run of four rows.
    QVERIFY(subject.waitForFinished(300000));
    const QStringList report = QString::fromLocal8Bit(subject.readAll()).split(u'\n');
    // Gives the first line that starts with the prefix, or an empty string when none does.
    const auto reported = [&report](const QString &start) {
        const auto line = std::find_if(report.begin(), report.end(), [&start](const QString &each) {
            return each.startsWith(start);
        });
        return line == report.end() ? QString() : *line;
    };
    QCOMPARE(
        reported(QStringLiteral("FAIL!  : ChildRowSubject::rows(hangs)")),
        QStringLiteral("FAIL!  : ChildRowSubject::rows(hangs) The row's child process hung: it "
                       "did not end within its time. Its last words:"));
    QVERIFY(
        reported(QStringLiteral("FAIL!  : ChildRowSubject::rows(crashes) "))
            .startsWith(QStringLiteral("FAIL!  : ChildRowSubject::rows(crashes) The row's child "
                                       "process ended by signal")));
    QCOMPARE(reported(QStringLiteral("FAIL!  : ChildRowSubject::rows(takes memory without end)")),
             QStringLiteral("FAIL!  : ChildRowSubject::rows(takes memory without end) The row's "
                            "child process took more memory than its limit. Its last words:"));
    QCOMPARE(reported(QStringLiteral("PASS   : ChildRowSubject::rows(passes)")),
             QStringLiteral("PASS   : ChildRowSubject::rows(passes)"));
    // Qt Test also counts initTestCase and cleanupTestCase as passed, so the one passing row makes
    // three passes beside the three failing rows.
    QVERIFY2(reported(QStringLiteral("Totals: "))
                 .startsWith(QStringLiteral("Totals: 3 passed, 3 failed")),
             qPrintable(report.join(u'\n')));
    QCOMPARE(subject.exitCode(), 1);
}

LEXVANE_REGISTER_TEST(TestChildRows)
#include "tst_childrows.moc"
