#pragma once

#include <memory>
#include <QByteArrayView>
#include <QString>

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;
struct pcre2_real_match_context_8;

// A case-insensitive, multi-line regular expression matched over well-formed UTF-8, built as
// QRegularExpression builds its own (UTF mode, just-in-time compiled, the same stack for that
// code), so that it finds what QRegularExpression finds in the decoded text. It refuses "\C",
// which matches one byte here and one UTF-16 unit there. Its work is not counted: it serves
// patterns that find one character.
class Utf8Regex
{
public:
    enum class Outcome { Match, NoMatch, GaveUp };

    explicit Utf8Regex(const QString &pattern);
    ~Utf8Regex();
    Utf8Regex(const Utf8Regex &) = delete;
    Utf8Regex &operator=(const Utf8Regex &) = delete;

    bool isValid() const { return m_code != nullptr; }
    // The first match in subject from offset on. The subject must be well-formed UTF-8.
    Outcome match(QByteArrayView subject, qsizetype offset = 0) const;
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
