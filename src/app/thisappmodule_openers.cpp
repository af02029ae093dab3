#include "app/thisappmodule.h"
#include "companions/aboutwindow.h"
#include "companions/dictionaryappwindow.h"
#include "companions/erratawindow.h"
#include "maintenance/advancedwindow.h"
#include "maintenance/changedictionaryorderdlg.h"
#include "maintenance/expdicdlg.h"

// The openers of the companion and maintenance windows: each window is reached through its
// single-instance accessor here, and nowhere else.

// The errata window of the parent's current page, its left edge at `left`.
void ThisAppModule::showErrataWindow(MainWindow &parent, int left)
{
    ErrataWindow::openFor(parent, left);
}

void ThisAppModule::showAboutWindow()
{
    AboutWindow::instance(*this);
}

// The look-up window: the text into its field, searched, the field focused.
void ThisAppModule::lookUpWord(const QString &text)
{
    DictionaryAppWindow::lookUpWord(text, this);
}

// The Advanced window for the window's current dictionary.
void ThisAppModule::showAdvancedWindow(MainWindow &window)
{
    AdvancedWindow::openFor(window);
}

// The dictionary order dialog for the window's group.
void ThisAppModule::showDictionaryOrderDialog(MainWindow &window)
{
    ChangeDictionaryOrderDlg::openFor(window);
}

void ThisAppModule::showDictionaryAppWindow()
{
    DictionaryAppWindow *window = DictionaryAppWindow::instance(this);
    window->show();
    window->raise();
    window->activateWindow();
}

void ThisAppModule::minimizeDictionaryAppWindow()
{
    DictionaryAppWindow::instance(this)->Minimize();
}

void ThisAppModule::searchInDictionaryAppWindow()
{
    DictionaryAppWindow::instance(this)->Search();
}

// The export dialog, the open one or a new one.
void ThisAppModule::showExportDialog()
{
    ExpDicDlg::open(DicGroupeFolder);
}
