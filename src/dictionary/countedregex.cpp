#include "dictionary/countedregex.h"

#include "dictionary/countingpattern.h"
#include "dictionary/searchbudget.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

// Both code-unit widths, each by its own name.
#define PCRE2_CODE_UNIT_WIDTH 0
#include <pcre2.h>

namespace {

// The memory a run may take: the just-in-time code's stack, which grows as it is used, and
// past it the interpreter's frames. Lines of tens of kilobytes stay in the faster code.
constexpr size_t jitStackStart = size_t{32} * 1024;
constexpr size_t jitStackMost = size_t{64} * 1024 * 1024;
constexpr uint32_t interpreterHeapKiB = 64 * 1024;
// The interpreter does about this many times the work of the just-in-time code in a step.
constexpr qint64 interpreterWeight = 4;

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
        static constexpr auto setHeapLimit = pcre2_set_heap_limit_##W;                             \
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

// A repeat the engine need not try again, its places in this engine's units, and where a run
// entered it last and how far it reached.
struct RepeatReach
{
    struct Seen
    {
        size_t entry = PCRE2_UNSET;
        size_t reach = 0;
        // The group was entered and the repeat not yet in it: the entry to come is its first
        // copy's.
        bool firstCopy = false;
        // The call backs after the repeat still tell of the entry kept.
        bool following = false;
    };

