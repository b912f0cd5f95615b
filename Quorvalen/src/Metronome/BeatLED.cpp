/*
 * Draws one lamp whose colour and size both follow a single glow value running from 0 to 1.
 * setState() reduces the metronome's state to lit or unlit and sends the glow towards it;
 * paintEvent() reads the glow as it stands. Colours are resolved at each paint, so a scheme change
 * needs only a repaint.
 */
#include "Metronome/BeatLED.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMotion.h"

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
    // The view calls this at every engine change; without the early return each call would start
    // the fade again.
    if (lit == lit_)
        return;
    lit_ = lit;
    glow_.animateTo(lit ? 1 : 0, Motion{Motion::Kind::easeOut, 0.1});
}

void BeatLED::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double glow = glow_.value();
    const QColor off = BrandColor::text().color(this, 0.15);
    const QColor on = (beat_ == 0 ? BrandColor::accent() : BrandColor::music()).color(this);
    painter.setBrush(QColor::fromRgbF(
        off.redF() + (on.redF() - off.redF()) * glow, off.greenF() + (on.greenF() - off.greenF()) * glow,
        off.blueF() + (on.blueF() - off.blueF()) * glow, off.alphaF() + (on.alphaF() - off.alphaF()) * glow));
    // Grows from 4.5 to 5.175, so the full circle is 10.35 across and stays inside the 14-point
    // square.
    const double radius = 4.5 * (1.0 + 0.15 * glow);
    painter.drawEllipse(QPointF(7, 7), radius, radius);
}

} // namespace qv
