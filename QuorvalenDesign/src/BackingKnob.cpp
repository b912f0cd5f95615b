/*
 * Draws a rotary knob for a level in decibels, with the reading below the dial and an optional
 * label under that. The base class holds a position, which decibels() maps linearly onto range_
 * and zero() maps back for 0 dB, the point both kinds of reset return to. sizeHint() and
 * paintEvent() stack the same rows with the same gaps and must change together.
 */
#include "QuorvalenDesign/BackingKnob.h"

#include "KnobText.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/DesignText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace qv {

namespace {

constexpr double rowGap = 4;

// The caption at its heaviest, with digits that keep their places as the level moves.
QFont readingFontOfCaption()
{
    return BrandType::monospacedDigits(BrandType::font(BrandType::caption().size, QFont::Black));
}

} // namespace

BackingKnob::BackingKnob(const QString& label, float value, double size, DecibelRange range, bool cutsAtZero,
                         bool showsLabel, const AmpSkin& skin, QWidget* parent)
    : RotaryKnob(size, 1, parent), label_(label), range_(range), cutsAtZero_(cutsAtZero),
      showsLabel_(showsLabel), skin_(skin)
{
    setAccessibleName(label);
    setValue(value);
}

float BackingKnob::decibels(float v) const
{
    return range_.lower + (range_.upper - range_.lower) * v;
}

float BackingKnob::zero() const
{
    // The inverse of decibels() at 0 dB: a range of -60 to 12 gives 60 / 72, about 0.83. The
    // bounds must differ, and the result lies within 0 to 1 only if the range includes 0 dB.
    return (0 - range_.lower) / (range_.upper - range_.lower);
}

QString BackingKnob::reading(float v) const
{
    // At the bottom a cutting knob shows minus infinity rather than the lower bound of its range.
    if (cutsAtZero_ && v <= 0) {
        return QString::fromUtf8("\u2212\u221E dB");
    }
    return formatFloat("{:+.0f} dB", decibels(v));
}

QString BackingKnob::accessibleValue() const
{
    if (cutsAtZero_ && value() <= 0) {
        return DesignText::text("a11y.disabled");
    }
    // The fraction is dropped towards zero, so 2.6 dB is spoken as 2.
    return DesignText::format("a11y.knob.value.db", static_cast<long long>(std::trunc(decibels(value()))));
}

QStringList BackingKnob::accessibleNamedActions() const
{
    return {DesignText::text("backing.sound.a11y.reset")};
}

void BackingKnob::accessibleNamedAction(int)
{
    // Only one action is offered, so the index is not needed. The released signal lets listeners
    // that wait for the end of a drag hear of the reset too.
    writeValue(zero());
    emit released();
}

void BackingKnob::reset()
{
    writeAnimated(zero());
    emit released();
}

QSize BackingKnob::sizeHint() const
{
    // For a size of 40 the dial takes 64, followed by a gap of 4 and the reading.
    double height = size() * 1.6 + rowGap + QFontMetricsF(readingFontOfCaption()).height();
    double width = dialAndReadingWidth();
    if (showsLabel_) {
        const QFontMetricsF metrics(labelFont());
        height += rowGap + metrics.height();
        width = std::max(width, metrics.horizontalAdvance(label_) + 40);
    }
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

QSize BackingKnob::minimumSizeHint() const
{
    // A layout short of room may narrow the knob down to its dial and its reading, never
    // further: the reading would be cut off mid-number. The height stays the full one.
    return {static_cast<int>(std::ceil(dialAndReadingWidth())), sizeHint().height()};
}

double BackingKnob::dialAndReadingWidth() const
{
    // The room for the reading is measured on this sample text; a range with longer readings would
    // need a longer one.
    return std::max(size() * 1.6, QFontMetricsF(readingFontOfCaption()).horizontalAdvance("+12 dB"));
}

void BackingKnob::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintSkinnedFace(p, skin_);
    const QFont numbers = readingFontOfCaption();
    const QFontMetricsF readingMetrics(numbers);
    const double readingTop = knobArea().bottom() + rowGap;
    p.setFont(numbers);
    p.setPen(readingColor(BrandColor::text().color(this), BrandColor::accent().color(this)));
    p.drawText(QRectF(0, readingTop, width(), readingMetrics.height()), Qt::AlignHCenter | Qt::AlignTop,
               reading(value()));
    if (!showsLabel_) {
        return;
    }
    // Starts one gap below the reading, as sizeHint() reckons.
    paintLabelRow(p, label_, readingTop + readingMetrics.height() + rowGap,
                  BrandColor::textSecondary().color(this), BrandColor::accent().color(this),
                  fineBadgeTarget());
}

} // namespace qv
