#include "companions/dictserversetting.h"

#include "platform/boundedfile.h"
#include "platform/ioerror.h"
#include "platform/textlines.h"

namespace DictServerSetting {

QString fileName()
{
    return QStringLiteral("DictServer");
}

DictServer read(const QString &preferencesFolder)
{
    DictServer server;
    const QString path = preferencesFolder + u'/' + fileName();
    const BoundedFile::Content content = BoundedFile::read(path, BoundedFile::preferenceBound);
    if (content.status == BoundedFile::Status::Missing)
        return server;
    if (content.status != BoundedFile::Status::Read)
        throw IoError("cannot read " + path.toStdString());
    const QStringList lines = TextLines::split(content.bytes);
    const QString host = lines.value(0).trimmed();
    if (!host.isEmpty())
        server.host = host;
    bool isNumber = false;
    const uint port = lines.value(1).trimmed().toUInt(&isNumber);
    if (isNumber && port >= 1 && port <= 65535)
        server.port = quint16(port);
    return server;
}

} // namespace DictServerSetting
