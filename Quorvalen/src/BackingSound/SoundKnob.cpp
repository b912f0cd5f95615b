/*
 * Turns drags, double-clicks and accessibility actions into a position from 0 to 1 and paints it
 * as a dial with two lines of text. A change of position made by the user ends in write(), which
 * stores it, repaints and emits valueChanged; the constructor's connection passes that on to the
 * setup's callback. setValue() and takeOver() emit nothing, so a position coming from the owner is
 * not echoed back. While a knob that is not live is dragged, the moving position stays in draft_,
 * apart from value_, until the button is released.
 */
#include "BackingSound/SoundKnob.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/AmpSkin.h"
#include "QuorvalenDesign/AmpSkinDrawing.h"
#include "QuorvalenDesign/AnimatedValue.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMotion.h"
#include "QuorvalenDesign/BrandType.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double soundKnobRowGap = 3;
constexpr double soundKnobValueHeight = 14;
constexpr double soundKnobCaptionHeight = 11;

QFont soundKnobValueFont()
{
    return BrandType::monospacedDigits(BrandType::font(BrandType::caption().size, QFont::Black));
}

QFont soundKnobCaptionFont()
{
    return BrandType::font(9, QFont::Bold, 1);
}

} // namespace

SoundKnob::SoundKnob(Setup setup, float value, QWidget* parent)
    : KnobControl(parent), setup_(std::move(setup)), value_(value),
      capScale_(std::make_unique<AnimatedValue>(this, 1))
{
    setAccessibleName(setup_.context.isEmpty() ? setup_.label
                                               : setup_.context + QStringLiteral(", ") + setup_.label);
    setFixedSize(sizeHint());
    // Through the setup, so that a knob taking over another's setup takes its binding too.
    connect(this, &KnobControl::valueChanged, this, [this](float changed) {
        if (setup_.onChange)
            setup_.onChange(changed);
    });
}

SoundKnob::~SoundKnob() = default;

QSize SoundKnob::sizeHint() const
{
    // The dial is 22 wider than the cap to leave room for the scale around it. At the default size
    // of 28 it is 50 across, and the height comes to 50 + 3 + 14 + 3 + 11 = 81.
    const double dial = setup_.size + 22;
    const double captionWidth = QFontMetricsF(soundKnobCaptionFont()).horizontalAdvance(caption()) + 2;
    const double width = std::max({dial, captionWidth, 44.0});
    return {static_cast<int>(std::ceil(width)),
            static_cast<int>(std::ceil(dial + soundKnobRowGap + soundKnobValueHeight + soundKnobRowGap
                                       + soundKnobCaptionHeight))};
}

QRectF SoundKnob::dialRect() const
{
    const double dial = setup_.size + 22;
    return {(width() - dial) / 2, 0, dial, dial};
}

QString SoundKnob::valueLine() const
{
    return setup_.text ? setup_.text(shownValue()) : QString();
}

QString SoundKnob::caption() const
{
    return setup_.label.toUpper();
}

void SoundKnob::setValue(float value)
{
    // A draft in progress is left alone, so the dial goes on showing it until release.
    value_ = value;
    update();
}

void SoundKnob::takeOver(const SoundKnob& fresh)
{
    // The setup goes first because the name and the size hint are both computed from it. The
    // press, drag and draft fields are not touched, so a gesture under way goes on through the
    // exchange.
    setup_ = fresh.setup_;
    setAccessibleName(setup_.context.isEmpty() ? setup_.label
                                               : setup_.context + QStringLiteral(", ") + setup_.label);
    setFixedSize(sizeHint());
    setValue(fresh.value_);
}

void SoundKnob::write(float value)
{
    value_ = value;
    update();
    emit valueChanged(value);
}

void SoundKnob::reset()
{
    // With onReset given, the position is not changed here; the owner has to bring the new one
    // back through setValue() or takeOver().
    if (setup_.onReset)
        setup_.onReset();
    else
        write(setup_.reset);
}

