#include "app/thisappmodule.h"

// The openers of the companion and maintenance windows. Each window is reached through its
// single-instance accessor here once it is built; until then the command does nothing.

// The errata window of the parent's current page, its left edge at `left`.
void ThisAppModule::showErrataWindow(MainWindow &, int) {}

// The about box.
void ThisAppModule::showAboutWindow() {}

// The look-up window: the text into its field, searched, the field focused.
void ThisAppModule::lookUpWord(const QString &) {}

// The Advanced window for the window's current dictionary.
void ThisAppModule::showAdvancedWindow(MainWindow &) {}

// The dictionary order dialog for the window's group.
void ThisAppModule::showDictionaryOrderDialog(MainWindow &) {}

// The look-up window, the open one or a new one.
void ThisAppModule::showDictionaryAppWindow() {}

// The look-up window's own minimise.
void ThisAppModule::minimizeDictionaryAppWindow() {}

// The look-up window's search of the text in its own field.
void ThisAppModule::searchInDictionaryAppWindow() {}

// The export dialog, the open one or a new one.
void ThisAppModule::showExportDialog() {}
