/*
 * Reads the number at the start of a text, as a double or a clamped integer, and writes integers
 * into a mask of "0" places. leadingNumberLength measures the longest prefix shaped like a decimal
 * with optional sign, fraction and exponent; leadingNumber converts just that prefix.
 */
#include "platform/numbertext.h"

#include <cmath>
#include <limits>

namespace NumberText {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qsizetype skipDigits(QStringView text, qsizetype pos)
{
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return pos;
}

qsizetype skipSign(QStringView text, qsizetype pos)
{
    return pos < text.size() && (text[pos] == u'+' || text[pos] == u'-') ? pos + 1 : pos;
}

qsizetype leadingNumberLength(QStringView text, qsizetype start)
{
    const qsizetype intStart = skipSign(text, start);
    qsizetype pos = skipDigits(text, intStart);
    bool hasDigits = pos > intStart;
    if (pos < text.size() && text[pos] == u'.') {
        const qsizetype fractionEnd = skipDigits(text, pos + 1);
        // A "." counts only with digits on one side: "5." and ".5" both read, while "-.e3" gives
        // no number.
        if (fractionEnd > pos + 1 || hasDigits) {
            hasDigits = hasDigits || fractionEnd > pos + 1;
            pos = fractionEnd;
        }
    }
    if (!hasDigits)
        return 0;
    if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E')) {
        const qsizetype expDigits = skipSign(text, pos + 1);
        const qsizetype expEnd = skipDigits(text, expDigits);
        // An "e" without digits after it is left out, so "2e" and "2e+" read as 2.
        if (expEnd > expDigits)
            pos = expEnd;
    }
    return pos - start;
}

} // namespace

double leadingNumber(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && (text[start] == u' ' || text[start] == u'\t'))
        ++start;
    const qsizetype length = leadingNumberLength(text, start);
    if (length == 0)
        return 0;
    bool ok = false;
    const double value = text.mid(start, length).toString().toDouble(&ok);
    // A prefix that does not convert to a finite value, such as "1e999", gives 0.
    return ok && std::isfinite(value) ? value : 0;
}

qint64 leadingInteger(QStringView text)
{
    const double value = std::trunc(leadingNumber(text));
    // 2^63: every double below it in magnitude converts exactly, -2^63 itself included.
    constexpr double limit = 9223372036854775808.0;
    // Values at or past 2^63 clamp to the qint64 limits instead of overflowing the cast.
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value < -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

QString formatWithMask(qint64 value, QStringView mask)
{
    const bool negative = value < 0;
    QString digits = QString::number(value).remove(u'-');
    const qsizetype places = mask.count(u'0');
    // Example: 42 with mask "0-000" pads to "0042" and fills to "0-042"; 123456 with mask "00-00"
    // fills "34-56" and puts "12" in front, giving "1234-56".
    if (digits.size() < places)
        digits = QString(places - digits.size(), u'0') + digits;

    // Digits fill the mask's "0" places from the right; digits beyond them go in front.
    QString result;
    qsizetype digit = digits.size() - 1;
    for (qsizetype i = mask.size() - 1; i >= 0; --i)
        result.prepend(mask[i] == u'0' ? digits[digit--] : mask[i]);
    result.prepend(QStringView(digits).left(digit + 1));
    return negative ? u'-' + result : result;
}

} // namespace NumberText
