#pragma once

#include "platform/cimap.h"

#include <functional>
#include <QString>

class ThisAppModule;

// The application's answers to menu commands, bound to item names (matched without regard
// to case), and its pass over the enabled state of the application-wide items. A command
// reaches these only when the front window did not handle it.
class AppMenuHandlers
{
public:
    explicit AppMenuHandlers(ThisAppModule &module);

    // Runs the handler bound to the name; false when none is bound or the handler says so.
    bool handle(const QString &name, qint64 index);

    void Event_EnableMenuItems();

    bool _FileNewmainwindow_Action();
    bool _SpecialOpenpreferencesfolder_Action();
    bool _WindowDicGroupWindow_Action(qint64 index);
    bool _specialDictionaryAppWindow_Action();
    bool _DicAppWinMinimize_Action();
    bool _DicAppWinfromTF_Action();
    bool _DictionaryOpenDictionaryGroupFolder_Action();
    bool _DictionaryExportdictionaries_Action();
    bool _About_Action(qint64 index);
    bool _specialAdvanced_Action();
    bool _SpecialMinimizeMainWindow_Action();
    bool _FitToScreen_Action();
    bool _MoveTo2dWin_Action();

    // The platform's quit: every window closes first, so that each writes its preferences.
    bool quit();

private:
    using Handler = std::function<bool(qint64 index)>;

    void bind(const QString &name, const Handler &handler);
    void bindAll();
    void placeMainWindowsOn(int screenNumber);

    ThisAppModule &m_module;
    CiMap<Handler> m_handlers;
};
