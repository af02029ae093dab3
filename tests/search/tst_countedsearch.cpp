#include "common/childrow.h"
#include "common/testregistry.h"
#include "dictionary/dicitem.h"
#include "dictionary/headwordlist.h"
#include "dictionary/headwordsearch.h"
#include "dictionary/linematcher.h"
#include "dictionary/searchstopped.h"
#include "dictionary/searchtoocostly.h"
#include "search/headwordlists.h"

#include <atomic>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

// Costly searches are bounded by counting the engine's work, never by a clock: the same answer
// at any share of the processor, a give-up exactly where the count is spent, and a stop from
// another thread ends them soon. The patterns are of the kind only a backtracking engine takes
// (a back-reference, a look-around, "\G", a verb).
class TestCountedSearch : public QObject
{
    Q_OBJECT

private slots:
    void costlyRowsAnswerAsCounted_data();
    void costlyRowsAnswerAsCounted();
    void eachChargeDecidesAtItsBound_data();
    void eachChargeDecidesAtItsBound();
    void theDefaultBudgetBoundsBothWays_data();
    void theDefaultBudgetBoundsBothWays();
    void sameAnswerAtATwentiethOfTheProcessor_data();
    void sameAnswerAtATwentiethOfTheProcessor();
    void aLinePastTheFastCodesStackStaysWithinItsMemory();
    void aStopEndsTheSearch_data();
    void aStopEndsTheSearch();
    void aStopEndsGatheringTheLists();
    void aStopEndsHandingOutTheRows();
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

// Lines whose one attempt tries its two ways at each of the letters, about 2^(letters+1) steps.
QStringList letterRuns(int lines, int letters)
{
    return QStringList(lines, QString(letters, u'a') + u'-');
}

// Every way of matching the letters is tried, anchored: one costly attempt per line.
const QString everyWay = QStringLiteral("^(?:a|a)+(?=b)");

QString answerOf(const QString &pattern, const HeadWordList &lines, SearchLimits limits = {})
{
    try {
        return QStringLiteral("%1 rows").arg(
            LineMatcher(pattern, limits).matchingLines(lines).size());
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

void addCostlyRows()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<qint64>("work");
    QTest::addColumn<QString>("answer");
    const qint64 all = SearchLimits::defaultWork;
    const QStringList runs = dashedRuns(40);
    QTest::newRow("nested repeat, look-ahead, runs")
        << "(?:a+)+(?=b)" << runs << qint64(100'000'000) << "gave up";
    QTest::newRow("alternatives referred back to, runs")
        << "(a|a)+\\1b" << runs << qint64(100'000'000) << "gave up";
    QTest::newRow("nested repeat, look-ahead, a few runs")
        << "(?:a+)+(?=b)" << dashedRuns(2) << all << "0 rows";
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
    QTest::newRow("leading run on long lines, look-behind")
        << ".+d {1,3}+(?<=d )" << longLines << all << "6 rows";
    // "\K" moves the start the engine tells to and fro: no new attempt for the count. Entered
    // again within the reach of the first copy's run, which ends at the line's end.
    QTest::newRow("start moved in a repeated group")
        << "(q.+?\\K){1,2}\\p{M}" << longLines << all << "0 rows";
    // Groups nothing reads by number only group: the engine hands none to the call backs.
    QTest::newRow("thirty groups nothing reads, then a repeat")
        << QString("()").repeated(30) + "(a)+(?=b)" << QStringList(10, QString(1500, u'a'))
        << qint64(250'000'000) << "0 rows";
    const QStringList lines4k = wordLines(8, 4000);
    QTest::newRow("runs looked behind, lines under a stretch")
        << ".*.*.*(?<=\u00E9t\u00E9 )" << lines4k << all << "8 rows";
    QTest::newRow("run referred back to, lines under a stretch")
        << "(.*)\\1x" << lines4k << all << "0 rows";
    // "\G" means where the run started, at each line's start.
    QTest::newRow("start of the run, then every way")
        << "\\G(?:a|a)+b|(?:a|a)+(?=-)"
        << QStringList{QStringLiteral("c") + QString(12, u'a') + u'b'} << all << "0 rows";
    const QStringList headwords(20000, QStringLiteral("longa\tlongus\t01.pdf#1"));
    QTest::newRow("many rows") << "(?<=a)\\t+" << longLines + headwords << all << "20006 rows";
}

} // namespace

// Each answer is written out; where the search answers, the plain engine with no bound gives
// the same rows.
void TestCountedSearch::costlyRowsAnswerAsCounted_data()
{
    addCostlyRows();
}

void TestCountedSearch::costlyRowsAnswerAsCounted()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, lines);
    QFETCH(qint64, work);
    QFETCH(QString, answer);
    QCOMPARE(answerOf(pattern, headWordList(lines), SearchLimits{.work = work}), answer);
    if (answer != u"gave up")
        QCOMPARE(referenceAnswer(pattern, lines), answer);
}

