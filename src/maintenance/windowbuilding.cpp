/*
 * Shared setup for the maintenance windows: placed buttons that Return never presses, label
 * colours set through the palette, application-modal dialogs and list grid lines.
 */
#include "maintenance/windowbuilding.h"

#include "mainwindow/placecontrol.h"

#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace WindowBuilding {

QPushButton *plainButton(QWidget *parent, const QString &name, const QString &text,
                         const QRect &bounds)
{
    auto *button = placeControl(new QPushButton(text, parent), name, bounds);
    // Without autoDefault a focused button does not become the default, and without default Return
    // in a dialog presses nothing.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void setUpModalDialog(QDialog *dialog, const QString &title, Qt::WindowFlags titleBarButtons,
                      const QSize &size)
{
    // The dialog is deleted once closed, so no pointer to it may be used after that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    dialog->setWindowModality(Qt::ApplicationModal);
    // This replaces every earlier flag; the caller's buttons are added to a dialog frame with a
    // title and a close button.
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           titleBarButtons);
    dialog->setMinimumSize(64, 64);
    dialog->setMaximumSize(32000, 32000);
    dialog->resize(size);
}

void showGridLines(QTreeWidget *list)
{
    list->setStyleSheet(QStringLiteral(
        "QTreeWidget::item { border-bottom: 1px solid #d8d8d8; border-right: 1px solid #d8d8d8; }"
        "QTreeWidget::item:selected { background: palette(highlight); "
        "color: palette(highlighted-text); }"));
}

} // namespace WindowBuilding
