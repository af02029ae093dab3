#include "dictionary/countedregex.h"

#include "dictionary/linepattern.h"
#include "dictionary/searchbudget.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>

// Both code-unit widths, each by its own name.
#define PCRE2_CODE_UNIT_WIDTH 0
#include <pcre2.h>

namespace {

// A call to the engine costs about as much as passing over this many bytes.
constexpr qint64 callUnits = 64;
// What QRegularExpression gives its just-in-time code: a stack that grows to 512 KiB.
constexpr size_t jitStackStart = size_t{32} * 1024;
constexpr size_t jitStackMost = size_t{512} * 1024;

template <int Width> struct Api;

// NOLINTBEGIN(cppcoreguidelines-macro-usage)
#define LEXVANE_PCRE2_API(W)                                                                       \
    template <> struct Api<W>                                                                      \
    {                                                                                              \
        using Code = pcre2_code_##W;                                                               \
        using MatchData = pcre2_match_data_##W;                                                    \
        using Context = pcre2_match_context_##W;                                                   \
        using CalloutBlock = pcre2_callout_block_##W;                                              \
        using JitStack = pcre2_jit_stack_##W;                                                      \
        using Unit = PCRE2_UCHAR##W;                                                               \
        static constexpr auto compile = pcre2_compile_##W;                                         \
        static constexpr auto codeFree = pcre2_code_free_##W;                                      \
        static constexpr auto jitCompile = pcre2_jit_compile_##W;                                  \
        static constexpr auto patternInfo = pcre2_pattern_info_##W;                                \
        static constexpr auto matchDataCreate = pcre2_match_data_create_from_pattern_##W;          \
        static constexpr auto matchDataFree = pcre2_match_data_free_##W;                           \
        static constexpr auto contextCreate = pcre2_match_context_create_##W;                      \
        static constexpr auto contextFree = pcre2_match_context_free_##W;                          \
        static constexpr auto setMatchLimit = pcre2_set_match_limit_##W;                           \
        static constexpr auto setCallout = pcre2_set_callout_##W;                                  \
        static constexpr auto jitStackCreate = pcre2_jit_stack_create_##W;                         \
        static constexpr auto jitStackFree = pcre2_jit_stack_free_##W;                             \
        static constexpr auto jitStackAssign = pcre2_jit_stack_assign_##W;                         \
        static constexpr auto match = pcre2_match_##W;                                             \
        static constexpr auto ovector = pcre2_get_ovector_pointer_##W;                             \
        static constexpr auto errorMessage = pcre2_get_error_message_##W;                          \
    };
LEXVANE_PCRE2_API(8)
LEXVANE_PCRE2_API(16)
#undef LEXVANE_PCRE2_API
// NOLINTEND(cppcoreguidelines-macro-usage)

// One stack per thread and width, kept: mapping one at every search costs more than the search.
template <int Width> class ThreadJitStack
{
public:
    ThreadJitStack() : m_stack(Api<Width>::jitStackCreate(jitStackStart, jitStackMost, nullptr)) {}
    ~ThreadJitStack() { Api<Width>::jitStackFree(m_stack); }
    ThreadJitStack(const ThreadJitStack &) = delete;
    ThreadJitStack &operator=(const ThreadJitStack &) = delete;

    typename Api<Width>::JitStack *get() const { return m_stack; }

private:
    typename Api<Width>::JitStack *m_stack;
};

template <int Width> typename Api<Width>::JitStack *jitStackOfThisThread(void *)
{
    thread_local const ThreadJitStack<Width> stack;
    return stack.get();
}

template <int Width> std::basic_string<typename Api<Width>::Unit> unitsOf(const QString &text)
{
    if constexpr (Width == 8) {
        const QByteArray utf8 = text.toUtf8();
        return {reinterpret_cast<const PCRE2_UCHAR8 *>(utf8.constData()), size_t(utf8.size())};
    } else {
        return {reinterpret_cast<const PCRE2_UCHAR16 *>(text.utf16()), size_t(text.size())};
    }
}

// What a call back returns to end a run that has come to the attempt after the one it was made
// for: no code of the engine's own.
constexpr int nextAttemptReached = -10000;

// What the call back that counts attempts sees of a run.
struct Tally
{
    SearchBudget &budget;
    size_t calloutPosition;
    qint64 unitsPerAttempt;
    // A run made for one attempt ends at the next attempt it comes to.
    size_t onlyFrom = PCRE2_UNSET;
    size_t lastStart = 0;
    bool started = false;
};

template <int Width> int tellAttempt(typename Api<Width>::CalloutBlock *block, void *data)
{
    auto &tally = *static_cast<Tally *>(data);
    // A call back of the pattern's own is none of ours.
    if (block->pattern_position != tally.calloutPosition)
        return 0;
    // After a leading repeat the call back is met again at each step back into the repeat.
    const bool sameAttempt = tally.started && block->start_match == tally.lastStart;
    tally.lastStart = block->start_match;
    tally.started = true;
    if (tally.onlyFrom != PCRE2_UNSET && block->start_match != tally.onlyFrom)
        return nextAttemptReached;
    if (sameAttempt)
        return 0;
    return tally.budget.spend(tally.unitsPerAttempt) ? 0 : PCRE2_ERROR_CALLOUT;
}

// What the call back that counts items sees of a run.
struct ItemTally
{
    SearchBudget &budget;
    size_t attemptStart = PCRE2_UNSET;
    size_t last = 0;
};

// A repeat over many bytes shows as a step forward between two items; a look-ahead that passes
// over the same bytes again is charged again.
template <int Width> int tellItem(typename Api<Width>::CalloutBlock *block, void *data)
{
    auto &tally = *static_cast<ItemTally *>(data);
    if (block->start_match != tally.attemptStart) {
        tally.attemptStart = block->start_match;
        tally.last = block->start_match;
    }
    qint64 units = CountedRegex::itemUnits;
    if (block->current_position > tally.last)
        units += qint64(block->current_position - tally.last);
    tally.last = block->current_position;
    return tally.budget.spend(units) ? 0 : PCRE2_ERROR_CALLOUT;
}

} // namespace

