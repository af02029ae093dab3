#pragma once

#include <QKeySequence>
#include <QString>

// Turns a shortcut written as modifier words and a key joined by "+" ("Cmd+Option+LEFTARROW")
// into a key sequence of this platform: the Command key is Ctrl, the Option key is Alt, and
// Command with Option is Alt alone. An empty text gives the empty sequence.
QKeySequence menuShortcut(const QString &notation);
