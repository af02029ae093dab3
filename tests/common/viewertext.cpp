/*
 * Reads the viewer's text through its asynchronous shownText callback and makes that a blocking
 * call with QTest::qWaitFor, which keeps the event loop running meanwhile. settled waits for
 * loading to end first; waitFor reads the text again every 50 ms until it holds the needle.
 */
#include "common/viewertext.h"

#include "viewers/htmlviewer.h"

#include <optional>
#include <QtTest>

namespace {

// The answer may come after the wait has given up: it lands in a value of its own.
std::optional<QString> textNow(HtmlViewer &viewer, int timeoutMs)
{
    auto answer = std::make_shared<std::optional<QString>>();
    viewer.shownText([answer](const QString &shown) { *answer = shown; });
    if (!QTest::qWaitFor([&answer] { return answer->has_value(); }, timeoutMs))
        return std::nullopt;
    return *answer;
}

} // namespace

namespace ViewerText {

QString settled(HtmlViewer &viewer, int timeoutMs)
{
    if (!QTest::qWaitFor([&viewer] { return !viewer.isLoading(); }, timeoutMs))
        return notSettled();
    // Waits the same timeout again for the text, so the worst case is twice timeoutMs.
    return textNow(viewer, timeoutMs).value_or(notSettled());
}

QString notSettled()
{
    return QStringLiteral("(the viewer did not settle)");
}

bool waitFor(HtmlViewer &viewer, const QString &needle, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        // Each read may itself wait up to timeoutMs, so the loop can overrun its wait by one read.
        // A missing answer counts as empty text.
        if (textNow(viewer, timeoutMs).value_or(QString()).contains(needle))
            return true;
        QTest::qWait(50);
    }
    return false;
}

} // namespace ViewerText
