/*
 * Runs the query tool as its own process over dictionaries built once in a temporary folder, and
 * checks its standard output, standard error and exit code word for word. initTestCase builds both
 * dictionaries and sets the three fields, which the data functions then read into their rows. A
 * search that answers must exit with 0 and print nothing to standard error. A refused call must
 * exit above 0 with no output, and a failed search must exit with 3 and no output.
 */
#include "common/testregistry.h"
#include "dictionary/searchtoocostly.h"
#include "fixtures/dictionaryfixture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The query tool over a fixture dictionary, opened from scratch as the program opens it.
class TestDicquery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void queries_data();
    void queries();
    void refusesWhatItCannotOpen_data();
    void refusesWhatItCannotOpen();
    void failedSearchesSayWhy_data();
    void failedSearchesSayWhy();

private:
    // Holds both fixture dictionaries; the folder and everything in it go when the test object is
    // destroyed.
    QTemporaryDir m_tmp;
    QString m_dic;
    QString m_unreadable;
};

namespace {

struct Outcome
{
    // Stays -1, with empty out and err, when the tool has not finished within 60 seconds, so a
    // hung tool fails every exit code check below.
    int exitCode = -1;
    QString out;
    QString err;
};

Outcome dicquery(const QStringList &arguments)
{
    QProcess process;
    process.start(DICQUERY_PATH, arguments);
    if (!process.waitForFinished(60000))
        return {};
    // Both streams are read only after the process has ended and are decoded as UTF-8, so the
    // comparisons see the tool's whole output.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

void TestDicquery::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    DictionaryFixture fixture(m_tmp.filePath("Lexicon"));
    fixture.headWords("a", {"abc\tabc\t01.pdf#2", "abd\tabd\t01.pdf#3\t1"})
        .headWords("m", {"moment\tmoment\t01.pdf#1"})
        .headWords("z", {"z" + QString(30, u'a') + "b\tz\t01.pdf#1",
                         QStringLiteral("zz\uFEFF\tzz\t01.pdf#1")})
        .keywordTitles({"Law"})
        .keywordHeadWords(0, {"abc\tabc (law)\t01.pdf#3"})
        .text({"zero", "one"})
        .pimg({"01.pdf#2\tp2"})
        .errataNote("p2", "<p>fix</p>")
        .pdf("01.pdf", 3);
    m_dic = fixture.path();

    // Lists of their own backward, so that opening reads no forward list.
    DictionaryFixture unreadable(m_tmp.filePath("Unreadable"));
    unreadable.headWords("a", {"abc\tabc\t01.pdf#1"})
        .backwardHeadWords("c", {"cba\tabc\t01.pdf#1"})
        .pdf("01.pdf", 1);
    m_unreadable = unreadable.path();
    // Past what a list may hold, with no room taken on the disk.
    QFile list(m_unreadable + "/FW/a");
    // The cast is needed because 5 << 30 overflows a 32-bit int; as a qint64 it gives
    // 5,368,709,120 bytes, and the head words written into FW/a stay at the file's start.
    QVERIFY(list.resize(qint64(5) << 30));
}

void TestDicquery::queries_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const QString in = " in Lexicon\n";
    // Only rows that end on page 2 print this path, the note written for p2 above; other pages
    // print "errata: " with nothing after it.
    const QString errata = "errata: " + m_tmp.filePath("Lexicon/mPimg/p2/Note.html") + "\n";

