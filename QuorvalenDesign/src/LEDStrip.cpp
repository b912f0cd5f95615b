/*
 * Draws a row or column of LED segments that light up with a level. The functions in LEDRules
 * decide from a segment's index whether it is lit and which colour it has, while the widget keeps
 * one animated brightness per segment. setLevel() sends each brightness towards 0 or 1 and
 * paintEvent() reads where it has got to. The constructor fills lit_ with segments_ entries, and
 * the loops index it on that basis.
 */
#include "QuorvalenDesign/LEDStrip.h"

#include "QuorvalenDesign/AnimatedValue.h"
#include "QuorvalenDesign/BlurCache.h"
#include "QuorvalenDesign/BrandMotion.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/HardwareColor.h"

#include <QPainter>

#include <algorithm>

namespace qv {

namespace {

constexpr double segmentLong = 16;
constexpr double segmentShort = 8;
constexpr double spacing = 3;

} // namespace

namespace LEDRules {

// The lower edge of a segment as a share of the strip: index 3 of 12 gives 0.25. The count must be
// above zero.
float position(int index, int segments)
{
    return static_cast<float>(index) / static_cast<float>(segments);
}

bool isLit(float level, int index, int segments)
{
    // The strict comparison keeps the first segment dark at level 0. With 10 segments, level 0.5
    // lights indexes 0 to 4.
    return level > position(index, segments);
}

QColor color(const LEDColorScheme& scheme, int index, int segments)
{
    const float p = position(index, segments);
    switch (scheme.kind) {
    case LEDColorScheme::Kind::solid:
    case LEDColorScheme::Kind::custom:
        // A scheme without colours (which callers must not build) draws grey
        // rather than reading past its list.
        if (scheme.colors.empty()) {
            return HardwareColor::gray();
        }
        // A solid scheme takes its first colour; a custom one repeats its last colour for segments
        // beyond its list.
        return scheme.colors[static_cast<std::size_t>(
            std::clamp(scheme.kind == LEDColorScheme::Kind::solid ? 0 : index, 0,
                       static_cast<int>(scheme.colors.size()) - 1))];
    case LEDColorScheme::Kind::gradient:
        // With 10 segments, indexes 0 to 7 are green, 8 is orange and 9 is red.
        return p > 0.85f ? HardwareColor::red() : p > 0.7f ? HardwareColor::orange() : HardwareColor::green();
    case LEDColorScheme::Kind::goldToRed:
        break;
    }
    if (p > 0.85f) {
        return HardwareColor::red();
    }
    if (p > 0.7f) {
        return HardwareColor::orange();
    }
    // With 10 segments, indexes 0 to 4 are gold and 5 to 7 amber.
    return p > 0.45f ? HardwareColor::amber() : HardwareColor::gold();
}

} // namespace LEDRules

LEDStrip::LEDStrip(float level, int segments, Orientation orientation, LEDColorScheme scheme, QWidget* parent)
    : QWidget(parent), level_(level), segments_(std::max(0, segments)), orientation_(orientation),
      scheme_(std::move(scheme))
{
    for (int i = 0; i < segments_; ++i) {
        // Starts at its final brightness, so a new strip shows its level without an animation.
        lit_.push_back(std::make_unique<AnimatedValue>(this, LEDRules::isLit(level, i, segments_) ? 1 : 0));
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

LEDStrip::~LEDStrip() = default;

void LEDStrip::setLevel(float level)
{
    level_ = level;
    for (int i = 0; i < segments_; ++i) {
        lit_[static_cast<std::size_t>(i)]->animateTo(LEDRules::isLit(level, i, segments_) ? 1 : 0,
                                                     BrandMotion::linear);
    }
}

QSize LEDStrip::sizeHint() const
{
    // Gaps lie only between segments: 10 of them take 80 + 27 = 107. Without the check an empty
    // strip would come out as -3.
    const double length = segments_ > 0 ? segments_ * segmentShort + (segments_ - 1) * spacing : 0;
    return orientation_ == Orientation::horizontal
               ? QSize(static_cast<int>(length), static_cast<int>(segmentLong))
               : QSize(static_cast<int>(segmentLong), static_cast<int>(length));
}

QRectF LEDStrip::segmentRect(int index) const
{
    const QSize natural = sizeHint();
    const double left = (width() - natural.width()) / 2.0;
    const double top = (height() - natural.height()) / 2.0;
    if (orientation_ == Orientation::horizontal) {
        return {left + index * (segmentShort + spacing), top, segmentShort, segmentLong};
    }
    // Index 0 is at the bottom, so a vertical strip fills upwards although y grows downwards.
    return {left, top + (segments_ - 1 - index) * (segmentShort + spacing), segmentLong, segmentShort};
}

void LEDStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < segments_; ++i) {
        const double lit = lit_[static_cast<std::size_t>(i)]->value();
        const QColor color = LEDRules::color(scheme_, i, segments_);
        const QPainterPath segment = continuousRoundedRect(segmentRect(i), 2);
        if (lit > 0) {
            p.setOpacity(lit);
            paintBlurred(p, segment, withOpacity(color, 0.6), 3);
        }
        // An unlit segment stays visible at a fifth of its opacity and reaches full opacity when
        // lit is 1.
        p.setOpacity(0.2 + 0.8 * lit);
        p.fillPath(segment, color);
    }
}

} // namespace qv
