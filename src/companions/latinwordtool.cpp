/*
 * Locates the Latin analyser and builds its runs, each capped at fifteen seconds and at
 * outputLimit bytes.
 */
#include "companions/latinwordtool.h"

#include "platform/toolrunner.h"

namespace LatinWordTool {

namespace {

constexpr int timeoutMs = 15000;

} // namespace

QString program()
{
    const QString debianName = ToolRunner::find("whitakers-words");
    // Falls back to "words" only when "whitakers-words" is not found.
    return debianName.isEmpty() ? ToolRunner::find("words") : debianName;
}

AsyncToolRun *analysis(const QString &text, QObject *parent)
{
    return new AsyncToolRun(program(), {text}, timeoutMs, outputLimit, parent);
}

QString outputText(const AsyncToolRun::Result &result)
{
    return QString::fromUtf8(result.output + result.errorOutput);
}

} // namespace LatinWordTool
