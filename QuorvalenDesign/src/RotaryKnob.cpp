/*
 * Turns mouse, hover and accessibility input into a knob value and runs the animations that
 * painting reads. A press inside the knob area starts or prepares a drag, moves hand the vertical
 * position to the drag object and write back the value it returns, and the release ends it. State
 * changes pass through updateCapScale, which calls the interactionChanged hook before it retargets
 * the cap. setValue changes the value without a signal, writeValue adds the signal, and
 * writeAnimated sets the value at once while the shown value springs after it.
 */
#include "QuorvalenDesign/RotaryKnob.h"

#include "Painting.h"
#include "QuorvalenDesign/AccessibleValueText.h"
#include "QuorvalenDesign/AmpSkinDrawing.h"
#include "QuorvalenDesign/AnimatedValue.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/DesignText.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace qv {

namespace {

// Either key is enough. On macOS Qt reports the Command key as ControlModifier by default.
bool fineModifiers(Qt::KeyboardModifiers modifiers)
{
    return modifiers.testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier);
}

} // namespace

RotaryKnob::RotaryKnob(double size, double minimumDistance, QWidget* parent)
    : KnobControl(parent), size_(size), minimumDistance_(minimumDistance),
      dragMotion_(BrandMotion::springMedium), shown_(std::make_unique<AnimatedValue>(this, 0)),
      capScale_(std::make_unique<AnimatedValue>(this, 1)), dragTint_(std::make_unique<AnimatedValue>(this, 0))
{
    // Without tracking, Qt sends moves only while a button is held, and hovering is worked out
    // from moves with none held.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

RotaryKnob::~RotaryKnob() = default;

void RotaryKnob::setValue(float value)
{
    // Taken before value_ changes, so that the announcement gets both the old and the new text.
    const QString before = accessibleValue();
    value_ = value;
    shown_->setImmediately(value);
    AccessibleValueText::announceChange(this, before, accessibleValue());
    interactionChanged();
    update();
}

float RotaryKnob::shownValue() const
{
    return static_cast<float>(shown_->value());
}

// Centred across the widget and flush with its top. A size of 50 with a multiplier of 1.6 gives a
// side of 80, which starts at x 20 in a widget 120 wide. Hit tests and painting share this area.
QRectF RotaryKnob::knobArea() const
{
    const double side = size_ * drag_.settings().hitAreaMultiplier;
    return {(width() - side) / 2, 0, side, side};
}

void RotaryKnob::writeValue(float value)
{
    setValue(value);
    emit valueChanged(value);
}

// Listeners receive the final value at once, not the steps of the spring. interactionChanged is
// not called, so a subclass starts its own motions itself.
void RotaryKnob::writeAnimated(float value)
{
    value_ = value;
    shown_->animateTo(value, BrandMotion::springMedium);
    update();
    emit valueChanged(value);
}

void RotaryKnob::accessibleIncrement()
{
    writeValue(drag_.increment(value_));
    accessibilityAdjusted();
}

void RotaryKnob::accessibleDecrement()
{
    writeValue(drag_.decrement(value_));
    accessibilityAdjusted();
}

// Starts no animation: the targets apply from the next updateCapScale, and only while no skin is
// drawn.
void RotaryKnob::setCapScaleTargets(double dragging, double hovering, const Motion& dragMotion)
{
    dragScale_ = dragging;
    hoverScale_ = hovering;
    dragMotion_ = dragMotion;
}

double RotaryKnob::capScale() const
{
    return capScale_->value();
}

void RotaryKnob::updateCapScale()
{
    interactionChanged();
    dragTint_->animateTo(drag_.isDragging() ? 1 : 0, BrandMotion::easeOutFast);
    // A press and a release move the cap with the drag's motion, hovering alone
    // with the gentler spring.
    const bool dragChanged = drag_.isDragging() != scaledForDrag_;
    // Remembers the drag state between calls, so that a release still counts as a change although
    // the drag is already over. A later leave then finds no change and uses the gentler spring.
    scaledForDrag_ = drag_.isDragging();
    const bool skinned = drawsSkinnedFace();
    const Motion& dragMotion = skinned ? BrandMotion::springMedium : dragMotion_;
    if (drag_.isDragging()) {
        capScale_->animateTo(skinned ? 1.04 : dragScale_, dragMotion);
    } else {
        capScale_->animateTo(isHovering_ ? (skinned ? 1.02 : hoverScale_) : 1.0,
                             dragChanged ? dragMotion : BrandMotion::springMedium);
    }
}

void RotaryKnob::setHovering(bool hovering)
{
    // Moves arrive constantly; without this check each would restart the animations.
    if (hovering == isHovering_) {
        return;
    }
    isHovering_ = hovering;
    updateCapScale();
    update();
}

void RotaryKnob::paintSkinnedFace(QPainter& painter, const AmpSkin& skin) const
{
    const QPointF center = knobArea().center();
    const double scaleSide = size_ + 22;
    const float shown = shownValue();
    paintAmpSkinScale(painter,
                      QRectF(center.x() - scaleSide / 2, center.y() - scaleSide / 2, scaleSide, scaleSide),
                      skin.scale, shown);
    // The scale is already drawn, so only the cap grows on hover and drag.
    painter.save();
    painter.translate(center);
    painter.scale(capScale(), capScale());
    paintAmpSkinKnobCap(painter, QPointF(0, 0), skin.knob, knobAngle(shown, drag_.settings()), size_);
    painter.restore();
}

QColor RotaryKnob::readingColor(const QColor& rest, const QColor& dragging) const
{
    return mixColor(rest, dragging, dragTint_->value());
}

QFont RotaryKnob::labelFont()
{
    return BrandType::font(9, QFont::Bold, 1);
}

void RotaryKnob::paintLabelRow(QPainter& painter, const QString& label, double top, const QColor& color,
                               const QColor& badgeColor, double badgeOpacity) const
{
    const QFont font = labelFont();
    const QFontMetricsF metrics(font);
    // The label alone is centred and the badge hangs off its end, so the label stays put when the
    // badge fades in. In a width of 100, a label 40 wide starts at 30 and the badge at 74.
    const double labelWidth = metrics.horizontalAdvance(label);
    const QPointF baseline((width() - labelWidth) / 2, top + metrics.ascent());
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(baseline, label);
    if (badgeOpacity <= 0) {
        return;
    }
    painter.save();
    painter.setOpacity(painter.opacity() * badgeOpacity);
    painter.setFont(BrandType::font(7, QFont::Black, 0.5));
    painter.setPen(badgeColor);
    painter.drawText(baseline + QPointF(labelWidth + 4, 0), DesignText::text("FINE"));
    painter.restore();
}

void RotaryKnob::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !knobArea().contains(event->position())) {
        // An ignored press travels on to the parent widget.
        event->ignore();
        return;
    }
    pressed_ = true;
    pressPosition_ = event->position();
    if (minimumDistance_ <= 0) {
        // The press is the drag's first change: it only records the position.
        drag_.changed(value_, event->position().y(), fineModifiers(event->modifiers()));
        updateCapScale();
        update();
    }
}

