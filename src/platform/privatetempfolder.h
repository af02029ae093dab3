#pragma once

#include <QString>

// One folder of this process's own for temporary files, removed when the program ends,
// so that fixed temporary names never meet another process's files.
namespace PrivateTempFolder {

// The folder's path, or "" when it cannot be made.
QString path();
QString filePath(const QString &name);

} // namespace PrivateTempFolder