QString SoundKnob::accessibleValue() const
{
    // Speaks value_ rather than the draft, so a position not yet written is never announced.
    if (setup_.spokenValue)
        return setup_.spokenValue(value_);
    return setup_.text ? setup_.text(value_) : QString();
}

void SoundKnob::accessibleIncrement()
{
    // Clamped at the end of the range: 0.98 goes to 1, not 1.03. Each step is written at once,
    // even on a knob that is not live.
    write(std::min(value_ + 0.05F, 1.0F));
}

void SoundKnob::accessibleDecrement()
{
    write(std::max(value_ - 0.05F, 0.0F));
}

QStringList SoundKnob::accessibleNamedActions() const
{
    return {localized("backing.sound.a11y.reset")};
}

void SoundKnob::accessibleNamedAction(int)
{
    reset();
}

void SoundKnob::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dialRect().contains(event->position())) {
        event->ignore();
        return;
    }
    pressed_ = true;
    pressPosition_ = event->position();
}

void SoundKnob::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_)
        return;
    // Travel under one point from the press is taken as a click and changes nothing. Once a drag
    // has begun the test is skipped, so passing back over the starting point still counts.
    const QPointF travel = event->position() - pressPosition_;
    if (!dragging_ && std::hypot(travel.x(), travel.y()) < 1)
        return;
    if (!dragging_) {
        dragging_ = true;
        capScale_->animateTo(1.04, BrandMotion::springMedium);
    }
    const double y = event->position().y();
    // The first move of a drag only records the height, so the value does not jump by the distance
    // already covered. After that, going from y 100 to y 90 at 0.5 adds 10 * 0.004 and gives 0.54,
    // or 0.51 with Shift or Ctrl.
    if (lastY_) {
        const bool fine = event->modifiers().testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier);
        const float step = fine ? 0.001F : 0.004F;
        const float next = std::clamp(static_cast<float>(*lastY_ - y) * step + shownValue(), 0.0F, 1.0F);
        if (setup_.live)
            write(next);
        else
            draft_ = next;
    }
    lastY_ = y;
    update();
}

void SoundKnob::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    // A live knob or a plain click has no draft, so nothing is written here. The draft is cleared
    // only after the write, when value_ already holds the same position.
    if (draft_)
        write(*draft_);
    draft_.reset();
    lastY_.reset();
    if (dragging_) {
        dragging_ = false;
        capScale_->animateTo(1, BrandMotion::springMedium);
    }
    update();
}

void SoundKnob::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this in place of the second press, so pressed_ stays false and the release that
    // follows is ignored.
    if (event->button() == Qt::LeftButton && dialRect().contains(event->position()))
        reset();
}

void SoundKnob::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AmpSkin& skin = AmpSkin::thunder();
    const QRectF dial = dialRect();
    const QPointF c = dial.center();
    const double scaleSide = setup_.size + 18;
    const float shown = shownValue();
    paintAmpSkinScale(p, QRectF(c.x() - scaleSide / 2, c.y() - scaleSide / 2, scaleSide, scaleSide),
                      skin.scale, shown);
    p.save();
    // Moving the origin to the centre first makes the cap swell around its own middle; the scale
    // and the texts keep their size.
    p.translate(c);
    p.scale(capScale_->value(), capScale_->value());
    // The cap turns through 270 degrees: 0 points to -135, 0.5 straight up at 0, and 1 to 135.
    paintAmpSkinKnobCap(p, QPointF(), skin.knob, shown * 270.0 - 135.0, setup_.size);
    p.restore();

    const QRectF valueRect(0, dial.bottom() + soundKnobRowGap, width(), soundKnobValueHeight);
    p.setFont(soundKnobValueFont());
    p.setPen(dragging_ ? BrandColor::accent().color(this) : BrandColor::text().color(this));
    p.drawText(valueRect, Qt::AlignCenter, valueLine());
    const QRectF captionRect(0, valueRect.bottom() + soundKnobRowGap, width(), soundKnobCaptionHeight);
    p.setFont(soundKnobCaptionFont());
    p.setPen(BrandColor::textSecondary().color(this));
    p.drawText(captionRect, Qt::AlignCenter, caption());
}

} // namespace qv
