/*
 * Builds the DICT server setting from the preferences file: it starts from DictServer's defaults
 * and replaces the host and port only with values that pass their checks.
 */
#include "companions/dictserversetting.h"

#include "platform/preferencefile.h"
#include "platform/textlines.h"

#include <optional>

namespace DictServerSetting {

QString fileName()
{
    return QStringLiteral("DictServer");
}

DictServer read(const QString &preferencesFolder)
{
    DictServer server;
    const std::optional<QByteArray> content =
        PreferenceFile::read(preferencesFolder + u'/' + fileName());
    if (!content)
        return server;
    const QStringList lines = TextLines::split(*content);
    // Trimmed, so a line of spaces keeps the default host.
    const QString host = lines.value(0).trimmed();
    if (!host.isEmpty())
        server.host = host;
    bool isNumber = false;
    const uint port = lines.value(1).trimmed().toUInt(&isNumber);
    // The range check keeps port 0, and values that would wrap in quint16, out.
    if (isNumber && port >= 1 && port <= 65535)
        server.port = quint16(port);
    return server;
}

} // namespace DictServerSetting
