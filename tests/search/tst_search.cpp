/*
 * Exercises DicItem::Search on a sample dictionary written into a new temporary folder before each
 * test: per-character forward lists under FW, lists of reversed keys under BW, numbered keyword
 * lists under KW, and a folder FW/q. openDictionary sets the FsItem fields that opening would set,
 * and displays runs one search into a VectorWordListSink and returns the shown texts. The tests
 * fix which file each mode reads, the order and duplicates of hits, row tags and selection, the
 * status text Search returns, words that are page numbers, and the exceptions for bad or costly
 * patterns, after which the sink must be empty. Mode numbers follow the row names: 0 exact, 1
 * forward, 2 backward, 3 normal, 4 grep.
 */
#include "common/testregistry.h"
#include "dictionary/dicitem.h"
#include "dictionary/searchpatternerror.h"
#include "dictionary/searchtoocostly.h"
#include "dictionary/vectorwordlistsink.h"
#include "fixtures/dictionaryfixture.h"

#include <QTemporaryDir>
#include <QTest>

class TestSearch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void modesReadTheirLists_data();
    void modesReadTheirLists();
    void grepGivesTheRowsOfNormal_data();
    void grepGivesTheRowsOfNormal();
    void rowTags_data();
    void rowTags();
    void onlyASingleHitIsSelected();
    void statusTexts_data();
    void statusTexts();
    void keywordWithoutKeywordFolderFindsNothing();
    void pageWordIsNoHeadwordSearchInAnyMode();
    void invalidPatternEmptiesTheListAndThrows();
    void patternTooCostlyEmptiesTheListAndThrows_data();
    void patternTooCostlyEmptiesTheListAndThrows();
    void emptyLinesAreNeverMatched();
    void byteOrderMarkIsNoPartOfTheFirstKey();
    void allHeadwordsAreGatheredOnceAndKept();
    void hiddenFilesAreNotGathered();
    void returnText_data();
    void returnText();

private:
    void openDictionary(const DictionaryFixture &fixture);
    QStringList displays(qint64 mode, qint64 keyword, const QString &word);

    // Remade in init, so fixtures written by one test, such as Tags or Costly, never reach the
    // next.
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<DicItem> m_dic;
    // Cleared in init; each Search replaces its rows, as the second search in
    // onlyASingleHitIsSelected shows with four rows, not five.
    VectorWordListSink m_rows;
};

namespace {

// Lies outside the BMP and so takes two UTF-16 units; the tests use it to show that a list file is
// named by the whole first or last character.
const QString nonBmpA = QStringLiteral("\U0001D51E"); // MATHEMATICAL FRAKTUR SMALL A

// The a list mixes case variants of abc, a repeat of its first line, a one-field line and an empty
// line; b holds a stray abc that only normal mode reaches; BW lines hold reversed keys; keyword
// lists 0 and 1 give different hits for abc.
DictionaryFixture writeSample(const QString &path)
{
    DictionaryFixture fixture(path);
    fixture
        .headWords("a", {"abc\tabc-1\t01.pdf#001", "ABC\tABC-2\t01.pdf#002",
                         "abcd\tabcd\t01.pdf#003", "Abc\tAbc-3\t01.pdf#004", "abc", "",
                         "axc\taxc\t01.pdf#005", "abc\tabc-1\t01.pdf#001"})
        .headWords("b", {"book\tbook\t02.pdf#001", "abc\tstray\t02.pdf#009"})
        .headWords(nonBmpA, {nonBmpA + "bc\tfraktur\t03.pdf#001"})
        .backwardHeadWords(
            "t", {"tnemom\tmoment\t01.pdf#010", "tnem\tment\t01.pdf#011", "tac\tcat\t01.pdf#012"})
        .backwardHeadWords(nonBmpA, {nonBmpA + "x\tx-fraktur\t03.pdf#002"})
        .keywordHeadWords(0, {"abc\tkw-abc\t04.pdf#001", "moment\tkw-moment\t04.pdf#002"})
        .keywordHeadWords(1, {"abc\tkw1-abc\t04.pdf#003"})
        .lines("KW/BW/0", {"tnemom\tkwbw-moment\t04.pdf#002"})
        .folderItem("FW/q");
    return fixture;
}

} // namespace

void TestSearch::init()
{
    // A new folder per test, so rewriting Sample in allHeadwordsAreGatheredOnceAndKept cannot
    // affect later tests.
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
    m_dic = std::make_unique<DicItem>();
    m_rows.clear();
    openDictionary(writeSample(m_tmp->filePath("Sample")));
}

