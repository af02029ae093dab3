#pragma once

#include <limits>
#include <QString>
#include <QStringView>

// Text from outside that a window lays out whole. Laying out grows faster than the text (a
// line without breaks, a long table, a great many lines), so a text past the bounds of its
// viewer is cut there and says so in one line of its own; a text within them is shown as it is.
namespace ShownText {

struct Bounds
{
    qsizetype characters = 0;
    qsizetype lines = std::numeric_limits<qsizetype>::max();
    // A line with nowhere to wrap costs its layout the square of its length.
    qsizetype lineLength = std::numeric_limits<qsizetype>::max();
};

// A plain text area's bounds, measured on the look-up window (bench/companions): a text at any
// one of them costs it about a fifth of a second, far above any dictionary's answer.
inline constexpr Bounds textArea{qsizetype{512} * 1024, 10000, 1000};
// A combining mark costs layout several times what a letter does (bench/companions), so it counts
// as that many characters. Accented text as it is written (Greek, Vietnamese, phonetics) has at
// most a few marks to a letter.
inline constexpr qsizetype markWeight = 8;

// How many characters from the start stay within the bounds; never inside a character, nor
// between a letter and its marks.
qsizetype keptLength(QStringView text, const Bounds &bounds = textArea);
bool fits(QStringView text, const Bounds &bounds = textArea);
// The text itself when it fits and is whole. Otherwise what stays within the bounds, without
// its last line end, then an empty line and the notice; the notice alone when nothing stays.
QString cutPlain(const QString &text, const QString &notice, bool whole = true,
                 const Bounds &bounds = textArea);

} // namespace ShownText
