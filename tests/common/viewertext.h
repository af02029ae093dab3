#pragma once

#include <QString>

class HtmlViewer;

// What an HTML viewer shows, read from its engine, which answers later.
namespace ViewerText {

// The text once what the viewer was handed has settled; notSettled() after the wait runs out,
// so that a viewer that never settles cannot pass for one that shows nothing.
QString settled(HtmlViewer &viewer, int timeoutMs = 60'000);
QString notSettled();
// Whether the text comes to hold the needle within the wait.
bool waitFor(HtmlViewer &viewer, const QString &needle, int timeoutMs = 60'000);

} // namespace ViewerText
