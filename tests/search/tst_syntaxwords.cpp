/*
 * Checks that exact, forward and backward searches treat the typed word as a pattern and return
 * exactly the expected rows, in order. initTestCase writes a small dictionary and opens it once in
 * m_dic. Each data row sets SearchWord, runs Search with its mode and keyword index into a fresh
 * VectorWordListSink, and compares the row texts. A second table lists backward words that must
 * raise SearchPatternError.
 */
#include "common/testregistry.h"
#include "dictionary/dicitem.h"
#include "dictionary/searchpatternerror.h"
#include "dictionary/vectorwordlistsink.h"
#include "fixtures/dictionaryfixture.h"

#include <QTemporaryDir>
#include <QTest>

// Words that hold pattern syntax in the anchored modes: a backward word is reversed unit by
// unit, and a word whose first (backward: last) character is no literal one reads every
// headword, so that the answer is the pattern's.
class TestSyntaxWords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void anchoredModesFindWhatThePatternSays_data();
    void anchoredModesFindWhatThePatternSays();
    void backwardWordThatIsNoPatternIsToldSo_data();
    void backwardWordThatIsNoPatternIsToldSo();

private:
    QTemporaryDir m_tmp;
    // Opened once and shared by every row; each row overwrites SearchWord before it searches, so
    // rows do not depend on each other.
    DicItem m_dic;
};

namespace {

constexpr qint64 exact = 0;
constexpr qint64 forward = 1;
constexpr qint64 backward = 2;

// The backward lists are built from these by the opening itself.
void writeDictionary(const QString &path)
{
    // Each line is key, TAB, shown text, TAB, location, and rows compare the shown text, so the
    // key "mint" in list "s" appears as "stray mint". Keyword list 0 is read only by rows whose
    // keyword column is 0.
    DictionaryFixture(path)
        .headWords("e", {"etc.\tetc.\t01.pdf#1"})
        .headWords("m", {"moment\tmoment\t01.pdf#2", "meeting\tmeeting\t01.pdf#3",
                         "ment\tment\t01.pdf#4", "mending\tmending\t01.pdf#5"})
        .headWords("r", {"ring\tring\t01.pdf#6", "r2d2\tr2d2\t01.pdf#7"})
        .headWords("s", {"sing\tsing\t01.pdf#8", "string\tstring\t01.pdf#9",
                         "sing along\tsing along\t01.pdf#10", "mint\tstray mint\t01.pdf#11"})
        .keywordHeadWords(0, {"singing\tkw singing\t02.pdf#1", "sung\tkw sung\t02.pdf#2"});
}

void addRow(const char *name, qint64 mode, qint64 keyword, const QString &word,
            const QStringList &rows)
{
    QTest::newRow(name) << mode << keyword << word << rows;
}

} // namespace

void TestSyntaxWords::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    writeDictionary(m_tmp.filePath("Words"));
    m_dic.Make(FsItem(m_tmp.filePath("Words")));
    QVERIFY(m_dic.isOpen());
}

