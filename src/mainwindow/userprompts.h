#pragma once

#include <functional>
#include <QString>

// The questions a window puts to the user besides plain messages (those go through
// MessageSink): a Yes/No question and the folder chooser. The program answers with modal
// boxes; tests put in scripted answers.
namespace UserPrompts {

using YesNoHandler = std::function<bool(const QString &text)>;
// The chosen folder's path, or an empty text when the user cancelled.
using FolderHandler = std::function<QString()>;

// The title names the box; the answerer a test puts in place gets the text alone.
bool askYesNo(const QString &text, const QString &title = QString());
QString chooseFolder();

// Each returns the handler that was in place; an empty handler puts the modal box back.
YesNoHandler setYesNoHandler(YesNoHandler handler);
FolderHandler setFolderHandler(FolderHandler handler);

} // namespace UserPrompts
