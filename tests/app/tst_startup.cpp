/*
 * Checks the program's start-up. It covers which folders ThisAppModule::setUpFolders makes or
 * keeps under a program folder and a config folder, and where the dictionary group folder goes. It
 * also checks that a file standing in a folder's place stops start-up with one message and what
 * App()->Event_Open does with and without its folders. The in-process tests point XDG_CONFIG_HOME
 * and XDG_DATA_HOME into a temporary folder through EnvironmentOverride. ProgramRun starts the
 * real program in its own process with every folder inside one root, so the last test can see that
 * a killed run's private temporary folder is cleared by the next run.
 */
#include "app/lexvane.h"
#include "app/thisappmodule.h"
#include "common/environmentoverride.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "mainwindow/mainwindow.h"
#include "platform/messagesink.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The program's start under the sanitizers on a busy machine. A failed wait lasts three times as
// long, still within a test function's time-out.
constexpr int programStartMs = 90 * 1000;

// True only for a directory with no entries, hidden ones included; a missing path or a file gives
// false.
bool isEmptyFolder(const QString &path)
{
    return QFileInfo(path).isDir() &&
           QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The program itself, started with its temporary, preferences and data folders in the root.
class ProgramRun
{
public:
    explicit ProgramRun(const QString &root) : m_temporaryFolder(root + "/tmp")
    {
        // Starts from the test's own environment and overrides the temporary and XDG folders and
        // the platform, so the program writes only under root and needs no display.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", m_temporaryFolder);
        environment.insert("XDG_CONFIG_HOME", root + "/config");
        environment.insert("XDG_DATA_HOME", root + "/data");
        environment.insert("XDG_CACHE_HOME", root + "/cache");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        m_process.setProcessEnvironment(environment);
        // The program's output goes straight to the test's own console.
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(LEXVANE_PROGRAM, {});
    }
    ~ProgramRun()
    {
        // Kill, not terminate: the run ends by force, which is how the first run in
        // startClearsOnlyWhatEndedRunsLeft leaves its private folder behind.
        m_process.kill();
        // -1 waits without limit.
        m_process.waitForFinished(-1);
    }
    ProgramRun(const ProgramRun &) = delete;
    ProgramRun &operator=(const ProgramRun &) = delete;

    // The folder in the temporary folder that holds this process's number, once it has one.
    QString privateFolder() const
    {
        // The process id as decimal text. The first file anywhere under the temporary folder whose
        // bytes contain it names the private folder. Until the program writes such a file, the
        // result is empty.
        const QByteArray number = QByteArray::number(m_process.processId());
        // Hidden files are searched too.
        QDirIterator files(m_temporaryFolder, QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            if (TestFiles::fileBytes(file).contains(number))
                return QFileInfo(file).path();
        }
        return {};
    }
    QProcess &process() { return m_process; }

private:
    QString m_temporaryFolder;
    QProcess m_process;
};

} // namespace

class TestStartUp : public QObject
{
    Q_OBJECT

private slots:
    void missingFoldersAreMade();
    void presentFoldersAreKept();
    void groupFolderStandsBesideTheProgramOnlyWhenItIsThere_data();
    void groupFolderStandsBesideTheProgramOnlyWhenItIsThere();
    void folderThatCannotBeHad_data();
    void folderThatCannotBeHad();
    void openingWithoutFoldersMakesNoWindow();
    void openingMakesTheFirstWindow();
    void startClearsOnlyWhatEndedRunsLeft();
};

void TestStartUp::missingFoldersAreMade()
{
    QTemporaryDir root;
    MessageCapture messages;
    ThisAppModule module;

    // A new account may not have ~/.config yet.
    QVERIFY(module.setUpFolders(FsItem(root.filePath("program")), FsItem(root.filePath("config"))));

    // The group folder goes under the program folder, and both preference folders under config,
    // all made empty.
    QVERIFY(isEmptyFolder(root.filePath("program/DictionaryGroupFolder")));
    QVERIFY(isEmptyFolder(root.filePath("config/Lexvane2/DictionaryGroup")));
    QCOMPARE(module.DicGroupeFolder.path(), root.filePath("program/DictionaryGroupFolder"));
    QCOMPARE(module.MyPreferencesFolder.path(), root.filePath("config/Lexvane2"));
    QCOMPARE(module.MyDicGroupPrefFolder.path(), root.filePath("config/Lexvane2/DictionaryGroup"));
    QVERIFY(messages.messages().isEmpty());
}

