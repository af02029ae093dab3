/*
 * picture looks in the cache first and otherwise renders the SVG resource through load. Only
 * pictures that are not null are cached.
 */
#include "app/pictures.h"

#include "platform/fsitem.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// Drawn at twice their size, so that they stay sharp on high-density screens.
constexpr int pixelDensity = 2;

} // namespace

QPixmap Pictures::picture(const QString &name)
{
    if (const auto found = m_loaded.constFind(name); found != m_loaded.constEnd())
        return found.value();
    QPixmap loaded = load(name);
    if (!loaded.isNull())
        m_loaded.insert(name, loaded);
    return loaded;
}

QPixmap Pictures::load(const QString &name)
{
    const QString resource = QStringLiteral(":/pictures/%1.svg").arg(name);
    // A name that is not a single path component is refused, so it cannot reach outside the
    // pictures folder.
    if (!FsItem::isSinglePathComponent(name) || !QFile::exists(resource))
        return {};
    QSvgRenderer renderer(resource);
    if (!renderer.isValid())
        return {};
    // For example, a 16 by 16 drawing gives a 32 by 32 pixmap with a device pixel ratio of 2,
    // which lays out at 16 by 16.
    QPixmap picture(renderer.defaultSize() * pixelDensity);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    painter.end();
    picture.setDevicePixelRatio(pixelDensity);
    return picture;
}
