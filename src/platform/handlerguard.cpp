#include "platform/handlerguard.h"

#include "platform/messagesink.h"

#include <exception>
#include <QDebug>
#include <QString>

namespace {

// The box says only "Something wrong.", so the log is where the cause can be found.
void logCurrentFailure()
{
    try {
        throw;
    } catch (const std::exception &failure) {
        qWarning().noquote() << "Unhandled failure:" << QString::fromUtf8(failure.what());
    } catch (...) {
        qWarning("Unhandled failure of an unknown kind");
    }
}

} // namespace

void HandlerGuard::reportUnhandledFailure()
{
    try {
        logCurrentFailure();
        MessageSink::show(QStringLiteral("Something wrong."));
    } catch (...) {
        // A sink that fails itself must not take the program down with it.
    }
}
