#include "viewers/webengineloader.h"

#include "viewers/webengineview.h"

#include <cstdio>
#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QPluginLoader>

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

// The engine's report of its set-up reads a shared drawing context, which a session that
// started without HTML does not have: with the report on, the engine crashes. It stays off
// whatever the logging rules of the environment say.
QLoggingCategory::CategoryFilter filterBefore = nullptr;

void keepSetUpReportOff(QLoggingCategory *category)
{
    if (filterBefore)
        filterBefore(category);
    if (qstrcmp(category->categoryName(), "qt.webenginecontext") == 0) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
    }
}

std::function<void()> &startHook()
{
    static std::function<void()> hook;
    return hook;
}

WebEngineViewFactory *load()
{
    filterBefore = QLoggingCategory::installFilter(keepSetUpReportOff);
    if (startHook())
        startHook()();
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

void setStartHook(std::function<void()> hook)
{
    startHook() = std::move(hook);
}

} // namespace WebEngineLoader
