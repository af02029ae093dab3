/*
 * Builds, on the first call, the single profile every locked page uses. It keeps its cache in
 * memory and no cookies on disk, checks no spelling, and has its settings locked down. Each
 * download is cancelled and told to the LockedPage it came from. The profile is a child of the
 * application object, so it lives until that object goes.
 */
#include "webview/lockedprofile.h"

#include "webview/lockedpage.h"

#include <QCoreApplication>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {

void lockDown(QWebEngineSettings &settings)
{
    settings.setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings.setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings.setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings.setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings.setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings.setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // Local pages may read file addresses but no remote ones; each view's request filter still
    // decides every request.
    settings.setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings.setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    settings.setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    settings.setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    settings.setAttribute(QWebEngineSettings::WebGLEnabled, false);
    settings.setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, true);
    // Loading a page does not take the keyboard focus.
    settings.setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
}

} // namespace

namespace LockedProfile {

QWebEngineProfile *instance()
{
    // A function-local static: the lambda runs once, on the first call, and every later call gets
    // the same profile.
    static QWebEngineProfile *profile = [] {
        // Without a storage name the profile is off the record.
        auto *made = new QWebEngineProfile(QCoreApplication::instance());
        made->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        made->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        made->setSpellCheckEnabled(false);
        lockDown(*made->settings());
        QObject::connect(made, &QWebEngineProfile::downloadRequested,
                         [](QWebEngineDownloadRequest *download) {
                             // Cancelled first in every case; only a page that is a LockedPage is
                             // told of the file.
                             download->cancel();
                             if (auto *page = qobject_cast<LockedPage *>(download->page()))
                                 page->refuseDownload(download->url());
                         });
        return made;
    }();
    return profile;
}

} // namespace LockedProfile
