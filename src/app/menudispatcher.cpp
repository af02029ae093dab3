#include "app/menudispatcher.h"

#include "app/appmenuhandlers.h"
#include "app/mainmenubar.h"
#include "mainwindow/mainwindow.h"
#include "platform/handlerguard.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

namespace {

MainWindow *frontWindow()
{
    return qobject_cast<MainWindow *>(QApplication::activeWindow());
}

} // namespace

MenuDispatcher::Side MenuDispatcher::frontMainWindow()
{
    return {[](const QString &name, qint64 index) {
                MainWindow *window = frontWindow();
                return window && window->handleMenuCommand(name, index);
            },
            [] {
                if (MainWindow *window = frontWindow())
                    window->Event_EnableMenuItems();
            }};
}

MenuDispatcher::Side MenuDispatcher::application(AppMenuHandlers &handlers)
{
    return {[&handlers](const QString &name, qint64 index) { return handlers.handle(name, index); },
            [&handlers] { handlers.Event_EnableMenuItems(); }};
}

MenuDispatcher::MenuDispatcher(MainMenuBar &bar, Side front, Side application)
    : m_bar(bar), m_front(std::move(front)), m_application(std::move(application))
{
    connect(&m_bar, &MainMenuBar::itemTriggered, this, &MenuDispatcher::dispatch);
    connect(&m_bar, &MainMenuBar::menuAboutToShow, this, &MenuDispatcher::refreshMenuState);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &MenuDispatcher::refreshMenuState);
    qGuiApp->installEventFilter(this);
}

MenuDispatcher::~MenuDispatcher() = default;

void MenuDispatcher::dispatch(const QString &name, qint64 index)
{
    runGuarded([&] {
        if (!m_front.handle(name, index))
            m_application.handle(name, index);
    });
}

// Every item is enabled unless one of the passes disables it.
void MenuDispatcher::refreshMenuState()
{
    runGuarded([this] {
        m_bar.enableAll();
        m_application.enableMenuItems();
        m_front.enableMenuItems();
    });
}

// A disabled item's shortcut never fires, so the state is brought up to date before the
// shortcuts see the key. The key is offered to the focus control and then to each of its
// parents; one refresh per key, at the first offer, is enough.
bool MenuDispatcher::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (!m_stateFreshForKey) {
            refreshMenuState();
            m_stateFreshForKey = true;
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
        m_stateFreshForKey = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
