/*
 * A knob that edits one float by vertical dragging, a double click that restores the default, or
 * accessibility steps. A press or move goes through dragTo to the drag state, which works out the
 * next value, and then through write, which stores and signals it. value_ is the real value, while
 * shown_ is the possibly still moving one that the arc and pointer are drawn from. setValue stores
 * without emitting valueChanged, so an owner can push a value in without getting it back as a user
 * edit.
 */
#include "QuorvalenDesign/EffectKnob.h"

#include "KnobPainting.h"
#include "KnobText.h"
#include "Painting.h"
#include "QuorvalenDesign/AccessibleValueText.h"
#include "QuorvalenDesign/AnimatedValue.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/DesignText.h"
#include "QuorvalenDesign/HardwareColor.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace qv {

namespace {

constexpr double rowGap = 6;
const double inactiveGrey = 0.45;

QFont labelFont()
{
    return BrandType::font(8, QFont::Bold, 0.6);
}

// The value row's digits keep their places as the knob turns.
QFont valueFont()
{
    return BrandType::monospacedDigits(BrandType::font(10, QFont::Bold));
}

} // namespace

EffectKnob::EffectKnob(EffectKnobModel model, float value, QColor color, bool isActive, double size,
                       bool onLight, QWidget* parent)
    : KnobControl(parent), model_(std::move(model)), value_(value), color_(color), isActive_(isActive),
      size_(size), onLight_(onLight), shown_(std::make_unique<AnimatedValue>(this, value)),
      bodyScale_(std::make_unique<AnimatedValue>(this, 1))
{
    brandHardware(*this);
    setAccessibleName(model_.accessibilityName());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

EffectKnob::~EffectKnob() = default;

void EffectKnob::setValue(float value)
{
    // The old text has to be read before value_ is overwritten, since the announcement needs both.
    const QString before = accessibleValue();
    value_ = value;
    // No swing here: during a drag the pointer has to stay with the mouse.
    shown_->setImmediately(value);
    AccessibleValueText::announceChange(this, before, accessibleValue());
}

void EffectKnob::setActive(bool isActive)
{
    isActive_ = isActive;
    update();
}

void EffectKnob::setOnLight(bool onLight)
{
    onLight_ = onLight;
    update();
}

QString EffectKnob::valueText() const
{
    // The extra decimal appears during a fine drag of a continuous knob; a stepped knob keeps its
    // normal format.
    return model_.valueText(value_, drag_.isDragging() && drag_.isFineMode() && !model_.step);
}

QRectF EffectKnob::knobArea() const
{
    // The square is wider than the knob body to leave room for the ring: size 40 gives a square of
    // 64 around a ring box of 52. Presses are tested against this same square, so its corners
    // react too.
    const double side = size_ * 1.6;
    return {(width() - side) / 2, 0, side, side};
}

QSize EffectKnob::sizeHint() const
{
    const double side = size_ * 1.6;
    // Follows the rows as paintEvent stacks them: knob, gap, label, gap, value. The last 10 pixels
    // are space below the value row for the fine mode mark. A change to the rows there needs the
    // same change here.
    const double height = side + rowGap + QFontMetricsF(labelFont()).height() + rowGap
                          + QFontMetricsF(valueFont()).height() + 10;
    return {static_cast<int>(std::ceil(side)), static_cast<int>(std::ceil(height))};
}

void EffectKnob::write(float value)
{
    // Stored before the signal, so a listener that reads the knob back already finds the new
    // value.
    setValue(value);
    emit valueChanged(value);
}

void EffectKnob::accessibleIncrement()
{
    write(model_.adjusted(value_, true));
}

void EffectKnob::accessibleDecrement()
{
    write(model_.adjusted(value_, false));
}

void EffectKnob::dragTo(double y, Qt::KeyboardModifiers modifiers)
{
    // Read before changed(), which sets the dragging flag itself. Read afterwards, it would be
    // true on the first call too and the body would never grow.
    const bool wasDragging = drag_.isDragging();
    const bool fine = modifiers.testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier);
    // An empty result means the value stayed the same, so small movements on a stepped knob emit
    // no signal.
    if (const auto next = drag_.changed(model_, value_, y, fine)) {
        write(*next);
    }
    if (!wasDragging) {
        bodyScale_->animateTo(1.06, BrandMotion::springMedium);
    }
    // Needed even when no value was written, because pressing or releasing a modifier changes the
    // fine mode mark and the value's format.
    update();
}

void EffectKnob::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !knobArea().contains(event->position())) {
        // Leaves the press to the parent widget, so clicks on the text rows or with another button
        // are not swallowed.
        event->ignore();
        return;
    }
    dragTo(event->position().y(), event->modifiers());
}

