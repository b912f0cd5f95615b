/*
 * Runs a rotary knob with an icon below it: a vertical drag changes the value, a double click
 * resets it and a single click pins or unpins a bubble with the name and reading. User changes end
 * in valueChanged, which the constructor's connection passes on to setup_.onChange, while
 * setValue() and takeOver() change the value without that signal. With commitsOnRelease a drag
 * works on draft_ and reaches value_ only when the button goes up. The bubble is shown while
 * dragging_ or bubble_ is true.
 */
#include "QuorvalenDesign/BackingIconKnob.h"

#include "QuorvalenDesign/AccessibleValueText.h"
#include "QuorvalenDesign/AmpSkinDrawing.h"
#include "QuorvalenDesign/AnimatedValue.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/DesignText.h"
#include "QuorvalenDesign/KnobDrag.h"
#include "QuorvalenDesign/NameBubble.h"
#include "QuorvalenDesign/TemplateImage.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace qv {

namespace {

constexpr double rowGap = 6;
constexpr double iconSide = 15;
constexpr double bubbleLift = 22;

} // namespace

BackingIconKnob::BackingIconKnob(Setup setup, float value, QWidget* parent)
    : KnobControl(parent), setup_(std::move(setup)), value_(value), nameBubble_(new NameBubble(this)),
      capScale_(std::make_unique<AnimatedValue>(this, 1))
{
    setToolTip(setup_.name);
    setAccessibleName(setup_.name);
    // Through the setup, so that a knob taking over another's setup takes its binding too.
    connect(this, &KnobControl::valueChanged, this, [this](float changed) {
        if (setup_.onChange) {
            setup_.onChange(changed);
        }
    });
    // A click waits out the double click interval before it toggles the bubble, so that a double
    // click can stop the timer first and only reset the knob.
    singleClick_.setSingleShot(true);
    singleClick_.setInterval(QApplication::doubleClickInterval());
    connect(&singleClick_, &QTimer::timeout, this, [this] {
        bubble_ = !bubble_;
        updateBubble();
    });
    setFixedSize(sizeHint());
}

BackingIconKnob::~BackingIconKnob()
{
    delete nameBubble_.data();
}

QSize BackingIconKnob::sizeHint() const
{
    // With a setup size of 40 the face is 62 wide and the whole widget 62 + 6 + 15 = 83 high.
    const double side = setup_.size + 22;
    return {static_cast<int>(std::ceil(side)), static_cast<int>(std::ceil(side + rowGap + iconSide))};
}

QRectF BackingIconKnob::faceRect() const
{
    const double side = setup_.size + 22;
    return {(width() - side) / 2, 0, side, side};
}

void BackingIconKnob::setValue(float value)
{
    // The old text is read before the value changes, because the announcement compares the two.
    // The value is stored as given, so callers keep it within 0 to 1.
    const QString before = accessibleValue();
    value_ = value;
    AccessibleValueText::announceChange(this, before, accessibleValue());
    updateBubble();
    update();
}

void BackingIconKnob::takeOver(const BackingIconKnob& fresh)
{
    setup_ = fresh.setup_;
    setToolTip(setup_.name);
    setAccessibleName(setup_.name);
    setFixedSize(sizeHint());
    // The bubble follows once the knob stands in its new place (see event()).
    const QString before = accessibleValue();
    value_ = fresh.value_;
    AccessibleValueText::announceChange(this, before, accessibleValue());
    update();
}

bool BackingIconKnob::event(QEvent* event)
{
    // A pinned bubble floats in the window over the knob: when the knob moves, or is shown in
    // another place, the bubble goes with it once the layout has placed the knob.
    const QEvent::Type type = event->type();
    if ((type == QEvent::Move || type == QEvent::Show) && bubble_) {
        // With the knob as its context the call is dropped if the knob is destroyed first. The pin
        // and the visibility are asked again because both may change before it runs.
        QTimer::singleShot(0, this, [this] {
            if (bubble_ && isVisible())
                updateBubble();
        });
    }
    return KnobControl::event(event);
}

void BackingIconKnob::write(float value)
{
    setValue(value);
    emit valueChanged(value);
}

void BackingIconKnob::performReset()
{
    if (setup_.onReset) {
        setup_.onReset();
    } else {
        write(setup_.reset);
    }
}

void BackingIconKnob::updateBubble()
{
    const bool shown = dragging_ || bubble_;
    if (shown) {
        nameBubble_->setText(setup_.name + QStringLiteral(" \u00B7 ")
                             + (setup_.text ? setup_.text(shownValue()) : QString()));
    }
    // Skipped only when the bubble is hidden and should stay so. A shown bubble is presented again
    // each time, which lets it follow the knob.
    if (shown != nameBubble_->isPresented() || shown) {
        nameBubble_->present(shown, *this, bubbleLift);
    }
    update();
}

