#pragma once

class QTreeWidget;

// Thin lines between the rows and the columns of a list, as the list boxes of these windows
// draw them; a selected row keeps the selection colours.
void showGridLines(QTreeWidget *list);