void RotaryKnob::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_) {
        setHovering(knobArea().contains(event->position()));
        return;
    }
    const QPointF travel = event->position() - pressPosition_;
    // The distance counts only until the drag starts, so moving back near the press does not stop
    // it. With a minimum of 4, a travel of (3, 4) is 5 and starts the drag.
    if (!drag_.isDragging() && std::hypot(travel.x(), travel.y()) < minimumDistance_) {
        return;
    }
    // Read before changed, which can start the drag. The first change only records the position,
    // so its result is not written.
    const bool wasDragging = drag_.isDragging();
    const float next = drag_.changed(value_, event->position().y(), fineModifiers(event->modifiers()));
    if (wasDragging) {
        writeValue(next);
    } else {
        updateCapScale();
    }
    update();
}

void RotaryKnob::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_) {
        return;
    }
    pressed_ = false;
    if (drag_.isDragging()) {
        // Ended first, so that updateCapScale sees the drag as over.
        drag_.ended();
        updateCapScale();
        update();
        dragFinished();
    }
    // Hovering was not updated during the press, so it catches up here.
    setHovering(knobArea().contains(event->position()));
}

void RotaryKnob::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && knobArea().contains(event->position())) {
        reset();
    }
    // The second press of a double click also starts a drag of its own.
    mousePressEvent(event);
}

void RotaryKnob::leaveEvent(QEvent*)
{
    setHovering(false);
}

} // namespace qv