    // Mode 0 with "abc" finds the one row at 01.pdf#2, and selecting row 0 adds that page's book
    // position (1 of 2 pages), its PDF page and its errata note.
    QTest::newRow("exact, first row selected")
        << QStringList{"--select", "0", m_dic, "0", "abc"}
        << QString::fromUtf8("【CURRENT SEARCH】successful: abc") + in + "abc\t01.pdf#2\n" +
               "page: 01.pdf#2\nbook: 1/2\npdf: 01.pdf/2\n" + errata
        << "";
    QTest::newRow("forward, text entry row selected")
        << QStringList{"--select", "1", m_dic, "1", "ab"}
        << QString::fromUtf8("【CURRENT SEARCH】successful: ab") + in +
               "abc\t01.pdf#2\nabd\t01.pdf#3\t1\npage: 01.pdf#3\nbook: 1/3\npdf: 01.pdf/3\n"
               "errata: \n"
        << "";
    QTest::newRow("backward through the generated BW")
        << QStringList{m_dic, "2", "ment"}
        << QString::fromUtf8("【CURRENT SEARCH】successful: ment") + in + "moment\t01.pdf#1\n"
        << "";
    QTest::newRow("keyword") << QStringList{"--keyword", "0", m_dic, "3", "abc"}
                             << QString::fromUtf8("【CURRENT SEARCH】successful: abc") + in +
                                    "abc (law)\t01.pdf#3\n"
                             << "";
    // A search with no hit is expected with two spaces between CURRENT and SEARCH, unlike the
    // header of a successful search.
    QTest::newRow("no hit") << QStringList{m_dic, "4", "xyz"}
                            << QString::fromUtf8("【CURRENT  SEARCH】no hit: xyz") + in << "";
    QTest::newRow("page search keeps the page it found")
        << QStringList{"--select", "0", m_dic, "0", "01=2"}
        << QString::fromUtf8("【CURRENT SEARCH】01=2") + in +
               "page: 01.pdf#2\nbook: 1/2\npdf: 01.pdf/2\n" + errata
        << "";
    QTest::newRow("page that is not in the book")
        << QStringList{m_dic, "0", "01=9"} << QString::fromUtf8("【CURRENT SEARCH】01=9") + in
        << "The page 01=9 does not exist in this book.\n";
    // Coming after the folder and the mode, "-x" is taken as the word and not as an option, so the
    // tool answers with no hit and exit code 0.
    QTest::newRow("word beginning with a minus sign")
        << QStringList{m_dic, "3", "-x"} << QString::fromUtf8("【CURRENT  SEARCH】no hit: -x") + in
        << "";
    // Not through QString::fromUtf8, which drops it.
    const QString bomWord = QChar(0xFEFF) + QStringLiteral("+");
    QTest::newRow("word beginning with U+FEFF")
        << QStringList{m_dic, "4", bomWord}
        << QString::fromUtf8("【CURRENT SEARCH】successful: ") + bomWord + in + "zz\t01.pdf#1\n"
        << "";
}

void TestDicquery::queries()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Outcome outcome = dicquery(arguments);
    // Standard error is compared first, so a failing row shows the tool's own message before the
    // output and exit code checks.
    QCOMPARE(outcome.err, err);
    QCOMPARE(outcome.out, out);
    QCOMPARE(outcome.exitCode, 0);
}

void TestDicquery::refusesWhatItCannotOpen_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err");
    QTest::newRow("not a dictionary") << QStringList{m_tmp.path(), "0", "abc"}
                                      << "dicquery: not a dictionary folder: " + m_tmp.path();
    QTest::newRow("mode out of range")
        << QStringList{m_dic, "5", "abc"} << "dicquery: MODE must be 0 to 4 and K -1 or more";
    QTest::newRow("missing word") << QStringList{m_dic, "0"}
                                  << "dicquery: expected FOLDER MODE WORD";
}

void TestDicquery::refusesWhatItCannotOpen()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    const Outcome outcome = dicquery(arguments);
    // Requiring more than 0 also rejects the -1 that dicquery returns after a timeout.
    QVERIFY(outcome.exitCode > 0);
    QCOMPARE(outcome.err.trimmed(), err);
    QCOMPARE(outcome.out, QString());
}

// Each says why in the words the program uses, and ends with the status of a failed search.
void TestDicquery::failedSearchesSayWhy_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err");
    QTest::newRow("invalid pattern")
        << QStringList{m_dic, "3", "ab("}
        << "dicquery: the search word is no valid pattern: missing closing parenthesis";
    // The nested repeat before "$" can try every split of the 30 a's in the "z" fixture line, and
    // the expected text is whatever SearchTooCostly::message() returns.
    QTest::newRow("pattern too costly")
        << QStringList{m_dic, "4", "(?=a)(a+)+$"} << SearchTooCostly::message();
    QTest::newRow("list that cannot be read")
        << QStringList{m_unreadable, "0", "abc"} << "dicquery: the headword lists are too large";
}

void TestDicquery::failedSearchesSayWhy()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    const Outcome outcome = dicquery(arguments);
    QCOMPARE(outcome.err.trimmed(), err);
    QCOMPARE(outcome.out, QString());
    // Exit code 3 sets a failed search apart from the other refusals, which only have to exit
    // above 0.
    QCOMPARE(outcome.exitCode, 3);
}

LEXVANE_REGISTER_TEST(TestDicquery)
#include "tst_dicquery.moc"
