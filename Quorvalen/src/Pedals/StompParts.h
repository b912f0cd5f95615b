#pragma once

#include "QuorvalenDesign/HardwareColor.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace qv {

// The small drawn pieces of every stompbox face: knobs, footswitches, lamps, lettering, glows and
// shadows. Plain painting functions; the bodies place them. [main thread]
namespace StompParts {

// A soft shadow (or glow) of a shape: the shape blurred by `radius`, offset by `offset`.
void shadow(QPainter& painter, const QPainterPath& shape, QColor color, double radius, QPointF offset);

// Black knob: dark body, light cap, white pointer; `value` 0...1 turns -135...+135 degrees.
void stompKnob(QPainter& painter, QPointF center, double size, float value);
// Brushed-metal knob with a ring and a dark pointer.
void machinedKnob(QPainter& painter, QPointF center, double size, float value);
// Grey 0.95, 0.5, 0.8 from top to bottom.
std::vector<QColor> defaultMetal();
// Round metal footswitch with an inner ring 6 points in from its edge.
void chromeFootswitch(QPainter& painter, QPointF center, double size, QColor ring,
                      const std::vector<QColor>& metal = defaultMetal());
// Status lamp: the colour with a glow when on, a dark disc when off.
void led(QPainter& painter, QPointF center, double size, bool isOn, QColor color);

// A vertical gradient through the colours, evenly spaced, over `rect`.
QBrush verticalGradient(const QRectF& rect, const std::vector<QColor>& colors);
// A diagonal gradient from the top-left to the bottom-right corner.
QBrush diagonalGradient(const QRectF& rect, const std::vector<QColor>& colors);

struct TextStyle {
    double size = 10;
    QFont::Weight weight = QFont::Normal;
    double tracking = 0;
    bool italic = false;
    bool serif = false;
    bool monospaced = false;
    // Smallest scale the text may shrink to so that it fits the width on one line; 1 never shrinks.
    double minimumScale = 1;
};
QFont font(const TextStyle& style, double scale = 1);
// Text centred horizontally in `rect` (vertically centred too); shrinks down to the style's minimum
// scale to fit the width. Returns the text's height.
double text(QPainter& painter, const QRectF& rect, const QString& text, const TextStyle& style, QColor color,
            Qt::Alignment alignment = Qt::AlignCenter);
double textHeight(const TextStyle& style);
double textWidth(const QString& text, const TextStyle& style);

} // namespace StompParts

} // namespace qv
