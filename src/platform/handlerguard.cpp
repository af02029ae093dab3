#include "platform/handlerguard.h"

#include "platform/messagesink.h"

#include <QString>

void HandlerGuard::reportUnhandledFailure()
{
    try {
        MessageSink::show(QStringLiteral("Something wrong."));
    } catch (...) {
        // A sink that fails itself must not take the program down with it.
    }
}
