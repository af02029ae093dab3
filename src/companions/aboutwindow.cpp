#include "companions/aboutwindow.h"

#include "mainwindow/mainwindowhost.h"
#include "mainwindow/picturecanvas.h"
#include "mainwindow/placecontrol.h"
#include "mainwindow/windowplacement.h"
#include "platform/handlerguard.h"
#include "platform/urlopener.h"

#include <algorithm>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>

namespace {

AboutWindow::Addresses &currentAddresses()
{
    static AboutWindow::Addresses addresses{QStringLiteral(LEXVANE_CONTACT_MAIL),
                                            QStringLiteral(LEXVANE_WEB_SITE)};
    return addresses;
}

QUrl mailURL(const QString &address)
{
    if (address.isEmpty())
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    return url;
}

constexpr QSize windowSize(566, 790);
// The credits page keeps at least the height that shows its lead and the version label over it.
constexpr int shortestCredits = 160;
// Reckoned with while no window's frame is known (before any is framed, or where the window
// manager tells none): a usual title bar and borders.
constexpr QMargins usualFrame(4, 24, 4, 4);

QPushButton *plainButton(const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    // A dialog would otherwise make a button the Return default.
    button->setAutoDefault(false);
    return button;
}

// The paragraph after the lead leaves room for the version label, which lies over the page.
const char creditsPage[] = R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01//EN"
 "http://www.w3.org/TR/html4/strict.dtd">
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>Lexvane2</title>
<style type="text/css">
p.lead { font-weight: bold; margin-bottom: 8px; }
p.room { margin-top: 0px; margin-bottom: 0px; }
h3 { margin-top: 12px; }
li { margin-bottom: 4px; }
</style>
</head>
<body>
<p class="lead">Lexvane2 reads dictionaries that exist only as page images: PDF files, zip
archives of pictures and HTML pages, found through plain-text indexes of their headwords.</p>
<p class="lead">Type a word, and Lexvane2 shows the page on which it stands, with the errata
note of that page when the dictionary has one.</p>
<p class="room">&nbsp;</p>
<p class="room">&nbsp;</p>
<p class="room">&nbsp;</p>
<h3>Built with free software</h3>
<ol>
<li>Qt 6, the application framework.</li>
<li>Qt PDF, which shows the pages of PDF files.</li>
<li>libzip, which reads the zip archives of page pictures.</li>
<li>pdftocairo and pdfinfo of Poppler, which draw and count PDF pages.</li>
<li>dictd, the DICT server (RFC 2229) that the look-up window asks.</li>
<li>Whitaker's Words, the Latin word analyser.</li>
</ol>
</body>
</html>
)";

} // namespace

QPointer<AboutWindow> AboutWindow::s_instance;

void AboutWindow::setAddresses(const Addresses &addresses)
{
    currentAddresses() = addresses;
}

AboutWindow *AboutWindow::instance(const MainWindowHost &host)
{
    if (!s_instance)
        s_instance = new AboutWindow(host);
    s_instance->show();
    s_instance->raise();
    s_instance->activateWindow();
    return s_instance;
}

AboutWindow::AboutWindow(const MainWindowHost &host)
    : m_contactURL(mailURL(currentAddresses().mail)), m_webURL(currentAddresses().webSite)
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls(host);
    fitToScreen();
    connectHandlers();
    runGuarded([&] {
        Label2_Open(host.majorVersion(), host.minorVersion());
        HTMLViewer1_Open();
    });
}

void AboutWindow::done(int result)
{
    // The next opening builds a fresh box even before this one is deleted.
    if (s_instance == this)
        s_instance = nullptr;
    QDialog::done(result);
}

void AboutWindow::Layout()
{
    setWindowTitle(QStringLiteral("About Lexvane2"));
    // Movable, with a title bar but no buttons in it: Close and Escape close the box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(windowSize);
}

