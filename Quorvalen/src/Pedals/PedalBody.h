#pragma once

#include "Pedals/PedalSpec.h"
#include "Pedals/StompParts.h"

#include <QBrush>
#include <QPainterPath>
#include <QRectF>

#include <functional>
#include <vector>

class QPainter;

namespace qv {

// The eight stompbox bodies, chosen by family (and, for filters, by display).
enum class PedalBodyKind { gain, dynamics, modulation, time, wah, envelope, simple, creative };
PedalBodyKind bodyKind(const PedalDesign& design);
// Every body has a fixed size.
QSizeF bodySize(const PedalDesign& design);

// Where a drawn body put the parts a pointer can act on.
struct StompKnobSpot {
    int index = 0;
    QPointF center;
    double size = 0;
};
struct StompLayout {
    QSizeF size;
    std::vector<StompKnobSpot> knobs;
    QRectF footswitch;
};

// Draws the body of a pedal at the origin and returns where its knobs and footswitch are.
// [main thread]
StompLayout paintBody(QPainter& painter, const PedalSpec& spec, const std::vector<float>& values, bool isOn);

// The time body's knob cells: as wide as five fit the 152-point panel with their 4-point gaps.
double timeBodyCellWidth(std::size_t knobCount);

// The drawing helpers the bodies share: enclosure, knobs with their cells, lettering, lamps and
// switches, each recording what a pointer can act on. [main thread]
class BodyPainter {
public:
    BodyPainter(QPainter& painter, const PedalSpec& spec, const std::vector<float>& values, bool isOn);

    QPainter& painter;
    const PedalSpec& spec;
    const std::vector<float>& values;
    const bool isOn;
    const QRectF frame;
    const QColor label;
    StompLayout layout;

    const PedalLook& look() const { return spec.design.look; }
    QBrush bodyGradient(const QRectF& rect) const;
    // The knob position 0...1 of knob i.
    float position(int index) const;
    int knobCount() const { return int(spec.knobs.size()); }

    struct Enclosure {
        double radius = 14;
        QBrush fill;
        std::function<void(const QPainterPath&)> overlays;
        QBrush rim;
        double rimWidth = 2;
        QColor shadow = QColor::fromRgbF(0, 0, 0, 0.7f);
        double shadowRadius = 8;
        QPointF shadowOffset{0, 6};
    };
    void enclosure(const Enclosure& enclosure);

    void stompKnob(int index, QPointF center, double size);
    void machinedKnob(int index, QPointF center, double size);
    void chromeFootswitch(QPointF center, double size, QColor ring,
                          const std::vector<QColor>& metal = StompParts::defaultMetal());
    void footswitchArea(const QRectF& rect) { layout.footswitch = rect; }

    struct Cells {
        double knobSize = 22;
        double cellWidth = 26;
        double spacing = 4; // between cells in a row, or between columns in a grid
        double labelGap = 2;
        StompParts::TextStyle labelStyle{5, QFont::ExtraBold, 0, false, false, false, 0.6};
        bool labels = true;
        bool machined = false;
        int columns = 0; // 0: one centred row
        double rowSpacing = 4;
    };
    // Knob cells from `first` on, centred across the frame from `top`; returns the bottom.
    double knobCells(double top, const Cells& cells, int first = 0, double rowWidthExtra = 0);
    double cellHeight(const Cells& cells) const;

    // A line of text centred across the frame from `top`; returns the bottom.
    double textLine(double top, const QString& text, const StompParts::TextStyle& style, QColor color);
    // The LED then the footswitch (34), 10 apart, 12 above the bottom edge.
    void switchPair(double ledSize = 8, double footswitchSize = 34, QColor ring = grey(0.35),
                    const std::vector<QColor>& metal = StompParts::defaultMetal());
    // A glow under a rounded shape.
    void glow(const QPainterPath& shape, QColor color, double radius);
};

} // namespace qv