class CountedRegex::Engine
{
public:
    Engine() = default;
    virtual ~Engine() = default;
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    virtual bool isValid() const = 0;
    virtual QString errorString() const = 0;
    virtual Outcome find(const void *subject, qsizetype length, qsizetype offset,
                         SearchBudget &budget) = 0;
    virtual Outcome findItemByItem(const void *subject, qsizetype length, SearchBudget &budget) = 0;
    virtual qsizetype capturedStart() const = 0;
    virtual qsizetype capturedEnd() const = 0;
};

namespace {

template <int Width> class EngineOf final : public CountedRegex::Engine
{
    using A = Api<Width>;
    using Unit = typename A::Unit;

public:
    EngineOf(const QString &pattern, uint32_t options) : m_options(options)
    {
        m_units = unitsOf<Width>(pattern);
        m_code.reset(compile(m_units));
        if (!m_code)
            return;
        uint32_t own = 0;
        if (A::patternInfo(m_code.get(), PCRE2_INFO_MATCHLIMIT, &own) == 0)
            m_ownLimit = own;
        m_resumable = LinePattern::resumesAfterAnAttempt(pattern);
        // A leading ".*" and the like: the engine tries only at line starts.
        uint32_t firstType = 0;
        m_lineStartsOnly =
            A::patternInfo(m_code.get(), PCRE2_INFO_FIRSTCODETYPE, &firstType) == 0 &&
            firstType == 2;
        // The call back is met in every attempt that gets past the pattern's first character:
        // after a leading repeat, whose shortcut (an attempt within what an earlier one passed
        // over fails unmade) the engine keeps only where the repeat comes first, or else before
        // the pattern's first item.
        const qsizetype start = LinePattern::startOptionsEnd(pattern);
        const qsizetype lead = LinePattern::leadingRepeatEnd(pattern).value_or(start);
        const auto head = unitsOf<Width>(pattern.left(start) + QStringLiteral("(?:") +
                                         pattern.mid(start, lead - start) + QStringLiteral("(?C)"));
        m_calloutPosition = head.size();
        const auto rest = unitsOf<Width>(pattern.mid(lead));
        // A pattern that ends in a comment or a quote needs its end before the group's.
        for (const char *close : {")", "\n)", "\\E)"}) {
            if (CodePointer code{
                    compile(head + rest + unitsOf<Width>(QString::fromLatin1(close)))}) {
                m_counting = std::move(code);
                break;
            }
        }
        if (!m_counting)
            m_resumable = false;
        A::jitCompile(m_code.get(), PCRE2_JIT_COMPLETE);
        if (m_counting)
            A::jitCompile(m_counting.get(), PCRE2_JIT_COMPLETE);
        m_matchData.reset(A::matchDataCreate(m_code.get(), nullptr));
        m_context.reset(A::contextCreate(nullptr));
        A::jitStackAssign(m_context.get(), jitStackOfThisThread<Width>, nullptr);
    }

    bool isValid() const override { return m_code != nullptr; }

    QString errorString() const override
    {
        if (m_code)
            return {};
        std::array<Unit, 256> text{};
        const int length = A::errorMessage(m_error, text.data(), text.size());
        if (length < 0)
            return {};
        if constexpr (Width == 8)
            return QString::fromUtf8(reinterpret_cast<const char *>(text.data()), length);
        else
            return QString::fromUtf16(reinterpret_cast<const char16_t *>(text.data()), length);
    }

    CountedRegex::Outcome find(const void *subject, qsizetype length, qsizetype offset,
                               SearchBudget &budget) override
    {
        const auto *units = static_cast<const Unit *>(subject);
        qsizetype position = offset;
        const quint32 limit = CountedRegex::firstLimit;
        if (m_lineStartsOnly)
            return findAtLineStarts(units, length, offset, budget);
        while (position <= length) {
            const Run run = runOnce(units, length, position, limit, CountedRegex::attemptUnits,
                                    budget, Code::Counting);
            if (run.result != PCRE2_ERROR_MATCHLIMIT || m_ownLimit <= limit)
                return outcomeOf(run.result, budget);
            if (!m_resumable)
                return findWhole(units, length, offset, limit, budget);
            const Alone alone = attemptAlone(units, length, run.lastStart, limit, budget);
            if (!alone.next)
                return alone.outcome;
            position = *alone.next;
        }
        return CountedRegex::Outcome::NoMatch;
    }

    CountedRegex::Outcome findItemByItem(const void *subject, qsizetype length,
                                         SearchBudget &budget) override
    {
        if (!m_itemsCompiled) {
            m_itemsCompiled = true;
            m_items.reset(compile(m_units, PCRE2_AUTO_CALLOUT));
            if (m_items)
                A::jitCompile(m_items.get(), PCRE2_JIT_COMPLETE);
        }
        // The call backs make the compiled pattern larger: one past the engine's size limit
        // cannot be counted.
        if (!m_items)
            return CountedRegex::Outcome::GaveUp;
        ItemTally tally{budget};
        // The tally lives only for this run.
        A::setCallout(m_context.get(), tellItem<Width>, &tally);
        A::setMatchLimit(m_context.get(), m_ownLimit);
        const int result =
            matchFalling(m_items.get(), static_cast<const Unit *>(subject), length, 0);
        A::setCallout(m_context.get(), nullptr, nullptr);
        budget.spend(callUnits);
        return outcomeOf(result, budget);
    }

    qsizetype capturedStart() const override { return qsizetype(A::ovector(m_matchData.get())[0]); }
    qsizetype capturedEnd() const override { return qsizetype(A::ovector(m_matchData.get())[1]); }

private:
    // Plain: the pattern as given, whose runs the engine's shortcuts keep fast. Counting: with
    // the call back, which costs the engine some of its shortcuts. Alone: counting, ended at the
    // attempt after the first.
    enum class Code { Plain, Counting, Alone };

    struct Run
    {
        int result;
        size_t lastStart;
    };

    // What an attempt tried alone came to: the outcome of the find, or where it goes on.
    struct Alone
    {
        CountedRegex::Outcome outcome;
        std::optional<qsizetype> next;
    };

    struct CodeFree
    {
        void operator()(typename A::Code *code) const { A::codeFree(code); }
    };
    struct MatchDataFree
    {
        void operator()(typename A::MatchData *data) const { A::matchDataFree(data); }
    };
    struct ContextFree
    {
        void operator()(typename A::Context *context) const { A::contextFree(context); }
    };
    using CodePointer = std::unique_ptr<typename A::Code, CodeFree>;

    typename A::Code *compile(const std::basic_string<Unit> &units, uint32_t options = 0)
    {
        PCRE2_SIZE errorOffset = 0;
        return A::compile(units.data(), units.size(),
                          PCRE2_UTF | PCRE2_CASELESS | PCRE2_MULTILINE | m_options | options,
                          &m_error, &errorOffset, nullptr);
    }

    // The just-in-time code's own stack, a bound the interpreter does not have, sends the run
    // to the interpreter.
    int matchFalling(const typename A::Code *code, const Unit *units, qsizetype length,
                     qsizetype offset)
    {
        int result = 0;
        for (const uint32_t jit : {0U, uint32_t{PCRE2_NO_JIT}}) {
            result = A::match(code, units, size_t(length), size_t(offset), PCRE2_NO_UTF_CHECK | jit,
                              m_matchData.get(), m_context.get());
            if (result != PCRE2_ERROR_JIT_STACKLIMIT)
                break;
        }
        return result;
    }

    // One run under a limit.
    Run runOnce(const Unit *units, qsizetype length, qsizetype offset, quint32 limit,
                qint64 unitsPerAttempt, SearchBudget &budget, Code which)
    {
        // Without the call back's code (it made the pattern too large) the run is not counted.
        const typename A::Code *code =
            which == Code::Plain || !m_counting ? m_code.get() : m_counting.get();
        Tally tally{budget, m_calloutPosition, unitsPerAttempt};
        if (which == Code::Alone)
            tally.onlyFrom = size_t(offset);
        // The tally lives only for this run.
        A::setCallout(m_context.get(), tellAttempt<Width>, &tally);
        A::setMatchLimit(m_context.get(), limit);
        const int result = matchFalling(code, units, length, offset);
        const bool stopped = result == PCRE2_ERROR_MATCHLIMIT || result == nextAttemptReached;
        const qsizetype end = result > 0 ? capturedEnd()
                              : stopped  ? qsizetype(tally.lastStart)
                                         : length;
        const qsizetype passed = std::max<qsizetype>(end - offset, 0);
        // Without the call back every place up to where the run ended may have been an
        // attempt.
        const qint64 uncounted = code == m_code.get() ? (passed + 1) * unitsPerAttempt : 0;
        budget.spend(callUnits + passed + uncounted);
        A::setCallout(m_context.get(), nullptr, nullptr);
        return {result, tally.started ? tally.lastStart : size_t(offset)};
    }

    // The attempt that passed its limit, under a limit doubled until it ends. Each limit tried
    // is charged before the run: it is what the run may spend. The run goes on from that attempt
    // as the engine would, so that its shortcuts past the attempt (a leading repeat's, the next
    // line start's) hold, and ends at the next attempt it comes to, where the search goes on.
    // Costly attempts come in runs of like cost: the doubling starts at a quarter of the limit
    // the last one ended under, which spares most tries and charges a cheap attempt after a
    // costly one at most half of what that one was charged.
    Alone attemptAlone(const Unit *units, qsizetype length, size_t start, quint32 passed,
                       SearchBudget &budget)
    {
        for (quint64 limit = std::max(quint64{passed} * 2, m_aloneStart);; limit *= 2) {
            const quint32 bound = quint32(std::min<quint64>(limit, m_ownLimit));
            if (limit > mostLimitFor(length - qsizetype(start)))
                return {CountedRegex::Outcome::GaveUp, {}};
            if (!budget.spend(callUnits + qint64{bound} * CountedRegex::stepUnits))
                return {CountedRegex::Outcome::Spent, {}};
            const Run run = runOnce(units, length, qsizetype(start), bound, 0, budget, Code::Alone);
            if (run.result != PCRE2_ERROR_MATCHLIMIT)
                m_aloneStart = limit / 4;
            if (run.result == nextAttemptReached)
                return {CountedRegex::Outcome::NoMatch, qsizetype(run.lastStart)};
            if (run.result != PCRE2_ERROR_MATCHLIMIT)
                return {outcomeOf(run.result, budget), {}};
            if (bound == m_ownLimit)
                return {CountedRegex::Outcome::GaveUp, {}};
        }
    }

    // Attempts made only at line starts are few and known: the pattern as given, whose shortcuts
    // the call back would cost, is run under a limit doubled until the run ends, each try
    // charged that limit at every line start before it runs.
    CountedRegex::Outcome findAtLineStarts(const Unit *units, qsizetype length, qsizetype offset,
                                           SearchBudget &budget)
    {
        const qint64 attempts = 1 + std::count(units + offset, units + length, Unit('\n'));
        for (quint64 limit = CountedRegex::firstLimit;; limit *= 2) {
            if (limit > mostLimitFor(length - offset))
                return CountedRegex::Outcome::GaveUp;
            const quint32 bound = quint32(std::min<quint64>(limit, m_ownLimit));
            if (!budget.spend(attempts * qint64{bound} * CountedRegex::stepUnits))
                return CountedRegex::Outcome::Spent;
            const Run run = runOnce(units, length, offset, bound, 0, budget, Code::Plain);
            if (run.result != PCRE2_ERROR_MATCHLIMIT)
                return outcomeOf(run.result, budget);
            if (bound == m_ownLimit)
                return CountedRegex::Outcome::GaveUp;
        }
    }

    // Where an attempt that passed its limit cannot be set apart, the whole run is made again
    // under a doubled limit, every attempt charged that limit.
    CountedRegex::Outcome findWhole(const Unit *units, qsizetype length, qsizetype offset,
                                    quint32 passed, SearchBudget &budget)
    {
        for (quint64 limit = quint64{passed} * 2;; limit *= 2) {
            if (limit > mostLimitFor(length - offset))
                return CountedRegex::Outcome::GaveUp;
            const quint32 bound = quint32(std::min<quint64>(limit, m_ownLimit));
            const qint64 perAttempt = CountedRegex::stepUnits * qint64(bound);
            const Run run =
                runOnce(units, length, offset, bound, perAttempt, budget, Code::Counting);
            if (run.result != PCRE2_ERROR_MATCHLIMIT)
                return outcomeOf(run.result, budget);
            if (bound == m_ownLimit)
                return CountedRegex::Outcome::GaveUp;
        }
    }

    // A step may pass over the whole subject: the longer it is, the fewer steps a run may take.
    static quint64 mostLimitFor(qsizetype length)
    {
        return quint64{CountedRegex::mostLimit} * CountedRegex::shortSubject /
               quint64(std::max(length, CountedRegex::shortSubject));
    }

    static CountedRegex::Outcome outcomeOf(int result, const SearchBudget &budget)
    {
        if (budget.isSpent() || result == PCRE2_ERROR_CALLOUT)
            return CountedRegex::Outcome::Spent;
        if (result > 0)
            return CountedRegex::Outcome::Match;
        if (result == PCRE2_ERROR_NOMATCH)
            return CountedRegex::Outcome::NoMatch;
        return CountedRegex::Outcome::GaveUp;
    }

    uint32_t m_options;
    int m_error = 0;
    CodePointer m_code;     // the pattern as given
    CodePointer m_counting; // with the call back that counts attempts
    CodePointer m_items;    // with a call back before every item, made for the first long text
    bool m_itemsCompiled = false;
    std::basic_string<Unit> m_units;
    size_t m_calloutPosition = 0;
    quint32 m_ownLimit = std::numeric_limits<quint32>::max();
    bool m_resumable = false;
    bool m_lineStartsOnly = false;
    quint64 m_aloneStart = 0; // where the next attempt tried alone starts doubling
    std::unique_ptr<typename A::MatchData, MatchDataFree> m_matchData;
    std::unique_ptr<typename A::Context, ContextFree> m_context;
};

} // namespace

