#pragma once

#include <utility>

// Every event handler and menu handler runs inside this guard, so that no failure crosses
// the event loop: whatever escapes the handler is logged with its text, reported as
// "Something wrong." and the program goes on.
namespace HandlerGuard {

// Only from inside a catch block: it reads the failure being handled.
void reportUnhandledFailure();

template <typename Handler> void run(Handler &&handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        reportUnhandledFailure();
    }
}

// For handlers that answer (a "handled" flag): the fallback is returned after a failure.
template <typename Result, typename Handler> Result run(Result fallback, Handler &&handler) noexcept
{
    try {
        return std::forward<Handler>(handler)();
    } catch (...) {
        reportUnhandledFailure();
        return fallback;
    }
}

} // namespace HandlerGuard

// Shorthand for a handler body: `runGuarded([&] { ... });`
template <typename Handler> void runGuarded(Handler &&handler) noexcept
{
    HandlerGuard::run(std::forward<Handler>(handler));
}
