#pragma once

#include <functional>
#include <QString>

// An HTML text from outside, made fit for the document that parses and lays it out. Parsing
// costs by the element (with every style rule matched against every element) and by the depth
// of their nesting; laying out by the characters shown, the lines, the length of a word with
// nowhere to wrap, the table cells and, for tables in tables, doubling with each level. The
// markup, style sheets and embedded pictures cost their parse little and are not counted. A
// text past a bound is cut where the bound is passed, between tags or characters, never inside
// a comment, a tag or a style sheet, with the open elements closed and one line saying so.
namespace ShownHtml {

struct Bounds
{
    qsizetype characters = 0;
    qsizetype lines = 0;
    qsizetype wordLength = 0;
    qsizetype tableCells = 0;
    qsizetype tableDepth = 0;
    qsizetype depth = 0;
    qsizetype elements = 0;
    // Elements times the rules of the page's style sheets.
    qsizetype styleMatches = 0;
    // The page's own style sheets together; one that would pass it is left out whole.
    qsizetype styleBytes = 0;
};

// Measured on the HTML viewer (bench/viewers): a text at any one of them costs it well under a
// second to parse and lay out, far past an ordinary page (a dense OCR page holds 10,000
// characters in 3,000 elements) and far deeper than any ordinary nesting.
inline constexpr Bounds viewerBounds{
    qsizetype{512} * 1024, 10000, 4000, 10000, 8, 100, 40000, qsizetype{8} * 1000 * 1000,
    qsizetype{256} * 1024};

// A linked style sheet with what it imports, as drawn in for the href of a
// <link type="text/css">, the only link the document reads.
struct LinkedStyle
{
    qsizetype rules = 0;
    // Some of it is left out for the page's bound on style sheets.
    bool leftOut = false;
};
using LinkedStyleRules = std::function<LinkedStyle(const QString &href)>;

// The text itself when it is within the bounds, the text cut and closed otherwise.
QString bounded(const QString &html, const Bounds &bounds = viewerBounds,
                const LinkedStyleRules &linkedRules = {});

} // namespace ShownHtml
