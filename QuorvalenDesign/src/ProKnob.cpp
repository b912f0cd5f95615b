/*
 * Adds a label row, a numeric reading and a coloured glow to the drag and value handling inherited
 * from RotaryKnob. Input reaches it through interactionChanged and the valueChanged signal, which
 * give new targets to three animated values: glow, pointer angle and badge opacity. paintEvent
 * reads whatever those values hold at that moment and draws either the skin found in the
 * environment or the knob's own look. Label and reading are laid out the same way for both.
 */
#include "QuorvalenDesign/ProKnob.h"

#include "KnobPainting.h"
#include "KnobText.h"
#include "Painting.h"
#include "QuorvalenDesign/AmpSkinEnvironment.h"
#include "QuorvalenDesign/AnimatedValue.h"
#include "QuorvalenDesign/BlurCache.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/DesignText.h"
#include "QuorvalenDesign/HardwareColor.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace qv {

namespace {

constexpr double rowGap = 10;

} // namespace

ProKnob::ProKnob(const QString& label, float value, float defaultValue, std::optional<QString> unit,
                 QColor color, double size, QWidget* parent)
    : RotaryKnob(size, 0, parent), label_(label), defaultValue_(defaultValue), unit_(std::move(unit)),
      color_(color), glow_(std::make_unique<AnimatedValue>(this, value * 0.2)),
      pointer_(std::make_unique<AnimatedValue>(this, knobAngle(value))),
      badge_(std::make_unique<AnimatedValue>(this, 0))
{
    brandHardware(*this);
    setAccessibleName(label);
    // setValue ends in interactionChanged, which gives the three animated values their targets, so
    // it comes after they are built.
    setValue(value);
    setCapScaleTargets(1.08, 1.03, BrandMotion::springBouncy);
    // writeAnimated skips interactionChanged and only emits the signal, so this connection is what
    // moves the glow on a reset.
    connect(this, &RotaryKnob::valueChanged, this,
            [this] { glow_->animateTo(glowTarget(), BrandMotion::linear); });
}

ProKnob::~ProKnob() = default;

// The value runs from 0 to 1. With "dB" the middle, 0.5, reads as +0; with "%" 0.25 reads as 25.
// An absent unit equals neither string and falls through to the scale of ten, where 0.25 reads as
// 2.5.
QString ProKnob::reading(float v, const std::optional<QString>& unit)
{
    if (unit == "dB") {
        return formatFloat("{:+.0f}", (v - 0.5f) * decibelSpan);
    }
    if (unit == "%") {
        return formatFloat("{:.0f}", v * 100.0f);
    }
    return formatFloat("{:.1f}", v * 10.0f);
}

// Truncates towards zero where reading rounds: 0.996 is spoken as 99 but printed as 100 with "%".
// Without a unit the value is spoken as a percentage too.
QString ProKnob::spokenValue(float v, const std::optional<QString>& unit)
{
    if (unit == "dB") {
        return DesignText::format("a11y.knob.value.db",
                                  static_cast<long long>(std::trunc((v - 0.5f) * decibelSpan)));
    }
    return DesignText::format("a11y.knob.value.percent", static_cast<long long>(std::trunc(v * 100.0f)));
}

QSize ProKnob::sizeHint() const
{
    const double side = size() * 1.6;
    const QFontMetricsF labelMetrics(labelFont());
    const QFontMetricsF readingMetrics(readingFont(11));
    // The fixed sample reading keeps the hint independent of the current value. The label is
    // centred, so the 40 leaves 20 on each side, which the badge to its right shares.
    const double width = std::max({side, labelMetrics.horizontalAdvance(printedLabel()) + 40,
                                   readingMetrics.horizontalAdvance("+15.0")});
    return {static_cast<int>(std::ceil(width)),
            static_cast<int>(
                std::ceil(side + rowGap + labelMetrics.height() + rowGap + readingMetrics.height()))};
}

// Dragging wins over hovering, and hovering over the value. At rest the glow follows the value up
// to 0.2, so a hover at 0.3 still brightens a knob turned fully up.
double ProKnob::glowTarget() const
{
    if (isDragging()) {
        return 0.8;
    }
    return isHovering() ? 0.3 : value() * 0.2;
}

