/*
 * Paints a named icon in one flat colour. A name that Symbols knows is drawn by it; another name
 * is looked up as an SVG in the application's resources, rendered to pixels and recoloured. A name
 * found in neither place draws nothing.
 */
#include "QuorvalenDesign/TemplateImage.h"

#include "QuorvalenDesign/Symbols.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace qv::TemplateImage {

namespace {

QImage resourceImage(std::string_view name, QSize pixelSize)
{
    const QString path = QStringLiteral(":/qv/icons/%1.svg").arg(QString::fromUtf8(name.data(), name.size()));
    if (!QFile::exists(path)) {
        return {};
    }
    QSvgRenderer renderer(path);
    QImage image(pixelSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace

void paint(QPainter& painter, std::string_view name, const QRectF& rect, const QColor& color)
{
    if (Symbols::has(name)) {
        Symbols::paint(painter, name, rect.center(), std::min(rect.width(), rect.height()), color);
        return;
    }
    // Rendering at device resolution keeps the icon sharp: a 16 by 16 rect at ratio 1.5 needs 24
    // by 24 pixels.
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels(static_cast<int>(std::ceil(rect.width() * ratio)),
                       static_cast<int>(std::ceil(rect.height() * ratio)));
    QImage image = resourceImage(name, pixels);
    if (image.isNull()) {
        return;
    }
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter tint(&image);
    // SourceIn keeps the alpha already in the image and replaces its colour, so only the icon's
    // shape survives.
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(image.rect(), color);
    tint.end();
    painter.drawImage(rect, image);
}

} // namespace qv::TemplateImage
