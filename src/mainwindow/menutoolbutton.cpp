#include "mainwindow/menutoolbutton.h"

#include "mainwindow/windowplacement.h"

#include <QAction>
#include <QEvent>
#include <QMenu>

MenuToolButton::MenuToolButton(QWidget *parent) : QToolButton(parent), m_menu(new QMenu(this))
{
    setMenu(m_menu);
    setPopupMode(QToolButton::InstantPopup);
    connect(m_menu, &QMenu::aboutToShow, this, &MenuToolButton::aboutToOpen);
    connect(m_menu, &QMenu::triggered, this, [this](QAction *action) {
        const int row = action->data().toInt();
        m_menuValue = row;
        emit rowChosen(row);
    });
    m_menu->installEventFilter(this);
}

// The tool button places its menu below itself; the menu belongs on its right, as far as the
// screen leaves room for it there.
bool MenuToolButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_menu && event->type() == QEvent::Show)
        m_menu->move(WindowPlacement::popupPlace(mapToGlobal(QPoint(width(), 0)), m_menu->size()));
    return QToolButton::eventFilter(watched, event);
}

// Separators count as rows, so that row numbers stay those of the rows as added.
void MenuToolButton::addRow(const QString &text)
{
    QAction *action = m_menu->addAction(text);
    action->setData(rowCount() - 1);
}

void MenuToolButton::addSeparator()
{
    m_menu->addSeparator()->setData(rowCount() - 1);
}

void MenuToolButton::deleteAllRows()
{
    m_menu->clear();
}

int MenuToolButton::rowCount() const
{
    return int(m_menu->actions().size());
}

QString MenuToolButton::rowText(int row) const
{
    const QList<QAction *> rows = m_menu->actions();
    return row >= 0 && row < rows.size() ? rows.at(row)->text() : QString();
}
