#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>

// The program's pictures, drawn as scalable resources and loaded by name on first use;
// every later request for the same name hands out the same picture.
class Pictures
{
public:
    // The picture of that name ("GoBacksmall", "Orvelle_Logo", ...); null when there is no
    // such resource, and then it is looked for again at the next request.
    QPixmap picture(const QString &name);

private:
    static QPixmap load(const QString &name);

    QHash<QString, QPixmap> m_loaded;
};