QString BackingIconKnob::accessibleValue() const
{
    // The spoken wording wins over the visible one. Both use value_, so a draft is not spoken
    // before it is committed.
    if (setup_.spokenValue) {
        return setup_.spokenValue(value_);
    }
    return setup_.text ? setup_.text(value_) : QString();
}

void BackingIconKnob::accessibleIncrement()
{
    write(std::min(value_ + 0.05f, 1.0f));
}

void BackingIconKnob::accessibleDecrement()
{
    write(std::max(value_ - 0.05f, 0.0f));
}

QStringList BackingIconKnob::accessibleNamedActions() const
{
    return {DesignText::text("backing.sound.a11y.reset")};
}

void BackingIconKnob::accessibleNamedAction(int)
{
    performReset();
}

void BackingIconKnob::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !faceRect().contains(event->position())) {
        event->ignore();
        return;
    }
    pressed_ = true;
    pressPosition_ = event->position();
}

void BackingIconKnob::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_) {
        return;
    }
    const QPointF travel = event->position() - pressPosition_;
    // Less than one pixel of travel still counts as a click.
    if (!dragging_ && std::hypot(travel.x(), travel.y()) < 1) {
        return;
    }
    if (!dragging_) {
        dragging_ = true;
        capScale_->animateTo(1.04, BrandMotion::springMedium);
    }
    const double y = event->position().y();
    const bool fine = event->modifiers().testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier);
    const float step = fine ? 0.001f : 0.004f;
    // The first move of a drag only records its position, so the value does not jump by the travel
    // that started the drag.
    if (lastY_) {
        // Y grows downwards, so moving up raises the value: 10 pixels add 0.04, or 0.01 with Shift
        // or Control held. Each event adds only its own travel, so pressing the modifier in
        // mid-drag changes the pace and not the value.
        float next = static_cast<float>(*lastY_ - y) * step + shownValue();
        // Written so that a NaN also ends at 0, since its comparison is false.
        next = next >= 0 ? std::min(next, 1.0f) : 0.0f;
        if (setup_.commitsOnRelease) {
            draft_ = next;
        } else {
            value_ = next;
            emit valueChanged(next);
        }
    }
    lastY_ = y;
    updateBubble();
}

void BackingIconKnob::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_) {
        return;
    }
    pressed_ = false;
    // A press that never became a drag is a click, provided that it is released over the face;
    // releasing elsewhere abandons it.
    if (!dragging_) {
        if (faceRect().contains(event->position())) {
            singleClick_.start();
        }
        return;
    }
    // No draft exists when the value was written live or when the drag had a single move; nothing
    // is emitted here then.
    if (draft_) {
        value_ = *draft_;
        emit valueChanged(value_);
    }
    draft_.reset();
    lastY_.reset();
    dragging_ = false;
    capScale_->animateTo(1, BrandMotion::springMedium);
    updateBubble();
}

void BackingIconKnob::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && faceRect().contains(event->position())) {
        // The first click of the pair has already started the timer. The second press does not set
        // pressed_, so its release cannot start it again.
        singleClick_.stop();
        performReset();
    }
}

void BackingIconKnob::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AmpSkin& skin = AmpSkin::thunder();
    const QRectF face = faceRect();
    const QPointF c = face.center();
    const double scaleSide = setup_.size + 20;
    const float shown = shownValue();
    paintAmpSkinScale(p, QRectF(c.x() - scaleSide / 2, c.y() - scaleSide / 2, scaleSide, scaleSide),
                      skin.scale, shown);
    p.save();
    p.translate(c);
    // Scaling after moving the origin to the centre makes the cap grow in place while the scale
    // around it stays still.
    p.scale(capScale_->value(), capScale_->value());
    // The cap turns through 270 degrees: 0 points to -135, 0.5 to 0 and 1 to 135.
    paintAmpSkinKnobCap(p, QPointF(), skin.knob, shown * 270.0 - 135.0, setup_.size);
    p.restore();
    const QRectF icon(c.x() - iconSide / 2, face.bottom() + rowGap, iconSide, iconSide);
    const bool highlighted = dragging_ || bubble_;
    TemplateImage::paint(p, setup_.icon, icon,
                         highlighted ? BrandColor::accent().color(this)
                                     : BrandColor::textSecondary().color(this));
}

} // namespace qv
