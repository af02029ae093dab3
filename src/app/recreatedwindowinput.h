#pragma once

#include <cstdint>
#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QObject>
#include <QWidget>

// A window is made again on the X server when the first web view comes into it: the engine's
// view draws through the window's graphics context, which a window drawn without one lacks.
// Keys and clicks the server had queued for the window it replaced would be dropped, the word
// typed while the page came among them; they go to the new window instead.
class RecreatedWindowInput : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // Watches the application's windows from now on.
    RecreatedWindowInput();
    ~RecreatedWindowInput() override;
    RecreatedWindowInput(const RecreatedWindowInput &) = delete;
    RecreatedWindowInput &operator=(const RecreatedWindowInput &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void windowIdChanged(QWidget &window);
    void forget(QObject *window);
    // An id the window had before it was made again becomes the one it has now.
    void retarget(uint32_t &window) const;

    // The id each window was last known by on the server.
    QHash<QObject *, WId> m_ids;
    // The id a window had before it was made again, and the one it has now.
    QHash<WId, WId> m_replaced;
};
