#pragma once

#include <functional>
#include <memory>
#include <QByteArrayView>
#include <QString>

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;
struct pcre2_real_match_context_8;

// A case-insensitive, multi-line regular expression matched over well-formed UTF-8, built as
// QRegularExpression builds its own (UTF mode, just-in-time compiled, the same stack for that
// code), so that it finds what QRegularExpression finds in the decoded text. It refuses "\C",
// which matches one byte here and one UTF-16 unit there.
//
// Counted, the engine calls back before each item of the pattern it tries, which makes it
// several times slower: the work is then told as it is done, in units of a byte passed over,
// which the engine's own bounds leave uncounted when a repeat runs over the rest of the subject
// at every starting point, and of an item tried.
class Utf8Regex
{
public:
    // OutOfStack: the just-in-time code ran out of its stack, a bound of its own that the
    // engine without it does not have.
    enum class Outcome { Match, NoMatch, GaveUp, OutOfStack };
    enum class Work { Uncounted, Counted };
    enum class Code { JustInTime, Interpreted };
    // Takes the units of work done since the last call; false stops the match, which then
    // gives up.
    using WorkCheck = std::function<bool(qint64 units)>;

    explicit Utf8Regex(const QString &pattern, Work work = Work::Uncounted);
    ~Utf8Regex();
    Utf8Regex(const Utf8Regex &) = delete;
    Utf8Regex &operator=(const Utf8Regex &) = delete;

    bool isValid() const { return m_code != nullptr; }
    // The first match in subject from offset on. The subject must be well-formed UTF-8.
    Outcome match(QByteArrayView subject, qsizetype offset = 0) const;
    // A counted match of the whole subject.
    Outcome match(QByteArrayView subject, const WorkCheck &check,
                  Code code = Code::JustInTime) const;
    // True when a match can start only at the start of a line.
    bool onlyAtLineStarts() const;
    // Byte positions of the last match found.
    qsizetype capturedStart() const;
    qsizetype capturedEnd() const;

private:
    static Outcome outcomeOf(int result);

    pcre2_real_code_8 *m_code = nullptr;
    pcre2_real_match_data_8 *m_matchData = nullptr;
    pcre2_real_match_context_8 *m_context = nullptr;
};