    CountingPattern::CoveredRepeat places;
    Seen seen;
};

// What the call backs see of a run.
struct Tally
{
    SearchBudget &budget;
    bool everyItemRefersBack;
    // A move of the start the engine tells is a new attempt.
    bool startsKnown;
    std::vector<RepeatReach> &repeats;
    // What a step costs beyond the step itself: the engine hands every group caught to a call
    // back, at about half a unit each.
    qint64 captureUnits;
    qint64 weight = 1;
    size_t attemptStart = PCRE2_UNSET;
    size_t last = 0;
    // The alternatives of the pattern whose opening repeat was seen in this attempt.
    quint64 openingsSeen = 0;
};

template <typename Block> qint64 longestGroup(const Block *block)
{
    size_t longest = 0;
    for (uint32_t group = 1; group < block->capture_top; ++group) {
        const size_t start = block->offset_vector[2 * group];
        const size_t end = block->offset_vector[2 * group + 1];
        if (start != PCRE2_UNSET && end > start)
            longest = std::max(longest, end - start);
    }
    return qint64(longest);
}

// What a call back stands before may pass over without being seen.
template <typename Block> qint64 unseenUnits(const Block *block, const Tally &tally)
{
    const uint32_t number = block->callout_number;
    if (number >= CountingPattern::firstReference && number <= CountingPattern::lastReference)
        return qint64(number - CountingPattern::firstReference + 1) * longestGroup(block);
    if (number >= CountingPattern::firstLongRepeat && number <= CountingPattern::lastLongRepeat)
        return qint64(number - CountingPattern::firstLongRepeat + 1) * 16;
    if (number == CountingPattern::everyItem && tally.everyItemRefersBack)
        return longestGroup(block);
    return 0;
}

// An entry within the reach of one tried before, with all that follows it, can end nowhere the
// earlier one did not: it fails at once, as the engine's own code would make it.
template <typename Block> bool triedBefore(const Block *block, Tally &tally)
{
    const size_t position = block->current_position;
    const auto at = [block](qsizetype place) { return block->pattern_position == size_t(place); };
    bool tried = false;
    for (RepeatReach &repeat : tally.repeats) {
        const CountingPattern::CoveredRepeat &places = repeat.places;
        RepeatReach::Seen &seen = repeat.seen;
        if (at(places.end) && seen.following)
            seen.reach = std::max(seen.reach, position);
        if (places.groupEntry && at(*places.groupEntry))
            seen.firstCopy = true;
        if (!at(places.entry))
            continue;
        seen.following = false;
        if (places.groupEntry) {
            if (!seen.firstCopy)
                continue;
            seen.firstCopy = false;
        }
        if (seen.entry != PCRE2_UNSET && seen.entry <= position && position <= seen.reach) {
            tried = true;
        } else {
            // The subject is one line, which holds no line feed.
            seen = {position, places.toLineEnd ? block->subject_length : position, false, true};
        }
    }
    return tried;
}

template <int Width> int charge(typename Api<Width>::CalloutBlock *block, void *data)
{
    auto &tally = *static_cast<Tally *>(data);
    // A call back of the pattern's own is none of ours.
    if (block->callout_string != nullptr || block->callout_number == 0)
        return 0;
    if (tally.startsKnown && block->start_match != tally.attemptStart) {
        tally.attemptStart = block->start_match;
        tally.last = block->start_match;
        tally.openingsSeen = 0;
    }
    const uint32_t number = block->callout_number;
    if (number >= CountingPattern::firstOpening && number <= CountingPattern::lastOpening) {
        const quint64 opening = quint64{1} << (number - CountingPattern::firstOpening);
        if ((tally.openingsSeen & opening) == 0)
            tally.last = block->start_match;
        tally.openingsSeen |= opening;
    }
    const size_t position = block->current_position;
    const size_t moved = position > tally.last ? position - tally.last : tally.last - position;
    tally.last = position;
    const qint64 units =
        CountedRegex::stepUnits + tally.captureUnits + qint64(moved) + unseenUnits(block, tally);
    if (!tally.budget.spend(units * tally.weight))
        return PCRE2_ERROR_CALLOUT;
    return triedBefore(block, tally) ? 1 : 0;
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
    virtual qsizetype capturedStart() const = 0;
    virtual qsizetype capturedEnd() const = 0;
};

namespace {

template <int Width> class EngineOf final : public CountedRegex::Engine
{
    using A = Api<Width>;
    using Unit = typename A::Unit;

public:
    EngineOf(const CountingPattern &counting, uint32_t options) : m_options(options)
    {
        // The pattern as given says whether it is valid, and why not.
        m_given.reset(compile(unitsOf<Width>(counting.given())));
        if (!m_given)
            return;
        m_code.reset(compile(unitsOf<Width>(counting.text()),
                             (counting.isWhole() ? 0 : uint32_t{PCRE2_AUTO_CALLOUT}) |
                                 (counting.numbersGroups() ? 0 : uint32_t{PCRE2_NO_AUTO_CAPTURE})));
        // Call backs before every item make the pattern larger: one past the engine's size
        // limit cannot be counted.
        if (!m_code)
            return;
        m_passUnits = counting.fixedItems();
        m_startsKnown = counting.startsKnown();
        for (CountingPattern::CoveredRepeat places : counting.coveredRepeats()) {
            places.entry = unitPosition(counting.text(), places.entry);
            places.end = unitPosition(counting.text(), places.end);
            if (places.groupEntry)
                places.groupEntry = unitPosition(counting.text(), *places.groupEntry);
            m_repeats.push_back({places, {}});
        }
        uint32_t references = 0;
        m_everyItemRefersBack =
            !counting.isWhole() &&
            A::patternInfo(m_code.get(), PCRE2_INFO_BACKREFMAX, &references) == 0 && references > 0;
        uint32_t own = 0;
        if (A::patternInfo(m_code.get(), PCRE2_INFO_MATCHLIMIT, &own) == 0)
            m_ownLimit = own;
        A::jitCompile(m_code.get(), PCRE2_JIT_COMPLETE);
        m_matchData.reset(A::matchDataCreate(m_code.get(), nullptr));
        m_context.reset(A::contextCreate(nullptr));
        A::jitStackAssign(m_context.get(), jitStackOfThisThread<Width>, nullptr);
        A::setMatchLimit(m_context.get(), m_ownLimit);
        A::setHeapLimit(m_context.get(), interpreterHeapKiB);
        uint32_t captures = 0;
        A::patternInfo(m_code.get(), PCRE2_INFO_CAPTURECOUNT, &captures);
        m_captureUnits = captures / 2;
    }

    bool isValid() const override { return m_given != nullptr; }

    QString errorString() const override
    {
        if (m_given)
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
        if (!m_code)
            return CountedRegex::Outcome::GaveUp;
        const auto *units = static_cast<const Unit *>(subject);
        Tally tally{budget, m_everyItemRefersBack, m_startsKnown, m_repeats, m_captureUnits};
        // The tally lives only for this run.
        A::setCallout(m_context.get(), charge<Width>, &tally);
        const int result = matchFalling(units, length, offset, tally);
        A::setCallout(m_context.get(), nullptr, nullptr);
        const qsizetype end = result > 0 ? capturedEnd() : length;
        budget.spend((CountedRegex::callUnits + (end - offset) * m_passUnits) * tally.weight);
        return outcomeOf(result, budget);
    }

    qsizetype capturedStart() const override { return qsizetype(A::ovector(m_matchData.get())[0]); }
    qsizetype capturedEnd() const override { return qsizetype(A::ovector(m_matchData.get())[1]); }

private:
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

    // A place in the pattern's UTF-16 text, in the units this engine reads it in.
    static qsizetype unitPosition(const QString &text, qsizetype position)
    {
        if constexpr (Width == 8)
            return QStringView(text).left(position).toUtf8().size();
        else
            return position;
    }

    // The just-in-time code's own stack, a bound the interpreter does not have, sends the run
    // to the interpreter. What a run saw of the repeats holds for that run alone.
    int matchFalling(const Unit *units, qsizetype length, qsizetype offset, Tally &tally)
    {
        int result = 0;
        for (const uint32_t jit : {0U, uint32_t{PCRE2_NO_JIT}}) {
            for (RepeatReach &repeat : m_repeats)
                repeat.seen = {};
            tally.weight = jit == 0 ? 1 : interpreterWeight;
            result = A::match(m_code.get(), units, size_t(length), size_t(offset),
                              PCRE2_NO_UTF_CHECK | jit, m_matchData.get(), m_context.get());
            if (result != PCRE2_ERROR_JIT_STACKLIMIT)
                break;
        }
        return result;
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
    CodePointer m_given; // the pattern as given
    CodePointer m_code;  // with the call backs that count
    qint64 m_passUnits = 1;
    bool m_startsKnown = false;
    qint64 m_captureUnits = 0;
    std::vector<RepeatReach> m_repeats;
    bool m_everyItemRefersBack = false;
    quint32 m_ownLimit = std::numeric_limits<quint32>::max();
    std::unique_ptr<typename A::MatchData, MatchDataFree> m_matchData;
    std::unique_ptr<typename A::Context, ContextFree> m_context;
};

} // namespace

CountedRegex::CountedRegex(const CountingPattern &pattern, Text text)
{
    // A lone surrogate makes the pattern invalid, as QRegularExpression finds it; UTF-8 has no
    // way to hold it. "\C" matches one byte in UTF-8 and one unit in UTF-16: bytes refuse it.
    if (text == Text::Utf8) {
        if (QStringView(pattern.given()).isValidUtf16())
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

qsizetype CountedRegex::capturedStart() const
{
    return m_engine->capturedStart();
}

qsizetype CountedRegex::capturedEnd() const
{
    return m_engine->capturedEnd();
}
