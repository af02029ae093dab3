#include "maintenancetesting.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWidget>

namespace MaintenanceTesting {

void saveScreenshot(QWidget *widget, const QString &name)
{
    const QString path = QDir::current().filePath(name + QStringLiteral(".png"));
    QVERIFY2(widget->grab().save(path), qPrintable(path));
}

QMap<QString, QByteArray> treeSnapshot(const QString &folder)
{
    QMap<QString, QByteArray> tree;
    const QDir root(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QByteArray content = "<other>";
        if (info.isDir()) {
            content = "<folder>";
        } else if (info.isFile()) {
            QFile file(info.filePath());
            content = file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>";
        }
        tree.insert(root.relativeFilePath(info.filePath()), content);
    }
    return tree;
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
