#include "app/lexvane.h"
#include "app/thisappmodule.h"
#include "common/environmentoverride.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "mainwindow/mainwindow.h"
#include "platform/messagesink.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool isEmptyFolder(const QString &path)
{
    return QFileInfo(path).isDir() &&
           QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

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
};

void TestStartUp::missingFoldersAreMade()
{
    QTemporaryDir root;
    MessageCapture messages;
    ThisAppModule module;

    // A new account may not have ~/.config yet.
    QVERIFY(module.setUpFolders(FsItem(root.filePath("program")), FsItem(root.filePath("config"))));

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

    const FsItem chosen = ThisAppModule::dictionaryGroupFolderHome(FsItem(root.filePath("program")),
                                                                   FsItem(root.filePath("data")));

    QCOMPARE(chosen.path(), root.filePath(home));
}

void TestStartUp::folderThatCannotBeHad_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<int>("foldersSet");
    QTest::newRow("group folder") << "program/DictionaryGroupFolder" << 0;
    QTest::newRow("preferences") << "config/Lexvane2" << 1;
    QTest::newRow("group preferences") << "config/Lexvane2/DictionaryGroup" << 2;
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
    for (int i = 0; i < folders.size(); ++i)
        QCOMPARE(!folders.at(i).isNull(), i < foldersSet);
    QCOMPARE(TestFiles::fileBytes(root.filePath(blocked)), QByteArray("in the way"));
}

// Runs first: the application's own registry has made no window yet.
void TestStartUp::openingWithoutFoldersMakesNoWindow()
{
    QTemporaryDir root;
    TestFiles::makeFile(root.filePath("config"), "in the way");
    const EnvironmentOverride home("XDG_CONFIG_HOME", root.filePath("config"));
    const EnvironmentOverride data("XDG_DATA_HOME", root.filePath("data"));
    MessageCapture messages;

    QVERIFY(!App()->Event_Open());

    QCOMPARE(messages.messages().size(), 1);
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
    ThisAppModule &module = App()->module();

    QVERIFY(App()->Event_Open());

    QVERIFY(messages.messages().isEmpty());
    QVERIFY(QFileInfo(root.filePath("config/Lexvane2/DictionaryGroup")).isDir());
    QVERIFY(QFileInfo(root.filePath("config/Orvelle_SoftWare")).isDir());
    QCOMPARE(module.DicGroupeFolder.path(), root.filePath("data/Lexvane2/DictionaryGroupFolder"));
    QVERIFY(module.DicGroupeFolder.isDirectory());
    QPointer<MainWindow> first = module.MainWindows[1];
    QVERIFY(first && first->isVisible());
    QCOMPARE(first->MyMainWinIDNum(), 1);
    const QAction *entry = module.menuBar().item("WindowDicGroupWindow", 1);
    QVERIFY(entry && entry->isVisible());
    QCOMPARE(entry->text(), QString("Main window 1"));
    QVERIFY(!module.MainWindows[0]);
    first->close();
}

LEXVANE_REGISTER_TEST(TestStartUp)
#include "tst_startup.moc"
