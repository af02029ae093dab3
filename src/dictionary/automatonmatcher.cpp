#include "dictionary/automatonmatcher.h"

#include "dictionary/automatonpattern.h"
#include "dictionary/searchstopped.h"

#include <re2/re2.h>

namespace {

// RE2's own default is 8 MiB; a little more keeps larger counted repeats out of PCRE2.
constexpr int64_t mostMemory = int64_t{32} << 20;
// The stop is read after this many lines or bytes, whichever comes first: a look is cheap, and
// a long line is matched at some hundreds of megabytes a second.
constexpr qsizetype linesBetweenLooks = 4096;
constexpr qsizetype bytesBetweenLooks = qsizetype{1} << 20;

void throwIfStopped(const std::atomic_bool *stop)
{
    if (stop && stop->load(std::memory_order_relaxed))
        throw SearchStopped();
}

} // namespace

std::unique_ptr<const AutomatonMatcher> AutomatonMatcher::of(const QString &pattern)
{
    const std::optional<std::string> written = AutomatonPattern::of(pattern);
    if (!written)
        return nullptr;
    RE2::Options options;
    options.set_case_sensitive(false);
    options.set_log_errors(false);
    options.set_max_mem(mostMemory);
    auto regex = std::make_unique<const RE2>(*written, options);
    if (!regex->ok())
        return nullptr;
    return std::make_unique<const AutomatonMatcher>(std::move(regex));
}

AutomatonMatcher::AutomatonMatcher(std::unique_ptr<const re2::RE2> regex)
    : m_regex(std::move(regex))
{
}

AutomatonMatcher::~AutomatonMatcher() = default;

QList<qsizetype> AutomatonMatcher::matchingLines(const HeadWordList &lines,
                                                 const std::atomic_bool *stop) const
{
    QList<qsizetype> hits;
    qsizetype linesToLook = 0;
    qsizetype bytesToLook = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArrayView line = lines.bytesAt(i);
        if (--linesToLook < 0 || (bytesToLook -= line.size()) < 0) {
            throwIfStopped(stop);
            linesToLook = linesBetweenLooks;
            bytesToLook = bytesBetweenLooks;
        }
        if (RE2::PartialMatch(re2::StringPiece(line.data(), size_t(line.size())), *m_regex))
            hits.append(i);
    }
    throwIfStopped(stop);
    return hits;
}
