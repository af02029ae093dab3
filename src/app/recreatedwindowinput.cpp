#include "app/recreatedwindowinput.h"

#include <cstdint>
#include <QCoreApplication>
#include <QEvent>
#include <xcb/xcb.h>

namespace {

// The head of the input extension's events (pointer and keys, enter, leave and focus), which
// the core protocol's headers do not describe: the window the event was sent to lies at the
// same place in all of them.
struct InputExtensionEvent
{
    uint8_t response_type;
    uint8_t extension;
    uint16_t sequence;
    uint32_t length;
    uint16_t event_type;
    uint16_t deviceid;
    uint32_t time;
    uint32_t detail;
    uint32_t root;
    uint32_t event;
};

} // namespace

RecreatedWindowInput::RecreatedWindowInput()
{
    QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

RecreatedWindowInput::~RecreatedWindowInput()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool RecreatedWindowInput::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WinIdChange && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow())
            windowIdChanged(*widget);
    }
    return QObject::eventFilter(watched, event);
}

// A window made again first loses its id, then gets a new one.
void RecreatedWindowInput::windowIdChanged(QWidget &window)
{
    const WId id = window.internalWinId();
    if (!id)
        return;
    if (!m_ids.contains(&window))
        connect(&window, &QObject::destroyed, this, &RecreatedWindowInput::forget);
    const WId before = m_ids.value(&window);
    m_ids.insert(&window, id);
    if (!before || before == id)
        return;
    m_replaced.remove(id);
    for (WId &current : m_replaced) {
        if (current == before)
            current = id;
    }
    m_replaced.insert(before, id);
}

void RecreatedWindowInput::forget(QObject *window)
{
    const WId id = m_ids.take(window);
    m_replaced.removeIf([id](const auto &replaced) { return replaced.value() == id; });
}

// The core protocol's key and button events share one layout; the pointer comes through the
// input extension. In each the window they were sent to is "event".
bool RecreatedWindowInput::nativeEventFilter(const QByteArray &eventType, void *message,
                                             qintptr * /*result*/)
{
    if (m_replaced.isEmpty() || eventType != "xcb_generic_event_t")
        return false;
    auto *event = static_cast<xcb_generic_event_t *>(message);
    switch (event->response_type & ~0x80) {
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
        retarget(reinterpret_cast<xcb_key_press_event_t *>(event)->event);
        break;
    case XCB_GE_GENERIC:
        retarget(reinterpret_cast<InputExtensionEvent *>(event)->event);
        break;
    default:
        break;
    }
    return false;
}

void RecreatedWindowInput::retarget(uint32_t &window) const
{
    window = uint32_t(m_replaced.value(window, window));
}
