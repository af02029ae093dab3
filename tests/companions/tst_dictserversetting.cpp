#include "common/hostileinputs.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "companions/dictserversetting.h"
#include "platform/messagesink.h"

#include <QTemporaryDir>
#include <QTest>

using namespace TestFiles;

class TestDictServerSetting : public QObject
{
    Q_OBJECT

private slots:
    void serverOfTheFile_data();
    void serverOfTheFile();
    void unreadableFileIsToldOnceAndGivesTheDefault_data();
    void unreadableFileIsToldOnceAndGivesTheDefault();
};

void TestDictServerSetting::serverOfTheFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    // Each line is judged on its own: a missing or empty host line keeps the default host while a
    // valid port is still used, and a port that is zero, negative, above 65535 or not a number
    // keeps 2628.
    QTest::newRow("no file") << QByteArray() << "127.0.0.1" << 2628;
    QTest::newRow("host and port")
        << QByteArray("dict.example.org\n2629\n") << "dict.example.org" << 2629;
    QTest::newRow("blanks around, CR LF") << QByteArray("  ::1 \r\n 26280 \r\n") << "::1" << 26280;
    QTest::newRow("host only") << QByteArray("dict.example.org") << "dict.example.org" << 2628;
    QTest::newRow("empty host line") << QByteArray("\n2629") << "127.0.0.1" << 2629;
    QTest::newRow("port not a number") << QByteArray("localhost\n26a") << "localhost" << 2628;
    QTest::newRow("port 0") << QByteArray("localhost\n0") << "localhost" << 2628;
    QTest::newRow("port above 65535") << QByteArray("localhost\n65536") << "localhost" << 2628;
    QTest::newRow("negative port") << QByteArray("localhost\n-1") << "localhost" << 2628;
}

void TestDictServerSetting::serverOfTheFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, host);
    QFETCH(int, port);
    QTemporaryDir preferences;
    // An empty row means no file at all, not an empty file.
    if (!content.isEmpty())
        makeFile(preferences.filePath(DictServerSetting::fileName()), content);
    const DictServer server = DictServerSetting::read(preferences.path());
    QCOMPARE(server.host, host);
    QCOMPARE(int(server.port), port);
}

void TestDictServerSetting::unreadableFileIsToldOnceAndGivesTheDefault_data()
{
    QTest::addColumn<QString>("kind");
    for (const QString &kind : QStringList{"folder", "fifo", "device link", "huge"})
        QTest::newRow(qPrintable(kind)) << kind;
}

// The look-up window reads the setting at each search: a pipe must not hold it, and the
// searches go on to the default server with one word to the user, not one per search.
void TestDictServerSetting::unreadableFileIsToldOnceAndGivesTheDefault()
{
    QFETCH(QString, kind);
    QTemporaryDir preferences;
    const QString path = preferences.filePath(DictServerSetting::fileName());
    // Each kind is put where the file would be; the kinds other than the folder are made by
    // HostileInputs, with a size of 0 and the preferences folder as their outside folder.
    if (kind == "folder")
        makeFolder(path);
    else
        HostileInputs::make(kind, path, 0, preferences.path(), {});
    // Held through both reads, because opening a fifo for reading blocks until a writer comes.
    const HangWatchdog watchdog("reading the DICT server setting");
    const MessageCapture messages;
    // Two reads stand for two searches, and each must give the default.
    for (int search = 0; search < 2; ++search) {
        const DictServer server = DictServerSetting::read(preferences.path());
        QCOMPARE(server.host, QStringLiteral("127.0.0.1"));
        QCOMPARE(int(server.port), 2628);
    }
    // A single message for both reads, and it must name the file's path.
    QCOMPARE(messages.messages().size(), 1);
    QVERIFY2(messages.messages().first().contains(path), qPrintable(messages.messages().first()));
}

LEXVANE_REGISTER_TEST(TestDictServerSetting)
#include "tst_dictserversetting.moc"
