/*
 * Tests BoundedFile::read, which reads a path up to a byte bound and gives a status telling
 * whether it read the file, found it too large or missing, or found no regular file. It also tests
 * PreferenceFile. Its writes go through a link to a regular file but replace nothing else, telling
 * a refusal once through the message sink. An unreadable preference is told once, and told again
 * only after a read has worked. The two temporary folders live as long as the test object: m_dir
 * holds the paths under test and m_outside the targets links point to.
 */
#include "common/hostileinputs.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "platform/boundedfile.h"
#include "platform/messagesink.h"
#include "platform/preferencefile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace TestFiles;

// Lets Status serve as a column type of the data tables below.
Q_DECLARE_METATYPE(BoundedFile::Status)

namespace {

// 65536 bytes.
constexpr qint64 bound = 64 << 10;

// lstat looks at the path itself, not through a link, so a link to a fifo does not count as a fifo
// here.
bool isFifo(const QString &path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

} // namespace

class TestBoundedFile : public QObject
{
    Q_OBJECT

private slots:
    void hostileInput_data();
    void hostileInput();
    void boundIsInclusive();
    void preferenceLinkToRegularFileIsWrittenThrough();
    void preferenceWriteRefusedOverWhatIsNoFile_data();
    void preferenceWriteRefusedOverWhatIsNoFile();
    void unreadablePreferenceIsToldOnceUntilItWorks();

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_outside;
};

void TestBoundedFile::hostileInput_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<BoundedFile::Status>("status");
    QTest::addColumn<qsizetype>("size");
    // Paired with HostileInputs::kinds() by position: this list needs at least as many entries as
    // kinds, in the same order.
    const QList<std::pair<BoundedFile::Status, qsizetype>> outcomes{
        {BoundedFile::Status::TooLarge, 0},
        {BoundedFile::Status::Read, bound},
        {BoundedFile::Status::Read, 4096},
        {BoundedFile::Status::NotRegularFile, 0},
        {BoundedFile::Status::NotRegularFile, 0},
        {BoundedFile::Status::Missing, 0},
        {BoundedFile::Status::Read, 5}};
    const QStringList kinds = HostileInputs::kinds();
    for (qsizetype i = 0; i < kinds.size(); ++i)
        QTest::newRow(qPrintable(kinds[i])) << kinds[i] << outcomes[i].first << outcomes[i].second;
}

void TestBoundedFile::hostileInput()
{
    QFETCH(QString, kind);
    QFETCH(BoundedFile::Status, status);
    QFETCH(qsizetype, size);
    const QString path = m_dir.filePath(kind);
    HostileInputs::make(kind, path, bound, m_outside.path(), "12345");
    const HangWatchdog watchdog("reading a hostile input");
    const BoundedFile::Content content = BoundedFile::read(path, bound);
    QCOMPARE(content.status, status);
    QCOMPARE(content.bytes.size(), size);
    // refusal yields a message for every status except Read and Missing.
    QCOMPARE(BoundedFile::refusal(path, status, bound).isEmpty(),
             status == BoundedFile::Status::Read || status == BoundedFile::Status::Missing);
}

void TestBoundedFile::boundIsInclusive()
{
    const QString path = m_dir.filePath("edge");
    // A file of 65537 bytes: a bound of 65536 refuses it and a bound of 65537 reads all of it, so
    // the bound itself is allowed.
    makeFile(path, QByteArray(bound + 1, 'x'));
    QCOMPARE(BoundedFile::read(path, bound).status, BoundedFile::Status::TooLarge);
    QCOMPARE(BoundedFile::read(path, bound + 1).bytes, QByteArray(bound + 1, 'x'));
}

// Settings kept elsewhere through a link, as some users keep their configuration.
void TestBoundedFile::preferenceLinkToRegularFileIsWrittenThrough()
{
    const QString target = m_outside.filePath("kept");
    makeFile(target, "old");
    makeLink(target, m_dir.filePath("Prefs"));
    PreferenceFile::write(m_dir.filePath("Prefs"), "new");
    // The link is still a link: the write went through it rather than replacing it.
    QVERIFY(QFileInfo(m_dir.filePath("Prefs")).isSymLink());
    QCOMPARE(fileBytes(target), "new");
}

void TestBoundedFile::preferenceWriteRefusedOverWhatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("dangling link") << "dangling link";
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("link to a fifo") << "link to a fifo";
    QTest::newRow("link to a folder") << "link to a folder";
}

void TestBoundedFile::preferenceWriteRefusedOverWhatIsNoFile()
{
    QFETCH(QString, kind);
    // A folder for this row alone, so the listing checked at the end shows only what this row
    // made.
    const QTemporaryDir folder;
    const QString path = folder.filePath("Prefs");
    const QString target = m_outside.filePath(kind);
    if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    if (kind == "link to a fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    if (kind == "link to a folder")
        makeFolder(target);
    // Every kind but a bare fifo puts a link at the path; a dangling link's target is never made.
    if (kind != "fifo")
        makeLink(target, path);

    MessageCapture capture;
    PreferenceFile::write(path, "12");
    // One refusal, told once and naming the path.
    QCOMPARE(capture.messages().size(), 1);
    QVERIFY(capture.messages().first().contains(path));
    // Nothing was replaced: a link stays a link, a fifo stays a fifo and a target's existence is
    // unchanged.
    QCOMPARE(QFileInfo(path).isSymLink(), kind != "fifo");
    QCOMPARE(isFifo(kind == "fifo" ? path : target), kind.contains("fifo"));
    if (kind != "fifo")
        QCOMPARE(QFileInfo::exists(target), kind != "dangling link");
    // The write left no other file, hidden or not, beside Prefs.
    QCOMPARE(QDir(folder.path())
                 .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Prefs"});
}

void TestBoundedFile::unreadablePreferenceIsToldOnceUntilItWorks()
{
    const QString path = m_dir.filePath("Told");
    // A folder at the preference's path makes both reading and writing fail.
    makeFolder(path);
    MessageCapture capture;
    QVERIFY(!PreferenceFile::read(path));
    PreferenceFile::write(path, "1");
    QVERIFY(!PreferenceFile::read(path));
    // Two failed reads and a failed write between them were told only once.
    QCOMPARE(capture.messages().size(), 1);
    QVERIFY(QFileInfo(path).isDir());

    // With the folder gone, a write and a read succeed, so the next failure is told again.
    QVERIFY(QDir(path).removeRecursively());
    PreferenceFile::write(path, "1");
    QCOMPARE(PreferenceFile::read(path), QByteArray("1"));
    // 300 << 10 is 307200 bytes, over the 256 KB the message names.
    makeFile(m_dir.filePath("Told"), QByteArray(300 << 10, '1'));
    QVERIFY(!PreferenceFile::read(path));
    QCOMPARE(capture.messages().size(), 2);
    QVERIFY(capture.messages().last().contains("larger than 256 KB"));
}

LEXVANE_REGISTER_TEST(TestBoundedFile)
#include "tst_boundedfile.moc"
