#pragma once

#include "Pedals/PedalSpec.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <map>
#include <optional>

class QPainter;

namespace qv {

// The printed pictures of the built-in pedals and the layers that print them: each grey line
// picture becomes a mask (lines opaque, ground clear) filled with the pedal's own colours.
namespace PedalArtwork {

struct Art {
    QString asset;              // image resource "pedale-…"
    bool inkIsLight;            // light lines on a dark ground
    bool colorful;              // filled with an accent-ink-accent gradient at higher opacity
    std::optional<QColor> text; // lettering colour that replaces the look's ink

    bool operator==(const Art&) const = default;
};

// The classic pedals' pictures and the creative pedals', by pedal identifier. Built once.
// [any thread]
const std::map<QString, Art>& table();
const std::map<QString, Art>& creativeTable();

// The colour of a pedal's lettering: its artwork's text colour, else its look's ink.
QColor labelColor(const PedalSpec& spec);

// The picture's ink mask at a size in pixels: alpha from the luminance of the picture after
// inverting dark-lined ones, so the lines are opaque. Null when the resource is missing.
// Cached by asset and size. [main thread]
QImage inkMask(const Art& art, QSize size);

// Prints a classic pedal's picture over `rect` (nothing without an entry). [main thread]
void paintArtLayer(QPainter& painter, const QRectF& rect, const PedalSpec& spec);
// Prints a creative pedal's picture: its accent at 0.35 when on, 0.06 when off. [main thread]
void paintCreativeArtLayer(QPainter& painter, const QRectF& rect, const PedalSpec& spec, bool isOn);
// Fine horizontal brushing: lines at y = 1, 3, 5… below the height, white at `opacity`, 0.5 wide.
QPainterPath brushedLinesPath(const QRectF& rect);
void paintBrushedLines(QPainter& painter, const QRectF& rect, double opacity);
// The triangle from the middle of the top edge to the bottom corners.
QPainterPath prismPath(const QRectF& rect);

} // namespace PedalArtwork

} // namespace qv
