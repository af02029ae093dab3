#pragma once

#include <QString>

// Text is measured in code points, not in UTF-16 units: a character outside the
// Basic Multilingual Plane is one character and is never cut in half.
namespace CodePoints {

qsizetype length(QStringView text);
QString first(QStringView text);
QString last(QStringView text);
QString reversed(QStringView text);
// A UTF-16 unit's rank such that comparing ranks unit by unit orders text by code point:
// surrogates, which stand for code points above U+FFFF, rank above U+E000..U+FFFF.
char16_t orderOfUnit(char16_t unit);
// Orders by code point, which is not what QString's operator< does for surrogates.
int compare(QStringView a, QStringView b);
bool equalsIgnoringCase(QStringView a, QStringView b);

} // namespace CodePoints
