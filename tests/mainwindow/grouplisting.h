#pragma once

#include "platform/fsitem.h"

class MainWindow;

namespace GroupListing {

// Lists the group's dictionaries in the window as the group pop-up leaves them: one row per
// dictionary folder in name order (its folder's path as the row tag), a "name\t0\t0" line
// each, no dictionary made yet, the acknowledgement hidden; then selects the first row,
// which opens it.
void list(MainWindow &window, const FsItem &group);

} // namespace GroupListing