// Each charge shown at its bound: the row answers with the work it needs and gives up with
// about half, which it would not if that charge, the larger part of its work, were missing.
void TestCountedSearch::eachChargeDecidesAtItsBound_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<qint64>("enough");
    QTest::addColumn<qint64>("tooLittle");
    QTest::addColumn<QString>("answer");
    QTest::newRow("rows found") << "(?<=a)b" << QStringList(1000, QStringLiteral("ab"))
                                << qint64(194'000) << qint64(150'000) << "1000 rows";
    // Every way of matching the letters, each a step and hardly a move.
    QTest::newRow("steps") << "(?:a|a)+(?=b)" << letterRuns(1, 16) << qint64(4'455'781)
                           << qint64(2'200'000) << "0 rows";
    // One step passes over the rest of the line at each place.
    QTest::newRow("distance moved") << "(?=[^\\t]*+b)" << QStringList{QString(20000, u'a')}
                                    << qint64(200'350'080) << qint64(100'000'000) << "0 rows";
    // A failing compare passes over what the group caught, without a move.
    QTest::newRow("group referred back to")
        << "(a+)\\1b" << QStringList{QString(200, u'a') + QStringLiteral(" xb")}
        << qint64(2'091'373) << qint64(1'000'000) << "0 rows";
    // A repeat that must take 64 characters fails after 63 without a move.
    QTest::newRow("least of a long repeat")
        << "(?=.)[a-]{64}c" << QStringList(100, QString(200, u'a') + QStringLiteral("-xc"))
        << qint64(4'911'500) << qint64(2'455'000) << "0 rows";
    // The fixed items of the pattern tried at every place, with no call back.
    QTest::newRow("bytes passed over") << "a(?=b)" << QStringList(100, QString(1000, u'a'))
                                       << qint64(206'400) << qint64(100'000) << "0 rows";
    // Tried only at the line starts, each attempt costly.
    QTest::newRow("at line starts")
        << "^(?:a|[^\\t]*+b)*\\t01"
        << QStringList(10, QString(300, u'a') + QStringLiteral("\tx\t01.pdf#1"))
        << qint64(1'057'180) << qint64(500'000) << "0 rows";
}

void TestCountedSearch::eachChargeDecidesAtItsBound()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, lines);
    QFETCH(qint64, enough);
    QFETCH(qint64, tooLittle);
    QFETCH(QString, answer);
    const HeadWordList list = headWordList(lines);
    QCOMPARE(answerOf(pattern, list, SearchLimits{.work = enough}), answer);
    QCOMPARE(answerOf(pattern, list, SearchLimits{.work = tooLittle}), "gave up");
}

// The budget every search has: a row that costs about three times it gives up, one that costs
// about a third of it answers.
void TestCountedSearch::theDefaultBudgetBoundsBothWays_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("answer");
    QTest::newRow("a third") << 900 << "0 rows";
    QTest::newRow("three times") << 8080 << "gave up";
}

void TestCountedSearch::theDefaultBudgetBoundsBothWays()
{
    QFETCH(int, lines);
    QFETCH(QString, answer);
    QCOMPARE(answerOf(everyWay, headWordList(letterRuns(lines, 16))), answer);
}

void TestCountedSearch::sameAnswerAtATwentiethOfTheProcessor_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<qint64>("work");
    QTest::addColumn<QString>("answer");
    QTest::newRow("answers near its bound")
        << everyWay << letterRuns(40, 16) << qint64(90'000'000) << "0 rows";
    QTest::newRow("gives up") << everyWay << letterRuns(41, 16) << qint64(90'000'000) << "gave up";
    QTest::newRow("long line, distance moved")
        << "(?=[^\\t]*+b)" << QStringList{QString(20000, u'a')} << qint64(200'350'080) << "0 rows";
}

