#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The pieces of the DICT protocol (RFC 2229) that looking a word up needs.
namespace DictProtocol {

// The command that asks for the word's definitions in the first database that has any.
// Control characters and line breaks are removed and the ends trimmed first. Empty when
// no word is left or the command would exceed the protocol's 1024 bytes.
QByteArray defineCommand(const QString &word);
// The three-digit code that starts a status line, or -1 when the line has none.
int statusCode(QByteArrayView line);

} // namespace DictProtocol
