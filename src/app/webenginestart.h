#pragma once

// What the program decides for the web engine before any window starts it: that it runs for
// root, and which of its notes reach the terminal.
namespace WebEngineStart {

// As root the engine's sandbox is turned off, since it cannot start for root, and that is said
// once. What the engine writes in the default category while it starts is not passed on: that
// it draws without a shared drawing context, which the program chose so that a session
// without HTML makes none, and that its sandbox is off.
void prepare();

} // namespace WebEngineStart
