#include "platform/fields.h"

namespace Fields {

qsizetype count(QStringView text, QStringView separator)
{
    if (separator.isEmpty())
        return 1;
    // QStringView::count also counts overlapping matches ("aaa" holds "aa" twice); fields
    // are cut at separators found one after the other, as nth() finds them.
    qsizetype fields = 1;
    for (qsizetype at = text.indexOf(separator); at >= 0;
         at = text.indexOf(separator, at + separator.size()))
        ++fields;
    return fields;
}

QString nth(QStringView text, QStringView separator, qsizetype n)
{
    if (n < 1)
        return {};
    if (separator.isEmpty())
        return n == 1 ? text.toString() : QString();
    qsizetype start = 0;
    for (qsizetype field = 1; field < n; ++field) {
        const qsizetype next = text.indexOf(separator, start);
        if (next < 0)
            return {};
        start = next + separator.size();
    }
    const qsizetype end = text.indexOf(separator, start);
    return text.mid(start, end < 0 ? -1 : end - start).toString();
}

} // namespace Fields
