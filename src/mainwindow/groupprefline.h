#pragma once

#include <QString>
#include <QStringList>

// A line of a group preference file: the dictionary's name, its opened flag and its display
// size, separated by TAB.
namespace GroupPrefLine {

// A line edited by hand may lack the opened flag or the display size, which opening a
// dictionary and changing its size both rely on; the missing fields read as "0".
inline QStringList fields(const QString &line)
{
    QStringList fields = line.split(u'\t');
    while (fields.size() < 3)
        fields.append(QStringLiteral("0"));
    return fields;
}

inline QString padded(const QString &line)
{
    return fields(line).join(u'\t');
}

} // namespace GroupPrefLine
