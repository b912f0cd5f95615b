/*
 * Draws the small decorative widgets: brass bars, a string rule and an icon in a ring, along with
 * a path for a hand-drawn circle. BrandGlyph holds the exact size and sets up the painter, then
 * passes a centred box to the subclass's paintGlyph, so subclasses only draw inside that box.
 * BrandStringRule stands apart because it stretches with its layout. Colours are looked up with
 * the widget on each paint, and nothing is cached between paints.
 */
#include "QuorvalenDesign/BrandGlyphs.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/TemplateImage.h"

#include <QPainter>

#include <array>
#include <cmath>
#include <numbers>

namespace qv {

BrandGlyph::BrandGlyph(QSizeF size, QWidget* parent) : QWidget(parent), size_(size)
{
    // size_ is already set by the initialiser list, which sizeHint needs here.
    setFixedSize(sizeHint());
    markAsDecorative(*this);
}

QSize BrandGlyph::sizeHint() const
{
    return {static_cast<int>(std::ceil(size_.width())), static_cast<int>(std::ceil(size_.height()))};
}

void BrandGlyph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The widget is rounded up to whole pixels while the box keeps the exact size: a width of 3.5
    // gives a 4 pixel widget with the box 0.25 in from each side.
    QRectF box(QPointF(), size_);
    box.moveCenter(QRectF(rect()).center());
    paintGlyph(p, box);
}

BrassBar::BrassBar(double width, double height, QWidget* parent) : BrandGlyph({width, height}, parent) {}

void BrassBar::paintGlyph(QPainter& p, const QRectF& box)
{
    p.setPen(Qt::NoPen);
    p.setBrush(BrandColor::brass().color(this));
    p.drawPath(continuousRoundedRect(box, 1));
}

BrandNut::BrandNut(double height, QWidget* parent) : BrassBar(4, height, parent) {}

BrandFretPlayhead::BrandFretPlayhead(double height, QWidget* parent) : BrassBar(3, height, parent) {}

BrandStringRule::BrandStringRule(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(9);
    markAsDecorative(*this);
}

QSize BrandStringRule::sizeHint() const
{
    return {40, 9};
}

void BrandStringRule::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double middle = height() / 2.0;
    p.setBrush(BrandColor::brass().color(this));
    p.drawPath(continuousRoundedRect(QRectF(0, middle - 4.5, 3, 9), 1));
    // Starts at 3, where the brass bar ends, so the translucent string does not overlap it.
    p.fillRect(QRectF(3, middle - 0.6, width() - 3, 1.2), BrandColor::string().color(this, 0.55));
}

// Fourteen points 30 degrees apart run from -120 to 270 degrees, which is 390 in all. The stroke
// therefore passes its start by 30 degrees, at factor 1.07 where the first pass had 1.04, and the
// path stays open. Factors above 1 reach outside `rect`.
QPainterPath brandHandCirclePath(const QRectF& rect)
{
    static constexpr std::array<double, 14> factors{1.0,  1.04, 1.06, 1.03, 0.98, 0.95, 0.97,
                                                    1.02, 1.05, 1.04, 1.0,  0.96, 0.99, 1.07};
    const QPointF c = rect.center();
    const double rx = rect.width() * 0.5;
    const double ry = rect.height() * 0.5;
    auto point = [&](double factor, double degrees) {
        const double a = degrees * std::numbers::pi / 180;
        return QPointF(c.x() + rx * factor * std::cos(a), c.y() + ry * factor * std::sin(a));
    };
    QPainterPath path;
    path.moveTo(point(factors[0], -120));
    for (std::size_t k = 1; k < factors.size(); ++k) {
        const double angle = 30.0 * static_cast<double>(k) - 120;
        // The control point sits halfway in angle, at the mean of both factors plus 2 percent: for
        // k = 1 that is 1.02 * 1.02 = 1.0404.
        const double controlFactor = (factors[k] + factors[k - 1]) / 2 * 1.02;
        path.quadTo(point(controlFactor, angle - 15), point(factors[k], angle));
    }
    return path;
}

BrandIconCircle::BrandIconCircle(std::string icon, double size, bool isOn, QWidget* parent)
    : BrandGlyph({size, size}, parent), icon_(std::move(icon)), isOn_(isOn)
{
}

void BrandIconCircle::setOn(bool isOn)
{
    isOn_ = isOn;
    update();
}

void BrandIconCircle::paintGlyph(QPainter& p, const QRectF& ring)
{
    const double iconSide = ring.width() * 0.62;
    const QRectF iconRect(ring.center().x() - iconSide / 2, ring.center().y() - iconSide / 2, iconSide,
                          iconSide);
    const QColor iconColor = isOn_ ? BrandColor::music().color(this) : BrandColor::textTertiary().color(this);
    TemplateImage::paint(p, icon_, iconRect, iconColor);
    const QColor rim = isOn_ ? BrandColor::music().color(this, 0.7) : BrandColor::text().color(this, 0.3);
    p.setPen(QPen(rim, 1));
    p.setBrush(Qt::NoBrush);
    // Half a pixel inwards, so the 1 pixel pen stays within the ring's box instead of being cut at
    // the widget's edge.
    p.drawEllipse(ring.adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace qv