double ProKnob::glowOpacity() const
{
    return glow_->value();
}

double ProKnob::pointerAngle() const
{
    return pointer_->value();
}

double ProKnob::fineBadgeOpacity() const
{
    return badge_->value();
}

void ProKnob::interactionChanged()
{
    if (glow_) {
        glow_->animateTo(glowTarget(), BrandMotion::easeOutMedium);
    }
    if (badge_) {
        badge_->animateTo(fineBadgeTarget(), BrandMotion::easeOutFast);
    }
    if (pointer_) {
        pointer_->animateTo(knobAngle(value()), BrandMotion::linear);
    }
}

void ProKnob::reset()
{
    // The reset's spring, not the linear follow, carries the pointer back.
    pointer_->animateTo(knobAngle(defaultValue_), BrandMotion::springMedium);
    // This write does not pass through interactionChanged, whose linear motion would otherwise
    // replace the spring just started.
    writeAnimated(defaultValue_);
}

void ProKnob::paintOwnLook(QPainter& p) const
{
    const QPointF center = knobArea().center();
    const double s = size();
    const double angle = pointer_->value();
    // Halo, track and value arc do not scale with the cap.
    p.save();
    p.setOpacity(glow_->value());
    QPainterPath halo;
    halo.addEllipse(center, s * 0.75, s * 0.75);
    paintBlurred(p, halo, color_, 20);
    p.restore();
    paintArcRing(
        p, centeredRect(center, s + 14, s + 14), angle, color_,
        {.width = 3, .glowOpacity = isDragging() ? 0.8 : 0.5, .glowRadius = isDragging() ? 8.0 : 4.0});

    p.save();
    p.translate(center);
    p.scale(capScale(), capScale());
    paintPlainKnobBody(p, s, {.rimGrowth = 4, .shadowRadius = 6, .shadowDrop = 3, .ringInset = 6});
    const QRectF sheen = centeredRect({}, s - 4, s - 4);
    p.setPen(Qt::NoPen);
    p.setBrush(
        evenGradient({0, sheen.top()}, {0, 0},
                     {QColor::fromRgbF(1, 1, 1, 0.15f), QColor::fromRgbF(1, 1, 1, 0.05f), Qt::transparent}));
    p.drawEllipse(sheen);
    // Rotating only after body and sheen are drawn keeps their light at the top while the pointer
    // turns.
    p.rotate(angle);
    // For a size of 60 the pointer starts 14 above the centre and is 20 long, so it ends 6 below
    // it.
    const double columnTop = -(s / 2 - 2) / 2;
    const QPainterPath pointer = continuousRoundedRect(QRectF(-1.5, columnTop, 3, s / 3), 1.5);
    paintBlurred(p, pointer, withOpacity(color_, isDragging() ? 0.9 : 0.5), isDragging() ? 4 : 2);
    p.fillPath(pointer, color_);
    p.restore();
}

// The base class picks its cap scale from this answer, so it has to rest on the same lookup as
// paintEvent.
bool ProKnob::drawsSkinnedFace() const
{
    return ampSkinEnvironment(this).has_value();
}

void ProKnob::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const std::optional<AmpSkin> skin = ampSkinEnvironment(this);
    if (skin) {
        paintSkinnedFace(p, *skin);
    } else {
        paintOwnLook(p);
    }
    const double labelTop = knobArea().bottom() + rowGap;
    const QFontMetricsF labelMetrics(labelFont());
    paintLabelRow(p, printedLabel(), labelTop, skin ? skin->text : HardwareColor::creamDark(),
                  skin ? skin->textActive : color_, badge_->value());

    const QFont numbers = readingFont(11);
    const QFontMetricsF readingMetrics(numbers);
    p.setFont(numbers);
    p.setPen(readingColor(skin ? skin->textDim : HardwareColor::cream(), skin ? skin->textActive : color_));
    // The rows stack as sizeHint adds them up; a change to one needs the same change in the other.
    const double readingTop = labelTop + labelMetrics.height() + rowGap;
    p.drawText(QRectF(0, readingTop, width(), readingMetrics.height()), Qt::AlignHCenter | Qt::AlignTop,
               reading(value(), unit_));
}

} // namespace qv
