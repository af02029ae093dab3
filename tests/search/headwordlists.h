#pragma once

#include "dictionary/headwordlist.h"

#include <QStringList>

// A headword list of the given lines, for the matcher's tests.
inline HeadWordList headWordList(const QStringList &lines)
{
    HeadWordList list;
    for (const QString &line : lines)
        list.append(line);
    return list;
}
