/*
 * Tests opening a folder whose TOC or Text file is made in each hostile way that HostileInputs
 * offers, and a .generating.lock left behind by an earlier opening. Each hostile row expects
 * either an IoError or an open item with a given number of lines and messages, while a watchdog
 * bounds any hang.
 */
#include "common/hostileinputs.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "dictionarytesting.h"
#include "fixtures/dictionaryfixture.h"
#include "platform/ioerror.h"
#include "platform/messagesink.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace DictionaryTesting;

// The contents and the page texts, which the window shows, come from the dictionary folder
// as anyone made it.
class TestShownFiles : public QObject
{
    Q_OBJECT

private slots:
    void hostileContentsOrTexts_data();
    void hostileContentsOrTexts();
    void leftoverLockGoesWithTheNextOpening();
    void leftoverLockInReadOnlyFolderKeepsNothingClosed();

private:
    QString dicPath() const { return m_tmp.filePath(QStringLiteral("Dic")); }

    QTemporaryDir m_tmp;
    QTemporaryDir m_outside;
};

void TestShownFiles::hostileContentsOrTexts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("told");
    // There is one tuple per kind, in the order of HostileInputs::kinds(), holding whether it
    // opens, the line count and the number of messages. outcomes[i] must exist for every kind.
    const QList<std::tuple<bool, int, int>> outcomes{{true, 0, 1},  {true, 1, 0},  {true, -1, 0},
                                                     {false, 0, 0}, {false, 0, 0}, {true, 0, 0},
                                                     {true, 2, 0}};
    const QStringList kinds = HostileInputs::kinds();
    for (const char *file : {"TOC", "Text"}) {
        for (qsizetype i = 0; i < kinds.size(); ++i) {
            const auto [opens, lines, told] = outcomes[i];
            QTest::addRow("%s %s", file, qPrintable(kinds[i]))
                << kinds[i] << QString::fromLatin1(file) << opens << lines << told;
        }
    }
}

// -1 lines: some, whatever the bytes make of them.
void TestShownFiles::hostileContentsOrTexts()
{
    QFETCH(QString, kind);
    QFETCH(QString, file);
    QFETCH(bool, opens);
    QFETCH(int, lines);
    QFETCH(int, told);
    // Each row gets its own folder, so what one kind leaves behind cannot reach the next.
    const QTemporaryDir folder;
    DictionaryFixture fixture(folder.filePath(QStringLiteral("Dic")));
    fixture.pageIndex({});
    // 1 << 20 is 1048576 bytes.
    HostileInputs::make(kind, fixture.filePath(file), 1 << 20, m_outside.path(),
                        "01.pdf#001\tOne\n01.pdf#002\tTwo\n");
    MessageCapture messages;
    const HangWatchdog watchdog("opening a dictionary with hostile contents or texts");
    DicItem dic(std::make_shared<FakePageCounter>(QHash<QString, int>{}));
    if (!opens) {
        QVERIFY_THROWS_EXCEPTION(IoError, dic.Make(fixture.folder()));
        QVERIFY(!dic.isOpen());
        return;
    }
    dic.Make(fixture.folder());
    QVERIFY(dic.isOpen());
    const QStringList &read = file == "TOC" ? dic.TOC : dic.TextArray;
    if (lines >= 0)
        QCOMPARE(read.size(), lines);
    else
        QVERIFY(!read.isEmpty());
    // The count of captured messages must match exactly, and where one is expected it must name
    // the 8 MB limit.
    QCOMPARE(messages.messages().size(), told);
    if (told > 0)
        QVERIFY(messages.messages().first().contains("larger than 8 MB"));
}

void TestShownFiles::leftoverLockGoesWithTheNextOpening()
{
    // After a first opening, the test puts a lock file in the folder; the next opening must still
    // open and remove the lock.
    DictionaryFixture fixture(dicPath());
    open(dicPath());
    TestFiles::makeFile(fixture.filePath(".generating.lock"), QByteArray());
    QVERIFY(open(dicPath())->isOpen());
    QVERIFY(!QFile::exists(fixture.filePath(".generating.lock")));
}

void TestShownFiles::leftoverLockInReadOnlyFolderKeepsNothingClosed()
{
    DictionaryFixture fixture(dicPath());
    open(dicPath());
    TestFiles::makeFile(fixture.filePath(".generating.lock"), QByteArray());
    // The lock cannot be removed from a read-only folder, yet the opening must still succeed.
    ReadOnlyFolder readOnly(dicPath());
    if (!readOnly.isReadOnly())
        QSKIP("cannot make a folder read-only for this user");
    QVERIFY(open(dicPath())->isOpen());
}

LEXVANE_REGISTER_TEST(TestShownFiles)
#include "tst_shownfiles.moc"
