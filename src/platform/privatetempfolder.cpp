#include "platform/privatetempfolder.h"

#include <QDir>
#include <QTemporaryDir>

namespace PrivateTempFolder {

QString path()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/Lexvane2-XXXXXX"));
    return folder.isValid() ? folder.path() : QString();
}

QString filePath(const QString &name)
{
    const QString folder = path();
    return folder.isEmpty() ? QString() : folder + u'/' + name;
}

} // namespace PrivateTempFolder
