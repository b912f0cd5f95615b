/*
 * Paints the parts of a stompbox face in layers from the back forward: shadow or glow, filled
 * body, then cap, ring or pointer. The knob, footswitch and lamp functions leave their pen and
 * brush on the painter, so each sets both before it draws; the pointer and text restore the
 * painter's state. Text is measured with the same font() that draws it, so measured sizes match
 * unshrunk lettering.
 */
#include "Pedals/StompParts.h"

#include "QuorvalenDesign/BlurCache.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"

#include <QConicalGradient>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace qv::StompParts {

void shadow(QPainter& painter, const QPainterPath& shape, QColor color, double radius, QPointF offset)
{
    if (radius <= 0)
        return;
    paintBlurred(painter, shape, color, radius, offset);
}

namespace {

QBrush gradient(QPointF from, QPointF to, const std::vector<QColor>& colors)
{
    QLinearGradient result(from, to);
    // Stops are spread evenly from 0 to 1: three colours land at 0, 0.5 and 1. A single colour
    // goes to 0, which avoids dividing 0 by 0.
    for (std::size_t i = 0; i < colors.size(); ++i)
        result.setColorAt(colors.size() == 1 ? 0 : double(i) / double(colors.size() - 1), colors[i]);
    return result;
}

} // namespace

QBrush verticalGradient(const QRectF& rect, const std::vector<QColor>& colors)
{
    return gradient(rect.topLeft(), rect.bottomLeft(), colors);
}

QBrush diagonalGradient(const QRectF& rect, const std::vector<QColor>& colors)
{
    return gradient(rect.topLeft(), rect.bottomRight(), colors);
}

namespace {

QPainterPath circle(QPointF center, double diameter)
{
    QPainterPath path;
    path.addEllipse(center, diameter / 2, diameter / 2);
    return path;
}

void pointer(QPainter& painter, QPointF center, float value, double width, double height, double lift,
             QColor color)
{
    painter.save();
    painter.translate(center);
    // At 0.5 the angle is 0 and the pointer stands straight up; 0.75 gives 67.5 degrees, clockwise
    // because y grows downwards. Values outside 0 to 1 are not clamped and turn further.
    painter.rotate(double(value) * 270.0 - 135.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // The capsule's centre sits `lift` above the origin, which translate() moved to the knob's
    // centre. For a stompKnob of size 40 it spans 4.8 to 17.6 above the centre, inside the radius
    // of 20.
    const QRectF capsule(-width / 2, -lift - height / 2, width, height);
    painter.drawPath(continuousRoundedRect(capsule, width / 2));
    painter.restore();
}

} // namespace

void stompKnob(QPainter& painter, QPointF center, double size, float value)
{
    const QPainterPath body = circle(center, size);
    shadow(painter, body, QColor::fromRgbF(0, 0, 0, 0.6f), 2, {0, 2});
    painter.setPen(Qt::NoPen);
    painter.setBrush(verticalGradient(body.boundingRect(), {grey(0.22), grey(0.04)}));
    painter.drawPath(body);
    const QPainterPath cap = circle(center, size * 0.44);
    painter.setBrush(diagonalGradient(cap.boundingRect(), {grey(0.85), grey(0.45)}));
    painter.drawPath(cap);
    pointer(painter, center, value, 2, 0.32 * size, 0.28 * size, Qt::white);
}

void machinedKnob(QPainter& painter, QPointF center, double size, float value)
{
    const QPainterPath body = circle(center, size);
    shadow(painter, body, QColor::fromRgbF(0, 0, 0, 0.6f), 1.5, {0, 1.5});
    // Qt's conical gradient runs counter-clockwise from 3 o'clock, so the clockwise stops 0.92, 0.55,
    // 0.85, 0.5, 0.92 are given in reverse.
    QConicalGradient metal(center, 0);
    // The first and last levels are equal, so the sweep closes without a seam at 3 o'clock.
    const double levels[] = {0.92, 0.5, 0.85, 0.55, 0.92};
    for (int i = 0; i < 5; ++i)
        metal.setColorAt(i / 4.0, grey(levels[i]));
    painter.setPen(Qt::NoPen);
    painter.setBrush(metal);
    painter.drawPath(body);
    QPen ring(grey(0.35), 0.8);
    ring.setCapStyle(Qt::FlatCap);
    painter.setPen(ring);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(circle(center, size * 0.64));
    pointer(painter, center, value, 1.8, 0.34 * size, 0.25 * size, grey(0.15));
}

std::vector<QColor> defaultMetal()
{
    return {grey(0.95), grey(0.5), grey(0.8)};
}

void chromeFootswitch(QPainter& painter, QPointF center, double size, QColor ring,
                      const std::vector<QColor>& metal)
{
    const QPainterPath face = circle(center, size);
    shadow(painter, face, QColor::fromRgbF(0, 0, 0, 0.55f), 3, {0, 2});
    painter.setPen(Qt::NoPen);
    painter.setBrush(verticalGradient(face.boundingRect(), metal));
    painter.drawPath(face);
    QPen pen(ring, 1.5);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A switch of size 30 gets a ring of 18; below 12 the diameter stops at 0 instead of turning
    // negative.
    painter.drawPath(circle(center, std::max(size - 12, 0.0)));
}

void led(QPainter& painter, QPointF center, double size, bool isOn, QColor color)
{
    const QPainterPath lamp = circle(center, size);
    if (isOn)
        shadow(painter, lamp, color, 5, {0, 0});
    painter.setPen(Qt::NoPen);
    painter.setBrush(isOn ? color : QColor::fromRgbF(0, 0, 0, 0.4f));
    painter.drawPath(lamp);
}

QFont font(const TextStyle& style, double scale)
{
    QFont result = BrandType::font(style.size * scale, style.weight, style.tracking * scale);
    if (style.serif)
        result.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("serif")});
    // Tested after serif, so a style with both flags set ends up monospaced.
    if (style.monospaced)
        result.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
    result.setItalic(style.italic);
    return result;
}

double textHeight(const TextStyle& style)
{
    return QFontMetricsF(font(style)).height();
}

double textWidth(const QString& text, const TextStyle& style)
{
    return QFontMetricsF(font(style)).horizontalAdvance(text);
}

double text(QPainter& painter, const QRectF& rect, const QString& text, const TextStyle& style, QColor color,
            Qt::Alignment alignment)
{
    double scale = 1;
    const double width = textWidth(text, style);
    // Text 120 wide in a rect of 90 scales to 0.75, but a minimumScale of 0.8 wins and the text
    // then runs past the rect, which TextDontClip allows. Text of width 0 keeps scale 1.
    if (width > rect.width() && width > 0)
        scale = std::max(style.minimumScale, rect.width() / width);
    const QFont shown = font(style, scale);
    painter.save();
    painter.setFont(shown);
    painter.setPen(color);
    painter.drawText(rect, int(alignment) | Qt::TextDontClip, text);
    painter.restore();
    // The height of the font as shrunk, which can be less than textHeight() gives for the style.
    return QFontMetricsF(shown).height();
}

} // namespace qv::StompParts
