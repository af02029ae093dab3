/*
 * Checks TextLines. split turns bytes into lines, read does the same for a file and gives nothing
 * when it cannot read, and write stores the lines, each ended with LF. Line ends may be LF, CR or
 * CR LF. One leading byte order mark is dropped, and bad UTF-8 becomes replacement characters.
 * Each split row is also written to a file and read back, so split and read must agree.
 * FileSizeLimit lowers the process file-size limit while it lives, so that a write fails partway.
 * That shows write replaces the old file only when the whole write succeeds.
 */
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "platform/textlines.h"

#include <csignal>
#include <memory>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/resource.h>

using namespace TestFiles;

namespace {

// Root ignores file permissions, so a size limit is what makes a write fail here.
class FileSizeLimit
{
public:
    // Ignores SIGXFSZ first. Otherwise going past the limit would kill the test process instead of
    // making the write fail with an error.
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        // Only the soft limit is lowered and the hard limit is kept. If setrlimit refuses,
        // isActive reports false.
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        // Restores the old limit before the old signal handler, so a late write cannot meet the
        // default action of killing the process.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // Copying is removed so the old limit and handler are restored only once.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isActive() const { return m_active; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_active = false;
};

} // namespace

class TestTextLines : public QObject
{
    Q_OBJECT

private slots:
    void split_data();
    void split();
    void readMissingOrFolderFails();
    void writeEndsEveryLineWithLf();
    void firstLineBeginningWithByteOrderMarkReadsBackWhole();
    void failedWriteLeavesOldFileWhole();
    void writeIntoMissingFolderFails();
    void writeOverFolderFails();
};

void TestTextLines::split_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");

    const QString replacement(QChar(0xFFFD));
    // No bytes give no lines, not one empty line.
    QTest::newRow("empty") << QByteArray() << QStringList();
    QTest::newRow("no line end at the end") << QByteArray("a\nb") << QStringList{"a", "b"};
    // A final line end does not add an empty line after it.
    QTest::newRow("line end at the end") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("single line without end") << QByteArray("abc") << QStringList{"abc"};
    // A lone line end is one empty line.
    QTest::newRow("only LF is one empty line") << QByteArray("\n") << QStringList{""};
    QTest::newRow("only CR LF is one empty line") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("CR LF, CR and LF mixed")
        << QByteArray("a\r\nb\rc\nd") << QStringList{"a", "b", "c", "d"};
    // A CR at the very end is a line end too, and it is dropped like a final LF.
    QTest::newRow("CR at the very end") << QByteArray("a\r") << QStringList{"a"};
    // Only the last line end is dropped, so the empty line before it stays.
    QTest::newRow("empty line kept before the end") << QByteArray("a\n\n") << QStringList{"a", ""};
    // Only CR LF pairs up. LF followed by CR is two line ends with an empty line between them.
    QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("empty lines between") << QByteArray("\r\n\r\nx") << QStringList{"", "", "x"};
    QTest::newRow("tabs are content")
        << QByteArray("01.pdf#012\t01=012\n") << QStringList{"01.pdf#012\t01=012"};
    QTest::newRow("BOM dropped") << QByteArray("\xEF\xBB\xBF"
                                               "a\nb")
                                 << QStringList{"a", "b"};
    // A byte order mark with nothing after it gives no lines, just like empty input.
    QTest::newRow("BOM alone") << QByteArray("\xEF\xBB\xBF") << QStringList();
    // Only one mark is dropped. The second stays as U+FEFF at the start of the line.
    QTest::newRow("only the first BOM dropped") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                              "a")
                                                << QStringList{QChar(0xFEFF) + QStringLiteral("a")};
    QTest::newRow("BOM inside the text kept")
        << QByteArray("a\n\xEF\xBB\xBF"
                      "b")
        << QStringList{"a", QChar(0xFEFF) + QStringLiteral("b")};
    QTest::newRow("UTF-8 text") << QByteArray("\xE9\xA0\x81" // 頁
                                              "01\t\xCE\xBB\xCF\x8C\n")
                                << QStringList{QStringLiteral("頁01\tλό")};
    // The invalid byte becomes one replacement character between a and b.
    QTest::newRow("invalid byte") << QByteArray("a\xFF"
                                                "b\n")
                                  << QStringList{"a" + replacement + "b"};
    // The incomplete sequence becomes two replacement characters, and the LF after it still ends
    // the line.
    QTest::newRow("cut sequence does not swallow the line end")
        << QByteArray("a\xE3\x81\nb") << QStringList{"a" + replacement + replacement, "b"};
    QTest::newRow("cut sequence at the end")
        << QByteArray("ab\xC3") << QStringList{"ab" + replacement};
    // A character outside the Basic Multilingual Plane comes back as one code point in two units.
    QTest::newRow("non-BMP character")
        << QByteArray("\xF0\x9D\x94\xB8\n") << QStringList{QString::fromUcs4(U"\U0001D538", 1)};
}

