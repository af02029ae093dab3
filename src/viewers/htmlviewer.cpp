#include "viewers/htmlviewer.h"

#include "platform/privatetempfolder.h"
#include "platform/processmemory.h"
#include "platform/urlopener.h"
#include "viewers/webengineloader.h"
#include "viewers/webengineview.h"

#include <csignal>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QtConcurrent>
#include <QVBoxLayout>

namespace {

int pageBudget = HtmlViewer::pageBudgetMs;
qint64 rendererBound = HtmlViewer::rendererBoundKB;
// Often enough while a page loads that one swallowing memory is stopped near its bound.
constexpr int loadingWatchMs = 100;
constexpr int shownWatchMs = 1000;

const QString stoppedText = QStringLiteral("This page took too long to show and was stopped.");
const QString notShownText = QStringLiteral("This page could not be shown.");

bool isWebAddress(const QUrl &url)
{
    return url.scheme() == u"http" || url.scheme() == u"https";
}

QString messagePage(const QString &message)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><p>") +
           message.toHtmlEscaped() + QStringLiteral("</p></body></html>");
}

} // namespace

HtmlViewer::HtmlViewer(QWidget *parent, Links links)
    : QWidget(parent), m_links(links), m_notice(new QLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_notice->setObjectName(QStringLiteral("Notice"));
    m_notice->setWordWrap(true);
    m_notice->setMargin(4);
    m_notice->setStyleSheet(QStringLiteral("background: #fff3c4; color: #3b2f00;"));
    m_notice->hide();
    layout->addWidget(m_notice);
    // A reader moves through the page with the keys, as in any text viewer.
    setFocusPolicy(Qt::StrongFocus);
    layout->addStretch();
    m_budget.setSingleShot(true);
    connect(&m_budget, &QTimer::timeout, this, &HtmlViewer::outOfTime);
    connect(&m_memoryWatch, &QTimer::timeout, this, &HtmlViewer::watchMemory);
    connect(&m_textWritten, &QFutureWatcherBase::finished, this, &HtmlViewer::textWritten);
}

// The engine's view tells of its page while it goes: it goes while this viewer is whole.
HtmlViewer::~HtmlViewer()
{
    if (m_view)
        delete m_view->widget();
    if (!m_textFile.isEmpty())
        QFile::remove(m_textFile);
}

int HtmlViewer::setPageBudget(int ms)
{
    return std::exchange(pageBudget, ms);
}

qint64 HtmlViewer::setRendererBound(qint64 kb)
{
    return std::exchange(rendererBound, kb);
}

void HtmlViewer::showPage(const QUrl &file, const QString &root)
{
    load(file, root);
}

void HtmlViewer::showPage(const QString &file, const QString &root)
{
    load(QUrl::fromLocalFile(file), root);
}

// A text of any length is shown from a file, written away from the window's thread: the
// engine takes only a short text directly.
void HtmlViewer::showText(const QString &html, const QString &root)
{
    static int serial = 0;
    const QString path = PrivateTempFolder::filePath(QStringLiteral("text-%1.html").arg(++serial));
    m_textRoot = root;
    m_textRequest = ++m_request;
    m_loading = true;
    m_textWritten.setFuture(QtConcurrent::run(writeText, path, html));
}

// A text that something else has followed meanwhile is not shown.
void HtmlViewer::textWritten()
{
    const QString path = m_textWritten.result();
    if (m_textRequest != m_request) {
        QFile::remove(path);
        return;
    }
    if (path.isEmpty()) {
        showOwnMessage(notShownText);
        return;
    }
    if (!m_textFile.isEmpty())
        QFile::remove(m_textFile);
    m_textFile = path;
    load(QUrl::fromLocalFile(path), m_textRoot);
}

void HtmlViewer::load(const QUrl &url, const QString &root)
{
    ++m_request;
    m_url = url;
    m_showsOwnMessage = false;
    m_policy = RequestPolicy(root);
    if (!m_textFile.isEmpty())
        m_policy.allowFile(m_textFile);
    if (WebEngineView *engine = view()) {
        m_loading = true;
        engine->load(url);
    }
}

void HtmlViewer::clear()
{
    ++m_request;
    m_url.clear();
    m_policy = RequestPolicy();
    m_budget.stop();
    m_notice->hide();
    m_loading = false;
    if (!m_view)
        return;
    m_loading = true;
    m_view->showOwnHtml(QString());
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
    hooks.finished = [this](bool) { finished(); };
    hooks.rendererGone = [this] { rendererGone(); };
    m_view = factory->create(this, std::move(hooks));
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, m_view->widget(), 1);
    setFocusProxy(m_view->widget());
    return m_view;
}

// The program's own loads and messages pass; a clicked link goes to a page of the dictionary
// or, for a web address, to the system's browser. A page that is not there is told in its
// place, so that the viewer is never left blank and Backward comes back.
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
    if (verdict == RequestPolicy::Verdict::Allowed)
        return true;
    // The engine must not start another load from inside its own question.
    QTimer::singleShot(0, this, [this, url, verdict] { showNotFound(url, verdict); });
    return false;
}

void HtmlViewer::showNotFound(const QUrl &url, RequestPolicy::Verdict verdict)
{
    const QString name = QFileInfo(url.path()).fileName();
    if (verdict == RequestPolicy::Verdict::Missing)
        showOwnMessage(
            QStringLiteral("The page \"%1\" does not exist in this dictionary.").arg(name));
    else
        showOwnMessage(QStringLiteral("The page \"%1\" is not shown: it is not a file inside "
                                      "this dictionary's folder.")
                           .arg(url.isLocalFile() ? name : url.toDisplayString()));
}

void HtmlViewer::started()
{
    m_budget.start(pageBudget);
    m_memoryWatch.start(loadingWatchMs);
}

void HtmlViewer::finished()
{
    m_loading = false;
    m_budget.stop();
    m_memoryWatch.setInterval(shownWatchMs);
    emit pageSettled();
}

// A renderer still busy with the page would hold up the next one that it shows: it is ended,
// and the viewer says why in the page's place.
void HtmlViewer::outOfTime()
{
    m_view->stop();
    if (m_view->rendererPid() > 0) {
        m_stoppedForTime = true;
        stopRenderer();
    } else {
        showOwnMessage(stoppedText);
    }
}

void HtmlViewer::rendererGone()
{
    m_budget.stop();
    showOwnMessage(std::exchange(m_stoppedForTime, false) ? stoppedText : notShownText);
}

// A message of the program's own costs nothing worth watching.
void HtmlViewer::watchMemory()
{
    const qint64 pid = m_view && !m_showsOwnMessage ? m_view->rendererPid() : 0;
    if (pid <= 0)
        return;
    if (ProcessMemory::residentKB(pid) > rendererBound)
        stopRenderer();
}

void HtmlViewer::stopRenderer()
{
    const qint64 pid = m_view->rendererPid();
    if (pid > 0)
        ::kill(pid_t(pid), SIGKILL);
}

void HtmlViewer::tell(const QString &notice)
{
    m_notice->setText(notice);
    m_notice->show();
}

void HtmlViewer::showOwnMessage(const QString &message)
{
    if (WebEngineView *engine = view()) {
        m_loading = true;
        m_showsOwnMessage = true;
        engine->showOwnHtml(messagePage(message));
    }
}

// A new name in the private folder: no one else writes there, and a sync to the disk would
// cost for nothing. The path, or "" when it cannot be written.
QString HtmlViewer::writeText(const QString &path, const QString &html)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return {};
    const QByteArray bytes = "\xEF\xBB\xBF" + html.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.remove();
        return {};
    }
    return path;
}
