#pragma once

#include "dictionary/dicitem.h"

#include <memory>
#include <QString>

class MainWindow;

// Puts a main window into a browsing state directly, without the opening and search roads:
// a dictionary made from a fixture folder and made current, a page of it in the PDF view.
namespace ShownPage {

// The dictionary of `folder`, made and made the window's only and current one, with
// `groupLine` as its line of the group preferences.
std::shared_ptr<DicItem> makeCurrent(MainWindow &window, const FsItem &folder,
                                     const QString &groupLine);

// Shows the window with page `page` (from 1) of the page file in the PDF view, the way the
// page display does, and makes it the dictionary's current page.
void showInPdfView(MainWindow &window, DicItem &dic, const QString &fileName, int page);

} // namespace ShownPage
