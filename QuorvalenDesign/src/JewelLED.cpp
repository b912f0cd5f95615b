/*
 * Draws a round lamp as stacked discs, from the halo at the back to the shine in front. setOn
 * starts the on_ animation, and painting reads its present value to set the strength of the glow,
 * jewel and shine. A pulsating lamp also runs an endless phase animation, which changes the halo
 * alone.
 */
#include "QuorvalenDesign/JewelLED.h"

#include "Painting.h"
#include "QuorvalenDesign/AnimatedValue.h"
#include "QuorvalenDesign/BlurCache.h"
#include "QuorvalenDesign/BrandMotion.h"
#include "QuorvalenDesign/HardwareColor.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>
#include <numbers>

namespace qv {

JewelLED::JewelLED(bool isOn, QColor color, double size, bool pulsate, QWidget* parent)
    : QWidget(parent), isOn_(isOn), color_(color), size_(size), pulsate_(pulsate),
      on_(std::make_unique<AnimatedValue>(this, isOn ? 1 : 0))
{
    // Room for the halo's blur as well, so that it fades out inside the widget.
    const int side = static_cast<int>(std::ceil(std::max(4.1 * size, size + 6)));
    setFixedSize(side, side);
}

JewelLED::~JewelLED() = default;

QSize JewelLED::sizeHint() const
{
    return size();
}

void JewelLED::setOn(bool isOn)
{
    isOn_ = isOn;
    on_->animateTo(isOn ? 1 : 0, BrandMotion::springFast);
}

double JewelLED::haloOpacity() const
{
    // Moves the sine from -1 to 1 into 0 to 1, so a fully lit halo breathes between 0 and 0.6.
    const double breathing = pulsate_ ? std::sin(pulsePhase_) * 0.5 + 0.5 : 1;
    return on_->value() * breathing * 0.6;
}

void JewelLED::showEvent(QShowEvent*)
{
    // A widget can be shown many times; the pointer check keeps a second animation from starting.
    if (!pulsate_ || breathing_ != nullptr) {
        return;
    }
    breathing_ = new QVariantAnimation(this);
    breathing_->setStartValue(0.0);
    // A full period ends where it began, so the endless loop has no visible jump.
    breathing_->setEndValue(2 * std::numbers::pi);
    breathing_->setDuration(1000);
    breathing_->setLoopCount(-1);
    connect(breathing_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        pulsePhase_ = value.toDouble();
        update();
    });
    breathing_->start();
}

void JewelLED::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    const double s = size_;
    // Keeps the opacities derived from it in range should the animation pass its ends.
    const double on = std::clamp(on_->value(), 0.0, 1.0);
    auto disc = [&](double diameter) {
        QPainterPath path;
        path.addEllipse(c, diameter / 2, diameter / 2);
        return path;
    };
    p.save();
    p.setOpacity(std::clamp(haloOpacity(), 0.0, 1.0));
    paintBlurred(p, disc(2.5 * s), color_, 0.8 * s);
    p.restore();

    const QRectF bezel = centeredRect(c, s + 6, s + 6);
    p.fillPath(disc(s + 6),
               evenGradient(bezel.topLeft(), bezel.bottomRight(),
                            {HardwareColor::lightGray(), HardwareColor::gray(), HardwareColor::darkGray()}));
    p.fillPath(disc(s + 2), HardwareColor::black());
    if (on > 0) {
        p.save();
        p.setOpacity(on);
        paintBlurred(p, disc(s), withOpacity(color_, 0.8), 0.5 * s);
        p.restore();
    }
    // An unlit jewel keeps 15 percent of its colour, so its hue can be told while off.
    p.fillPath(disc(s), withOpacity(color_, 0.15 + 0.85 * on));
    // Shifted up and left by a tenth of the size. The gradient ends at the highlight's centre, so
    // the lower right half stays clear.
    const QRectF highlight = centeredRect(c - QPointF(0.1 * s, 0.1 * s), s - 2, s - 2);
    QPainterPath shine;
    shine.addEllipse(highlight);
    const double strong = 0.2 + 0.4 * on;
    const double soft = 0.05 + 0.15 * on;
    p.fillPath(shine, evenGradient(highlight.topLeft(), highlight.center(),
                                   {QColor::fromRgbF(1, 1, 1, static_cast<float>(strong)),
                                    QColor::fromRgbF(1, 1, 1, static_cast<float>(soft)), Qt::transparent}));
}

} // namespace qv
