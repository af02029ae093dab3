#include "companions/latinwordtool.h"

#include "platform/toolrunner.h"

namespace LatinWordTool {

namespace {

constexpr int timeoutMs = 15000;

} // namespace

QString program()
{
    const QString debianName = ToolRunner::find("whitakers-words");
    return debianName.isEmpty() ? ToolRunner::find("words") : debianName;
}

std::optional<QString> analyse(const QString &text)
{
    const ToolRunner::Result result = ToolRunner::run(program(), {text}, timeoutMs);
    if (!result.ok)
        return std::nullopt;
    return QString::fromUtf8(result.output + result.errorOutput);
}

} // namespace LatinWordTool
