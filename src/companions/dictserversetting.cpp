#include "companions/dictserversetting.h"

#include "platform/ioerror.h"
#include "platform/textlines.h"

#include <QFileInfo>

namespace DictServerSetting {

QString fileName()
{
    return QStringLiteral("DictServer");
}

DictServer read(const QString &preferencesFolder)
{
    DictServer server;
    const QString path = preferencesFolder + u'/' + fileName();
    if (!QFileInfo::exists(path))
        return server;
    const std::optional<QStringList> lines = TextLines::read(path);
    if (!lines)
        throw IoError("cannot read " + path.toStdString());
    const QString host = lines->value(0).trimmed();
    if (!host.isEmpty())
        server.host = host;
    bool isNumber = false;
    const uint port = lines->value(1).trimmed().toUInt(&isNumber);
    if (isNumber && port >= 1 && port <= 65535)
        server.port = quint16(port);
    return server;
}

} // namespace DictServerSetting
