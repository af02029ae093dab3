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
    const QString path = url.toLocalFile();
    const QFileInfo file(path);
    if (!file.exists())
        return isInside(QFileInfo(file.absolutePath()).canonicalFilePath()) ? Verdict::Missing
                                                                            : Verdict::Refused;
    const QString canonical = file.canonicalFilePath();
    if (!m_files.contains(canonical) && !isInside(canonical))
        return Verdict::Refused;
    return isRegularFile(canonical) ? Verdict::Allowed : Verdict::Refused;
}

bool RequestPolicy::isInside(const QString &canonicalPath) const
{
    return !m_root.isEmpty() && !canonicalPath.isEmpty() &&
           (canonicalPath == m_root || canonicalPath.startsWith(m_root + u'/'));
}
