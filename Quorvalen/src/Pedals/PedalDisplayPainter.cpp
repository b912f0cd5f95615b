/*
 * Draws the picture on a pedal's display from its current knob values. paintPedalDisplay chooses a
 * routine by display kind and reads the values that routine needs; the routine then plots through
 * a DisplayCanvas, mostly in fractions of the display with y growing downwards. The octave bars
 * are the exception and draw straight on the painter. Most of the knob arithmetic comes from the
 * display math functions, so the curves and the captions agree. Nothing is kept between calls.
 */
#include "Pedals/PedalDisplayPainter.h"

#include "Pedals/CreativeScreens.h"
#include "Pedals/DisplayCanvas.h"
#include "Pedals/PedalDisplayMath.h"
#include "Pedals/StompParts.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/ContinuousCorners.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {
namespace {

void saturation(DisplayCanvas& canvas, SaturationShape shape, double lineWidth)
{
    canvas.grid({0.25, 0.5, 0.75}, {0.25, 0.5, 0.75}, 0.07);
    canvas.unityLine({4, 4});
    // Amount 0 to 1 gives a steepness of 1 to 10, and level 0 to 1 an output height of 0.4 to 1.
    const double k = shape.amount * 9.0 + 1.0;
    const double g = shape.level * 0.6 + 0.4;
    canvas.curve(
        101,
        [&](int i) {
            const double x = i / 50.0 - 1.0;
            // Dividing by tanh(k) pins the ends of the curve at exactly plus and minus g, so
            // amount changes only the bend and level only the height. k starts at 1, which keeps
            // the divisor away from 0.
            const double y = g * std::tanh(k * x) / std::tanh(k);
            return QPointF((x + 1) / 2, 1 - (y + 1) / 2);
        },
        canvas.color, lineWidth);
}

void dynamics(DisplayCanvas& canvas, bool isGate, float threshold, float ratio, float makeup)
{
    canvas.grid({1 / 6.0, 2 / 6.0, 3 / 6.0, 4 / 6.0, 5 / 6.0}, {1 / 6.0, 2 / 6.0, 3 / 6.0, 4 / 6.0, 5 / 6.0},
                0.07);
    canvas.unityLine({4, 4});
    // The horizontal axis runs from -60 to 0, so a threshold of -30 stands in the middle.
    canvas.verticalLine((threshold + 60.0) / 60.0, withOpacity(canvas.color, 0.35), 1, {2, 3});
    canvas.curve(
        121,
        [&](int i) {
            const double input = i / 2.0 - 60.0;
            double output = input;
            // The gate closes over a slope 6 wide instead of a step: with threshold -30, input -33
            // drops by 20 to -53, and from -36 down the full 40 is taken off.
            if (isGate && input < threshold)
                output = input - 40.0 * std::min((threshold - input) / 6.0, 1.0);
            // Above the threshold the excess is divided by the ratio: threshold -20 and ratio 4
            // turn input 0 into -15. Makeup then lifts the whole curve, including the part below
            // the threshold.
            if (!isGate) {
                if (input > threshold)
                    output = threshold + (input - threshold) / ratio;
                output += makeup;
            }
            return QPointF((input + 60) / 60, DisplayCanvas::levelY(output));
        },
        canvas.color, 2.5);
}

void lfoWave(DisplayCanvas& canvas, float rate, float depth, std::optional<float> shape, double lineWidth)
{
    const double seconds = 2;
    canvas.curve(
        201,
        [&](int i) {
            // The window covers two seconds, so a rate of 1 draws two full cycles.
            const double s = std::sin(2 * std::numbers::pi * rate * seconds * i / 200.0);
            double v = s;
            if (shape) {
                const double sigma = *shape;
                // The arcsine of the sine is a triangle wave in step with it, scaled to run from
                // -1 to 1.
                const double t = 2 / std::numbers::pi * std::asin(s);
                // Shape 0 is the sine, 0.5 the triangle and 1 the square; 0.25 is an even mix of
                // the first two. Both branches give the pure triangle at 0.5, so the wave does not
                // jump there.
                v = sigma < 0.5 ? s * (1 - 2 * sigma) + t * 2 * sigma
                                : t * (2 - 2 * sigma) + (2 * sigma - 1) * (s >= 0 ? 1 : -1);
            }
            // At full depth the wave spans 0.08 to 0.92 of the height, which leaves a margin at
            // both edges.
            return QPointF(i / 200.0, 0.5 - 0.42 * depth * v);
        },
        canvas.color, lineWidth);
}

void timeGrid(DisplayCanvas& canvas, double seconds)
{
    std::vector<double> lines;
    // One line for each whole second inside the window, leaving out both edges: 3 seconds give
    // lines at 1/3 and 2/3.
    for (int i = 1; i < int(seconds); ++i)
        lines.push_back(i / seconds);
    canvas.grid(lines, {}, 0.08);
}

void delay(DisplayCanvas& canvas, const std::vector<float>& values, double seconds)
{
    timeGrid(canvas, seconds);
    // The undelayed note at time 0. Echo heights are fractions of this bar, hence the same 0.9
    // below.
    canvas.bar(0, 0.9, grey(0.85), 3);
    for (const Echo& echo : delayEchoes(values, float(seconds)))
        canvas.bar(echo.seconds / seconds, 0.9 * echo.height, canvas.color, 3);
}

void reverb(DisplayCanvas& canvas, const std::vector<float>& values)
{
    timeGrid(canvas, 3);
    // The plot is 5.6 seconds wide.
    const auto x = [](double t) { return t / 5.6; };
    const double decay = std::max(valueAt(values, 0), 0.1f);
    // The early reflections take 30 % of the decay but at most 60 ms, a limit reached from a decay
    // of 0.2 s on.
    const double early = std::min(0.3 * decay, 0.06);
    const double pre = valueAt(values, 3) / 1000.0;
    // The third value, 0 to 1, moves the starting level from -20 to -3.
    const double level = valueAt(values, 2) * 17.0 - 20.0;
    std::vector<double> vertical;
    for (int i = 1; i <= 11; ++i)
        vertical.push_back(x(i * 0.5));
    canvas.grid(vertical, {1 / 3.0, 2 / 3.0}, 0.07);
    canvas.fillRect(QRectF(0, 0, 2.5, canvas.rect.height()), grey(0.85));
    // Five reflections, each 2.5 below the one before, spread evenly between the pre-delay and the
    // start of the tail.
    const double drops[] = {4, 6.5, 9, 11.5, 14};
    for (int k = 0; k < 5; ++k) {
        const QPointF top = canvas.point(x(pre + k * early / 5), DisplayCanvas::levelY(level - drops[k]));
        canvas.fillRect(QRectF(top.x() - 1, top.y(), 2, canvas.rect.bottom() - top.y()),
                        withOpacity(canvas.color, 0.9));
    }
    // The tail starts where the early part ends and falls by 60 over the decay time: a pre-delay
    // of 20 ms and a decay of 2 s put it between 0.08 and 2.08 s.
    const double t0 = pre + early;
    const double t1 = t0 + decay;
    const QPointF start = canvas.point(x(t0), DisplayCanvas::levelY(level));
    const QPointF end = canvas.point(x(t1), DisplayCanvas::levelY(level - 60));
    QPainterPath tail;
    tail.moveTo(canvas.point(x(t0), 1));
    tail.lineTo(start);
    tail.lineTo(end);
    tail.lineTo(canvas.point(x(t1), 1));
    tail.closeSubpath();
    canvas.fillPath(tail, withOpacity(canvas.color, 0.35));
    canvas.line(start, end, canvas.color, 2.2, {});
    // The dashed line makes the same fall of 60 in less time: with the second value at 1 it needs
    // only a quarter of the decay.
    const double damped = (1 - 0.75 * valueAt(values, 1)) * decay;
    canvas.line(start, canvas.point(x(t0 + damped), DisplayCanvas::levelY(level - 60)), grey(1, 0.55), 1.2,
                {3, 3});
    // Narrow displays have no room for the legend.
    if (canvas.rect.width() > 160)
        canvas.legend(reverbLegend(values));
}

void filterResponse(DisplayCanvas& canvas, double center, double q,
                    std::optional<std::pair<float, float>> sweep, double direction)
{
    // A logarithmic axis from 40 Hz at the left edge to 6000 Hz, 150 times as much, at the right.
    const auto x = [](double f) { return std::log(f / 40.0) / std::log(150.0); };
    canvas.grid({x(100), x(300), x(1000), x(3000)}, {}, 0.07);
    if (sweep) {
        const double lower = x(sweep->first);
        const double upper = x(sweep->second);
        canvas.fillRect(QRectF(canvas.point(lower, 0), canvas.point(upper, 1)),
                        withOpacity(canvas.color, 0.1));
        // A negative direction turns the arrow round to point from the upper to the lower end; 0
        // counts as upwards.
        canvas.arrow(direction >= 0 ? lower : upper, direction >= 0 ? upper : lower, 0.12,
                     withOpacity(canvas.color, 0.7));
    }
    // A higher q narrows the peak from 1.4 to 0.25 octaves and raises it from 0.35 to 0.9 above
    // the 0.12 base line.
    const double r = 1.4 - 1.15 * q;
    const double g = 0.35 + 0.55 * q;
    canvas.curve(
        161,
        [&](int i) {
            // Steps are even on the logarithmic axis, so the points are equally spaced on screen.
            // One step of u below is one octave from the centre.
            const double f = 40 * std::pow(150.0, i / 160.0);
            const double u = std::log2(f / center);
            const double v = std::exp(-2 * u * u / (r * r));
            return QPointF(x(f), 1 - (0.12 + g * v));
        },
        canvas.color, 2.5);
}

void eqCurve(DisplayCanvas& canvas, const std::vector<float>& gains)
{
    // The same kind of axis as the filter's, but reaching 8000 Hz, which makes room for the 4000
    // Hz band.
    const auto x = [](double f) { return std::log(f / 40.0) / std::log(200.0); };
    // Gain 0 lies in the middle, +15 at the top edge and -15 at the bottom edge.
    const auto y = [](double gain) { return 0.5 - gain / 30.0; };
    canvas.grid({x(100), x(300), x(1000), x(3000)}, {0.5}, 0.08);
    const double centres[] = {80, 300, 1200, 4000};
    canvas.curve(
        161,
        [&](int i) {
            const double f = 40 * std::pow(200.0, i / 160.0);
            double total = 0;
            for (int band = 0; band < 4; ++band) {
                const double octaves = std::log2(f / centres[band]);
                // Each band adds a bell that has fallen to about 0.43 of its gain one octave from
                // its centre. The order of the gains must match that of the centres.
                total += valueAt(gains, std::size_t(band)) * std::exp(-octaves * octaves / 1.2);
            }
            return QPointF(x(f), y(total));
        },
        canvas.color, 2.5);
    // The dots show each band's own gain, while the curve is the sum: +10 at 300 Hz lifts the
    // curve at 80 Hz by about 0.5, so it can pass slightly beside a dot.
    for (int band = 0; band < 4; ++band)
        canvas.dot(canvas.point(x(centres[band]), y(valueAt(gains, std::size_t(band)))), 6, canvas.color);
}

void octaveVoices(QPainter& painter, const QRectF& rect, const std::vector<float>& values, QColor color,
                  bool showsLabels)
{
    // The null entry marks the direct signal, whose label is translated. The minus signs are not
    // Latin-1, so these labels are decoded as UTF-8.
    static const char* const labels[] = {"\u22122", "\u22121", nullptr, "+1"};
    static const char* const references[] = {"21 Hz", "41 Hz", "82 Hz", "165 Hz"};
    // The columns go from low to high, but the fourth value belongs to the direct signal and the
    // third to +1, so the last two are swapped.
    const float levels[] = {valueAt(values, 0), valueAt(values, 1), valueAt(values, 3), valueAt(values, 2)};
    const StompParts::TextStyle labelStyle{8, QFont::Black, 0, false, false, false, 0.7};
    const StompParts::TextStyle referenceStyle{7, QFont::Medium, 0, false, false, true, 0.7};
    // The 6 is the two gaps of 3 used below, above the label and above the reference. Without
    // labels the bars get the full height.
    const double labelsHeight =
        showsLabels ? StompParts::textHeight(labelStyle) + StompParts::textHeight(referenceStyle) + 6 : 0;
    const double columnWidth = (rect.width() - 3 * 8) / 4;
    const double area = rect.height() - labelsHeight;
    for (int column = 0; column < 4; ++column) {
        const double left = rect.left() + column * (columnWidth + 8);
        // A voice at 0 still leaves a stub 2 high, so the column stays visible.
        const double height = std::max(double(levels[column]) * area, 2.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(column == 2 ? grey(0.8) : color);
        painter.drawPath(
            continuousRoundedRect(QRectF(left, rect.top() + area - height, columnWidth, height), 2));
        if (!showsLabels)
            continue;
        const QString label =
            labels[column] ? QString::fromUtf8(labels[column]) : localized("pedalwindow.octave.direct");
        const double labelTop = rect.top() + area + 3;
        const double labelHeight = StompParts::textHeight(labelStyle);
        StompParts::text(painter, QRectF(left, labelTop, columnWidth, labelHeight), label, labelStyle,
                         QColor::fromRgbF(0.66f, 0.60f, 0.50f));
        StompParts::text(
            painter,
            QRectF(left, labelTop + labelHeight + 3, columnWidth, StompParts::textHeight(referenceStyle)),
            QString::fromLatin1(references[column]), referenceStyle, QColor::fromRgbF(0.2f, 0.2f, 0.2f));
    }
}

} // namespace

void paintPedalDisplay(QPainter& painter, const QRectF& rect, const PedalSpec& spec,
                       const std::vector<float>& values, QColor color, bool compact)
{
    using Kind = PedalDisplay::Kind;
    const double lineWidth = compact ? 1.5 : 2.5;
    const PedalDisplay& display = spec.design.display;
    // Handled before the canvas is created, because the bars do not use one. The octave case at
    // the end of the switch only completes the list of kinds.
    if (display.kind == Kind::octave) {
        octaveVoices(painter, rect, values, color, !compact);
        return;
    }
    DisplayCanvas canvas(painter, rect, color);
    switch (display.kind) {
    case Kind::saturation:
        saturation(canvas, saturationShape(spec, values), lineWidth);
        break;
    case Kind::compressor:
        dynamics(canvas, false, valueAt(values, 0), valueAt(values, 1),
                 values.size() >= 5 ? values[4] : 0.0f);
        break;
    case Kind::gate:
        // The gate branch uses neither ratio nor makeup, so 1 and 0 are only fillers.
        dynamics(canvas, true, valueAt(values, 0), 1, 0);
        break;
    case Kind::lfo: {
        std::optional<float> shape;
        if (display.shapeIndex)
            shape = valueAt(values, std::size_t(*display.shapeIndex));
        // The floor keeps a small ripple at depth 0, about 0.025 of the height to each side of the
        // middle.
        lfoWave(canvas, valueAt(values, 0), std::max(valueAt(values, 1), 0.06f), shape, lineWidth);
        break;
    }
    case Kind::delay:
        delay(canvas, values, 3);
        break;
    case Kind::reverb:
        reverb(canvas, values);
        break;
    case Kind::wah: {
        std::optional<std::pair<float, float>> sweep;
        // The compact picture leaves out the sweep band and its arrow and keeps only the response
        // curve.
        if (!compact)
            sweep = std::pair{350.0f, wahTop(values)};
        filterResponse(canvas, wahCenter(values), valueAt(values, 2), sweep, 1);
        break;
    }
    case Kind::envelope: {
        std::optional<std::pair<float, float>> sweep;
        if (!compact)
            sweep = envelopeSweep(values);
        // The fifth value sets the direction of the arrow; when it is absent it counts as 0 and
        // the arrow points up.
        filterResponse(canvas, envelopeCenter(values), valueAt(values, 2), sweep, valueAt(values, 4));
        break;
    }
    case Kind::eq:
        eqCurve(canvas, values);
        break;
    case Kind::creative:
        paintCreativeScreen(canvas, display.visual, values);
        break;
    case Kind::octave:
        break;
    }
}

} // namespace qv
