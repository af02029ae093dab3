#pragma once

#include <functional>

class WebEngineViewFactory;

// The web engine, loaded as a plug-in with the first HTML text shown.
namespace WebEngineLoader {

// The engine's view factory, loaded the first time; null when it cannot be loaded, which is
// said once on standard error.
WebEngineViewFactory *factory();
// Run as the engine starts, before its plug-in loads: the application decides there what the
// engine may write while it starts.
void setStartHook(std::function<void()> hook);

} // namespace WebEngineLoader