// Sets what opening would set, so that the search is tested on its own.
void TestSearch::openDictionary(const DictionaryFixture &fixture)
{
    const FsItem folder = fixture.folder();
    m_dic->DictionaryFi = folder;
    m_dic->FWFi = folder.child("FW");
    m_dic->BWFi = folder.child("BW");
    m_dic->mImg = folder.child("mImg");
    // The KW fields are set only when a KW folder exists; otherwise they keep whatever they held
    // before this call.
    if (folder.child("KW").exists()) {
        m_dic->KWFWFi = folder.child("KW").child("FW");
        m_dic->KWBWFi = folder.child("KW").child("BW");
    }
}

QStringList TestSearch::displays(qint64 mode, qint64 keyword, const QString &word)
{
    m_dic->SearchWord = word;
    // The raw number is cast to SearchMode, so rows can pass values outside the modes, such as 5.
    m_dic->Search(SearchMode(mode), keyword, m_rows);
    QStringList result;
    // Only display texts are kept; tags are checked in rowTags and
    // byteOrderMarkIsNoPartOfTheFirstKey.
    for (const auto &row : m_rows.rows())
        result.append(row.text);
    return result;
}

void TestSearch::modesReadTheirLists_data()
{
    QTest::addColumn<qint64>("mode");
    QTest::addColumn<qint64>("keyword");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("expected");

    // Exact mode reads only FW/a, compares keys without case and keeps file order, so the repeated
    // first line appears twice.
    QTest::newRow("exact reads FW/a only, keys equal in any case")
        << qint64(0) << qint64(-1) << "abc" << QStringList{"abc-1", "ABC-2", "Abc-3", "abc-1"};
    QTest::newRow("upper-case word finds the file a")
        << qint64(0) << qint64(-1) << "ABC" << QStringList{"abc-1", "ABC-2", "Abc-3", "abc-1"};
    // The word acts as a pattern even in exact mode, so "." also matches the x of axc.
    QTest::newRow("exact full stop matches any character")
        << qint64(0) << qint64(-1) << "a.c"
        << QStringList{"abc-1", "ABC-2", "Abc-3", "axc", "abc-1"};
    // Forward takes keys that start with the word; the one-field "abc" line has no display text
    // and shows as "".
    QTest::newRow("forward in file order with duplicates")
        << qint64(1) << qint64(-1) << "ab"
        << QStringList{"abc-1", "ABC-2", "abcd", "Abc-3", "", "abc-1"};
    // The word is reversed to "tnem", BW/t is read, and both tnemom and tnem start with it.
    QTest::newRow("backward reads BW/t reversed")
        << qint64(2) << qint64(-1) << "ment" << QStringList{"moment", "ment"};
    // Normal reads every FW list, not only a, so the stray abc of b shows too.
    QTest::newRow("normal reads all of FW")
        << qint64(3) << qint64(-1) << "abc"
        << QStringList{"abc-1", "ABC-2", "abcd", "Abc-3", "", "abc-1", "stray"};
    // Normal matches whole lines, not only keys, so a location text finds hits in three files.
    QTest::newRow("normal matches page locations")
        << qint64(3) << qint64(-1) << "pdf#001" << QStringList{"abc-1", "abc-1", "book", "fraktur"};
    // Keyword 0 makes every mode read the KW lists of that number instead of FW or BW.
    QTest::newRow("keyword exact reads KW/FW/0")
        << qint64(0) << qint64(0) << "abc" << QStringList{"kw-abc"};
    QTest::newRow("keyword 1 reads KW/FW/1")
        << qint64(1) << qint64(1) << "abc" << QStringList{"kw1-abc"};
    QTest::newRow("keyword normal reads KW/FW/0")
        << qint64(3) << qint64(0) << "moment" << QStringList{"kw-moment"};
    QTest::newRow("keyword backward reads KW/BW/0")
        << qint64(2) << qint64(0) << "ment" << QStringList{"kwbw-moment"};
    // The file is named by the whole non-BMP character, not by its first UTF-16 unit.
    QTest::newRow("non-BMP first character names its file")
        << qint64(0) << qint64(-1) << nonBmpA + "bc" << QStringList{"fraktur"};
    QTest::newRow("non-BMP last character names its file")
        << qint64(2) << qint64(-1) << "x" + nonBmpA << QStringList{"x-fraktur"};
    // A missing list gives no rows and no exception.
    QTest::newRow("no file for the first character")
        << qint64(1) << qint64(-1) << "zebra" << QStringList{};
}

void TestSearch::modesReadTheirLists()
{
    QFETCH(qint64, mode);
    QFETCH(qint64, keyword);
    QFETCH(QString, word);
    QFETCH(QStringList, expected);
    QCOMPARE(displays(mode, keyword, word), expected);
}

