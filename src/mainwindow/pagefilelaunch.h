#pragma once

#include "platform/fsitem.h"

#include <QUrl>

// Which page file may be handed to the desktop to open. The name of a page file comes from
// dictionary data, and the desktop's default handler may run what it is given (a script, a
// launcher), so only a regular file of a page kind inside the page folder is let through.
namespace PageFileLaunch {

// The address that opens `file`, when it is a regular file of a page kind (PDF, zip, HTML or
// picture) lying in `pageFolder` once links are followed; an empty address otherwise.
QUrl address(const FsItem &file, const FsItem &pageFolder);

} // namespace PageFileLaunch
