#include "common/testregistry.h"
#include "dictionary/headwordlist.h"
#include "dictionary/linematcher.h"
#include "dictionary/searchstopped.h"
#include "dictionary/searchtoocostly.h"
#include "search/headwordlists.h"

#include <atomic>
#include <memory>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <thread>

// Costly searches are bounded by the engine's own count of its work: the same answer whatever
// the clock says, and a stop from another thread ends them soon.
class TestCountedSearch : public QObject
{
    Q_OBJECT

private slots:
    void costlyRowsAnswerAlikeWhateverTheClock_data();
    void costlyRowsAnswerAlikeWhateverTheClock();
    void rowsFoundAreCharged();
    void aStopEndsTheSearch_data();
    void aStopEndsTheSearch();
};

namespace {

// Runs of a letter that a nested repeat tries in every way before the dash stops it.
QStringList dashedRuns(int lines)
{
    return QStringList(lines, QString("aaaaaaaaaaaa-").repeated(300) + u'b');
}

// Long lines of words with accents, tabs, digits and commas, as long text entries have them.
QStringList wordLines(int lines, int length)
{
    const QString text = QStringLiteral("lorem ipsum d\u00E9j\u00E0 vu 1234 longa via\tmaris, "
                                        "\u00E9t\u00E9 \u03BB\u03CC\u03B3\u03BF\u03C2 quid ");
    return QStringList(lines, text.repeated(length / int(text.size()) + 1).left(length));
}

// A clock that stands still, and one that jumps ahead at every look, as on a machine many
// times slower or busier. The jump is small enough that the budget's looks never add up to
// the backstop: only the count decides.
SearchLimits standingClock(qint64 work)
{
    const auto start = std::chrono::steady_clock::now();
    return SearchLimits{.work = work, .clock = [start] { return start; }};
}

SearchLimits jumpingClock(qint64 work)
{
    const auto start = std::chrono::steady_clock::now();
    const auto looks = std::make_shared<int>(0);
    return SearchLimits{.work = work, .clock = [start, looks] {
                            return start + ++*looks * std::chrono::milliseconds(100);
                        }};
}

QString answerOf(const QString &pattern, const HeadWordList &lines, SearchLimits limits)
{
    try {
        return QStringLiteral("%1 rows").arg(
            LineMatcher(pattern, std::move(limits)).matchingLines(lines).size());
    } catch (const SearchTooCostly &) {
        return QStringLiteral("gave up");
    }
}

QString referenceAnswer(const QString &pattern, const QStringList &lines)
{
    const QRegularExpression regex(pattern, QRegularExpression::CaseInsensitiveOption);
    qsizetype rows = 0;
    for (const QString &line : lines)
        rows += regex.match(line).hasMatch() ? 1 : 0;
    return QStringLiteral("%1 rows").arg(rows);
}

} // namespace

