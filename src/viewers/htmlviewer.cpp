#include "viewers/htmlviewer.h"

#include "platform/urlopener.h"
#include "viewers/noticelabel.h"
#include "viewers/webengineloader.h"
#include "viewers/webengineview.h"

#include <csignal>
#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>

namespace {

const QString stoppedText = QStringLiteral("This page took too long to show and was stopped.");
const QString tooLargeText =
    QStringLiteral("This page took more memory than the program gives its pages and was stopped.");
const QString notShownText = QStringLiteral("This page could not be shown.");
const QString cannotShowText = QStringLiteral("The file \"%1\" cannot be shown in this viewer.");
// A name past this is told by its ends.
constexpr qsizetype toldNameLength = 200;

bool isWebAddress(const QUrl &url)
{
    return url.scheme() == u"http" || url.scheme() == u"https";
}

// Files that the page viewers show and the engine does not.
bool isPageFile(const QUrl &url)
{
    const QString suffix = QFileInfo(url.path()).suffix();
    return url.isLocalFile() && (suffix.compare(u"pdf", Qt::CaseInsensitive) == 0 ||
                                 suffix.compare(u"zip", Qt::CaseInsensitive) == 0);
}

QString shortened(const QString &name)
{
    if (name.size() <= toldNameLength)
        return name;
    return name.left(toldNameLength / 2) + QStringLiteral("…") + name.right(toldNameLength / 2 - 1);
}

// A name in the message breaks where it must, so that none of it goes past the edge.
QString messagePage(const QString &message)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                          "<style>p { overflow-wrap: anywhere; }</style></head><body><p>") +
           message.toHtmlEscaped() + QStringLiteral("</p></body></html>");
}

} // namespace

HtmlViewer::HtmlViewer(QWidget *parent, Links links, int budgetMs, RendererMemoryWatch *memoryWatch)
    : QWidget(parent), m_links(links), m_budgetMs(budgetMs), m_memoryWatch(memoryWatch),
      m_notice(new NoticeLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_notice->setObjectName(QStringLiteral("Notice"));
    m_notice->setMargin(4);
    m_notice->setStyleSheet(QStringLiteral("background: #fff3c4; color: #3b2f00;"));
    m_notice->hide();
    layout->addWidget(m_notice);
    // A reader moves through the page with the keys, as in any text viewer.
    setFocusPolicy(Qt::StrongFocus);
    layout->addStretch();
    m_budget.setSingleShot(true);
    connect(&m_budget, &QTimer::timeout, this, &HtmlViewer::outOfTime);
    connect(&m_textEntry, &TextEntryFile::written, this, &HtmlViewer::textWritten);
    connect(&m_textEntry, &TextEntryFile::failed, this, [this] { showOwnMessage(notShownText); });
}

// The engine's view tells of its page while it goes: it goes while this viewer is whole.
HtmlViewer::~HtmlViewer()
{
    if (m_view)
        delete m_view->widget();
}

void HtmlViewer::showPage(const QUrl &file, const QString &root)
{
    load(file, root);
}

void HtmlViewer::showPage(const QString &file, const QString &root)
{
    load(QUrl::fromLocalFile(file), root);
}

// A text that something else has followed meanwhile is not shown: the file tells only of
// the text asked for last.
void HtmlViewer::showText(const QString &html, const QString &root)
{
    m_textRoot = root;
    m_loading = true;
    m_textEntry.write(html);
}

void HtmlViewer::textWritten(const QString &path)
{
    load(QUrl::fromLocalFile(path), m_textRoot);
}

void HtmlViewer::load(const QUrl &url, const QString &root)
{
    m_textEntry.forget();
    m_afterReturn.clear();
    m_notice->hide();
    m_url = url;
    m_root = root;
    m_showsOwnMessage = false;
    m_policy = RequestPolicy(root);
    if (!m_textEntry.current().isEmpty())
        m_policy.allowFile(m_textEntry.current());
    if (WebEngineView *engine = view()) {
        m_loading = true;
        engine->load(url);
    }
}

