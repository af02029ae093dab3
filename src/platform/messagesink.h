#pragma once

#include <functional>
#include <QString>
#include <QStringList>

// Where modal messages go. The application points it at a message box; tests point it
// at a list. Until then messages go to standard error.
class MessageSink
{
public:
    using Handler = std::function<void(const QString &)>;

    static void show(const QString &text);
    // Returns the handler that was in place.
    static Handler setHandler(Handler handler);
};

// Collects the messages shown while it lives, then puts the old handler back.
class MessageCapture
{
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    const QStringList &messages() const { return m_messages; }

private:
    QStringList m_messages;
    MessageSink::Handler m_previous;
};
