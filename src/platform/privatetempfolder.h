#pragma once

#include <QString>

// One folder of this process's own for temporary files, removed when the program ends,
// so that fixed temporary names never meet another process's files. The folder is locked
// while the process lives; one that a run ended by force left behind is removed when the
// next run makes its own.
namespace PrivateTempFolder {

// The folder's path, or "" when it cannot be made.
QString path();
QString filePath(const QString &name);

// Removes the program's folders in the temporary folder given that no running process
// holds: those of runs that ended without removing theirs.
void removeLeftBehind(const QString &temporaryFolder);

} // namespace PrivateTempFolder
