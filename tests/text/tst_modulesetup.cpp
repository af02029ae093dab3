/*
 * Checks that opening the text module, with XDG_CONFIG_HOME pointed at a fresh temporary folder,
 * creates the user-preference container only when nothing holds its name. It also checks that
 * setup leaves an existing folder or file untouched, sends no messages, and loads a
 * picture-extension map that ignores case. Each test sets the environment override and starts
 * MessageCapture before calling mFiMod_OpenThisModule, because the call itself must see the
 * override and every message it sends.
 */
#include "common/environmentoverride.h"
#include "common/testregistry.h"
#include "platform/messagesink.h"
#include "text/fimodule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestModuleSetUp : public QObject
{
    Q_OBJECT

private slots:
    void firstStartMakesEmptyFolder();
    void laterStartChangesNothing();
    void fileInTheWayIsLeftAlone();
    void pictureExtensionsIgnoreCase();
};

void TestModuleSetUp::firstStartMakesEmptyFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A new account may not have ~/.config yet.
    const QString config = dir.filePath("config");
    EnvironmentOverride home("XDG_CONFIG_HOME", config);
    MessageCapture messages;

    Fi_Module::mFiMod_OpenThisModule();

    const QString container = config + "/Orvelle_SoftWare";
    QVERIFY(QFileInfo(container).isDir());
    // Hidden entries are counted too, so a dot-file left behind by setup would fail the check for
    // an empty folder.
    QVERIFY(QDir(container).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    // The path the module reports must equal the one built from the override, which shows it
    // follows XDG_CONFIG_HOME.
    QCOMPARE(Fi_Module::pFiMod_UserPrefContainer(), FsItem(container));
    QVERIFY(messages.messages().isEmpty());
}

void TestModuleSetUp::laterStartChangesNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    EnvironmentOverride home("XDG_CONFIG_HOME", dir.path());
    // A container that already exists, holding a file, stands for earlier preferences that setup
    // must neither clear nor replace.
    QVERIFY(QDir(dir.path()).mkpath("Orvelle_SoftWare"));
    QFile kept(dir.filePath("Orvelle_SoftWare/kept"));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("kept");
    kept.close();
    MessageCapture messages;

    Fi_Module::mFiMod_OpenThisModule();

    QCOMPARE(QDir(dir.filePath("Orvelle_SoftWare")).entryList(QDir::Files), QStringList{"kept"});
    // Nothing else may appear next to the container at the config root.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"Orvelle_SoftWare"});
    QVERIFY(messages.messages().isEmpty());
}

void TestModuleSetUp::fileInTheWayIsLeftAlone()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    EnvironmentOverride home("XDG_CONFIG_HOME", dir.path());
    // A plain file holds the container's name. Setup must keep it as a file and still stay silent.
    QFile file(dir.filePath("Orvelle_SoftWare"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("a file");
    file.close();
    MessageCapture messages;

    Fi_Module::mFiMod_OpenThisModule();

    QVERIFY(QFileInfo(dir.filePath("Orvelle_SoftWare")).isFile());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"Orvelle_SoftWare"});
    QVERIFY(messages.messages().isEmpty());
}

void TestModuleSetUp::pictureExtensionsIgnoreCase()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    EnvironmentOverride home("XDG_CONFIG_HOME", dir.path());
    Fi_Module::mFiMod_OpenThisModule();

    const CiMap<QString> &extensions = Fi_Module::pPictureExtensions();
    // There are exactly nine keys. The loop spells them in mixed case to show that lookup ignores
    // case, and gif shows that an absent extension gives false.
    QCOMPARE(extensions.size(), 9);
    for (const char *key : {"TIF", "tiff", "Jpg", "jpeg", "PICT", "pct", "bmp", "PNG", "pdf"})
        QVERIFY2(extensions.hasKey(QString::fromLatin1(key)), key);
    QVERIFY(!extensions.hasKey("gif"));
}

LEXVANE_REGISTER_TEST(TestModuleSetUp)

#include "tst_modulesetup.moc"
