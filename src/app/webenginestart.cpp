#include "app/webenginestart.h"

#include "viewers/webengineloader.h"

#include <cstdio>
#include <QByteArray>
#include <QLoggingCategory>
#include <QTimer>
#include <unistd.h>

namespace {

void allowRoot()
{
    if (::geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", QByteArrayLiteral("1"));
    std::fputs("Lexvane2 runs as root: the web engine's sandbox is turned off for it, since it "
               "cannot run for root.\n",
               stderr);
}

// The engine writes its notes in no category of its own, that is in the default one, while its
// plug-in loads and its first view is made: within the event that shows the first HTML text.
void quietWhileStarting()
{
    QLoggingCategory *uncategorised = QLoggingCategory::defaultCategory();
    const bool info = uncategorised->isInfoEnabled();
    const bool warning = uncategorised->isWarningEnabled();
    uncategorised->setEnabled(QtInfoMsg, false);
    uncategorised->setEnabled(QtWarningMsg, false);
    QTimer::singleShot(0, [uncategorised, info, warning] {
        uncategorised->setEnabled(QtInfoMsg, info);
        uncategorised->setEnabled(QtWarningMsg, warning);
    });
}

} // namespace

void WebEngineStart::prepare()
{
    allowRoot();
    WebEngineLoader::setStartHook(quietWhileStarting);
}
