/*
 * Renders a widget to an image and writes it as a PNG in the working folder; a failed write fails
 * the test.
 */
#include "maintenancetesting.h"

#include <QDir>
#include <QTest>
#include <QWidget>

namespace MaintenanceTesting {

void saveScreenshot(QWidget *widget, const QString &name)
{
    const QString path = QDir::current().filePath(name + QStringLiteral(".png"));
    QVERIFY2(widget->grab().save(path), qPrintable(path));
}

} // namespace MaintenanceTesting
