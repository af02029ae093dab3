#pragma once

#include <optional>
#include <QList>
#include <QString>

// The words of a text that spelling looks at: runs of letters (with the apostrophes and
// marks inside them) between word boundaries. Runs that hold a digit are no words here.
namespace WordSpans {

struct Span
{
    qsizetype start = 0;
    qsizetype length = 0;

    bool operator==(const Span &) const = default;
};

QList<Span> inText(const QString &text);
// The word that holds the position, or ends at it.
std::optional<Span> at(const QString &text, qsizetype position);

} // namespace WordSpans
