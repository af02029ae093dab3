#pragma once

#include <optional>
#include <QString>

// The outside Latin word analyser, "whitakers-words" (else "words") on the PATH. It gets
// the text as its one argument, directly, with no shell in between.
namespace LatinWordTool {

// The analyser's full path, or "" when it is not installed.
QString program();
// The analyser's output for the text, or nothing when it is missing, fails or overruns
// its time.
std::optional<QString> analyse(const QString &text);

} // namespace LatinWordTool