void AboutWindow::CreateControls(const MainWindowHost &host)
{
    m_canvas1 = placeControl(new PictureCanvas(this), "Canvas1", {11, 1, 544, 180});
    m_canvas1->setBackdrop(host.picture(QStringLiteral("Orvelle_Logo")));
    m_bevelButton1 = placeControl(plainButton(QStringLiteral("Copy mail adress"), this),
                                  "BevelButton1", {200, 186, 155, 22});
    m_bevelButton2 = placeControl(plainButton(QStringLiteral("WEB site"), this), "BevelButton2",
                                  {400, 186, 155, 22});
    m_pushButton1 =
        placeControl(plainButton(QStringLiteral("Close"), this), "PushButton1", {11, 760, 155, 20});
    m_bevelButton3 =
        placeControl(plainButton(QStringLiteral("Mail"), this), "BevelButton3", {11, 186, 155, 22});
    m_label2 = placeControl(new QLabel(this), "Label2", {178, 341, 377, 20});
    QPalette palette = m_label2->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    m_label2->setPalette(palette);
    m_htmlViewer1 = placeControl(new QTextBrowser(this), "HTMLViewer1", {11, 213, 545, 494});
    m_htmlViewer1->setOpenLinks(false);
    m_canvas2 = placeControl(new PictureCanvas(this), "Canvas2", {455, 680, 100, 100});
    m_canvas2->setBackdrop(host.picture(QStringLiteral("LexvaneICN")));
    // The label and the icon lie over the credits page; created before it, the label would
    // be hidden under it.
    m_label2->raise();
    m_canvas2->raise();

    enableContactButtons();

    setTabOrder(m_bevelButton1, m_bevelButton2);
    setTabOrder(m_bevelButton2, m_pushButton1);
    setTabOrder(m_pushButton1, m_bevelButton3);
    setTabOrder(m_bevelButton3, m_htmlViewer1);
}

// The box is taller than some screens with a title bar: the credits page gives up the height
// that is lacking, and what lies below it moves up.
void AboutWindow::fitToScreen()
{
    const QMargins unknownFrame =
        WindowPlacement::frameMarginsOf(*this).isNull() ? usualFrame : QMargins();
    const QSize wanted = windowSize.grownBy(unknownFrame);
    const int lacking = wanted.height() - WindowPlacement::fittingSize(*this, wanted).height();
    const int givenUp = std::min(lacking, m_htmlViewer1->height() - shortestCredits);
    if (givenUp <= 0)
        return;
    setFixedSize(windowSize.shrunkBy({0, 0, 0, givenUp}));
    m_htmlViewer1->resize(m_htmlViewer1->size().shrunkBy({0, 0, 0, givenUp}));
    for (QWidget *below : QList<QWidget *>{m_pushButton1, m_canvas2})
        below->move(below->pos() - QPoint(0, givenUp));
}

void AboutWindow::connectHandlers()
{
    const auto guarded = [this](void (AboutWindow::*handler)()) {
        return [this, handler] { runGuarded([&] { (this->*handler)(); }); };
    };
    connect(m_bevelButton1, &QPushButton::clicked, this,
            guarded(&AboutWindow::BevelButton1_Action));
    connect(m_bevelButton2, &QPushButton::clicked, this,
            guarded(&AboutWindow::BevelButton2_Action));
    connect(m_pushButton1, &QPushButton::clicked, this, guarded(&AboutWindow::PushButton1_Action));
    connect(m_bevelButton3, &QPushButton::clicked, this,
            guarded(&AboutWindow::BevelButton3_Action));
}

// A build made without an address has nothing to offer on that button.
void AboutWindow::enableContactButtons()
{
    m_bevelButton1->setEnabled(!m_contactURL.isEmpty());
    m_bevelButton3->setEnabled(!m_contactURL.isEmpty());
    m_bevelButton2->setEnabled(!m_webURL.isEmpty());
}

// The whole URL, scheme included: the text that "Mail" opens.
void AboutWindow::BevelButton1_Action()
{
    QGuiApplication::clipboard()->setText(m_contactURL.toString());
}

void AboutWindow::BevelButton2_Action()
{
    UrlOpener::open(m_webURL);
}

void AboutWindow::BevelButton3_Action()
{
    UrlOpener::open(m_contactURL);
}

void AboutWindow::PushButton1_Action()
{
    reject();
}

void AboutWindow::Label2_Open(qint64 majorVersion, qint64 minorVersion)
{
    m_label2->setText(
        QStringLiteral("This is the version %1.%2.").arg(majorVersion).arg(minorVersion));
}

void AboutWindow::HTMLViewer1_Open()
{
    m_htmlViewer1->setHtml(QString::fromUtf8(creditsPage));
}
