#pragma once

#include <QString>

// Text is measured in code points, not in UTF-16 units: a character outside the
// Basic Multilingual Plane is one character and is never cut in half.
namespace CodePoints {

qsizetype length(QStringView text);
QString first(QStringView text);
QString last(QStringView text);
QString reversed(QStringView text);
// Orders by code point, which is not what QString's operator< does for surrogates.
int compare(QStringView a, QStringView b);
bool equalsIgnoringCase(QStringView a, QStringView b);

} // namespace CodePoints
