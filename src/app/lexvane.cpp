/*
 * Builds the application object and its parts, and opens the program. The constructor makes the
 * shared module first, then the menu handlers that use it, then the dispatcher that joins the
 * module's menu bar to the front window and those handlers, and last the signal watcher that sends
 * File Quit through that dispatcher. Each initializer uses the members built before it, so their
 * declaration order is required. Each delivered event runs inside HandlerGuard::run, and texts
 * from the message sink appear in a window or in a modal box.
 */
#include "app/lexvane.h"

#include "app/appmenuhandlers.h"
#include "app/menudispatcher.h"
#include "app/quitsignals.h"
#include "app/thisappmodule.h"
#include "app/webenginestart.h"
#include "companions/companionshell.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/menucommands.h"
#include "mainwindow/windowmessages.h"
#include "platform/handlerguard.h"
#include "platform/messagesink.h"
#include "platform/privatetempfolder.h"
#include "platform/standardfolders.h"
#include "text/datamodule.h"
#include "text/fimodule.h"
#include "text/stringmodule.h"

#include <QAction>
#include <QMessageBox>

Lexvane::Lexvane(int &argc, char **argv)
    : QApplication(argc, argv), m_module(std::make_unique<ThisAppModule>()),
      m_menuHandlers(std::make_unique<AppMenuHandlers>(*m_module)),
      m_menuDispatcher(
          std::make_unique<MenuDispatcher>(m_module->menuBar(), MenuDispatcher::frontMainWindow(),
                                           MenuDispatcher::application(*m_menuHandlers))),
      m_quitSignals(std::make_unique<QuitSignals>(
          [this] { m_menuDispatcher->dispatch(MenuCommand::FileQuit, -1); }))
{
    // The version joins the module's major and minor numbers with a zero third part; for example,
    // 3 and 1 give "3.1.0".
    setApplicationName(QStringLiteral("Lexvane2"));
    setApplicationVersion(QStringLiteral("%1.%2.0")
                              .arg(ThisAppModule::MajorVersion)
                              .arg(ThisAppModule::MinorVersion));
    setWindowIcon(QIcon(m_module->picture(QStringLiteral("LexvaneICN"))));
    WebEngineStart::prepare();
    // What a run ended by force left behind goes now, not only when this run first needs a file.
    PrivateTempFolder::setUp();
    MessageSink::setHandler([this](const QString &text) { showMessageBox(text); });
}

// The members, and with them the windows, go before the application object's base does.
Lexvane::~Lexvane()
{
    // Unset before the members are destroyed, so a message raised while the windows close does not
    // reach showMessageBox on an object being torn down.
    MessageSink::setHandler({});
}

bool Lexvane::notify(QObject *receiver, QEvent *event)
{
    return HandlerGuard::run(false, [&] { return QApplication::notify(receiver, event); });
}

bool Lexvane::Event_Open()
{
    runGuarded([this] { openModulesFoldersAndFirstWindow(); });
    // Success is judged only by whether a main window exists, so an early return anywhere in the
    // opening gives false.
    return m_module->CountOfMainwindows > 0;
}

void Lexvane::openModulesFoldersAndFirstWindow()
{
    DataModule::mDataMod_OpenThisModule();
    StringModule::mStrMod_OpenThisModule();
    Fi_Module::mFiMod_OpenThisModule();
    const FsItem groupFolderHome = ThisAppModule::dictionaryGroupFolderHome(
        StandardFolders::application(), StandardFolders::applicationData());
    // Without the folders, no window is made and the look-up item keeps its state.
    if (!m_module->setUpFolders(groupFolderHome, StandardFolders::preferences()))
        return;
    if (QAction *lookUp = m_module->menuBar().item(MenuCommand::SpecialDictionaryAppWindow))
        lookUp->setEnabled(true);
    CompanionShell::setPreferencesFolder(m_module->MyPreferencesFolder.path());
    CompanionShell::setActiveMainWindowProvider(
        [module = m_module.get()]() -> QWidget * { return module->ActiveMainWindow.data(); });
    m_module->MakeMainWindow();
}

void Lexvane::showMessageBox(const QString &text)
{
    // A window that claims the message scope shows the text itself; a modal box opens only
    // otherwise.
    if (QWidget *window = WindowMessages::scopeWindow()) {
        WindowMessages::showIn(*window, text);
        return;
    }
    // exec runs a nested event loop, so a failure that repeats while its box is open would
    // otherwise stack another identical box.
    if (m_openMessages.contains(text))
        return;
    m_openMessages.append(text);
    QMessageBox box(QMessageBox::NoIcon, applicationName(), text, QMessageBox::Ok, activeWindow());
    box.exec();
    m_openMessages.removeOne(text);
}

Lexvane *App()
{
    return qobject_cast<Lexvane *>(QCoreApplication::instance());
}
