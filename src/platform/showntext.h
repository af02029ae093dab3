#pragma once

#include <QString>

// Text from outside that a window lays out whole. Laying out grows faster than the text (a
// line without breaks, a long table), so a text past the bound of its viewer is cut there and
// says so in one line of its own; a text within the bound is shown as it is.
namespace ShownText {

// The line that stands in for what was left out of a text cut at the bound.
QString cutNotice(qsizetype bound);
// Never inside a character.
QString cutPlain(const QString &text, qsizetype bound);
// Never inside a character or a tag; the notice is a paragraph of its own.
QString cutHtml(const QString &html, qsizetype bound);

} // namespace ShownText
