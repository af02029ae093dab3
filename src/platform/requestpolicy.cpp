#include "platform/requestpolicy.h"

#include <climits>
#include <QDir>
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

// The system would refuse the name whole; a walk along it would only cost.
bool fitsTheSystem(const QByteArray &path)
{
    if (path.size() >= PATH_MAX)
        return false;
    qsizetype start = 0;
    while (start < path.size()) {
        qsizetype end = path.indexOf('/', start);
        if (end < 0)
            end = path.size();
        if (end - start > NAME_MAX)
            return false;
        start = end + 1;
    }
    return true;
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
    const QString path = QDir::cleanPath(url.toLocalFile());
    const QByteArray encoded = QFile::encodeName(path);
    if (!fitsTheSystem(encoded))
        return Verdict::TooLong;
    const QFileInfo file(path);
    if (!file.exists())
        return isInside(nearestExisting(encoded)) ? Verdict::Missing : Verdict::Refused;
    const QString canonical = file.canonicalFilePath();
    if (!m_files.contains(canonical) && !isInside(canonical))
        return Verdict::Refused;
    return isRegularFile(canonical) ? Verdict::Allowed : Verdict::Refused;
}

// The folder a missing name would lie in, or the nearest one above it that exists. Each step
// cuts the last name off, so that the walk ends at the root having read the name once.
QString RequestPolicy::nearestExisting(QByteArray missingPath)
{
    struct stat status
    {
    };
    do {
        missingPath.truncate(qMax<qsizetype>(missingPath.lastIndexOf('/'), 1));
    } while (missingPath.size() > 1 && ::stat(missingPath.constData(), &status) != 0);
    return QFileInfo(QFile::decodeName(missingPath)).canonicalFilePath();
}

bool RequestPolicy::isInside(const QString &canonicalPath) const
{
    return !m_root.isEmpty() && !canonicalPath.isEmpty() &&
           (canonicalPath == m_root || canonicalPath.startsWith(m_root + u'/'));
}