void HtmlViewer::clear()
{
    m_textEntry.forget();
    m_afterReturn.clear();
    m_url.clear();
    m_root.clear();
    m_policy = RequestPolicy();
    m_budget.stop();
    m_notice->hide();
    m_loading = false;
    if (!m_view)
        return;
    m_loading = true;
    m_showsOwnMessage = true;
    // An empty text would arrive as "about:blank", which is not taken for a message's end.
    m_view->showOwnHtml(QStringLiteral("<!DOCTYPE html><html></html>"));
    m_view->forgetHistory();
}

void HtmlViewer::back()
{
    if (m_view)
        m_view->back();
}

void HtmlViewer::forward()
{
    if (m_view)
        m_view->forward();
}

void HtmlViewer::copy()
{
    if (m_view)
        m_view->copy();
}

void HtmlViewer::selectAll()
{
    if (m_view)
        m_view->selectAll();
}

QString HtmlViewer::notice() const
{
    return m_notice->isHidden() ? QString() : m_notice->text();
}

void HtmlViewer::shownText(const std::function<void(const QString &)> &callback)
{
    if (m_view)
        m_view->shownText(callback);
    else
        callback(QString());
}

WebEngineView *HtmlViewer::view()
{
    if (m_view)
        return m_view;
    WebEngineViewFactory *factory = WebEngineLoader::factory();
    if (!factory) {
        tell(QStringLiteral("The web engine could not be started: HTML pages are not shown."));
        return nullptr;
    }
    WebEngineView::Hooks hooks;
    hooks.allows = [this](const QUrl &url) { return m_policy.allows(url); };
    hooks.navigates = [this](const QUrl &url, bool clicked) { return navigates(url, clicked); };
    hooks.started = [this] { started(); };
    hooks.finished = [this](const QUrl &shown) { finished(shown); };
    hooks.rendererGone = [this] { rendererGone(); };
    hooks.notShown = [this](const QUrl &file) { notShown(file); };
    m_view = factory->create(this, std::move(hooks));
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, m_view->widget(), 1);
    setFocusProxy(m_view->widget());
    m_memoryWatch->watch(this, {[this] { return m_view->rendererPid(); },
                                [this] { return m_loading; }, [this] { return m_showsOwnMessage; },
                                [this] { m_stop = Stop::ForMemory; }});
    return m_view;
}

// The program's own loads and messages pass; a clicked link goes to a page of the dictionary
// or, for a web address, to the system's browser. A page that is not there is told in its
// place, so that the viewer is never left blank and Backward comes back; a file the page
// viewers show goes to them.
bool HtmlViewer::navigates(const QUrl &url, bool clicked)
{
    if (url.scheme() == u"data")
        return true;
    if (clicked && isWebAddress(url)) {
        UrlOpener::open(url);
        return false;
    }
    if (clicked && m_links == Links::StayOnPage)
        return false;
    const RequestPolicy::Verdict verdict = m_policy.check(url);
    if (verdict == RequestPolicy::Verdict::Allowed && !isPageFile(url)) {
        m_notice->hide();
        m_showsOwnMessage = false;
        return true;
    }
    // The engine must not start another load from inside its own question.
    const QUrl from = m_view->url();
    QTimer::singleShot(0, this, [this, url, from, verdict] {
        if (verdict == RequestPolicy::Verdict::Allowed)
            openElsewhere(url);
        else
            showNotFound(url, from, verdict);
    });
    return false;
}

void HtmlViewer::showNotFound(const QUrl &url, const QUrl &from, RequestPolicy::Verdict verdict)
{
    showOwnMessage(notFoundText(url, from, verdict));
}

QString HtmlViewer::notFoundText(const QUrl &url, const QUrl &from,
                                 RequestPolicy::Verdict verdict) const
{
    const QString name = shortened(linkName(url, from));
    if (verdict == RequestPolicy::Verdict::Missing)
        return QStringLiteral("The page \"%1\" does not exist in this dictionary.").arg(name);
    if (verdict == RequestPolicy::Verdict::TooLong)
        return QStringLiteral("The page \"%1\" is not shown: its name is too long to be a file.")
            .arg(name);
    return QStringLiteral(
               "The page \"%1\" is not shown: it is not a file inside this dictionary's folder.")
        .arg(name);
}