void TestSearch::grepGivesTheRowsOfNormal_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<qint64>("keyword");
    QTest::newRow("abc") << "abc" << qint64(-1);
    // \s matches the tab between key and display, so both modes must match across fields alike.
    QTest::newRow("pattern across fields") << "c\\s01" << qint64(-1);
    QTest::newRow("keyword") << "abc" << qint64(0);
}

void TestSearch::grepGivesTheRowsOfNormal()
{
    QFETCH(QString, word);
    QFETCH(qint64, keyword);
    m_dic->SearchWord = word;
    m_dic->Search(SearchMode::Normal, keyword, m_rows);
    // Kept before grep replaces the rows in the same sink.
    const auto normal = m_rows.rows();
    QVERIFY(!normal.isEmpty());
    m_dic->Search(SearchMode::Grep, keyword, m_rows);
    QCOMPARE(m_rows.rows(), normal);
}

void TestSearch::rowTags_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("tag");
    // The tag is the location, plus the fourth field when there is one; fields after the fourth
    // are dropped.
    QTest::newRow("three fields") << "key\tform\t01.pdf#012"
                                  << "form"
                                  << "01.pdf#012";
    QTest::newRow("four fields") << "key\tform\t01.pdf#012\t7"
                                 << "form"
                                 << "01.pdf#012\t7";
    QTest::newRow("five fields") << "key\tform\t01.pdf#012\t7\tmore"
                                 << "form"
                                 << "01.pdf#012\t7";
    QTest::newRow("empty fourth field") << "key\tform\t01.pdf#012\t"
                                        << "form"
                                        << "01.pdf#012\t";
    // Missing fields still give a tab in the tag, and with one field the display is empty too.
    QTest::newRow("two fields") << "key\tform"
                                << "form"
                                << "\t";
    QTest::newRow("one field") << "key"
                               << ""
                               << "\t";
}

void TestSearch::rowTags()
{
    QFETCH(QString, line);
    QFETCH(QString, display);
    QFETCH(QString, tag);
    DictionaryFixture fixture(m_tmp->filePath("Tags"));
    fixture.headWords("k", {line});
    openDictionary(fixture);
    m_dic->SearchWord = "key";
    // openDictionary has just pointed FW at the Tags fixture, so only its k list is read.
    m_dic->Search(SearchMode::Forward, -1, m_rows);
    QCOMPARE(m_rows.rows(), (QList<VectorWordListSink::Row>{{display, tag}}));
}

void TestSearch::onlyASingleHitIsSelected()
{
    // A single hit is selected as row 0, while four hits leave no selection, shown as -1.
    displays(0, -1, "axc");
    QCOMPARE(m_rows.rowCount(), 1);
    QCOMPARE(m_rows.selectedRow(), 0);
    displays(0, -1, "abc");
    QCOMPARE(m_rows.rowCount(), 4);
    QCOMPARE(m_rows.selectedRow(), -1);
}

void TestSearch::statusTexts_data()
{
    QTest::addColumn<qint64>("mode");
    QTest::addColumn<qint64>("keyword");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("status");
    QTest::newRow("hit") << qint64(0) << qint64(-1) << "abc"
                         << QString::fromUtf8("【CURRENT SEARCH】successful: abc in Sample");
    QTest::newRow("no hit") << qint64(0) << qint64(-1) << "abz"
                            << QString::fromUtf8("【CURRENT  SEARCH】no hit: abz in Sample");
    // With no list for z the text is the generic one, not the "no hit" text of a list that was
    // read.
    QTest::newRow("no list") << qint64(0) << qint64(-1) << "zebra"
                             << "No matching word. Searched word: zebra";
    QTest::newRow("no keyword list") << qint64(0) << qint64(7) << "abc"
                                     << "No matching word. Searched word: abc";
    // "/" cannot name a file in FW, so no list is opened.
    QTest::newRow("list character is no file name") << qint64(1) << qint64(-1) << "/etc"
                                                    << "No matching word. Searched word: /etc";
    // q names the folder FW/q, which is not read as a list.
    QTest::newRow("list character names a folder") << qint64(1) << qint64(-1) << "qq"
                                                   << "No matching word. Searched word: qq";
    QTest::newRow("empty word") << qint64(3) << qint64(-1) << ""
                                << "No matching word. Searched word: ";
    QTest::newRow("mode outside 0-4") << qint64(5) << qint64(-1) << "abc"
                                      << "No matching word. Searched word: abc";
    QTest::newRow("mode outside 0-4 with a keyword") << qint64(5) << qint64(0) << "abc"
                                                     << "No matching word. Searched word: abc";
    // For a page word the status names the word and the dictionary folder, without "successful" or
    // "no hit".
    QTest::newRow("page") << qint64(3) << qint64(-1) << "012"
                          << QString::fromUtf8("【CURRENT SEARCH】012 in Sample");
}

