#include "dictionary/requiredletter.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <memory>
#include <pcre2.h>

namespace RequiredLetter {

namespace {

std::optional<char16_t> recordedUnit(const pcre2_code *code, uint32_t typeWhat, uint32_t unitWhat)
{
    uint32_t type = 0;
    uint32_t unit = 0;
    if (pcre2_pattern_info(code, typeWhat, &type) != 0 || type != 1 ||
        pcre2_pattern_info(code, unitWhat, &unit) != 0)
        return std::nullopt;
    // ASCII the byte engine records itself; half a surrogate pair is no letter.
    if (unit < 0x80 || QChar::isSurrogate(unit))
        return std::nullopt;
    return char16_t(unit);
}

std::optional<char16_t> recordedLetter(const QString &pattern, uint32_t options)
{
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    const std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code(
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.utf16()), size_t(pattern.size()),
                      PCRE2_UTF | PCRE2_MULTILINE | options, &error, &errorOffset, nullptr),
        &pcre2_code_free);
    if (!code)
        return std::nullopt;
    if (const auto last =
            recordedUnit(code.get(), PCRE2_INFO_LASTCODETYPE, PCRE2_INFO_LASTCODEUNIT))
        return last;
    return recordedUnit(code.get(), PCRE2_INFO_FIRSTCODETYPE, PCRE2_INFO_FIRSTCODEUNIT);
}

} // namespace

// Without regard to case the engine records no letter with more than one other case (sigma,
// the long s); with regard to case it records it, and a match of the pattern without regard
// to case holds that letter in one of its cases.
std::optional<char16_t> of(const QString &pattern)
{
    if (const auto letter = recordedLetter(pattern, PCRE2_CASELESS))
        return letter;
    return recordedLetter(pattern, 0);
}

} // namespace RequiredLetter
