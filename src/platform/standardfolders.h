#pragma once

#include "platform/fsitem.h"

// The folders the system names: preferences are kept in ~/.config.
namespace StandardFolders {

FsItem preferences();
FsItem desktop();
// The folder of the program itself ("beside the application").
FsItem application();
// The program's own data folder, ~/.local/share/Lexvane2.
FsItem applicationData();

} // namespace StandardFolders
