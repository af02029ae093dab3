#include "companions/dictprotocol.h"

#include <QChar>

namespace DictProtocol {

namespace {

constexpr qsizetype maxCommandBytes = 1024;

bool isLineBreakOrControl(QChar c)
{
    return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
           c.category() == QChar::Separator_Paragraph;
}

QString cleaned(const QString &word)
{
    QString text;
    for (QChar c : word) {
        if (!isLineBreakOrControl(c))
            text.append(c);
    }
    return text.trimmed();
}

// dictd reads a quoted string literally, so a quoted word may hold neither the quote nor a
// backslash; such a word goes as an atom in which a backslash escapes each special character.
QByteArray quoted(const QByteArray &word)
{
    if (!word.contains('"') && !word.contains('\\'))
        return '"' + word + '"';
    QByteArray atom;
    for (char c : word) {
        if (c == ' ' || c == '"' || c == '\'' || c == '\\')
            atom.append('\\');
        atom.append(c);
    }
    return atom;
}

} // namespace

QByteArray defineCommand(const QString &word)
{
    const QString text = cleaned(word);
    if (text.isEmpty())
        return {};
    const QByteArray command = "DEFINE ! " + quoted(text.toUtf8()) + "\r\n";
    return command.size() > maxCommandBytes ? QByteArray() : command;
}

int statusCode(QByteArrayView line)
{
    if (line.size() < 3)
        return -1;
    int code = 0;
    for (char c : line.first(3)) {
        if (c < '0' || c > '9')
            return -1;
        code = code * 10 + (c - '0');
    }
    return code;
}

} // namespace DictProtocol
