/*
 * Draws a rounded plate around a content widget with a shaded inner edge, and a thin dividing
 * rule. The panel paints the plate, then the shade clipped to the outline, then the border. The
 * blurred shade is kept in edge_ and rebuilt by the first paint after a resize. The divider caches
 * nothing and works out its rule from its present size.
 */
#include "QuorvalenDesign/InsetPanel.h"

#include "Painting.h"
#include "QuorvalenDesign/BlurCache.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/HardwareColor.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace qv {

InsetPanel::InsetPanel(QWidget* content, double cornerRadius, double padding, double depth, QColor fill,
                       QWidget* parent)
    : QWidget(parent), cornerRadius_(cornerRadius), depth_(depth), fill_(fill)
{
    brandHardware(*this);
    auto* layout = new QVBoxLayout(this);
    const int margin = static_cast<int>(std::lround(padding));
    layout->setContentsMargins(margin, margin, margin, margin);
    // The layout makes the panel the parent of the content, which is then deleted with it.
    layout->addWidget(content);
}

void InsetPanel::resizeEvent(QResizeEvent*)
{
    // A null image marks the shade as stale; the next paint makes it at the new size.
    edge_ = QImage();
}

void InsetPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plate(rect());
    paintRoundedFrame(p, plate, cornerRadius_, fill_, Qt::transparent, 0, CornerStyle::continuous);
    if (edge_.isNull()) {
        // The shade: a blurred stroke, darkest at the top-left corner and fading
        // out towards the bottom-right one. Made once per size.
        edge_ = QImage(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
        // The image is sized in device pixels, and this lets the painter below work in widget
        // coordinates: a 100 by 40 panel at ratio 2 has 200 by 80 pixels.
        edge_.setDevicePixelRatio(devicePixelRatioF());
        edge_.fill(Qt::transparent);
        QPainter shade(&edge_);
        shade.setRenderHint(QPainter::Antialiasing);
        const QPainterPath outline = continuousRoundedRect(plate, cornerRadius_);
        QPainterPathStroker stroker;
        // The stroke is centred on the outline, so half of depth_ falls inside the plate.
        stroker.setWidth(depth_);
        paintBlurred(shade, stroker.createStroke(outline), Qt::black, 1);
        // Keeps the shade but multiplies it by the gradient's alpha: 0.5 at the top left, 0.25
        // halfway, nothing at the bottom right. The gradient's colour has no effect.
        shade.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        shade.fillRect(plate, evenGradient(plate.topLeft(), plate.bottomRight(),
                                           {QColor::fromRgbF(0, 0, 0, 0.5f), Qt::transparent}));
    }
    p.save();
    const QPainterPath clip = continuousRoundedRect(plate, cornerRadius_);
    // Cuts off the outer half of the stroke and its blur, which would otherwise show beyond the
    // rounded corners.
    p.setClipPath(clip);
    p.drawImage(QPointF(0, 0), edge_);
    p.restore();
    paintRoundedFrame(p, plate, cornerRadius_, Qt::transparent, HardwareColor::gray(), 1,
                      CornerStyle::continuous);
}

ProDivider::ProDivider(Orientation orientation, QColor color, double opacity, double thickness,
                       std::optional<double> length, QWidget* parent)
    : QWidget(parent), orientation_(orientation), color_(withOpacity(color, opacity)), thickness_(thickness),
      length_(length)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const bool horizontal = orientation == Orientation::horizontal;
    // With a given length the layout may shrink the divider; without one it takes all the room on
    // offer.
    const QSizePolicy::Policy along = length ? QSizePolicy::Preferred : QSizePolicy::Expanding;
    setSizePolicy(horizontal ? along : QSizePolicy::Fixed, horizontal ? QSizePolicy::Fixed : along);
    // Rounded up to whole pixels: a thickness of 0.5 gets a strip of 1, and ruleRect centres the
    // thin rule in it.
    const int across = static_cast<int>(std::ceil(thickness));
    horizontal ? setFixedHeight(across) : setFixedWidth(across);
}

QRectF ProDivider::ruleRect() const
{
    const QRectF space(rect());
    if (orientation_ == Orientation::horizontal) {
        return centeredRect(space.center(), length_.value_or(space.width()), thickness_);
    }
    return centeredRect(space.center(), thickness_, length_.value_or(space.height()));
}

QSize ProDivider::sizeHint() const
{
    // Without a length the hint is 0 along the rule, and the expanding policy provides the extent.
    const int along = static_cast<int>(std::ceil(length_.value_or(0)));
    const int across = static_cast<int>(std::ceil(thickness_));
    return orientation_ == Orientation::horizontal ? QSize(along, across) : QSize(across, along);
}

void ProDivider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(ruleRect(), color_);
}

} // namespace qv
