#pragma once

#include "mainwindow/userprompts.h"
#include "platform/messagesink.h"

#include <QList>
#include <QString>
#include <QStringList>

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
    QStringList questions() const;
    QStringList log;
    QString chosenFolder;   // the chooser's answer; empty: cancelled
    QList<bool> yesAnswers; // answers to the Yes/No questions in turn; No when none is left

private:
    QStringList entriesOfKind(const QString &prefix) const;

    MessageSink::Handler m_previousSink;
    UserPrompts::YesNoHandler m_previousYesNo;
    UserPrompts::FolderHandler m_previousFolder;
};
