#pragma once

#include "dictionary/dicitem.h"

#include <memory>
#include <QList>
#include <QString>
#include <QStringList>

class MainWindow;

// Puts a main window into a browsing state for the tests of the page controls, menus, find
// and web menus.
namespace ShownPage {

// Lists the group that holds the dictionary folder and opens the dictionary: the only one
// of its group in these tests. Returns it.
std::shared_ptr<DicItem> openDictionary(MainWindow &window, const FsItem &dictionaryFolder);

// Lists the folders as a group with the given lines, as if none had been chosen yet: no
// dictionary is opened and none is current.
void listUnopened(MainWindow &window, const QList<FsItem> &folders, const QStringList &lines);

// Shows the window with page `page` (from 1) of the page file, through the page display,
// in the viewer in use.
void showPage(MainWindow &window, const std::shared_ptr<DicItem> &dic, const QString &fileName,
              int page);

} // namespace ShownPage
