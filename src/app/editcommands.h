#pragma once

#include <QString>

// The Edit menu's cut, copy, paste, delete and select-all, carried out by the text control
// that has the keyboard focus (the HTML viewers and text fields); elsewhere they do nothing.
namespace EditCommands {

// True when the name is one of the five Edit commands; the command has then been applied.
bool apply(const QString &name);

} // namespace EditCommands
