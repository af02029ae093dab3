#pragma once

#include <functional>
#include <QString>

// One folder of this process's own for temporary files, removed when the program ends,
// so that fixed temporary names never meet another process's files. The folder is locked
// while the process lives and carries a mark that tells it for the program's own; one that a
// run ended by force left behind is removed when the next run makes its own.
namespace PrivateTempFolder {

// Makes the folder at once rather than when a file first needs it, so that what runs ended by
// force left behind goes at every start.
void setUp();
// The folder's path, or "" when it cannot be made.
QString path();
QString filePath(const QString &name);

// Removes the program's folders in the temporary folder given that no running process
// holds: those of runs that ended without removing theirs. Only a folder of the user's own,
// named as the program names its folders and carrying the program's mark, is removed; any
// other item, of any name, is left as it is. The folder is removed through what was checked,
// never through its path again.
void removeLeftBehind(const QString &temporaryFolder);

// Runs with a folder's path once the sweep has found it left behind, before it removes it:
// tests change the folder there. Returns the hook that was in place.
using CheckedHook = std::function<void(const QString &folder)>;
CheckedHook setCheckedHook(CheckedHook hook);

} // namespace PrivateTempFolder