CountedRegex::CountedRegex(const QString &pattern, Text text)
{
    // A lone surrogate makes the pattern invalid, as QRegularExpression finds it; UTF-8 has no
    // way to hold it. "\C" matches one byte in UTF-8 and one unit in UTF-16: bytes refuse it.
    if (text == Text::Utf8) {
        if (QStringView(pattern).isValidUtf16())
            m_engine = std::make_unique<EngineOf<8>>(pattern, PCRE2_NEVER_BACKSLASH_C);
    } else {
        m_engine = std::make_unique<EngineOf<16>>(pattern, 0);
    }
}

CountedRegex::~CountedRegex() = default;

bool CountedRegex::isValid() const
{
    return m_engine && m_engine->isValid();
}

QString CountedRegex::errorString() const
{
    return m_engine ? m_engine->errorString() : QStringLiteral("invalid UTF-16");
}

CountedRegex::Outcome CountedRegex::find(const void *subject, qsizetype length, qsizetype offset,
                                         SearchBudget &budget) const
{
    return m_engine->find(subject, length, offset, budget);
}

CountedRegex::Outcome CountedRegex::findItemByItem(const void *subject, qsizetype length,
                                                   SearchBudget &budget) const
{
    return m_engine->findItemByItem(subject, length, budget);
}

qsizetype CountedRegex::capturedStart() const
{
    return m_engine->capturedStart();
}

qsizetype CountedRegex::capturedEnd() const
{
    return m_engine->capturedEnd();
}
