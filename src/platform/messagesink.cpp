/*
 * Keeps one process-wide handler in a function-local static: show() hands text to it when one is
 * set, otherwise to standard error, and MessageCapture swaps in a collector and restores the old
 * handler on destruction.
 */
#include "platform/messagesink.h"

#include <QTextStream>
#include <utility>

namespace {

MessageSink::Handler &currentHandler()
{
    static MessageSink::Handler handler;
    return handler;
}

} // namespace

void MessageSink::show(const QString &text)
{
    if (const Handler &handler = currentHandler()) {
        handler(text);
        return;
    }
    QTextStream(stderr) << text << Qt::endl;
}

MessageSink::Handler MessageSink::setHandler(Handler handler)
{
    return std::exchange(currentHandler(), std::move(handler));
}

MessageCapture::MessageCapture()
    : m_previous(MessageSink::setHandler([this](const QString &text) { m_messages.append(text); }))
{
}

MessageCapture::~MessageCapture()
{
    MessageSink::setHandler(std::move(m_previous));
}
