#include "common/environmentoverride.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "platform/privatetempfolder.h"

#include <memory>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <stop_token>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace TestFiles;

namespace {

const char heldInVariable[] = "LEXVANE_HELD_IN";
const QString folderLine = QStringLiteral("private folder: ");
// A child's start under the sanitizers on a busy machine. A failed wait lasts three times as
// long, still within a test function's time-out.
constexpr int startMs = 90 * 1000;

// A run of the program that lives until it is killed: a child process of this test program
// that makes its private folder in the temporary folder given and waits.
class RunningProgram
{
public:
    explicit RunningProgram(const QString &temporaryFolder)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(TestRegistry::classVariable(), QStringLiteral("PrivateFolderHolder"));
        environment.insert(QString::fromLatin1(heldInVariable), temporaryFolder);
        m_process.setProcessEnvironment(environment);
        m_process.setReadChannel(QProcess::StandardOutput);
        m_process.start(QCoreApplication::applicationFilePath(), {});
    }
    ~RunningProgram() { kill(); }
    RunningProgram(const RunningProgram &) = delete;
    RunningProgram &operator=(const RunningProgram &) = delete;

    // True once it has told its folder, or has ended without.
    bool settled()
    {
        while (m_folder.isEmpty() && m_process.canReadLine()) {
            const QString line = QString::fromLocal8Bit(m_process.readLine()).trimmed();
            if (line.startsWith(folderLine))
                m_folder = line.mid(folderLine.size());
        }
        return !m_folder.isEmpty() || m_process.state() == QProcess::NotRunning;
    }
    QString folder() const { return m_folder; }
    // Ended as by force: nothing of its own runs at its end.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(-1);
    }

private:
    QProcess m_process;
    QString m_folder;
};

bool isThere(const QString &path)
{
    const QFileInfo item(path);
    return item.exists() || item.isSymLink();
}

// A user id no account of the test's has: nobody's.
constexpr uid_t anotherUser = 65534;

} // namespace

// The child side of RunningProgram.
class PrivateFolderHolder : public QObject
{
    Q_OBJECT

private slots:
    void holdUntilKilled()
    {
        const EnvironmentOverride temporary("TMPDIR", qEnvironmentVariable(heldInVariable));
        QTextStream(stdout) << folderLine << PrivateTempFolder::path() << Qt::endl;
        QEventLoop().exec();
    }
};

class TestPrivateTempFolder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void folderIsOwnAndMarked();
    void runningProgramsFolderStaysUntilItEnds();
    void foldersMadeWhileSweepingStay();
    void onlyTheProgramsMarkedFoldersGo_data();
    void onlyTheProgramsMarkedFoldersGo();
    void whatStandsInAFoldersPlaceStays_data();
    void whatStandsInAFoldersPlaceStays();

private:
    QTemporaryDir m_ended;
    QString m_markName;
    QByteArray m_mark;
};

// What a run ended by force leaves: its folder holds its mark and nothing else.
void TestPrivateTempFolder::initTestCase()
{
    RunningProgram run(m_ended.path());
    QTRY_VERIFY_WITH_TIMEOUT(run.settled(), startMs);
    QVERIFY(!run.folder().isEmpty());
    run.kill();
    const QStringList items =
        QDir(run.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(items.size(), 1);
    m_markName = items.first();
    m_mark = fileBytes(run.folder() + u'/' + m_markName);
    QVERIFY(m_mark.contains("Lexvane2"));
}

void TestPrivateTempFolder::folderIsOwnAndMarked()
{
    const QString folder = PrivateTempFolder::path();
    QVERIFY(!folder.isEmpty());
    QCOMPARE(QFileInfo(folder).dir(), QDir(QDir::tempPath()));
    QVERIFY(QFileInfo(folder).fileName().startsWith("Lexvane2-"));
    QCOMPARE(PrivateTempFolder::filePath("Brisquel2-temp"), folder + "/Brisquel2-temp");
    QVERIFY(isThere(folder + u'/' + m_markName));
}

// Another run's sweep meets the folder while its run lives, and again once it was killed.
void TestPrivateTempFolder::runningProgramsFolderStaysUntilItEnds()
{
    QTemporaryDir temporary;
    RunningProgram run(temporary.path());
    QTRY_VERIFY_WITH_TIMEOUT(run.settled(), startMs);
    const QString folder = run.folder();
    QCOMPARE(QFileInfo(folder).path(), temporary.path());
    makeFile(folder + "/Brisquel2-temp/p001.jpg");

    PrivateTempFolder::removeLeftBehind(temporary.path());
    QVERIFY(QFileInfo::exists(folder + "/Brisquel2-temp/p001.jpg"));

    run.kill();
    PrivateTempFolder::removeLeftBehind(temporary.path());
    QVERIFY(!isThere(folder));
}

// A run locks its folder before it marks it: a sweep that goes on all the while runs make
// their folders never takes one.
void TestPrivateTempFolder::foldersMadeWhileSweepingStay()
{
    QTemporaryDir temporary;
    // Stopped and joined also when the test fails early.
    std::jthread sweeper([path = temporary.path()](const std::stop_token &stop) {
        while (!stop.stop_requested())
            PrivateTempFolder::removeLeftBehind(path);
    });
    constexpr int runCount = 4;
    std::vector<std::unique_ptr<RunningProgram>> runs;
    runs.reserve(runCount);
    for (int i = 0; i < runCount; ++i)
        runs.push_back(std::make_unique<RunningProgram>(temporary.path()));
    const auto allSettled = [&runs] {
        bool settled = true;
        for (const auto &run : runs)
            settled = run->settled() && settled;
        return settled;
    };
    QTRY_VERIFY_WITH_TIMEOUT(allSettled(), startMs);
    sweeper.request_stop();
    sweeper.join();

    for (const auto &run : runs) {
        QVERIFY(!run->folder().isEmpty());
        QVERIFY(isThere(run->folder() + u'/' + m_markName));
    }
}

void TestPrivateTempFolder::onlyTheProgramsMarkedFoldersGo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<bool>("removed");
    QTest::newRow("a run's folder") << "Lexvane2-aB3dE9"
                                    << "mark" << true;
    QTest::newRow("no mark") << "Lexvane2-aB3dE9"
                             << "none" << false;
    QTest::newRow("a user's folder") << "Lexvane2-dictionaries"
                                     << "mark" << false;
    QTest::newRow("five letters") << "Lexvane2-abcde"
                                  << "mark" << false;
    QTest::newRow("seven letters") << "Lexvane2-abcdefg"
                                   << "mark" << false;
    QTest::newRow("not a letter") << "Lexvane2-abc_ef"
                                  << "mark" << false;
    QTest::newRow("another program") << "Lexvane3-abcdef"
                                     << "mark" << false;
    QTest::newRow("a mark of other words") << "Lexvane2-aB3dE9"
                                           << "other words" << false;
    QTest::newRow("a link for the mark") << "Lexvane2-aB3dE9"
                                         << "link" << false;
    QTest::newRow("a folder for the mark") << "Lexvane2-aB3dE9"
                                           << "folder" << false;
    QTest::newRow("a link to a marked folder") << "Lexvane2-aB3dE9"
                                               << "link to the folder" << false;
    QTest::newRow("another user's folder") << "Lexvane2-aB3dE9"
                                           << "another user's" << false;
}

