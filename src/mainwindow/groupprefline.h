#pragma once

#include <algorithm>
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

inline bool breaksLine(QChar c)
{
    return c == u'\t' || c == u'\n' || c == u'\r';
}

// A folder name with a TAB or a line break would split its line, which would come back as
// other names without the folder's flags: such a folder is kept out of the file.
inline bool fitsOnLine(const QString &name)
{
    return std::none_of(name.begin(), name.end(), breaksLine);
}

// The line of a dictionary the file does not list yet: not opened, the page fitted to its
// height. A name that does not fit on a line stands there with spaces, so that the flags
// after it are read as flags while the window lives.
inline QString newLine(QString name)
{
    std::replace_if(name.begin(), name.end(), breaksLine, u' ');
    return name + QStringLiteral("\t0\t0");
}

} // namespace GroupPrefLine