void HtmlViewer::openElsewhere(const QUrl &file)
{
    const QString why = m_fileOpener
                            ? m_fileOpener(file)
                            : cannotShowText.arg(shortened(QFileInfo(file.path()).fileName()));
    if (!why.isEmpty())
        showOwnMessage(why);
}

// A file the engine would only save, such as a document of another kind, is told above the
// page: a part of the page may have asked for it, and the page itself is shown.
void HtmlViewer::notShown(const QUrl &file)
{
    tell(cannotShowText, QFileInfo(file.path()).fileName());
}

// What the link named: the path from the page it was on, unless it leads out of the
// dictionary, where the whole path tells more.
QString HtmlViewer::linkName(const QUrl &target, const QUrl &from) const
{
    if (!target.isLocalFile())
        return target.toDisplayString();
    const QString path = QDir::cleanPath(target.toLocalFile());
    const QString folder = from.isLocalFile() ? QFileInfo(from.toLocalFile()).path() : m_root;
    QString relative = QDir(folder).relativeFilePath(path);
    const bool insideRoot = !m_root.isEmpty() && path.startsWith(QDir::cleanPath(m_root) + u'/');
    if (!relative.startsWith(QStringLiteral("../")) || insideRoot)
        return relative;
    return QDir::toNativeSeparators(path);
}

// A message of the program's own costs nothing: on a busy machine its renderer may take
// longer to start than a short budget, which must not end it again and again.
void HtmlViewer::started()
{
    if (!m_showsOwnMessage)
        m_budget.start(m_budgetMs);
    m_memoryWatch->pageStarted();
}

// The engine goes to an empty page, such as one a link to "about:blank" names, without asking:
// it is taken back out of the history, so that Backward never comes to it, and told in the
// place of the page that held the link.
void HtmlViewer::finished(const QUrl &shown)
{
    // The end of a load that a message of the program's own cut short: the message is still
    // on its way.
    if (m_showsOwnMessage && shown.scheme() != u"data")
        return;
    m_loading = false;
    m_budget.stop();
    if (!m_afterReturn.isEmpty()) {
        showOwnMessage(std::exchange(m_afterReturn, QString()));
        return;
    }
    if (shown.scheme() == u"about" && !m_url.isEmpty()) {
        const QString told = notFoundText(shown, m_url, RequestPolicy::Verdict::Refused);
        if (!m_view->canGoBack()) {
            showOwnMessage(told);
            return;
        }
        m_afterReturn = told;
        m_loading = true;
        m_view->back();
        return;
    }
    emit pageSettled();
}

// A renderer still busy with the page would hold up the next one that it shows: it is ended,
// and the viewer says why in the page's place.
void HtmlViewer::outOfTime()
{
    m_view->stop();
    if (m_view->rendererPid() > 0) {
        m_stop = Stop::ForTime;
        stopRenderer();
    } else {
        showOwnMessage(stoppedText);
    }
}

void HtmlViewer::rendererGone()
{
    m_budget.stop();
    const Stop stop = std::exchange(m_stop, Stop::None);
    showOwnMessage(stop == Stop::ForTime     ? stoppedText
                   : stop == Stop::ForMemory ? tooLargeText
                                             : notShownText);
}

void HtmlViewer::stopRenderer()
{
    const qint64 pid = m_view->rendererPid();
    if (pid > 0)
        ::kill(pid_t(pid), SIGKILL);
}

void HtmlViewer::tell(const QString &notice, const QString &name)
{
    m_notice->setNotice(notice, name);
    m_notice->show();
}

// A notice above the page told of the page, which the message replaces.
void HtmlViewer::showOwnMessage(const QString &message)
{
    if (WebEngineView *engine = view()) {
        m_notice->hide();
        m_loading = true;
        m_showsOwnMessage = true;
        engine->showOwnHtml(messagePage(message));
    }
}
