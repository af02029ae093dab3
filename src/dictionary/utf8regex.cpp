#include "dictionary/utf8regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace {

// What QRegularExpression gives its just-in-time code: a stack that grows to 512 KiB, one per
// thread and kept, since mapping and unmapping it at every search costs more than the search.
constexpr size_t jitStackStart = size_t{32} * 1024;
constexpr size_t jitStackMost = size_t{512} * 1024;

class ThreadJitStack
{
public:
    ThreadJitStack() : m_stack(pcre2_jit_stack_create(jitStackStart, jitStackMost, nullptr)) {}
    ~ThreadJitStack() { pcre2_jit_stack_free(m_stack); }
    ThreadJitStack(const ThreadJitStack &) = delete;
    ThreadJitStack &operator=(const ThreadJitStack &) = delete;

    pcre2_jit_stack *get() const { return m_stack; }

private:
    pcre2_jit_stack *m_stack;
};

pcre2_jit_stack *jitStackOfThisThread(void *)
{
    thread_local const ThreadJitStack stack;
    return stack.get();
}

struct WorkTally
{
    const Utf8Regex::WorkCheck &check;
    PCRE2_SIZE attemptStart = PCRE2_UNSET;
    PCRE2_SIZE last = 0;
};

// A repeat over many bytes shows as a step forward between two items; a look-ahead that passes
// over the same bytes again is charged again.
int tellWork(pcre2_callout_block *block, void *data)
{
    auto &tally = *static_cast<WorkTally *>(data);
    if (block->start_match != tally.attemptStart) {
        tally.attemptStart = block->start_match;
        tally.last = block->start_match;
    }
    // A call back costs about as much as passing over this many bytes.
    constexpr qint64 itemUnits = 8;
    qint64 units = itemUnits;
    if (block->current_position > tally.last)
        units += qint64(block->current_position - tally.last);
    tally.last = block->current_position;
    return tally.check(units) ? 0 : PCRE2_ERROR_CALLOUT;
}

} // namespace

Utf8Regex::Utf8Regex(const QString &pattern, Work work)
{
    // A lone surrogate makes QRegularExpression's pattern invalid; UTF-8 has no way to hold it.
    if (!QStringView(pattern).isValidUtf16())
        return;
    const QByteArray utf8 = pattern.toUtf8();
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    m_code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(utf8.constData()), size_t(utf8.size()),
                           PCRE2_UTF | PCRE2_CASELESS | PCRE2_MULTILINE | PCRE2_NEVER_BACKSLASH_C |
                               (work == Work::Counted ? PCRE2_AUTO_CALLOUT : 0),
                           &error, &errorOffset, nullptr);
    if (!m_code)
        return;
    pcre2_jit_compile(m_code, PCRE2_JIT_COMPLETE);
    m_matchData = pcre2_match_data_create_from_pattern(m_code, nullptr);
    m_context = pcre2_match_context_create(nullptr);
    pcre2_jit_stack_assign(m_context, jitStackOfThisThread, nullptr);
}

Utf8Regex::~Utf8Regex()
{
    pcre2_match_context_free(m_context);
    pcre2_match_data_free(m_matchData);
    pcre2_code_free(m_code);
}

Utf8Regex::Outcome Utf8Regex::match(QByteArrayView subject, qsizetype offset) const
{
    return outcomeOf(pcre2_match(m_code, reinterpret_cast<PCRE2_SPTR>(subject.data()),
                                 size_t(subject.size()), size_t(offset), PCRE2_NO_UTF_CHECK,
                                 m_matchData, m_context));
}

Utf8Regex::Outcome Utf8Regex::match(QByteArrayView subject, const WorkCheck &check, Code code) const
{
    WorkTally tally{check};
    // The tally lives only for this call.
    pcre2_set_callout(m_context, tellWork, &tally);
    const int result =
        pcre2_match(m_code, reinterpret_cast<PCRE2_SPTR>(subject.data()), size_t(subject.size()), 0,
                    PCRE2_NO_UTF_CHECK | (code == Code::Interpreted ? PCRE2_NO_JIT : 0),
                    m_matchData, m_context);
    pcre2_set_callout(m_context, nullptr, nullptr);
    return outcomeOf(result);
}

// Any failure but a missing match, a bound reached among them, leaves the answer unknown.
Utf8Regex::Outcome Utf8Regex::outcomeOf(int result)
{
    if (result > 0)
        return Outcome::Match;
    if (result == PCRE2_ERROR_NOMATCH)
        return Outcome::NoMatch;
    return result == PCRE2_ERROR_JIT_STACKLIMIT ? Outcome::OutOfStack : Outcome::GaveUp;
}

bool Utf8Regex::onlyAtLineStarts() const
{
    uint32_t type = 0;
    return pcre2_pattern_info(m_code, PCRE2_INFO_FIRSTCODETYPE, &type) == 0 && type == 2;
}

qsizetype Utf8Regex::capturedStart() const
{
    return qsizetype(pcre2_get_ovector_pointer(m_matchData)[0]);
}

qsizetype Utf8Regex::capturedEnd() const
{
    return qsizetype(pcre2_get_ovector_pointer(m_matchData)[1]);
}
