/*
 * Installs scripted handlers for messages, Yes/No questions and the folder chooser when built, and
 * puts the previous handlers back when destroyed, so instances must end in the reverse order they
 * were made. Every handler appends a prefixed entry to the one shared log. messages() and
 * questions() read that log back, keep the entries with their prefix and strip it.
 */
#include "common/scriptedprompts.h"

namespace {

const QString messageKind = QStringLiteral("message: ");
const QString questionKind = QStringLiteral("question: ");

} // namespace

ScriptedPrompts::ScriptedPrompts()
{
    m_previousSink =
        MessageSink::setHandler([this](const QString &text) { log.append(messageKind + text); });
    m_previousYesNo = UserPrompts::setYesNoHandler([this](const QString &text) {
        log.append(questionKind + text);
        // Takes the next scripted answer off the front of the list; an empty list answers No.
        return !yesAnswers.isEmpty() && yesAnswers.takeFirst();
    });
    m_previousFolder = UserPrompts::setFolderHandler([this] {
        log.append(QStringLiteral("chooser"));
        return chosenFolder;
    });
}

ScriptedPrompts::~ScriptedPrompts()
{
    // Moved back in, so an enclosing ScriptedPrompts or the real handler answers again from here
    // on.
    MessageSink::setHandler(std::move(m_previousSink));
    UserPrompts::setYesNoHandler(std::move(m_previousYesNo));
    UserPrompts::setFolderHandler(std::move(m_previousFolder));
}

QStringList ScriptedPrompts::messages() const
{
    return entriesOfKind(messageKind);
}

QStringList ScriptedPrompts::questions() const
{
    return entriesOfKind(questionKind);
}

QStringList ScriptedPrompts::entriesOfKind(const QString &prefix) const
{
    QStringList texts;
    for (const QString &entry : log) {
        if (entry.startsWith(prefix))
            texts.append(entry.mid(prefix.size()));
    }
    return texts;
}
