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

} // namespace

Utf8Regex::Utf8Regex(const QString &pattern)
{
    // A lone surrogate makes QRegularExpression's pattern invalid; UTF-8 has no way to hold it.
    if (!QStringView(pattern).isValidUtf16())
        return;
    const QByteArray utf8 = pattern.toUtf8();
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    m_code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(utf8.constData()), size_t(utf8.size()),
                           PCRE2_UTF | PCRE2_CASELESS | PCRE2_MULTILINE | PCRE2_NEVER_BACKSLASH_C,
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

// Any failure but a missing match, a bound reached among them, leaves the answer unknown.
Utf8Regex::Outcome Utf8Regex::outcomeOf(int result)
{
    if (result > 0)
        return Outcome::Match;
    if (result == PCRE2_ERROR_NOMATCH)
        return Outcome::NoMatch;
    return Outcome::GaveUp;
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