void TestSearch::statusTexts()
{
    QFETCH(qint64, mode);
    QFETCH(qint64, keyword);
    QFETCH(QString, word);
    QFETCH(QString, status);
    // Every row gets this entry, but only "012" starts with a digit and so is looked up as a page.
    m_dic->PageIndex_pagename.insert("012", "01.pdf#012");
    m_dic->SearchWord = word;
    QCOMPARE(m_dic->Search(SearchMode(mode), keyword, m_rows), status);
}

void TestSearch::keywordWithoutKeywordFolderFindsNothing()
{
    // With both KW items cleared, keyword 0 finds no list in any mode.
    m_dic->KWFWFi = FsItem();
    m_dic->KWBWFi = FsItem();
    for (qint64 mode = 0; mode <= 4; ++mode) {
        m_dic->SearchWord = "abc";
        QCOMPARE(m_dic->Search(SearchMode(mode), 0, m_rows),
                 "No matching word. Searched word: abc");
    }
}

void TestSearch::pageWordIsNoHeadwordSearchInAnyMode()
{
    DictionaryFixture fixture(m_tmp->filePath("Pages"));
    // A headword 012 exists, so the test shows that the page lookup takes over from the headword
    // search.
    fixture.headWords("0", {"012\tnot a page\t01.pdf#001"});
    openDictionary(fixture);
    m_dic->PageNumFormat = "000";
    // 012 itself is missing, so the search falls back one page to 011, which the status and
    // PdfPageNum then show.
    m_dic->PageIndex_pagename.insert("011", "01.pdf#011");
    for (qint64 mode = 0; mode <= 4; ++mode) {
        // The stray row shows that the sink is emptied even though no headword search runs.
        m_rows.addRow("left over", "");
        m_dic->SearchWord = "012";
        QCOMPARE(m_dic->Search(SearchMode(mode), -1, m_rows),
                 QString::fromUtf8("【CURRENT SEARCH】011 in Pages"));
        QCOMPARE(m_rows.rowCount(), 0);
        QCOMPARE(m_dic->PdfPageNum, 11);
    }
}

void TestSearch::invalidPatternEmptiesTheListAndThrows()
{
    for (qint64 mode = 0; mode <= 4; ++mode) {
        m_rows.addRow("left over", "");
        m_dic->SearchWord = "a(t"; // names the lists FW/a and BW/t
        // Each of the five modes throws SearchPatternError and leaves the sink empty instead of
        // holding the stray row.
        QVERIFY_THROWS_EXCEPTION(SearchPatternError, m_dic->Search(SearchMode(mode), -1, m_rows));
        QCOMPARE(m_rows.rowCount(), 0);
    }
}

void TestSearch::patternTooCostlyEmptiesTheListAndThrows_data()
{
    QTest::addColumn<qint64>("mode");
    QTest::addColumn<qint64>("keyword");
    QTest::newRow("exact") << qint64(0) << qint64(-1);
    QTest::newRow("forward") << qint64(1) << qint64(-1);
    QTest::newRow("normal") << qint64(3) << qint64(-1);
    QTest::newRow("grep") << qint64(4) << qint64(-1);
    QTest::newRow("grep with a keyword") << qint64(4) << qint64(0);
}

// Other lines match, but the one the engine gives up on could have matched too: no list at
// all rather than one that may lack it.
void TestSearch::patternTooCostlyEmptiesTheListAndThrows()
{
    QFETCH(qint64, mode);
    QFETCH(qint64, keyword);
    // A run of 30 a's ending in b is the input on which the nested (a+)+$ backtracks heavily; it
    // sits between two other lines so rows gathered before it must be dropped.
    const QString costly = QString(30, u'a') + QStringLiteral("b\tcostly\t01.pdf#1");
    DictionaryFixture fixture(m_tmp->filePath("Costly"));
    fixture.headWords("a", {"aaa\tfirst\t01.pdf#1", costly, "aa\tlast\t01.pdf#2"})
        .keywordHeadWords(0, {"aaa\tfirst\t01.pdf#1", costly});
    openDictionary(fixture);
    m_rows.addRow("left over", "");
    // The look-ahead keeps the pattern from the automaton, which answers it at once.
    m_dic->SearchWord = "a(?=a)(a+)+$";
    QVERIFY_THROWS_EXCEPTION(SearchTooCostly, m_dic->Search(SearchMode(mode), keyword, m_rows));
    QCOMPARE(m_rows.rowCount(), 0);
}

