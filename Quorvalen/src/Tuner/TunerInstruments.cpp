/*
 * Draws a tuning reading as a needle on a dial or as drifting strobe stripes, and wraps both in a
 * widget that switches between them. The drawing functions keep no state: they get the size, the
 * cents and, for the strobe, the time. The widget repaints when its mode or cents change, and runs
 * a frame timer only while the strobe has a reading to show.
 */
#include "Tuner/TunerInstruments.h"

#include "QuorvalenDesign/BrandType.h"
#include "Tuner/TuneStatus.h"
#include "Tuner/TunerPalette.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <cmath>
#include <numbers>

namespace qv {

namespace TunerInstruments {

namespace {

constexpr double sweepDegrees = 55;
// Seconds between 1970 and 1 January 2001, the strobe's time origin.
constexpr double referenceDateOffset = 978307200.0;

// Maps cents to radians for a y axis that points down: 0 gives -90°, straight up, +50 gives -35°
// and -50 gives -145°.
double angleFor(double cents)
{
    return (cents / 50 * sweepDegrees - 90) * std::numbers::pi / 180;
}

QPointF pointAt(QPointF pivot, double radius, double angle)
{
    return {pivot.x() + radius * std::cos(angle), pivot.y() + radius * std::sin(angle)};
}

bool inTune(double cents)
{
    return std::fabs(cents) <= inTuneCents;
}

} // namespace

void drawNeedle(QPainter& painter, QSizeF size, std::optional<double> cents)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF pivot(0.5 * size.width(), 0.98 * size.height());
    // The tighter of height and width sets the radius: a 300 × 130 area gives min(119.6, 138) =
    // 119.6.
    const double radius = std::min(0.92 * size.height(), 0.46 * size.width());

    // The in-tune band, -5 to +5 cents.
    QPen band(TunerPalette::green(), 10, Qt::SolidLine, Qt::FlatCap);
    QColor bandColor = TunerPalette::green();
    bandColor.setAlphaF(0.7f);
    band.setColor(bandColor);
    painter.setPen(band);
    const double bandRadius = 0.9 * radius;
    const QRectF arc(pivot.x() - bandRadius, pivot.y() - bandRadius, 2 * bandRadius, 2 * bandRadius);
    // Qt measures arcs anticlockwise, so the sign flips. For ±5 cents the arc starts at 84.5° and
    // spans 11°, passed on as 1352 and 176 sixteenths.
    const double from = -angleFor(-inTuneCents) * 180 / std::numbers::pi;
    const double to = -angleFor(inTuneCents) * 180 / std::numbers::pi;
    painter.drawArc(arc, static_cast<int>(std::lround(to * 16)),
                    static_cast<int>(std::lround((from - to) * 16)));

    for (int value = -50; value <= 50; value += 5) {
        const bool major = value % 25 == 0;
        QColor tick = TunerPalette::amber();
        tick.setAlphaF(major ? 0.9f : 0.45f);
        painter.setPen(QPen(tick, major ? 2 : 1, Qt::SolidLine, Qt::FlatCap));
        const double angle = angleFor(value);
        painter.drawLine(pointAt(pivot, (major ? 0.78 : 0.84) * radius, angle),
                         pointAt(pivot, 0.94 * radius, angle));
    }

    painter.setFont(BrandType::monospaced(9, QFont::Bold));
    QColor labelColor = TunerPalette::amber();
    labelColor.setAlphaF(0.8f);
    painter.setPen(labelColor);
    const std::pair<int, const char*> labels[] = {
        {-50, "\u221250"}, {-25, "\u221225"}, {0, "0"}, {25, "+25"}, {50, "+50"}};
    for (const auto& [value, text] : labels) {
        const QPointF centre = pointAt(pivot, 0.66 * radius, angleFor(value));
        painter.drawText(QRectF(centre.x() - 20, centre.y() - 8, 40, 16), Qt::AlignCenter,
                         QString::fromUtf8(text));
    }

    if (cents) {
        // A reading beyond the scale rests on its end mark: 80 cents is drawn at +50.
        const double clamped = std::clamp(*cents, -50.0, 50.0);
        painter.setPen(QPen(inTune(clamped) ? TunerPalette::green() : TunerPalette::amber(), 2.5,
                            Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(pivot, pointAt(pivot, 0.97 * radius, angleFor(clamped)));
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(TunerPalette::white(0.75));
    painter.drawEllipse(pivot, 6, 6);
    painter.restore();
}

void drawStrobe(QPainter& painter, QSizeF size, std::optional<double> cents, double seconds)
{
    // Within one cent the stripes stand still; beyond that they drift by 6 units per second for
    // each cent, to the right when sharp and to the left when flat. At +5 cents the top band moves
    // at 30.
    const double speed = !cents || std::fabs(*cents) <= 1 ? 0.0 : 6 * *cents;
    QColor color = cents && inTune(*cents) ? TunerPalette::green() : TunerPalette::amber();
    color.setAlphaF(cents ? 0.85f : 0.15f);
    const double w = size.width();
    const double h = size.height();
    const double bandHeight = h / 3 - 8;
    for (int k = 1; k <= 3; ++k) {
        // Periods are 32, 48 and 64, and the speed grows with k, so the bands differ in stripe
        // width and in pace.
        const double period = 16.0 * (k + 1);
        const double top = (k - 1) * h / 3 + 4;
        // fmod() keeps the sign of its input, so one period is taken off to begin left of the edge
        // in either direction. At +5 cents after 10 seconds the top band has 300 mod 32 = 12 and
        // starts at -20.
        const double start = std::fmod(k * speed * seconds, period) - period;
        for (double x = start; x < w; x += period)
            painter.fillRect(QRectF(x, top, period / 2, bandHeight), color);
    }
}

} // namespace TunerInstruments

TunerInstrument::TunerInstrument(QWidget* parent)
    : QWidget(parent), frameTimer_(new QTimer(this)), clock_([] {
          return QDateTime::currentMSecsSinceEpoch() / 1000.0 - TunerInstruments::referenceDateOffset;
      })
{
    frameTimer_->setInterval(16);
    connect(frameTimer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    setMinimumHeight(130);
}

void TunerInstrument::setStrobe(bool strobe)
{
    strobe_ = strobe;
    updateAnimation();
    update();
}

void TunerInstrument::setCents(std::optional<double> cents)
{
    // An equal reading returns early and causes no repaint.
    if (cents == cents_)
        return;
    cents_ = cents;
    updateAnimation();
    update();
}

bool TunerInstrument::isAnimating() const
{
    return frameTimer_->isActive();
}

void TunerInstrument::updateAnimation()
{
    // Without a reading the stripes do not move, so no frames are needed. Starting a running timer
    // begins its interval anew; setCents() asks for a repaint itself, so the new value does not
    // wait for it.
    if (strobe_ && cents_)
        frameTimer_->start();
    else
        frameTimer_->stop();
}

void TunerInstrument::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (strobe_)
        TunerInstruments::drawStrobe(painter, size(), cents_, clock_());
    else
        TunerInstruments::drawNeedle(painter, size(), cents_);
}

} // namespace qv
