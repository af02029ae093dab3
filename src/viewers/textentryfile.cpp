#include "viewers/textentryfile.h"

#include "platform/privatetempfolder.h"

#include <QFile>
#include <QtConcurrent>

TextEntryFile::TextEntryFile(QObject *parent) : QObject(parent) {}

// A text still being written is waited for: its file must not outlive the viewer. Files
// already handled are gone or current; removing them again does no harm.
TextEntryFile::~TextEntryFile()
{
    const auto tasks = findChildren<QFutureWatcher<QString> *>(Qt::FindDirectChildrenOnly);
    for (QFutureWatcher<QString> *task : tasks) {
        task->waitForFinished();
        QFile::remove(task->result());
    }
    if (!m_current.isEmpty())
        QFile::remove(m_current);
}

// Each text has a watcher of its own: a watcher given a new task no longer tells of the old.
void TextEntryFile::write(const QString &html)
{
    static int serial = 0;
    const QString path = PrivateTempFolder::filePath(QStringLiteral("text-%1.html").arg(++serial));
    const int request = ++m_request;
    auto *task = new QFutureWatcher<QString>(this);
    connect(task, &QFutureWatcherBase::finished, this,
            [this, task, request] { taskEnded(task, request); });
    task->setFuture(QtConcurrent::run(writeFile, path, html));
}

void TextEntryFile::forget()
{
    ++m_request;
}

void TextEntryFile::taskEnded(QFutureWatcher<QString> *task, int request)
{
    const QString path = task->result();
    task->deleteLater();
    if (request != m_request) {
        QFile::remove(path);
        return;
    }
    if (path.isEmpty()) {
        emit failed();
        return;
    }
    if (!m_current.isEmpty())
        QFile::remove(m_current);
    m_current = path;
    emit written(path);
}

// A new name in the private folder: no one else writes there, and a sync to the disk would
// cost for nothing. The path, or "" when it cannot be written.
QString TextEntryFile::writeFile(const QString &path, const QString &html)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return {};
    const QByteArray bytes = "\xEF\xBB\xBF" + html.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.remove();
        return {};
    }
    return path;
}
