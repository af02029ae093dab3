#pragma once

#include "common/scriptedprompts.h"

#include <QApplication>
#include <QList>
#include <QString>

class QWidget;

// Shared chores of the maintenance window tests.
namespace MaintenanceTesting {

// Writes the widget as it looks to a PNG in the test's working folder, for a person to see.
void saveScreenshot(QWidget *widget, const QString &name);

// Deletes the open windows of that class, so that the next test starts without one.
template <typename Window> void deleteOpenWindows()
{
    QList<QWidget *> open;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<Window *>(widget))
            open.append(widget);
    }
    qDeleteAll(open);
}

} // namespace MaintenanceTesting
