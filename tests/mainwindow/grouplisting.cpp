/*
 * Fills a main window's pop-up, group lines and dictionary slots from a group's dictionary folders
 * with signals held back, then makes one selection so the window reacts once.
 */
#include "grouplisting.h"

#include "dictionary/dicitem.h"
#include "mainwindow/mainwindow.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace GroupListing {

void list(MainWindow &window, const FsItem &group)
{
    QComboBox &popup = *window.DicPU();
    {
        // Filling and the reset to -1 emit nothing; only the final selection signals.
        const QSignalBlocker quiet(popup);
        popup.clear();
        window.DictionaryGroupPref.clear();
        for (const FsItem &folder : group.items()) {
            if (!DicItem::isDictionaryFolder(folder))
                continue;
            popup.addItem(folder.name(), folder.path());
            window.DictionaryGroupPref.append(folder.name() + QStringLiteral("\t0\t0"));
        }
        popup.setCurrentIndex(-1);
    }
    window.ThanksST()->hide();
    window.CurrentDicItemNum = -1;
    // One empty slot per row, sized after the fill; an empty group leaves none and no selection.
    window.DicItems.assign(size_t(popup.count()), nullptr);
    if (popup.count() > 0)
        popup.setCurrentIndex(0);
}

} // namespace GroupListing