void TestPrivateTempFolder::onlyTheProgramsMarkedFoldersGo()
{
    QFETCH(QString, name);
    QFETCH(QString, mark);
    QFETCH(bool, removed);
    if (mark == "another user's" && ::geteuid() != 0)
        QSKIP("Only root can give a folder to another user.");
    QTemporaryDir temporary;
    const QString markedFolder = temporary.filePath(mark == "link to the folder" ? "target" : name);
    const QString markPath = markedFolder + u'/' + m_markName;
    makeFile(markedFolder + "/words.txt", "kept");
    if (mark == "mark" || mark == "another user's")
        makeFile(markPath, m_mark);
    // The folder alone, so that its owner decides: its mark is the sweep's own.
    if (mark == "another user's")
        QCOMPARE(::chown(QFile::encodeName(markedFolder).constData(), anotherUser, anotherUser), 0);
    if (mark == "other words")
        makeFile(markPath, "Other 123\n");
    if (mark == "link") {
        makeFile(temporary.filePath("mark"), m_mark);
        makeLink(temporary.filePath("mark"), markPath);
    }
    if (mark == "folder")
        makeFolder(markPath);
    if (mark == "link to the folder") {
        makeFile(markPath, m_mark);
        makeLink(markedFolder, temporary.filePath(name));
    }
    const auto before = treeSnapshot(temporary.path(), Links::Kept);

    PrivateTempFolder::removeLeftBehind(temporary.path());

    QCOMPARE(isThere(temporary.filePath(name)), !removed);
    if (!removed)
        QCOMPARE(treeSnapshot(temporary.path(), Links::Kept), before);
}

// A left-behind folder renamed after the sweep checked it, and something else put at its name:
// the sweep empties the folder it checked, wherever it went, and leaves what stands at the name.
void TestPrivateTempFolder::whatStandsInAFoldersPlaceStays_data()
{
    QTest::addColumn<QString>("replacement");
    QTest::newRow("nothing: the folder goes") << "";
    QTest::newRow("a link to another folder") << "link";
    QTest::newRow("an empty folder") << "empty folder";
}

void TestPrivateTempFolder::whatStandsInAFoldersPlaceStays()
{
    QFETCH(QString, replacement);
    QTemporaryDir temporary;
    const QString folder = temporary.filePath("Lexvane2-aB3dE9");
    const QString moved = temporary.filePath("moved");
    const QString other = temporary.filePath("other");
    makeFile(folder + u'/' + m_markName, m_mark);
    makeFile(folder + "/Brisquel2-temp/p001.jpg");
    makeLink(other, folder + "/link");
    makeFile(other + "/Brisquel2-temp/p001.jpg", "kept");
    makeFile(other + "/words.txt", "kept");
    const auto otherBefore = treeSnapshot(other, Links::Kept);

    const auto previous = PrivateTempFolder::setCheckedHook([&](const QString &checked) {
        QFile::rename(checked, moved);
        if (replacement == "link")
            makeLink(other, checked);
        if (replacement == "empty folder")
            makeFolder(checked);
    });
    PrivateTempFolder::removeLeftBehind(temporary.path());
    PrivateTempFolder::setCheckedHook(previous);

    QCOMPARE(treeSnapshot(other, Links::Kept), otherBefore);
    if (replacement.isEmpty()) {
        QVERIFY(!isThere(folder));
        return;
    }
    QVERIFY(isThere(folder));
    QCOMPARE(QFileInfo(folder).isSymLink(), replacement == "link");
    QVERIFY(treeSnapshot(moved, Links::Kept).isEmpty());
}

LEXVANE_REGISTER_TEST(TestPrivateTempFolder)
LEXVANE_REGISTER_TEST_ON_REQUEST(PrivateFolderHolder)

#include "tst_privatetempfolder.moc"
