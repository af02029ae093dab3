/*
 * Compiles a pattern with PCRE2 in 16-bit code units, straight over QString's UTF-16 data,
 * caseless and multi-line, and JIT-compiles it when compilation succeeds. Matching runs line by
 * line with the match, depth and heap limits raised to their maximum. Each matchingLines call
 * creates its own Matching bundle of match data, context and JIT stack, which its destructor
 * frees.
 */
#include "plainpcre2.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace {

// 256 MiB, the largest size the JIT stack may grow to from its 32 KiB start.
constexpr size_t jitStackMost = size_t{256} << 20;

struct Matching
{
    pcre2_match_data *data;
    pcre2_match_context *context;
    pcre2_jit_stack *stack;

    // The match data is sized from the compiled pattern; the context carries the raised limits and
    // the JIT stack.
    explicit Matching(const pcre2_code *code)
        : data(pcre2_match_data_create_from_pattern(code, nullptr)),
          context(pcre2_match_context_create(nullptr)),
          stack(pcre2_jit_stack_create(size_t{32} << 10, jitStackMost, nullptr))
    {
        pcre2_set_match_limit(context, UINT32_MAX);
        pcre2_set_depth_limit(context, UINT32_MAX);
        pcre2_set_heap_limit(context, UINT32_MAX);
        pcre2_jit_stack_assign(context, nullptr, stack);
    }
    // Frees in the reverse order of creation.
    ~Matching()
    {
        pcre2_jit_stack_free(stack);
        pcre2_match_context_free(context);
        pcre2_match_data_free(data);
    }
    Matching(const Matching &) = delete;
    Matching &operator=(const Matching &) = delete;
};

} // namespace

PlainPcre2::PlainPcre2(const QString &pattern)
{
    int error = 0;
    PCRE2_SIZE offset = 0;
    m_code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.utf16()), size_t(pattern.size()),
                           PCRE2_UTF | PCRE2_CASELESS | PCRE2_MULTILINE, &error, &offset, nullptr);
    // If JIT compilation fails, pcre2_match falls back to the interpreter.
    if (m_code)
        pcre2_jit_compile(m_code, PCRE2_JIT_COMPLETE);
}

PlainPcre2::~PlainPcre2()
{
    pcre2_code_free(m_code);
}

std::optional<QList<qsizetype>> PlainPcre2::matchingLines(const QStringList &lines,
                                                          std::chrono::milliseconds most) const
{
    const Matching matching(m_code);
    const auto end = std::chrono::steady_clock::now() + most;
    QList<qsizetype> hits;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const auto subject = reinterpret_cast<PCRE2_SPTR>(line.utf16());
        int result = pcre2_match(m_code, subject, size_t(line.size()), 0, 0, matching.data,
                                 matching.context);
        // The just-in-time code's stack is a bound of its own: the interpreter has none.
        if (result == PCRE2_ERROR_JIT_STACKLIMIT)
            result = pcre2_match(m_code, subject, size_t(line.size()), 0, PCRE2_NO_JIT,
                                 matching.data, matching.context);
        // Any error other than no match gives no answer for the whole list rather than a partial
        // hit list.
        if (result < 0 && result != PCRE2_ERROR_NOMATCH)
            return std::nullopt;
        if (result >= 0)
            hits.append(i);
        if (i % 256 == 0 && std::chrono::steady_clock::now() > end)
            return std::nullopt;
    }
    return hits;
}
