#include "viewers/webengineloader.h"

#include "viewers/webengineview.h"

#include <algorithm>
#include <cstdio>
#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QPluginLoader>
#include <unistd.h>

namespace {

const QString pluginName = QStringLiteral("lexvane_webview");

// The program's folder in the build, its library folder once installed; then Qt's own
// library paths, where the tests add the build's.
QStringList pluginCandidates()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    QStringList candidates{
        programFolder.filePath(pluginName),
        programFolder.filePath(QStringLiteral(LEXVANE_PLUGIN_RELATIVE_DIR) + u'/' + pluginName)};
    for (const QString &folder : QCoreApplication::libraryPaths())
        candidates.append(QDir(folder).filePath(pluginName));
    return candidates;
}

// Chromium's sandbox refuses to start for root, and the engine with it.
void allowRoot()
{
    if (::geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    std::fputs("Lexvane2 runs as root: the web engine's sandbox is turned off for it, since it "
               "cannot run for root.\n",
               stderr);
}

// The engine comes after the application's start, so that a session without HTML makes no
// drawing context: it then draws on its own and says so when it starts, to no reader's use.
QtMessageHandler handlerBefore = nullptr;

void passOnAllButEngineStartNotes(QtMsgType type, const QMessageLogContext &context,
                                  const QString &message)
{
    static const QStringList notes{
        QStringLiteral("Qt WebEngine seems to be initialized from a plugin."),
        QStringLiteral("WebEngineContext used before QtWebEngineCore::initialize()"),
        QStringLiteral("No suitable graphics backend found")};
    const bool note = std::any_of(notes.begin(), notes.end(), [&message](const QString &start) {
        return message.startsWith(start);
    });
    if (!note && handlerBefore)
        handlerBefore(type, context, message);
}

WebEngineViewFactory *load()
{
    allowRoot();
    handlerBefore = qInstallMessageHandler(passOnAllButEngineStartNotes);
    // The engine describes its set-up on every start; a reader of the terminal has no use for it.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    QString failures;
    for (const QString &candidate : pluginCandidates()) {
        QPluginLoader loader(candidate);
        if (auto *factory = qobject_cast<WebEngineViewFactory *>(loader.instance()))
            return factory;
        if (QFileInfo::exists(loader.fileName()))
            failures += loader.errorString() + u'\n';
    }
    std::fprintf(stderr, "Lexvane2: the web engine could not be loaded; HTML is not shown.\n%s",
                 qPrintable(failures));
    return nullptr;
}

} // namespace

namespace WebEngineLoader {

WebEngineViewFactory *factory()
{
    static WebEngineViewFactory *const loaded = load();
    return loaded;
}

} // namespace WebEngineLoader
