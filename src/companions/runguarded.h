#pragma once

#include <functional>

namespace Companions {

// Runs a window's handler so that no failure crosses the event loop: any exception it
// throws ends the handler and is reported as "Something wrong." through the message sink.
void runGuarded(const std::function<void()> &handler);

} // namespace Companions
