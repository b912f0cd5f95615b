#include "Notation/InkLayer.h"
#include "Notation/ApplicationScoped.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace qv::InkLayer {

namespace {

/// Qt hands over a fill of about a hundred spans. A row of a mark makes a span for each
/// pixel its slanted or curved edges cross and a few more for its upright ones: marks
/// taller than this (a stem, a bar line) or with slanted edges longer than this around
/// (a beam, a slur) are drawn through a layer.
constexpr double tallest = 30;
constexpr double smallestHalfPerimeter = 40;
/// A filled mark's slanted and curved edges cross about as many pixels as they run across
/// and down: a duration bar's rounded ends cross a dozen, a beam's edges hundreds.
constexpr double longestSlantedEdges = 60;
/// Larger layers than this are not worth their memory; the painter draws the mark.
constexpr long long largestLayer = 1 << 20;

/// Whether every edge runs along a pixel row or column: such a mark makes a few spans
/// per row however long it is.
bool axisAligned(const QPainterPath& shape)
{
    QPointF last;
    for (int i = 0; i < shape.elementCount(); ++i) {
        const QPainterPath::Element e = shape.elementAt(i);
        if (e.isCurveTo()) {
            return false;
        }
        if (e.isLineTo() && e.x != last.x() && e.y != last.y()) {
            return false;
        }
        last = QPointF(e.x, e.y);
    }
    return true;
}

/// How far the slanted and curved edges of `shape` run across and down, by their control
/// points (a curve runs no further than they do), scaled as `device` scales.
double slantedEdges(const QPainterPath& shape, const QTransform& device)
{
    double run = 0;
    QPointF last;
    for (int i = 0; i < shape.elementCount(); ++i) {
        const QPainterPath::Element e = shape.elementAt(i);
        const QPointF point(e.x, e.y);
        if (!e.isMoveTo()
            && (e.isCurveTo() || e.type == QPainterPath::CurveToDataElement
                || (point.x() != last.x() && point.y() != last.y()))) {
            run += std::abs(point.x() - last.x()) * std::abs(device.m11())
                   + std::abs(point.y() - last.y()) * std::abs(device.m22());
        }
        last = point;
    }
    return run;
}

/// `reach` > 0: `shape` is the path a pen follows, whose outline is not known here.
bool handedOver(const QRectF& mapped, const QPainterPath& shape, double reach, const QTransform& device)
{
    if (mapped.height() >= tallest) {
        return true;
    }
    if (reach > 0) {
        return mapped.width() + mapped.height() >= smallestHalfPerimeter && !axisAligned(shape);
    }
    return slantedEdges(shape, device) >= longestSlantedEdges;
}

/// One canvas serves every layer: a new image would build a new raster engine for each
/// mark.
struct Canvas {
    QImage image;
};

/// A canvas at least `size` large, on the application's thread only; null when there is
/// no memory for it.
QImage* canvas(QSize size)
{
    Canvas* canvas = applicationScoped<Canvas>();
    if (canvas == nullptr) {
        return nullptr;
    }
    QImage& image = canvas->image;
    if (image.width() < size.width() || image.height() < size.height()) {
        // Grown to hold this layer and the ones before, unless a long mark and a tall one
        // would make it needlessly large together.
        QSize grown = size.expandedTo(image.size());
        if (static_cast<long long>(grown.width()) * grown.height() > 4 * largestLayer) {
            grown = size;
        }
        image = QImage(grown, QImage::Format_ARGB32_Premultiplied);
    }
    return image.isNull() ? nullptr : &image;
}

/// Where the device's pixels can be: its logical area taken through whatever maps it to
/// them (a widget painted into its window's backing store lands at its place there). Never
/// smaller than the device; on an image with a pixel ratio, larger.
QRect deviceBounds(const QPainter& painter, const QTransform& device)
{
    const QPaintDevice* target = painter.device();
    const QTransform toDevice = painter.worldTransform().inverted() * device;
    QRect bounds = toDevice.mapRect(QRectF(0, 0, target->width(), target->height())).toAlignedRect();
    if (painter.hasClipping()) {
        bounds &= device.mapRect(painter.clipBoundingRect()).toAlignedRect();
    }
    return bounds;
}

} // namespace

bool draw(QPainter& painter, const QPainterPath& shape, double reach, const QColor& colour,
          const std::function<void(QPainter&, const QColor&)>& draw)
{
    const QPaintEngine* engine = painter.paintEngine();
    const bool translucent = colour.alpha() < 255 || painter.opacity() < 1;
    if (!translucent || colour.alpha() == 0 || engine == nullptr || engine->type() != QPaintEngine::Raster
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        return false;
    }
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale) {
        return false;
    }
    const QRectF mapped = device.mapRect(shape.controlPointRect().adjusted(-reach, -reach, reach, reach));
    if (!handedOver(mapped, shape, reach, device)) {
        return false;
    }
    // One pixel more all round: antialiasing reaches into every pixel the edge touches.
    const QRect pixels =
        mapped.toAlignedRect().adjusted(-1, -1, 1, 1).intersected(deviceBounds(painter, device));
    if (pixels.isEmpty()) {
        return true;
    }
    if (static_cast<long long>(pixels.width()) * pixels.height() > largestLayer) {
        return false;
    }
    QImage* layer = canvas(pixels.size());
    if (layer == nullptr) {
        return false;
    }
    const QRect used(QPoint(0, 0), pixels.size());
    {
        QPainter ink(layer);
        ink.setCompositionMode(QPainter::CompositionMode_Source);
        ink.fillRect(used, Qt::transparent);
        ink.setCompositionMode(QPainter::CompositionMode_SourceOver);
        ink.setRenderHints(painter.renderHints());
        ink.setTransform(device * QTransform::fromTranslate(-pixels.x(), -pixels.y()));
        QColor opaque = colour;
        opaque.setAlpha(255);
        draw(ink, opaque);
    }
    painter.save();
    // Whatever maps the painter's coordinates to the device (window, viewport, pixel
    // ratio) is undone, so the layer lands pixel for pixel where it was drawn.
    painter.setWorldTransform(device.inverted() * painter.worldTransform());
    painter.setOpacity(painter.opacity() * colour.alphaF());
    painter.drawImage(pixels.topLeft(), *layer, used);
    painter.restore();
    return true;
}

} // namespace qv::InkLayer
