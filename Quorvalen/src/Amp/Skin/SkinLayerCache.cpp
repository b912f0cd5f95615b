/*
 * Looks a layer up in Qt's application-wide pixmap cache and, on a miss, paints and stores it.
 * `paint` runs before layer() returns, so it may capture the caller's locals by reference, but a
 * hit skips it, so whatever changes its drawing must be part of the key.
 */
#include "Amp/Skin/SkinLayerCache.h"

#include <QPainter>
#include <QPixmapCache>

#include <cmath>

namespace qv::SkinLayerCache {

QPixmap layer(const QString& key, QSize size, double pixelRatio, const std::function<void(QPainter&)>& paint)
{
    const QString cacheKey =
        QStringLiteral("amp-skin:%1:%2x%3@%4").arg(key).arg(size.width()).arg(size.height()).arg(pixelRatio);
    QPixmap pixmap;
    if (QPixmapCache::find(cacheKey, &pixmap))
        return pixmap;
    // Rounded up to keep a partly covered last pixel: 101 points at a ratio of 1.5 take 152
    // pixels. With the ratio set on the pixmap, `paint` works in points.
    pixmap = QPixmap(static_cast<int>(std::ceil(size.width() * pixelRatio)),
                     static_cast<int>(std::ceil(size.height() * pixelRatio)));
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    if (!size.isEmpty()) {
        QPainter painter(&pixmap);
        paint(painter);
    }
    QPixmapCache::insert(cacheKey, pixmap);
    return pixmap;
}

} // namespace qv::SkinLayerCache