// Each answer is written out; where the search answers, the plain engine with no bound gives
// the same rows.
void TestCountedSearch::costlyRowsAnswerAlikeWhateverTheClock_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<qint64>("work");
    QTest::addColumn<QString>("answer");
    const qint64 all = SearchLimits::defaultWork;
    const QStringList runs = dashedRuns(40);
    QTest::newRow("(?:a+)+b, runs") << "(?:a+)+b" << runs << qint64(100'000'000) << "gave up";
    QTest::newRow("(a|a)+b, runs") << "(a|a)+b" << runs << qint64(100'000'000) << "gave up";
    QTest::newRow("(?x) comment hiding the nesting, runs")
        << "(?x)(?:a+ #)\n)+b" << runs << qint64(100'000'000) << "gave up";
    QTest::newRow("(?:a+)+b, a few runs") << "(?:a+)+b" << dashedRuns(2) << all << "0 rows";
    const QStringList longLines = wordLines(6, 20000);
    QTest::newRow("back reference to an optional letter")
        << "\\D+?(a)?\\1q" << longLines << all << "0 rows";
    QTest::newRow("look-ahead with small counts")
        << "[\u00E0-\u00FF]+(?=(?-i:d{2}+|\\p{Xwd}[a-z]{2}+(?i:\u00F1{2}?)\u00E7)?\\Z"
           "[[:space:]]{1,3})"
        << longLines << all << "0 rows";
    QTest::newRow("verb in a repeated group")
        << "((?|.+\u0438\u0433{3,8}(?U:(*F)\u0441{1,3})))*\\Q\u00E9+\\E{0,5}+\u0432*" << longLines
        << all << "6 rows";
    // The plain engine takes minutes on each line.
    QTest::newRow("run in a group repeated three times")
        << "(*NO_START_OPT)(*ANYCRLF)(?:.*,){3}.*\u00E9$" << longLines << all << "gave up";
    // A leading repeat: the engine's own shortcut past each attempt (the next line start, an
    // attempt within what the last one passed over) keeps these lines cheap.
    QTest::newRow("leading .* on long lines")
        << ".*q{1,3}\u03A3{2}\u03BB{2,}?" << longLines << all << "0 rows";
    QTest::newRow("leading .+ on long lines") << ".+d {1,3}+" << longLines << all << "6 rows";
    QTest::newRow("leading run on a line of one letter")
        << "\\w+\\A" << QStringList(4, QString(20000, u'a')) << all << "0 rows";
    const QStringList headwords(20000, QStringLiteral("longa\tlongus\t01.pdf#1"));
    QTest::newRow("many rows") << "\\t+" << longLines + headwords << all << "20006 rows";
}

void TestCountedSearch::costlyRowsAnswerAlikeWhateverTheClock()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, lines);
    QFETCH(qint64, work);
    QFETCH(QString, answer);
    const HeadWordList list = headWordList(lines);
    QCOMPARE(answerOf(pattern, list, standingClock(work)), answer);
    QCOMPARE(answerOf(pattern, list, jumpingClock(work)), answer);
    if (answer != u"gave up")
        QCOMPARE(referenceAnswer(pattern, lines), answer);
}

// A search of many rows is bounded like other work: the same lines give up when only the
// matching is paid for.
void TestCountedSearch::rowsFoundAreCharged()
{
    const HeadWordList lines = headWordList(QStringList(1000, QStringLiteral("ab")));
    QCOMPARE(answerOf(QStringLiteral("b"), lines, standingClock(1'000'000)), "1000 rows");
    QCOMPARE(answerOf(QStringLiteral("b"), lines, standingClock(20'000)), "gave up");
}

void TestCountedSearch::aStopEndsTheSearch_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("nested repeat over short lines") << "(?:a+)+b" << dashedRuns(1000);
    QTest::newRow("one very long line")
        << "\\D+?(a)?\\1q" << QStringList{QStringLiteral("lorem ipsum quid ").repeated(12000)};
    QTest::newRow("long lines counted item by item")
        << "(?:.*,){3}.*\u00E9$" << wordLines(64, 20000);
    QTest::newRow("decoded lines") << "(*F)|(?:a+)+b" << dashedRuns(1000);
}

// The flag is set from another thread while the search runs: it throws SearchStopped, never
// an answer, and soon.
void TestCountedSearch::aStopEndsTheSearch()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, lines);
    const HeadWordList list = headWordList(lines);
    std::atomic_bool stop = false;
    const LineMatcher matcher(pattern, SearchLimits{.stop = &stop});
    std::atomic_bool stopped = false;
    std::thread search([&] {
        try {
            matcher.matchingLines(list);
        } catch (const SearchStopped &) {
            stopped = true;
        } catch (const SearchTooCostly &) {
        }
    });
    QTest::qWait(50);
    QElapsedTimer sinceStop;
    sinceStop.start();
    stop = true;
    search.join();
    QVERIFY(stopped);
    // Only a freeze fails here, even on a machine many times busier.
    QCOMPARE_LT(sinceStop.elapsed(), 3000);
}

LEXVANE_REGISTER_TEST(TestCountedSearch)
#include "tst_countedsearch.moc"
