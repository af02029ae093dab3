#pragma once

#include <memory>
#include <QApplication>
#include <QStringList>

class AppMenuHandlers;
class MenuDispatcher;
class QuitSignals;
class ThisAppModule;

// The application object: it holds the shared state and the menu bar, binds the
// application's menu handlers, opens the program, and turns every failure that no handler
// caught into the one message "Something wrong.", after which the program goes on. Ctrl+C in
// its terminal and SIGTERM close it as its Quit command does.
class Lexvane : public QApplication
{
    Q_OBJECT

public:
    Lexvane(int &argc, char **argv);
    ~Lexvane() override;

    bool notify(QObject *receiver, QEvent *event) override;

    // Module set-ups, the folders and the first main window. False when there is no window:
    // without its folders the program cannot work, and without a window it has no menu.
    bool Event_Open();

    ThisAppModule &module() { return *m_module; }

private:
    void openModulesFoldersAndFirstWindow();
    void showMessageBox(const QString &text);

    std::unique_ptr<ThisAppModule> m_module;
    std::unique_ptr<AppMenuHandlers> m_menuHandlers;
    std::unique_ptr<MenuDispatcher> m_menuDispatcher;
    std::unique_ptr<QuitSignals> m_quitSignals;
    // Texts of the message boxes open now: a failure that repeats while its box is open
    // (a timer's) is not shown again on top of it.
    QStringList m_openMessages;
};

// The application object.
Lexvane *App();
