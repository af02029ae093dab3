#pragma once

#include <functional>
#include <QObject>
#include <QString>

class AppMenuHandlers;
class MainMenuBar;

// Carries the items chosen in the shared menu bar to their handlers, and keeps the items'
// enabled state current. The front window is asked first and the application after it,
// when the front window does not handle the command. The state is brought up to date when a
// menu opens, when another window comes to the front and before every shortcut is matched,
// so that the shortcut of an enabled item fires whichever control has the focus.
class MenuDispatcher : public QObject
{
    Q_OBJECT

public:
    // One side's handler (true: handled) and its enable-items pass.
    struct Side
    {
        std::function<bool(const QString &name, qint64 index)> handle;
        std::function<void()> enableMenuItems;
    };

    // The front window's side: the active window, when it is a main window.
    static Side frontMainWindow();
    static Side application(AppMenuHandlers &handlers);

    MenuDispatcher(MainMenuBar &bar, Side front, Side application);
    ~MenuDispatcher() override;

    void dispatch(const QString &name, qint64 index);
    void refreshMenuState();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MainMenuBar &m_bar;
    Side m_front;
    Side m_application;
    // Set between a key's first shortcut check and the key's delivery.
    bool m_stateFreshForKey = false;
};