void TestStartUp::presentFoldersAreKept()
{
    QTemporaryDir root;
    // One marker in each of the three folders; their contents must come through start-up
    // unchanged.
    const QStringList markers{"program/DictionaryGroupFolder/Latin/marker",
                              "config/Lexvane2/MainWindowPrefs",
                              "config/Lexvane2/DictionaryGroup/Latin.text"};
    for (const QString &marker : markers)
        TestFiles::makeFile(root.filePath(marker), "kept");
    MessageCapture messages;
    ThisAppModule module;

    QVERIFY(module.setUpFolders(FsItem(root.filePath("program")), FsItem(root.filePath("config"))));

    for (const QString &marker : markers)
        QCOMPARE(TestFiles::fileBytes(root.filePath(marker)), QByteArray("kept"));
    QVERIFY(messages.messages().isEmpty());
}

void TestStartUp::groupFolderStandsBesideTheProgramOnlyWhenItIsThere_data()
{
    QTest::addColumn<QString>("besideProgram");
    QTest::addColumn<QString>("home");
    // A folder, or a link to one, beside the program makes the program folder the home. With
    // nothing there, or a plain file of that name, the data folder is the home.
    QTest::newRow("a portable set-up") << "folder"
                                       << "program";
    QTest::newRow("a link to the groups") << "link"
                                          << "program";
    QTest::newRow("nothing beside the program") << ""
                                                << "data";
    QTest::newRow("a file of that name") << "file"
                                         << "data";
}

void TestStartUp::groupFolderStandsBesideTheProgramOnlyWhenItIsThere()
{
    QFETCH(QString, besideProgram);
    QFETCH(QString, home);
    QTemporaryDir root;
    const QString beside = root.filePath("program/DictionaryGroupFolder");
    QVERIFY(QDir().mkpath(root.filePath("program")));
    if (besideProgram == "folder")
        QVERIFY(QDir().mkpath(beside));
    if (besideProgram == "link") {
        QVERIFY(QDir().mkpath(root.filePath("groups")));
        QVERIFY(QFile::link(root.filePath("groups"), beside));
    }
    if (besideProgram == "file")
        TestFiles::makeFile(beside, "not a folder");

    // The result is the folder that holds the group folder, not the group folder itself.
    const FsItem chosen = ThisAppModule::dictionaryGroupFolderHome(FsItem(root.filePath("program")),
                                                                   FsItem(root.filePath("data")));

    QCOMPARE(chosen.path(), root.filePath(home));
}

void TestStartUp::folderThatCannotBeHad_data()
{
    QTest::addColumn<QString>("blocked");
    // The number of module folders, in the order group folder, preferences, group preferences,
    // that are set before start-up stops.
    QTest::addColumn<int>("foldersSet");
    QTest::newRow("group folder") << "program/DictionaryGroupFolder" << 0;
    QTest::newRow("preferences") << "config/Lexvane2" << 1;
    QTest::newRow("group preferences") << "config/Lexvane2/DictionaryGroup" << 2;
    // A file at config itself blocks the preferences folder below it, so it stops at the same step
    // as the row above.
    QTest::newRow("no preferences root") << "config" << 1;
}

// A plain file stands where the folder belongs: start-up names it and goes no further.
void TestStartUp::folderThatCannotBeHad()
{
    QFETCH(QString, blocked);
    QFETCH(int, foldersSet);
    QTemporaryDir root;
    TestFiles::makeFile(root.filePath(blocked), "in the way");
    MessageCapture messages;
    ThisAppModule module;

    QVERIFY(
        !module.setUpFolders(FsItem(root.filePath("program")), FsItem(root.filePath("config"))));

    QCOMPARE(messages.messages().size(), 1);
    QVERIFY(messages.messages().first().startsWith("Lexvane2 cannot start: the folder \""));
    const QList<FsItem> folders{module.DicGroupeFolder, module.MyPreferencesFolder,
                                module.MyDicGroupPrefFolder};
    // For example, when foldersSet is 2, the group folder and the preferences folder are set and
    // the group preference folder is null.
    for (int i = 0; i < folders.size(); ++i)
        QCOMPARE(!folders.at(i).isNull(), i < foldersSet);
    // The file in the way is neither removed nor overwritten.
    QCOMPARE(TestFiles::fileBytes(root.filePath(blocked)), QByteArray("in the way"));
}

