/*
 * Runs a DictLookup for the word "w" against a scripted local server that answers in a hostile
 * way, and checks how each lookup ends. lookUp starts the lookup, keeps the outcome and definition
 * passed by its finished signal, and waits for them up to the watchdog. A lookup that never
 * finishes yields no result. Each row sets what the server sends, how long a huge line is, the
 * answer limit and the silence timeout. It then expects an outcome, the start of the definition,
 * and a definition whose UTF-8 size stays within the limit.
 */
#include "common/scripteddictserver.h"
#include "common/testregistry.h"
#include "companions/dictlookup.h"

#include <optional>
#include <QTest>

namespace {

// Longer than any lookup may take here: a lookup that never ends fails its test.
constexpr int watchdogMs = 30000;

struct LookupResult
{
    DictLookup::Outcome outcome;
    QString definition;
};

// The lookup lives on this stack frame until the wait ends, so the lambda's reference to result
// stays valid for as long as the finished signal can come. When qWaitFor runs out, the function
// returns std::nullopt.
std::optional<LookupResult> lookUp(quint16 port, qsizetype answerLimit, int timeoutMs)
{
    std::optional<LookupResult> result;
    DictLookup lookup({"127.0.0.1", port, timeoutMs}, {"w"});
    lookup.setAnswerLimit(answerLimit);
    QObject::connect(&lookup, &DictLookup::finished,
                     [&result](DictLookup::Outcome outcome, const QString &definition) {
                         result = LookupResult{outcome, definition};
                     });
    lookup.start();
    return QTest::qWaitFor([&result] { return result.has_value(); }, watchdogMs) ? result
                                                                                 : std::nullopt;
}

} // namespace

class TestDictAnswers : public QObject
{
    Q_OBJECT

private slots:
    void hostileAnswers_data();
    void hostileAnswers();
};

void TestDictAnswers::hostileAnswers_data()
{
    QTest::addColumn<ScriptedDictServer::Answer>("answer");
    QTest::addColumn<qsizetype>("hugeLineBytes");
    QTest::addColumn<qsizetype>("answerLimit");
    QTest::addColumn<DictLookup::Outcome>("outcome");
    QTest::addColumn<QString>("definitionStart");
    // How long the server may keep silent.
    QTest::addColumn<int>("timeoutMs");

    using Answer = ScriptedDictServer::Answer;
    using Outcome = DictLookup::Outcome;
    constexpr qsizetype defaultLimit = DictLookup::defaultAnswerLimit;
    constexpr int timeoutMs = 10000;
    // A line of lineLimit - 1 bytes is still accepted: the definition is the headword line "w"
    // followed by the whole run of x's.
    QTest::newRow("line just short of the line limit")
        << Answer::HugeLine << DictLookup::lineLimit - 1 << defaultLimit << Outcome::Found
        << "w\n" + QString(DictLookup::lineLimit - 1, 'x') << timeoutMs;
    // A single line twice the size of the whole answer limit gives TooLong, and only what came
    // before that line, the headword, is kept.
    QTest::newRow("one line longer than the whole limit")
        << Answer::HugeLine << 2 * defaultLimit << defaultLimit << Outcome::TooLong << "w"
        << timeoutMs;
    QTest::newRow("endless lines, small limit")
        << Answer::EndlessLines << qsizetype(0) << qsizetype(64 * 1024) << Outcome::TooLong
        << "w\na line of a definition" << timeoutMs;
    QTest::newRow("endless lines") << Answer::EndlessLines << qsizetype(0) << defaultLimit
                                   << Outcome::TooLong << "w\na line of a definition" << timeoutMs;
    // Reading the 700,000 lines takes seconds in a test build, longer on a busy machine.
    QTest::newRow("endless short lines, read for longer than the server may keep silent")
        << Answer::EndlessLetters << qsizetype(0) << defaultLimit << Outcome::TooLong << "w\na\na"
        << 500;
    // A connection closed in the middle gives BrokenOff; the empty expected start matches any
    // definition.
    QTest::newRow("closed mid-answer") << Answer::ClosesMidAnswer << qsizetype(0) << defaultLimit
                                       << Outcome::BrokenOff << QString() << timeoutMs;
}

void TestDictAnswers::hostileAnswers()
{
    QFETCH(ScriptedDictServer::Answer, answer);
    QFETCH(qsizetype, hugeLineBytes);
    QFETCH(qsizetype, answerLimit);
    QFETCH(DictLookup::Outcome, outcome);
    QFETCH(QString, definitionStart);
    QFETCH(int, timeoutMs);

    // The server lives until the end of the test, so it is still listening while lookUp waits.
    const ScriptedDictServer server(answer, hugeLineBytes);
    const std::optional<LookupResult> result = lookUp(server.port(), answerLimit, timeoutMs);
    // No result means that the watchdog ran out, not that the lookup reported a failure.
    QVERIFY2(result, "the lookup did not end");
    QCOMPARE(result->outcome, outcome);
    QVERIFY(result->definition.startsWith(definitionStart));
    // This holds in every row, the TooLong ones included: whatever is kept of a cut answer never
    // goes past the limit.
    QVERIFY(result->definition.toUtf8().size() <= answerLimit);
    if (outcome == DictLookup::Outcome::TooLong)
        QVERIFY(!result->definition.contains('x')); // the over-long line is left out whole
}

LEXVANE_REGISTER_TEST(TestDictAnswers)
#include "tst_dictanswers.moc"