// The child runs 5 ms of every 100, stopped and continued by its process id: the answer is the
// one written out, which is the undisturbed one.
void TestCountedSearch::sameAnswerAtATwentiethOfTheProcessor()
{
    if (!ChildRow::inChild())
        return ChildRow::verifyPassed(*this, {.seconds = 300, .runsMsOfHundred = 5});
    QFETCH(QString, pattern);
    QFETCH(QStringList, lines);
    QFETCH(qint64, work);
    QFETCH(QString, answer);
    QCOMPARE(answerOf(pattern, headWordList(lines), SearchLimits{.work = work}), answer);
}

// Each repeat of the group is a place to come back to: on three million letters that passes the
// stack of the engine's fast code, and the interpreter takes the rest within a bound of its own.
void TestCountedSearch::aLinePastTheFastCodesStackStaysWithinItsMemory()
{
    if (!ChildRow::inChild())
        return ChildRow::verifyPassed(*this, {.seconds = 300, .memoryMB = 800});
    const QStringList line{QString(3'000'000, u'a')};
    QCOMPARE(answerOf(QStringLiteral("(a|b)+(?=[cd])"), headWordList(line)), "gave up");
}

void TestCountedSearch::aStopEndsTheSearch_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("nested repeat over short lines") << "(?:a+)+(?=b)" << dashedRuns(1000);
    QTest::newRow("costly attempts, one per line") << everyWay << letterRuns(100000, 18);
    QTest::newRow("one very long line") << "(?=[^\\t]*+b)" << QStringList{QString(200000, u'a')};
    QTest::newRow("one long line, runs looked behind")
        << ".*.*.*(?<=#)" << QStringList{QStringLiteral("lorem ipsum quid ").repeated(3000)};
    QTest::newRow("lines of a few thousand letters")
        << ".*.*.*\\t#(?=)"
        << QStringList(1000, u'#' + QStringLiteral("lorem ipsum ").repeated(340));
    QTest::newRow("decoded lines") << "(*F)|(?:a+)+(?=b)" << dashedRuns(1000);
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

// A stop before the lists are read leaves them unread: nothing is gathered after it.
void TestCountedSearch::aStopEndsGatheringTheLists()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const QString name : {"a", "b"}) {
        QFile list(folder.filePath(name));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("abc\tabc\t01.pdf#001\n");
    }
    const std::atomic_bool stop = true;
    QVERIFY_THROWS_EXCEPTION(SearchStopped,
                             HeadWordSearch::gatherAll(FsItem(folder.path()), &stop));
}

// The rows of a search that found many are handed out after the matching, which is quick here,
// and take several times as long: a stop then comes while they are, and the search ends with
// SearchStopped, not its rows.
void TestCountedSearch::aStopEndsHandingOutTheRows()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("FW")));
    QFile list(folder.filePath(QStringLiteral("FW/a")));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write(QByteArray("abc\tabc\t01.pdf#001\n").repeated(400000));
    list.close();
    DicItem dic;
    dic.FWFi = FsItem(folder.filePath(QStringLiteral("FW")));
    dic.SearchWord = QStringLiteral("a");
    const HeadWordSearch search(dic, SearchMode::Forward, -1);
    // What comes before the rows: reading the list and matching it.
    QElapsedTimer beforeRows;
    beforeRows.start();
    LineMatcher(QStringLiteral("^a"))
        .matchingLines(HeadWordSearch::readList(dic.FWFi.child(QStringLiteral("a"))));
    const qint64 beforeRowsMs = beforeRows.elapsed();
    std::atomic_bool stop = false;
    std::atomic_bool stopped = false;
    std::thread run([&] {
        try {
            search.run(&stop);
        } catch (const SearchStopped &) {
            stopped = true;
        }
    });
    // Twice that: a stop that still came before the rows would end the search all the same.
    QTest::qWait(int(2 * beforeRowsMs + 100));
    stop = true;
    run.join();
    QVERIFY(stopped);
}

LEXVANE_REGISTER_TEST(TestCountedSearch)
#include "tst_countedsearch.moc"
