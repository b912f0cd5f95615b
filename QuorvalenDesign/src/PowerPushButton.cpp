/*
 * Draws and runs a round power button made of a ring that glows while on, a metal body and a cap
 * that sinks when pressed. A press starts the cap's animation and a release springs it back and
 * emits triggered(). The click does not change isOn_ itself: the new state comes in through
 * setOn(), together with the texts that describe it to assistive technology.
 */
#include "QuorvalenDesign/PowerPushButton.h"

#include "Painting.h"
#include "QuorvalenDesign/AccessibleValueText.h"
#include "QuorvalenDesign/AnimatedValue.h"
#include "QuorvalenDesign/BlurCache.h"
#include "QuorvalenDesign/HardwareColor.h"
#include "QuorvalenDesign/Symbols.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace qv {

namespace {

constexpr Motion sink{Motion::Kind::easeOut, 0.08};
constexpr Motion springBack{Motion::Kind::spring, 0.25, 0.6};

QColor litAmber()
{
    return srgb(1.0, 0.62, 0.22);
}

// Takes a diameter, while addEllipse() wants radii.
QPainterPath discPath(QPointF center, double diameter)
{
    QPainterPath path;
    path.addEllipse(center, diameter / 2, diameter / 2);
    return path;
}

} // namespace

PowerPushButton::PowerPushButton(bool isOn, double size, const QString& accessibilityLabel,
                                 const QString& accessibilityValue, std::optional<QString> accessibilityHint,
                                 QColor metalLight, QColor metalDark, QWidget* parent)
    : QWidget(parent), isOn_(isOn), size_(size), accessibilityValue_(accessibilityValue),
      metalLight_(metalLight), metalDark_(metalDark), capScale_(std::make_unique<AnimatedValue>(this, 1))
{
    // The widget has whole pixels, but painting and hit testing go on using the unrounded size_.
    const int side = static_cast<int>(std::lround(size));
    setFixedSize(side, side);
    setAccessibleName(accessibilityLabel);
    setAccessibleDescription(accessibilityHint.value_or(QString()));
}

PowerPushButton::~PowerPushButton() = default;

void PowerPushButton::setOn(bool isOn, const QString& accessibilityLabel, const QString& accessibilityValue)
{
    // Read before the members change, so that the announcement can compare the old value with the
    // new one.
    const QString before = accessibleValue();
    isOn_ = isOn;
    accessibilityValue_ = accessibilityValue;
    AccessibleValueText::announceChange(this, before, accessibleValue());
    setAccessibleName(accessibilityLabel);
    update();
}

QSize PowerPushButton::sizeHint() const
{
    return size();
}

void PowerPushButton::mousePressEvent(QMouseEvent* event)
{
    const QPointF d = event->position() - QRectF(rect()).center();
    // Only the disc takes clicks, not the corners of the square: at size 40, a press 18 right of
    // and 18 below the centre is about 25 away, beyond the radius of 20. Ignoring the event passes
    // it on to the parent.
    if (event->button() != Qt::LeftButton || std::hypot(d.x(), d.y()) > size_ / 2) {
        event->ignore();
        return;
    }
    if (!pressed_) {
        pressed_ = true;
        capScale_->animateTo(0.94, sink);
        update();
    }
}

void PowerPushButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_) {
        return;
    }
    pressed_ = false;
    capScale_->animateTo(1, springBack);
    update();
    // Emitted last, when the button is already back in its released state, as a listener may call
    // setOn() at once.
    emit triggered();
}

void PowerPushButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size_;
    const QPointF c = QRectF(rect()).center();
    const QColor amber = litAmber();

    // Ring, with its two glows while on: the stroke is centred on a circle of
    // 0.906 s, half of it outside.
    const double ringDiameter = 0.906 * s;
    QPainterPathStroker stroker;
    // At size 100 the ring reaches from a diameter of 85.6 to 95.6, which leaves a narrow gap
    // around the body of 81.
    stroker.setWidth(0.05 * s);
    const QPainterPath ring = stroker.createStroke(discPath(c, ringDiameter));
    if (isOn_) {
        // Both glows go under the ring, a tight strong one and a wide faint one.
        paintBlurred(p, ring, withOpacity(amber, 0.9), 0.09 * s);
        paintBlurred(p, ring, withOpacity(amber, 0.5), 0.22 * s);
    }
    p.fillPath(ring, isOn_ ? amber : grey(0.28));

    const QRectF body = centeredRect(c, 0.81 * s, 0.81 * s);
    p.fillPath(discPath(c, 0.81 * s),
               evenGradient({c.x(), body.top()}, {c.x(), body.bottom()}, {metalLight_, metalDark_}));

    // From here to restore() the origin is the button's centre, so scaling shrinks the cap and its
    // symbol towards the middle and leaves the ring and body alone.
    p.save();
    p.translate(c);
    p.scale(capScale_->value(), capScale_->value());
    const double capDiameter = 0.69 * s;
    const QPainterPath cap = discPath({}, capDiameter);
    // A sunken cap lies closer to the body, so its shadow is smaller and fainter.
    if (pressed_) {
        paintBlurred(p, cap, QColor::fromRgbF(0, 0, 0, 0.2f), 0.5, {0, 0.5});
    } else {
        paintBlurred(p, cap, QColor::fromRgbF(0, 0, 0, 0.6f), 2, {0, 2});
    }
    // The gradient turns round while pressed, from lighter at the top to darker at the top, which
    // makes the cap look pushed in.
    p.fillPath(cap, evenGradient({0, -capDiameter / 2}, {0, capDiameter / 2},
                                 pressed_ ? std::initializer_list<QColor>{grey(0.1), grey(0.2)}
                                          : std::initializer_list<QColor>{grey(0.24), grey(0.08)}));
    const QColor symbol = isOn_ ? srgb(1.0, 0.9, 0.75) : grey(0.55);
    const double symbolSize = 0.27 * s;
    if (isOn_) {
        // The symbol's own glow: its strokes, blurred, in lit amber.
        const double box = 2 * symbolSize;
        // The box is twice the symbol's size to leave room around it, and the offset of half a box
        // puts its middle on the origin, under the sharp symbol drawn next.
        paintBlurredDrawing(
            p, QStringLiteral("power|%1").arg(symbolSize), QSizeF(box, box),
            [&](QPainter& shape) {
                Symbols::paint(shape, "power", QPointF(box / 2, box / 2), symbolSize, Qt::black, QFont::Bold);
            },
            QPointF(-box / 2, -box / 2), amber, 5);
    }
    Symbols::paint(p, "power", QPointF(), symbolSize, symbol, QFont::Bold);
    p.restore();
}

} // namespace qv
