#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace qv {

// How the value arc of a knob's ring is stroked and how it glows.
struct ArcRingLook {
    double width = 3;
    double glowOpacity = 0.5;
    double glowRadius = 4;
};

// The ring around a knob: the grey track over the whole sweep (-135 to +135
// degrees) and the value arc from -135 to `angle` in `color`, over its glow.
void paintArcRing(QPainter& painter, const QRectF& ring, double angle, const QColor& color,
                  const ArcRingLook& look);

// The plain dark knob body, centred on the painter's origin.
struct PlainBodyLook {
    // How much wider the black rim is than the body.
    double rimGrowth = 4;
    // The rim's soft shadow, straight down.
    double shadowRadius = 6;
    double shadowDrop = 3;
    // How much narrower the thin grey ring is than the body.
    double ringInset = 6;
};

// A black rim casting a soft shadow, the body in the knob gradient and a thin grey
// ring inside it.
void paintPlainKnobBody(QPainter& painter, double size, const PlainBodyLook& look);

} // namespace qv
