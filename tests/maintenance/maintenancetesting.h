#pragma once

#include "mainwindow/userprompts.h"
#include "platform/messagesink.h"

#include <QApplication>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// Shared chores of the maintenance window tests.
namespace MaintenanceTesting {

// Writes the widget as it looks to a PNG in the test's working folder, for a person to see.
void saveScreenshot(QWidget *widget, const QString &name);

// Deletes the open windows of that class, so that the next test starts without one.
template <typename Window> void deleteOpenWindows()
{
    QList<QWidget *> open;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<Window *>(widget))
            open.append(widget);
    }
    qDeleteAll(open);
}

} // namespace MaintenanceTesting

// Answers the window's messages and questions while it lives, and keeps them in one log in the
// order they came: "message: <text>", "question: <text>", "chooser".
class ScriptedPrompts
{
public:
    ScriptedPrompts();
    ~ScriptedPrompts();
    ScriptedPrompts(const ScriptedPrompts &) = delete;
    ScriptedPrompts &operator=(const ScriptedPrompts &) = delete;

    QStringList messages() const;
    QStringList log;
    QString chosenFolder;   // the chooser's answer; empty: cancelled
    QList<bool> yesAnswers; // answers to the Yes/No questions in turn; No when none is left

private:
    MessageSink::Handler m_previousSink;
    UserPrompts::YesNoHandler m_previousYesNo;
    UserPrompts::FolderHandler m_previousFolder;
};
