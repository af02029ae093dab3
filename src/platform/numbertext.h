#pragma once

#include <QString>

// Numbers read from and written into text the way index files hold them.
namespace NumberText {

// The number the text begins with (blanks, sign, digits, fraction, exponent), 0 when none.
// Never accepts hexadecimal, "inf" or "nan".
double leadingNumber(QStringView text);
// leadingNumber truncated toward zero and clamped to the 64-bit range.
qint64 leadingInteger(QStringView text);
// Every "0" of the mask is a zero-filled digit place; digits beyond the mask are kept
// ("000": 12 gives "012", 1234 gives "1234"). An empty mask gives the plain number.
QString formatWithMask(qint64 value, QStringView mask);

} // namespace NumberText