void TestSearch::emptyLinesAreNeverMatched()
{
    // "^" matches every line there is: FW/a, b and the non-BMP file hold 10 non-empty lines.
    QCOMPARE(displays(3, -1, "^").size(), 10);
    // FW/a has eight lines, one of them empty; the other seven all start with a in any case, so
    // forward "a" yields seven rows.
    QCOMPARE(displays(1, -1, "a").size(), 7);
}

void TestSearch::byteOrderMarkIsNoPartOfTheFirstKey()
{
    DictionaryFixture fixture(m_tmp->filePath("Bom"));
    // Written as raw bytes: a byte order mark at the start and CRLF line ends.
    fixture.bytes("FW/a", "\xEF\xBB\xBF"
                          "abc\tbom\t01.pdf#1\r\nabd\tcrlf\t01.pdf#2\r\n");
    openDictionary(fixture);
    // Exact "abc" finds the first line only if the mark is stripped from its key.
    QCOMPARE(displays(0, -1, "abc"), QStringList{"bom"});
    QCOMPARE(displays(1, -1, "ab"), (QStringList{"bom", "crlf"}));
    // The tag has no trailing carriage return, so it is cut off with the line end.
    QCOMPARE(m_rows.rows().at(1).tag, "01.pdf#2");
}

void TestSearch::allHeadwordsAreGatheredOnceAndKept()
{
    // A normal search gathers every non-empty FW line, ten here, into HeadWords_All.
    const QStringList first = displays(3, -1, "abc");
    QCOMPARE(m_dic->HeadWords_All.size(), 10);
    // An exact search leaves the gathered list as it was, still ten entries.
    displays(0, -1, "book");
    QCOMPARE(m_dic->HeadWords_All.size(), 10);
    // Changes to the files after the first gathering are not seen by this object.
    DictionaryFixture(m_tmp->filePath("Sample"), DictionaryFixture::Start::Empty)
        .headWords("c", {"abc\tlater\t01.pdf#001"});
    QCOMPARE(displays(3, -1, "abc"), first);
    // Grep also reads the gathered list and so returns the same rows as before the new file.
    QCOMPARE(displays(4, -1, "abc"), first);
}

void TestSearch::hiddenFilesAreNotGathered()
{
    // A large hidden file beside the lists, such as a backup, is neither read nor made room for.
    QFile hidden(m_tmp->filePath("Sample/FW/.backup"));
    QVERIFY(hidden.open(QIODevice::WriteOnly));
    QVERIFY(hidden.write("abc\thidden\t01.pdf#001\n") > 0);
    QVERIFY(hidden.resize(qint64(1) << 40)); // sparse: takes no room on disk
    hidden.close();
    // ^abc\t matches only lines whose key is exactly abc, so a "hidden" row would show if the
    // 2^40-byte file were read.
    QCOMPARE(displays(3, -1, "^abc\\t"),
             (QStringList{"abc-1", "ABC-2", "Abc-3", "abc-1", "stray"}));
}

void TestSearch::returnText_data()
{
    QTest::addColumn<QStringList>("style");
    QTest::addColumn<qint64>("index");
    QTest::addColumn<QString>("text");
    // The entry is wrapped between the first and second style strings.
    QTest::newRow("wrapped") << QStringList{"A", "B"} << qint64(0) << "AxB";
    QTest::newRow("default style") << QStringList{"", ""} << qint64(0) << "x";
    // An empty entry still gets both style strings, giving "AB".
    QTest::newRow("empty line keeps its place") << QStringList{"A", "B"} << qint64(1) << "AB";
    // Indices outside TextArray, past the end or negative, give the two style strings with nothing
    // between.
    QTest::newRow("past the end") << QStringList{"A", "B"} << qint64(3) << "AB";
    QTest::newRow("negative") << QStringList{"A", "B"} << qint64(-1) << "AB";
}

void TestSearch::returnText()
{
    QFETCH(QStringList, style);
    QFETCH(qint64, index);
    QFETCH(QString, text);
    // Three entries, so index 1 is the empty one and 3 is just past the end.
    m_dic->TextArray = {"x", "", "y"};
    m_dic->TextStyle = style;
    QCOMPARE(m_dic->ReturnText(index), text);
}

// Q_OBJECT is declared in this .cpp, so the moc output must be included after the class.
LEXVANE_REGISTER_TEST(TestSearch)
#include "tst_search.moc"
