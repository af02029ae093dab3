#pragma once

#include "companions/dictserver.h"

#include <QString>

// The DICT server setting, the file "DictServer" in the preferences folder: the host on its
// first line and the port on its second. A missing file or line, an empty host, or a port
// that is not a number from 1 to 65535 leaves that part at its default, 127.0.0.1 port 2628.
namespace DictServerSetting {

QString fileName();
// A file that cannot be read is told once, as any preference file, and gives the default.
DictServer read(const QString &preferencesFolder);

} // namespace DictServerSetting
