#include "common/testregistry.h"
#include "dictionary/dicitem.h"
#include "dictionary/searchpatternerror.h"
#include "dictionary/searchtoocostly.h"
#include "dictionary/vectorwordlistsink.h"
#include "fixtures/dictionaryfixture.h"

#include <QTemporaryDir>
#include <QTest>

// The anchored modes take the typed word as one whole pattern: its alternatives all stay under
// the mode's anchor and TAB, and its start options ("(*UTF)") stay at the very start.
class TestWholeWords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void theWordIsOnePattern_data();
    void theWordIsOnePattern();
    void aWordThatIsNoPatternIsToldSo_data();
    void aWordThatIsNoPatternIsToldSo();
    void theWordsOwnBoundIsKept_data();
    void theWordsOwnBoundIsKept();

private:
    QTemporaryDir m_tmp;
    DicItem m_dic;
};

namespace {

const QStringList modes{"exact", "forward", "backward"};

// "stray cattle" stands in the list "d": only a search of every headword finds it.
void writeDictionary(const QString &path)
{
    DictionaryFixture(path)
        .headWords("b", {"bobcat\tbobcat\t01.pdf#1"})
        .headWords("c", {"cat\tcat\t01.pdf#2", "category\tcategory\t01.pdf#3"})
        .headWords(
            "d", {"dog\tdog\t01.pdf#4", "dogma\tdogma\t01.pdf#5", "cattle\tstray cattle\t01.pdf#6"})
        .headWords("h", {"hotdog\thotdog\t01.pdf#7"});
}

void addRow(const QString &word, const QStringList &exact, const QStringList &forward,
            const QStringList &backward)
{
    const QList<QStringList> rows{exact, forward, backward};
    for (qsizetype mode = 0; mode < modes.size(); ++mode)
        QTest::addRow("%s: %s", qPrintable(modes.at(mode)), qPrintable(word))
            << qint64(mode) << word << rows.at(mode);
}

QStringList found(DicItem &dic, qint64 mode, const QString &word)
{
    VectorWordListSink list;
    dic.SearchWord = word;
    dic.Search(SearchMode(mode), -1, list);
    QStringList texts;
    for (const VectorWordListSink::Row &row : list.rows())
        texts.append(row.text);
    return texts;
}

} // namespace

void TestWholeWords::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    writeDictionary(m_tmp.filePath("Words"));
    m_dic.Make(FsItem(m_tmp.filePath("Words")));
    QVERIFY(m_dic.isOpen());
}

void TestWholeWords::theWordIsOnePattern_data()
{
    QTest::addColumn<qint64>("mode");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("rows");

    // A plain word reads its own list, and the backward lists for Backward.
    addRow("cat", {"cat"}, {"cat", "category"}, {"cat", "bobcat"});
    // Alternatives read every headword.
    addRow("cat|dog", {"cat", "dog"}, {"cat", "category", "dog", "dogma", "stray cattle"},
           {"bobcat", "cat", "dog", "hotdog"});
    addRow("^cat|^dog", {"cat", "dog"}, {"cat", "category", "dog", "dogma", "stray cattle"},
           {"cat", "dog"});
    // Start options stay at the very start, and the word after them chooses the lists.
    addRow("(*UTF)cat", {"cat"}, {"cat", "category"}, {"cat", "bobcat"});
    addRow("(*UCP)(*UTF)cat|dog", {"cat", "dog"},
           {"cat", "category", "dog", "dogma", "stray cattle"}, {"bobcat", "cat", "dog", "hotdog"});
    addRow("(*LIMIT_MATCH=100)cat|dog", {"cat", "dog"},
           {"cat", "category", "dog", "dogma", "stray cattle"}, {"bobcat", "cat", "dog", "hotdog"});
    addRow("(*UTF)", {}, {"bobcat", "cat", "category", "dog", "dogma", "stray cattle", "hotdog"},
           {"bobcat", "cat", "category", "dog", "dogma", "stray cattle", "hotdog"});
    // A quote left open ends before the mode's own parts.
    addRow("\\Qcat|dog", {}, {}, {});
}

void TestWholeWords::theWordIsOnePattern()
{
    QFETCH(qint64, mode);
    QFETCH(QString, word);
    QFETCH(QStringList, rows);
    QStringList hits;
    QVERIFY_THROWS_NO_EXCEPTION(hits = found(m_dic, mode, word));
    QCOMPARE(hits, rows);
}

void TestWholeWords::aWordThatIsNoPatternIsToldSo_data()
{
    QTest::addColumn<qint64>("mode");
    QTest::addColumn<QString>("word");
    for (const QString &word :
         {QStringLiteral("cat)|(dog"), QStringLiteral("(*UTF)cat)(dog"), QStringLiteral("cat\\")}) {
        for (qsizetype mode = 0; mode < modes.size(); ++mode)
            QTest::addRow("%s: %s", qPrintable(modes.at(mode)), qPrintable(word))
                << qint64(mode) << word;
    }
}

// Put in a group, "cat)|(dog" would close it and open another; a TAB after "cat\" would finish
// its escape.
void TestWholeWords::aWordThatIsNoPatternIsToldSo()
{
    QFETCH(qint64, mode);
    QFETCH(QString, word);
    VectorWordListSink list;
    m_dic.SearchWord = word;
    QVERIFY_THROWS_EXCEPTION(SearchPatternError, m_dic.Search(SearchMode(mode), -1, list));
}

void TestWholeWords::theWordsOwnBoundIsKept_data()
{
    QTest::addColumn<qint64>("mode");
    for (qsizetype mode = 0; mode < modes.size(); ++mode)
        QTest::newRow(qPrintable(modes.at(mode))) << qint64(mode);
}

// Under a bound of one step plain PCRE2 answers no line that may match: the word's own bound is
// kept, so the search gives up. In Exact and Forward the matcher still answers, past the bound.
void TestWholeWords::theWordsOwnBoundIsKept()
{
    QFETCH(qint64, mode);
    bool gaveUp = false;
    try {
        found(m_dic, mode, QStringLiteral("(*LIMIT_MATCH=1)cat|dog"));
    } catch (const SearchTooCostly &) {
        gaveUp = true;
    }
    if (modes.at(mode) != u"backward")
        QEXPECT_FAIL("", "the counted engine answers past the word's own bound", Continue);
    QVERIFY(gaveUp);
}

LEXVANE_REGISTER_TEST(TestWholeWords)
#include "tst_wholewords.moc"
