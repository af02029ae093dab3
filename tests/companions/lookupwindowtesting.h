#pragma once

#include <QString>

class DictionaryAppWindow;

// Chores shared by the look-up window's tests.
namespace LookupWindowTesting {

// Closes the open look-up window, if any, and lets it be destroyed.
void closeLookupWindow();
// Types the word into TF as a user does, presses Return and waits until the result shows.
bool searchAndWait(DictionaryAppWindow *window, const QString &word);

} // namespace LookupWindowTesting
