#include "maintenancetesting.h"

#include <QDir>
#include <QTest>
#include <QWidget>

namespace MaintenanceTesting {

void saveScreenshot(QWidget *widget, const QString &name)
{
    const QString path = QDir::current().filePath(name + QStringLiteral(".png"));
    QVERIFY2(widget->grab().save(path), qPrintable(path));
}

} // namespace MaintenanceTesting

ScriptedPrompts::ScriptedPrompts()
{
    m_previousSink =
        MessageSink::setHandler([this](const QString &text) { log.append("message: " + text); });
    m_previousYesNo = UserPrompts::setYesNoHandler([this](const QString &text) {
        log.append("question: " + text);
        return !yesAnswers.isEmpty() && yesAnswers.takeFirst();
    });
    m_previousFolder = UserPrompts::setFolderHandler([this] {
        log.append(QStringLiteral("chooser"));
        return chosenFolder;
    });
}

ScriptedPrompts::~ScriptedPrompts()
{
    MessageSink::setHandler(std::move(m_previousSink));
    UserPrompts::setYesNoHandler(std::move(m_previousYesNo));
    UserPrompts::setFolderHandler(std::move(m_previousFolder));
}

QStringList ScriptedPrompts::messages() const
{
    QStringList texts;
    for (const QString &entry : log) {
        if (entry.startsWith(QStringLiteral("message: ")))
            texts.append(entry.mid(9));
    }
    return texts;
}
