#pragma once

#include "platform/asynctoolrun.h"

#include <QString>

// The outside Latin word analyser, "whitakers-words" (else "words") on the PATH. It gets
// the text as its one argument, directly, with no shell in between.
namespace LatinWordTool {

// How much output an analysis keeps; the rest is dropped and the analyser stopped.
constexpr qsizetype outputLimit = qsizetype{2} * 1024 * 1024;

// The analyser's full path, or "" when it is not installed.
QString program();
// An analysis of the text, not yet started. It fails when the analyser is missing, fails
// or overruns its time.
AsyncToolRun *analysis(const QString &text, QObject *parent);
// The text the analyser gave, standard output first.
QString outputText(const AsyncToolRun::Result &result);

} // namespace LatinWordTool
