#include "Metronome/BeatLED.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"

#include <QPainter>

namespace qv {

BeatLED::BeatLED(int beat, QWidget* parent) : QWidget(parent), beat_(beat)
{
    setFixedSize(14, 14);
    markAsDecorative(*this);
    connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, this, [this] { update(); });
}

void BeatLED::setState(int currentBeat, bool isRunning)
{
    const bool lit = isRunning && currentBeat == beat_;
    if (lit == lit_)
        return;
    lit_ = lit;
    update();
}

void BeatLED::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (!lit_)
        painter.setBrush(BrandColor::text().color(this, 0.15));
    else
        painter.setBrush((beat_ == 0 ? BrandColor::accent() : BrandColor::music()).color(this));
    const double radius = 4.5 * (lit_ ? 1.15 : 1.0);
    painter.drawEllipse(QPointF(7, 7), radius, radius);
}

} // namespace qv