// Runs first: the application's own registry has made no window yet.
void TestStartUp::openingWithoutFoldersMakesNoWindow()
{
    QTemporaryDir root;
    // A file where the config folder belongs keeps the preferences folder from being made.
    TestFiles::makeFile(root.filePath("config"), "in the way");
    const EnvironmentOverride home("XDG_CONFIG_HOME", root.filePath("config"));
    const EnvironmentOverride data("XDG_DATA_HOME", root.filePath("data"));
    MessageCapture messages;

    QVERIFY(!App()->Event_Open());

    QCOMPARE(messages.messages().size(), 1);
    // The one message names the preferences folder that could not be made.
    QVERIFY(messages.messages().first().contains(root.filePath("config/Lexvane2")));
    QVERIFY(!App()->module().MainWindows[1]);
}

void TestStartUp::openingMakesTheFirstWindow()
{
    QTemporaryDir root;
    const EnvironmentOverride home("XDG_CONFIG_HOME", root.filePath("config"));
    const EnvironmentOverride data("XDG_DATA_HOME", root.filePath("data"));
    // Older builds of this test left an empty group folder beside it.
    QDir().rmdir(QCoreApplication::applicationDirPath() + "/DictionaryGroupFolder");
    MessageCapture messages;
    // The application's own module, which keeps its state between test functions.
    ThisAppModule &module = App()->module();

    QVERIFY(App()->Event_Open());

    QVERIFY(messages.messages().isEmpty());
    QVERIFY(QFileInfo(root.filePath("config/Lexvane2/DictionaryGroup")).isDir());
    // Opening makes both folders under the config root.
    QVERIFY(QFileInfo(root.filePath("config/Orvelle_SoftWare")).isDir());
    // With nothing beside the test program, the group folder goes under the data folder.
    QCOMPARE(module.DicGroupeFolder.path(), root.filePath("data/Lexvane2/DictionaryGroupFolder"));
    QVERIFY(module.DicGroupeFolder.isDirectory());
    QPointer<MainWindow> first = module.MainWindows[1];
    QVERIFY(first && first->isVisible());
    QCOMPARE(first->MyMainWinIDNum(), 1);
    // The Window menu entry for slot 1 is shown with the window's caption.
    const QAction *entry = module.menuBar().item("WindowDicGroupWindow", 1);
    QVERIFY(entry && entry->isVisible());
    QCOMPARE(entry->text(), QString("Main window 1"));
    QVERIFY(!module.MainWindows[0]);
    // Closed so the window does not outlive this test.
    first->close();
}

// A run ended by force leaves its private folder; the next run's start clears it, and nothing
// else, even under the program's own name; a run that ends as asked clears its own.
void TestStartUp::startClearsOnlyWhatEndedRunsLeft()
{
    QTemporaryDir root;
    // Files under names that begin like the program's own private folders but that no run made;
    // both must survive.
    const QStringList foreign{root.filePath("tmp/Lexvane2-dictionaries/Latin/words"),
                              root.filePath("tmp/Lexvane2-abcdef/words")};
    for (const QString &file : foreign)
        TestFiles::makeFile(file, "kept");
    QString ended;
    {
        // The block's end destroys first, which kills the process.
        ProgramRun first(root.path());
        // The assignment inside the condition keeps the folder found, and the wait lasts up to
        // programStartMs.
        QTRY_VERIFY_WITH_TIMEOUT(!(ended = first.privateFolder()).isEmpty(), programStartMs);
    }
    // A killed run leaves its private folder in place.
    QVERIFY(QFileInfo::exists(ended));

    ProgramRun second(root.path());
    QString own;
    QTRY_VERIFY_WITH_TIMEOUT(!(own = second.privateFolder()).isEmpty(), programStartMs);

    // The second run's start removed the folder the killed run left.
    QVERIFY(!QFileInfo::exists(ended));
    for (const QString &file : foreign)
        QCOMPARE(TestFiles::fileBytes(file), QByteArray("kept"));
    // Asks the program to end, rather than killing it, so it takes the path of a run that ends as
    // asked.
    second.process().terminate();
    QVERIFY(second.process().waitForFinished(programStartMs));
    QCOMPARE(second.process().exitCode(), 0);
    // A run that ends as asked exits with 0 and removes its own private folder.
    QVERIFY(!QFileInfo::exists(own));
}

LEXVANE_REGISTER_TEST(TestStartUp)
#include "tst_startup.moc"
