#pragma once

class QWebEngineProfile;

// The one profile of every view: off the record, so that nothing is written under the
// user's home, and with no downloads.
namespace LockedProfile {

QWebEngineProfile *instance();

} // namespace LockedProfile
