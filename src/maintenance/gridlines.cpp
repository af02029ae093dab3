/*
 * Draws thin grey cell borders on a tree list through its style sheet, keeping the palette's
 * selection colours on selected rows.
 */
#include "maintenance/gridlines.h"

#include <QTreeWidget>

void showGridLines(QTreeWidget *list)
{
    list->setStyleSheet(QStringLiteral(
        "QTreeWidget::item { border-bottom: 1px solid #d8d8d8; border-right: 1px solid #d8d8d8; }"
        "QTreeWidget::item:selected { background: palette(highlight); "
        "color: palette(highlighted-text); }"));
}