void TestTextLines::split()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(TextLines::split(bytes), lines);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("list");
    // The same bytes go through a file, so read must split exactly as split does.
    makeFile(path, bytes);
    const auto read = TextLines::read(path);
    QVERIFY(read.has_value());
    QCOMPARE(*read, lines);
}

void TestTextLines::readMissingOrFolderFails()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A missing path and a folder both give no value, unlike an empty file, which gives an empty
    // list.
    QVERIFY(!TextLines::read(dir.filePath("missing")).has_value());
    QVERIFY(!TextLines::read(dir.path()).has_value());
}

void TestTextLines::writeEndsEveryLineWithLf()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("PageIndex");
    // The old content is longer and ends with CR LF, so nothing of it may remain after the write.
    makeFile(path, "old content that is longer than the new one\r\n");

    const QStringList lines{"01.pdf#001\t1", "", QStringLiteral("頁\tλ")};
    QVERIFY(TextLines::write(path, lines));
    // Every line ends with LF, including the last one, and an empty line is a bare LF.
    QCOMPARE(fileBytes(path), QStringLiteral("01.pdf#001\t1\n\n頁\tλ\n").toUtf8());
    QCOMPARE(TextLines::read(path).value(), lines);

    // No lines give an empty file, not a lone LF.
    QVERIFY(TextLines::write(path, {}));
    QCOMPARE(fileBytes(path), QByteArray());
}

void TestTextLines::firstLineBeginningWithByteOrderMarkReadsBackWhole()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("BW");
    // read drops one leading byte order mark, yet a first line that begins with U+FEFF must still
    // read back whole.
    const QStringList lines{QStringLiteral("\uFEFFba\tab"), QStringLiteral("\uFEFFc")};
    QVERIFY(TextLines::write(path, lines));
    QCOMPARE(TextLines::read(path).value(), lines);
}

void TestTextLines::failedWriteLeavesOldFileWhole()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("PageIndex");
    const QByteArray old = "01.pdf#001\t1\n01.pdf#002\t2\n";
    makeFile(path, old);

    // 5000 lines of 17 characters plus LF make 90,000 bytes, far past the 4096-byte limit.
    const QStringList lines(5000, QStringLiteral("01.pdf#123\t01=123"));
    bool written = true;
    {
        FileSizeLimit limit(4096);
        // Without the limit the write would succeed, and the test could not show the failure.
        QVERIFY(limit.isActive());
        // The write happens inside this scope, so the limit is lifted before the checks read the
        // file.
        written = TextLines::write(path, lines);
    }
    QVERIFY(!written);
    QCOMPARE(fileBytes(path), old);
    // Hidden files are listed too, so a temporary file left behind would show up.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"PageIndex"});
}

void TestTextLines::writeIntoMissingFolderFails()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // write does not create missing folders.
    QVERIFY(!TextLines::write(dir.filePath("missing/PageIndex"), {"a"}));
    QVERIFY(!QFileInfo::exists(dir.filePath("missing")));
}

void TestTextLines::writeOverFolderFails()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("BW"));
    makeFile(dir.filePath("BW/a"), "x\n");
    // A folder at the path is not replaced, and what it holds stays intact.
    QVERIFY(!TextLines::write(dir.filePath("BW"), {"a"}));
    QVERIFY(QFileInfo(dir.filePath("BW")).isDir());
    QCOMPARE(fileBytes(dir.filePath("BW/a")), QByteArray("x\n"));
}

LEXVANE_REGISTER_TEST(TestTextLines)

#include "tst_textlines.moc"
