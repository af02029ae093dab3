/*
 * Catches whatever a window's handler throws.
 */
#include "companions/runguarded.h"

#include "platform/messagesink.h"

namespace Companions {

void runGuarded(const std::function<void()> &handler)
{
    // catch (...) takes every thrown type, not only std::exception.
    try {
        handler();
    } catch (...) {
        MessageSink::show("Something wrong.");
    }
}

} // namespace Companions