void EffectKnob::mouseMoveEvent(QMouseEvent* event)
{
    if (drag_.isDragging() && (event->buttons() & Qt::LeftButton)) {
        dragTo(event->position().y(), event->modifiers());
    }
}

void EffectKnob::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && drag_.isDragging()) {
        drag_.ended();
        bodyScale_->animateTo(1.0, BrandMotion::springMedium);
        update();
    }
}

void EffectKnob::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && knobArea().contains(event->position())) {
        resetToDefault();
    }
    // Qt sends this event in place of the second press. Handing it on starts a drag from the
    // restored default if the button stays down.
    mousePressEvent(event);
}

void EffectKnob::resetToDefault()
{
    // The pointer and the value arc swing back together; a screen reader hears the
    // restored value as it would a drag's.
    const QString before = accessibleValue();
    // Set directly instead of through write(), whose setImmediately would cut the swing short.
    value_ = model_.defaultValue;
    shown_->animateTo(value_, BrandMotion::springMedium);
    AccessibleValueText::announceChange(this, before, accessibleValue());
    emit valueChanged(value_);
}

QColor EffectKnob::valueColor() const
{
    return isActive_ ? color_ : grey(inactiveGrey);
}

void EffectKnob::paintKnob(QPainter& p) const
{
    const QPointF center = knobArea().center();
    const double s = size_;
    // Ring and pointer both take the animated value, so they cannot drift apart during a swing.
    const double angle = model_.angle(static_cast<float>(shown_->value()));
    const bool dragging = drag_.isDragging();
    paintArcRing(p, centeredRect(center, s + 12, s + 12), angle, valueColor(),
                 {.width = 2.5, .glowOpacity = dragging ? 0.8 : 0.4, .glowRadius = dragging ? 6.0 : 3.0});

    p.save();
    // With the origin at the knob's centre, the scaling and the rotation below both act around
    // that point.
    p.translate(center);
    p.scale(bodyScale_->value(), bodyScale_->value());
    paintPlainKnobBody(p, s, {.rimGrowth = 3, .shadowRadius = 4, .shadowDrop = 2, .ringInset = 5});
    // Applied after the body is painted, so the pointer turns while the body's shading stays
    // upright. The pointer is laid out for angle 0, straight up.
    p.rotate(angle);
    const QPainterPath pointer = continuousRoundedRect(QRectF(-1.25, -(s / 2 - 2) / 2, 2.5, s / 3), 1);
    p.fillPath(pointer, valueColor());
    p.restore();
}

void EffectKnob::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintKnob(p);

    const QString label = model_.label.toUpper();
    QFont font = labelFont();
    const double labelWidth = QFontMetricsF(font).horizontalAdvance(label);
    if (labelWidth > width()) {
        // Shrinks the font to fit, but not below 70 percent: a label 80 wide in a width of 60
        // gives 0.75 and a 6 pixel font. A longer label stops at 5 pixels and is elided below.
        const double shrink = std::max(0.7, width() / labelWidth);
        font.setPixelSize(std::max(1, static_cast<int>(std::floor(8 * shrink))));
    }
    // Measured after the shrinking, so the value row moves up with a smaller label.
    const QFontMetricsF labelMetrics(font);
    const double labelTop = knobArea().bottom() + rowGap;
    p.setFont(font);
    p.setPen(onLight_ ? BrandColor::textSecondary().color(ColorScheme::light) : HardwareColor::creamDark());
    p.drawText(QRectF(0, labelTop, width(), labelMetrics.height()), Qt::AlignHCenter | Qt::AlignTop,
               labelMetrics.elidedText(label, Qt::ElideRight, width()));

    const bool dragging = drag_.isDragging();
    // An inactive knob's value fades to the grey on a light panel and to the labels'
    // cream on a dark one, where the grey could not be read.
    QColor textColor = dragging     ? (isActive_ ? color_ : grey(inactiveGrey))
                       : !isActive_ ? (onLight_ ? HardwareColor::gray() : HardwareColor::creamDark())
                       : onLight_   ? BrandColor::text().color(ColorScheme::light)
                                    : HardwareColor::cream();
    const QFontMetricsF valueMetrics(valueFont());
    const double valueTop = labelTop + labelMetrics.height() + rowGap;
    p.setFont(valueFont());
    p.setPen(textColor);
    p.drawText(QRectF(0, valueTop, width(), valueMetrics.height()), Qt::AlignHCenter | Qt::AlignTop,
               valueText());
    if (dragging && drag_.isFineMode()) {
        p.setOpacity(0.9);
        p.setFont(BrandType::font(7, QFont::Black));
        p.setPen(valueColor());
        p.drawText(QRectF(0, valueTop + 13, width(), valueMetrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                   DesignText::text("FINE"));
    }
}

} // namespace qv
