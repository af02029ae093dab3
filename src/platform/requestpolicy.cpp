#include "platform/requestpolicy.h"

#include <QFileInfo>
#include <sys/stat.h>

namespace {

bool isRegularFile(const QString &canonicalPath)
{
    struct stat status
    {
    };
    return ::stat(QFile::encodeName(canonicalPath).constData(), &status) == 0 &&
           S_ISREG(status.st_mode);
}

} // namespace

RequestPolicy::RequestPolicy(const QString &root)
    : m_root(root.isEmpty() ? QString() : QFileInfo(root).canonicalFilePath())
{
}

void RequestPolicy::allowFile(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty())
        m_files.insert(canonical);
}

RequestPolicy::Verdict RequestPolicy::check(const QUrl &url) const
{
    if (url.scheme() == u"data")
        return Verdict::Allowed;
    if (!url.isLocalFile() || !url.host().isEmpty())
        return Verdict::Refused;
    const QFileInfo file(url.toLocalFile());
    if (!file.exists())
        return isInside(nearestExisting(file)) ? Verdict::Missing : Verdict::Refused;
    const QString canonical = file.canonicalFilePath();
    if (!m_files.contains(canonical) && !isInside(canonical))
        return Verdict::Refused;
    return isRegularFile(canonical) ? Verdict::Allowed : Verdict::Refused;
}

// The folder a missing name would lie in, or the nearest one above it that exists.
QString RequestPolicy::nearestExisting(const QFileInfo &missing)
{
    QFileInfo folder(missing.absolutePath());
    while (!folder.exists() && !folder.isRoot())
        folder = QFileInfo(folder.absolutePath());
    return folder.canonicalFilePath();
}

bool RequestPolicy::isInside(const QString &canonicalPath) const
{
    return !m_root.isEmpty() && !canonicalPath.isEmpty() &&
           (canonicalPath == m_root || canonicalPath.startsWith(m_root + u'/'));
}
