#pragma once

class WebEngineViewFactory;

// The web engine, loaded as a plug-in with the first HTML text shown.
namespace WebEngineLoader {

// The engine's view factory, loaded the first time; null when it cannot be loaded, which is
// said once on standard error.
WebEngineViewFactory *factory();

} // namespace WebEngineLoader