void TestSyntaxWords::anchoredModesFindWhatThePatternSays_data()
{
    QTest::addColumn<qint64>("mode");
    QTest::addColumn<qint64>("keyword");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("rows");

    // Plain words read their own list only, as before: "stray mint" is in the list "s".
    addRow("forward plain word", forward, -1, "m", {"moment", "meeting", "ment", "mending"});
    // "m.n" is m, any character, n: "ment" and "mending" fit, while "moment" (m-o-m) and "meeting"
    // (m-e-e) do not.
    addRow("forward plain word, full stop", forward, -1, "m.n", {"ment", "mending"});
    addRow("backward plain word", backward, -1, "ing",
           {"mending", "ring", "string", "sing", "sing along", "meeting"});
    // "mi" would fit the key "mint", but that key is in list "s", and a plain word reads list "m"
    // only.
    addRow("forward plain word, its list only", forward, -1, "mi", {});
    addRow("backward plain word, full stop", backward, -1, ".nt", {"ment", "moment", "stray mint"});
    addRow("backward key less its marks", backward, -1, "etc", {"etc."});

    addRow("forward escape first", forward, -1, "\\w+ing",
           {"meeting", "mending", "ring", "sing", "string", "sing along"});
    addRow("forward full stop first", forward, -1, ".ing", {"ring", "sing", "sing along"});
    addRow("forward optional first letter", forward, -1, "s?ring", {"ring"});
    // A literal first letter keeps the search to list "m": the key "mint" in list "s" also fits
    // m\w+t, yet it is not returned.
    addRow("forward literal first letter", forward, -1, "m\\w+t", {"moment", "meeting", "ment"});
    addRow("exact class first", exact, -1, "[rs]ing", {"ring", "sing"});
    addRow("exact anchor first", exact, -1, "^ment", {"ment"});
    addRow("exact quote left open", exact, -1, "\\Qetc.", {"etc."});

    addRow("backward escape first", backward, -1, "\\wring", {"string"});
    addRow("backward escape and repeat", backward, -1, "\\w+ring", {"string"});
    addRow("backward class first", backward, -1, "[st]ring", {"string"});
    // With keyword -1 the keyword list is not read, so "kw singing" and "kw sung" are absent;
    // results come in list order e, m, r, s.
    addRow("backward word character last", backward, -1, "\\w",
           {"etc.", "moment", "meeting", "ment", "mending", "ring", "r2d2", "sing", "string",
            "sing along", "stray mint"});
    addRow("backward digit last", backward, -1, "\\d", {"r2d2"});
    addRow("backward digit family", backward, -1, "\\w\\d\\w\\d", {"r2d2"});
    addRow("backward mark escaped last", backward, -1, "tc\\.", {"etc."});
    addRow("backward quote left open", backward, -1, "\\Qtc.", {"etc."});
    addRow("backward optional last letter", backward, -1, "rings?", {"ring", "string"});
    addRow("backward alternation", backward, -1, "(ing|ent)",
           {"moment", "meeting", "ment", "mending", "ring", "sing", "string", "sing along"});
    addRow("backward anchor: the whole key", backward, -1, "^ment", {"ment"});
    addRow("backward back-reference", backward, -1, "(\\d)\\w\\1", {"r2d2"});

    // Keyword 0 reads the list written by keywordHeadWords(0): "u\wg" fits the end of "sung" but
    // not the end of "singing".
    addRow("backward keyword, escape reversed", backward, 0, "u\\wg", {"kw sung"});
    addRow("backward keyword, group", backward, 0, "(i|u)ng", {"kw singing", "kw sung"});
    addRow("forward keyword, escape first", forward, 0, "\\wung", {"kw sung"});
}

void TestSyntaxWords::anchoredModesFindWhatThePatternSays()
{
    QFETCH(qint64, mode);
    QFETCH(qint64, keyword);
    QFETCH(QString, word);
    QFETCH(QStringList, rows);
    VectorWordListSink list;
    m_dic.SearchWord = word;
    m_dic.Search(SearchMode(mode), keyword, list);
    QStringList found;
    // Only the texts are compared, in the order the sink received them, so ordering is part of
    // what is tested.
    for (const VectorWordListSink::Row &row : list.rows())
        found.append(row.text);
    QCOMPARE(found, rows);
}

void TestSyntaxWords::backwardWordThatIsNoPatternIsToldSo_data()
{
    QTest::addColumn<QString>("word");
    // Each word has unbalanced parentheses, so it cannot be compiled as a pattern on its own.
    QTest::newRow("group left open") << "(ing";
    QTest::newRow("group closed early") << "ing)";
    // Put in a group of the search's own, this would close it and open another.
    QTest::newRow("groups turned inside out") << "ing)|(ent";
}

void TestSyntaxWords::backwardWordThatIsNoPatternIsToldSo()
{
    QFETCH(QString, word);
    VectorWordListSink list;
    m_dic.SearchWord = word;
    QVERIFY_THROWS_EXCEPTION(SearchPatternError, m_dic.Search(SearchMode::Backward, -1, list));
}

LEXVANE_REGISTER_TEST(TestSyntaxWords)
#include "tst_syntaxwords.moc"
