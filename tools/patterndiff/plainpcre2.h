#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

struct pcre2_real_code_16;

// The reference: PCRE2 as QRegularExpression builds a case-insensitive multi-line pattern
// (16-bit, UTF, no Unicode properties), each decoded line matched on its own, with no bound on
// its work but a time after which it gives no answer.
class PlainPcre2
{
public:
    explicit PlainPcre2(const QString &pattern);
    ~PlainPcre2();
    PlainPcre2(const PlainPcre2 &) = delete;
    PlainPcre2 &operator=(const PlainPcre2 &) = delete;

    bool isValid() const { return m_code != nullptr; }
    // Indexes of the matching lines; std::nullopt when the time ran out or the engine failed.
    std::optional<QList<qsizetype>> matchingLines(const QStringList &lines,
                                                  std::chrono::milliseconds most) const;

private:
    pcre2_real_code_16 *m_code = nullptr;
};
