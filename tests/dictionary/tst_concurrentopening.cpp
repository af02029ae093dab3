/*
 * Builds identical fresh dictionary folders and runs the query tool on them as separate processes.
 * Each run's output and the folder's final bytes are compared with a reference taken from one
 * undisturbed run. initTestCase must run first, because it writes the shared PDF and records the
 * reference output, snapshot and duration that both tests read. The race test starts two processes
 * on one folder before waiting on either. The kill test sends SIGKILL at delays scaled from the
 * measured duration, then expects one more run to finish the job.
 */
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "fixtures/dictionaryfixture.h"
#include "fixtures/pagefiles.h"

#include <csignal>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

// First openings of one fresh folder by whole processes (the query tool), racing each other
// or killed halfway: the folder always ends as one undisturbed opening leaves it.
class TestConcurrentOpening : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void racingOpeningsEndAsASingleOne();
    void openingKilledAnywhereIsCompletedByTheNext();

private:
    QString freshDictionary(const QString &name) const;

    // Holds the shared scan.pdf and every folder (reference, race-N, kill-N) until the test object
    // goes.
    QTemporaryDir m_tmp;
    QMap<QString, QByteArray> m_reference;
    QString m_referenceOutput;
    // Wall time of the reference opening in milliseconds; it scales the kill delays.
    qint64 m_openingMs = 0;
};

using namespace TestFiles;

namespace {

// Each trial needs its own fresh folder, since only a first opening has anything to race over.
constexpr int trials = 20;
// Kill delays run from 0 to 19/20 of the opening time in equal steps.
constexpr int killPoints = 20;
const QStringList query{"2", "sa"}; // backward: reads the built lists

// Keys ending in many different characters make many backward-list files to race over.
QStringList headWords(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        // The last character cycles through 400 consecutive code points from 0x4E00, and the page
        // cycles 1..3 to match the three-page PDF. For example, i = 401 gives code point 0x4E01
        // and page 1 + 401 % 3 = 3.
        const QChar last(0x4E00 + i % 400);
        lines.append(QStringLiteral("as%1%2\tas%1\t01.pdf#%3").arg(i).arg(last).arg(1 + i % 3));
    }
    // Of these keys only "mesa" ends in "sa", one of the query's arguments.
    lines.append(QStringLiteral("mesa\tmesa\t01.pdf#1"));
    return lines;
}

// The first item that one snapshot lacks or holds otherwise, "" when they are the same.
QString differingItem(const QMap<QString, QByteArray> &a, const QMap<QString, QByteArray> &b)
{
    // Items of a are checked first, in key order, against b's bytes.
    for (auto item = a.cbegin(); item != a.cend(); ++item) {
        if (b.value(item.key()) != item.value())
            return item.key();
    }
    // This second pass finds items that only b holds, which the first pass cannot see.
    for (auto item = b.cbegin(); item != b.cend(); ++item) {
        if (!a.contains(item.key()))
            return item.key();
    }
    return {};
}

QProcess *startQuery(const QString &folder, QObject *parent)
{
    // The parent owns the process; start returns at once and the caller waits through
    // finishedOutput.
    auto *process = new QProcess(parent);
    process->start(DICQUERY_PATH, QStringList{folder} + query);
    return process;
}

QString finishedOutput(QProcess &process)
{
    // Waits up to 120 s. A timeout, crash or non-zero exit yields a "<failed>" marker plus stderr,
    // so the following QCOMPARE shows the error text.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QStringLiteral("<failed> ") + QString::fromUtf8(process.readAllStandardError());
    // Both streams are joined, so a message on either stream takes part in the comparison.
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

} // namespace

QString TestConcurrentOpening::freshDictionary(const QString &name) const
{
    DictionaryFixture fixture(m_tmp.filePath(name) + QStringLiteral("/Lexicon"));
    fixture.lines("FW/a", headWords(5000))
        .lines("FW/m", {"mesa\tmesa\t01.pdf#2"})
        .keywordHeadWords(0, headWords(300))
        .keywordHeadWords(1, {"mesa\tmesa\t01.pdf#3"});
    // The same bytes in every folder: a PDF written anew would differ in its dates.
    if (!QFile::copy(m_tmp.filePath(QStringLiteral("scan.pdf")), fixture.filePath("mImg/scan.pdf")))
        qFatal("cannot copy the page file");
    return fixture.path();
}

void TestConcurrentOpening::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    PageFiles::writePdf(m_tmp.filePath(QStringLiteral("scan.pdf")), 3);
    const QString reference = freshDictionary(QStringLiteral("reference"));
    QElapsedTimer timer;
    timer.start();
    QProcess single;
    single.start(DICQUERY_PATH, QStringList{reference} + query);
    m_referenceOutput = finishedOutput(single);
    m_openingMs = timer.elapsed();
    qInfo("one opening: %lld ms", m_openingMs);
    // Only the start is checked here, so a failed reference is caught before the other tests
    // compare whole outputs against it.
    QVERIFY(m_referenceOutput.startsWith(QString::fromUtf8("【CURRENT SEARCH】successful")));
    m_reference = treeSnapshot(reference, Links::Kept);
    // Requires that the reference run built the backward lists, so that the later comparisons
    // cover them as well.
    QVERIFY(m_reference.contains("BW/a") && m_reference.contains("KW/BW/0"));
    QCOMPARE(m_reference.value("format"), QByteArray("00=0\n"));
}

void TestConcurrentOpening::racingOpeningsEndAsASingleOne()
{
    for (int trial = 0; trial < trials; ++trial) {
        const QString folder = freshDictionary(QStringLiteral("race-%1").arg(trial));
        // At the end of each trial the owner is destroyed, and the processes go with it, even
        // after a failed compare.
        QObject owner;
        // Both processes are started before either is waited on, so that both make a first opening
        // of the same folder together.
        QProcess *first = startQuery(folder, &owner);
        QProcess *second = startQuery(folder, &owner);
        QCOMPARE(finishedOutput(*first), m_referenceOutput);
        QCOMPARE(finishedOutput(*second), m_referenceOutput);
        QCOMPARE(differingItem(treeSnapshot(folder, Links::Kept), m_reference), QString());
    }
}

void TestConcurrentOpening::openingKilledAnywhereIsCompletedByTheNext()
{
    for (int point = 0; point < killPoints; ++point) {
        const QString folder = freshDictionary(QStringLiteral("kill-%1").arg(point));
        QProcess victim;
        victim.start(DICQUERY_PATH, QStringList{folder} + query);
        QVERIFY(victim.waitForStarted());
        // Example: with m_openingMs = 800 and point = 5, the sleep is 800 * 5 / 20 = 200 ms.
        // Multiplying before dividing keeps short openings from rounding every delay down to 0.
        QThread::msleep(unsigned(m_openingMs * point / killPoints));
        ::kill(pid_t(victim.processId()), SIGKILL);
        // Reaps the killed process before the next one starts on the same folder.
        victim.waitForFinished();

        QProcess next;
        next.start(DICQUERY_PATH, QStringList{folder} + query);
        QCOMPARE(finishedOutput(next), m_referenceOutput);
        QCOMPARE(differingItem(treeSnapshot(folder, Links::Kept), m_reference), QString());
    }
}

LEXVANE_REGISTER_TEST(TestConcurrentOpening)

#include "tst_concurrentopening.moc"
