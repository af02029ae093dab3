#pragma once

#include <QString>
#include <QStringView>

// How much text a text area is given, so that laying it out never holds a window up: past the
// first bound a text passes, the rest is left out and a notice says so.
namespace TextBounds {

struct Bounds
{
    qsizetype characters = 0;
    qsizetype lines = 0;
    // A line with nowhere to wrap costs its layout the square of its length.
    qsizetype lineLength = 0;
};

// Measured on the look-up window (bench/companions): a text at any one of these bounds costs
// it about a quarter of a second, far above any dictionary's answer.
inline constexpr Bounds textArea{qsizetype{512} * 1024, 10000, 1000};

// How many characters from the start stay within the bounds; the whole length when all do.
// A surrogate pair is never split.
qsizetype keptLength(QStringView text, const Bounds &bounds = textArea);
bool fits(QStringView text, const Bounds &bounds = textArea);
// The text itself when it fits and is whole. Otherwise what stays within the bounds, without
// its last line end, then an empty line and the notice; the notice alone when nothing stays.
QString cut(const QString &text, const QString &notice, bool whole = true,
            const Bounds &bounds = textArea);

} // namespace TextBounds
