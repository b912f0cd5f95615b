/*
 * Converts a linear peak to a share of the bar on a decibel scale and paints that share over a
 * rounded well.
 */
#include "Settings/InputLevelMeter.h"

#include "QuorvalenDesign/BrandColor.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double floorDecibels = -60;

} // namespace

InputLevelMeter::InputLevelMeter(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
}

// A peak of 0.1 is −20 dB, so the fraction is 1 − 20/60, about 0.67. Zero or below counts as the
// floor, since the logarithm has no value there, and gives an empty bar.
void InputLevelMeter::setPeak(float peak)
{
    const double decibels = peak > 0 ? 20 * std::log10(static_cast<double>(peak)) : floorDecibels;
    const double fraction = std::clamp(1 - decibels / floorDecibels, 0.0, 1.0);
    // An unchanged level asks for no repaint.
    if (fraction == fraction_)
        return;
    fraction_ = fraction;
    update();
}

void InputLevelMeter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar = rect();
    const double radius = bar.height() / 2;
    QPainterPath well;
    well.addRoundedRect(bar, radius, radius);
    painter.fillPath(well, BrandColor::well().color(this));
    if (fraction_ <= 0)
        return;
    QPainterPath level;
    level.addRoundedRect(QRectF(bar.left(), bar.top(), bar.width() * fraction_, bar.height()), radius,
                         radius);
    // With a 60 dB span, 0.95 lies at −3 dB, a peak of about 0.71; from there the bar takes the
    // danger colour.
    const auto& color = fraction_ >= 0.95 ? BrandColor::danger() : BrandColor::success();
    painter.fillPath(level, color.color(this));
}

} // namespace qv
