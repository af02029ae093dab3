#pragma once

#include <QFlags>
#include <QRect>
#include <QString>

class QColor;
class QDialog;
class QLabel;
class QPushButton;
class QSize;
class QTreeWidget;
class QWidget;

// What the maintenance windows build their controls with.
namespace WindowBuilding {

// A push button that Return does not press.
QPushButton *plainButton(QWidget *parent, const QString &name, const QString &text,
                         const QRect &bounds);

void setTextColour(QLabel *label, const QColor &colour);

// Application-modal, shown without waiting; the title bar has close and the given buttons.
void setUpModalDialog(QDialog *dialog, const QString &title, Qt::WindowFlags titleBarButtons,
                      const QSize &size);

// Thin lines between the rows and the columns of a list; a selected row keeps the selection
// colours.
void showGridLines(QTreeWidget *list);

} // namespace WindowBuilding
