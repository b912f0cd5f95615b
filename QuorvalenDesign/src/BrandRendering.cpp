/*
 * Draws a widget into an image with a transparent ground, at a chosen number of pixels per point,
 * after polishing it and activating its layout by hand.
 */
#include "QuorvalenDesign/BrandRendering.h"

#include "QuorvalenDesign/BrandAppearance.h"

#include <QLayout>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace qv {

void brandFixedForRendering(QWidget& content)
{
    brandHardware(content);
}

QImage brandImageRenderer(QWidget& content, double scale)
{
    brandFixedForRendering(content);
    content.ensurePolished();
    if (content.layout() != nullptr) {
        content.layout()->activate();
    }
    // Rounding up keeps a partial last pixel: 101 points at a scale of 1.5 need 151.5 pixels and
    // get 152.
    const QSize pixels(static_cast<int>(std::ceil(content.width() * scale)),
                       static_cast<int>(std::ceil(content.height() * scale)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    content.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace qv
