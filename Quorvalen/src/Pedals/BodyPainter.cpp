/*
 * Draws the parts that pedal bodies have in common and notes in layout where the knobs and the
 * footswitch ended up, so the recorded places come from the very numbers used for painting. The
 * frame starts at the origin and takes its size from the design through bodyKind and bodySize.
 * Helpers that stack downwards take a top and return a bottom, and a body is built by feeding each
 * result, plus a gap, into the next call. Later calls paint over earlier ones, so call order is
 * also depth order.
 */
#include "Pedals/PedalBody.h"

#include "Pedals/PedalArtwork.h"

#include "QuorvalenDesign/ContinuousCorners.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qv {

// The filter family splits by its display: a wah display gives the wah body, the others the
// envelope body. Pitch and eq share the simple body.
PedalBodyKind bodyKind(const PedalDesign& design)
{
    switch (design.family) {
    case PedalFamily::gain:
        return PedalBodyKind::gain;
    case PedalFamily::dynamics:
        return PedalBodyKind::dynamics;
    case PedalFamily::modulation:
        return PedalBodyKind::modulation;
    case PedalFamily::time:
        return PedalBodyKind::time;
    case PedalFamily::filter:
        return design.display.kind == PedalDisplay::Kind::wah ? PedalBodyKind::wah : PedalBodyKind::envelope;
    case PedalFamily::pitch:
    case PedalFamily::eq:
        return PedalBodyKind::simple;
    case PedalFamily::creative:
        return PedalBodyKind::creative;
    }
    return PedalBodyKind::simple;
}

// Eq shares its body kind with pitch but is wider, so the simple case has to look at the family
// again. Gain and modulation fall through to the 128 by 240 at the end.
QSizeF bodySize(const PedalDesign& design)
{
    switch (bodyKind(design)) {
    case PedalBodyKind::dynamics:
        return {300, 140};
    case PedalBodyKind::time:
        return {200, 240};
    case PedalBodyKind::wah:
    case PedalBodyKind::envelope:
        return {136, 240};
    case PedalBodyKind::simple:
        return design.family == PedalFamily::eq ? QSizeF(220, 240) : QSizeF(128, 240);
    case PedalBodyKind::creative:
        return {112, 240};
    case PedalBodyKind::gain:
    case PedalBodyKind::modulation:
        break;
    }
    return {128, 240};
}

// Takes the gaps off the panel, shares out the rest and caps it at 30. Four knobs would get 35 and
// are held to 30; five get (152 - 16) / 5 = 27.2, floored to 27, so the row is 151 wide and still
// fits.
double timeBodyCellWidth(std::size_t knobCount)
{
    // The centre panel is 172 wide with 10 points of padding on each side.
    constexpr double panel = 152;
    constexpr double spacing = 4;
    // No knobs count as one, which avoids a division by zero.
    const double count = double(std::max<std::size_t>(knobCount, 1));
    return std::min(30.0, std::floor((panel - spacing * (count - 1)) / count));
}

BodyPainter::BodyPainter(QPainter& painter, const PedalSpec& spec, const std::vector<float>& values,
                         bool isOn)
    : painter(painter), spec(spec), values(values), isOn(isOn), frame(QPointF(0, 0), bodySize(spec.design)),
      label(PedalArtwork::labelColor(spec))
{
    layout.size = frame.size();
}

QBrush BodyPainter::bodyGradient(const QRectF& rect) const
{
    return StompParts::verticalGradient(rect, look().body);
}

// Gives 0 for an index without a knob or without a value, so a value list shorter than the knob
// list is accepted.
float BodyPainter::position(int index) const
{
    if (index < 0 || index >= knobCount() || std::size_t(index) >= values.size())
        return 0;
    return std::clamp(spec.knobs[std::size_t(index)].normalized(values[std::size_t(index)]), 0.0f, 1.0f);
}

// Paints from back to front: shadow, fill, overlays, rim. The clip keeps overlays inside the
// rounded outline, and save and restore also undo painter settings they change. The rim comes
// after the restore because a stroke is centred on its path, and the clip would cut away its outer
// half.
void BodyPainter::enclosure(const Enclosure& enclosure)
{
    const QPainterPath outline = continuousRoundedRect(frame, enclosure.radius);
    StompParts::shadow(painter, outline, enclosure.shadow, enclosure.shadowRadius, enclosure.shadowOffset);
    painter.fillPath(outline, enclosure.fill);
    if (enclosure.overlays) {
        painter.save();
        painter.setClipPath(outline, Qt::IntersectClip);
        enclosure.overlays(outline);
        painter.restore();
    }
    QPen rim(enclosure.rim, enclosure.rimWidth);
    rim.setCapStyle(Qt::FlatCap);
    rim.setJoinStyle(Qt::MiterJoin);
    painter.strokePath(outline, rim);
}

// The index is stored with the place, since a body may paint its knobs in an order or from a start
// other than 0.
void BodyPainter::stompKnob(int index, QPointF center, double size)
{
    StompParts::stompKnob(painter, center, size, position(index));
    layout.knobs.push_back({index, center, size});
}

void BodyPainter::machinedKnob(int index, QPointF center, double size)
{
    StompParts::machinedKnob(painter, center, size, position(index));
    layout.knobs.push_back({index, center, size});
}

// The layout has room for one footswitch, so a second call would replace the first one's square.
void BodyPainter::chromeFootswitch(QPointF center, double size, QColor ring, const std::vector<QColor>& metal)
{
    StompParts::chromeFootswitch(painter, center, size, ring, metal);
    layout.footswitch = QRectF(center.x() - size / 2, center.y() - size / 2, size, size);
}

double BodyPainter::cellHeight(const Cells& cells) const
{
    return cells.knobSize + (cells.labels ? cells.labelGap + StompParts::textHeight(cells.labelStyle) : 0);
}

// Lays the knobs from first onwards out in a centred grid and returns its bottom, or top unchanged
// when there are none. The grid is centred by its full width, so a last row that is not full
// starts at the left column.
double BodyPainter::knobCells(double top, const Cells& cells, int first, double rowWidthExtra)
{
    const int count = std::max(knobCount() - first, 0);
    if (count == 0)
        return top;
    const int columns = cells.columns > 0 ? cells.columns : count;
    // Rounds up: five knobs in two columns give (5 + 1) / 2 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    // The extra width counts only for centring, so 10 moves the cells 5 to the left without
    // spreading them.
    const double rowWidth = columns * cells.cellWidth + (columns - 1) * cells.spacing + rowWidthExtra;
    const double left = frame.center().x() - rowWidth / 2;
    const double height = cellHeight(cells);
    for (int cell = 0; cell < count; ++cell) {
        const int index = first + cell;
        const double x = left + (cell % columns) * (cells.cellWidth + cells.spacing);
        const double y = top + (cell / columns) * (height + cells.rowSpacing);
        const QPointF center(x + cells.cellWidth / 2, y + cells.knobSize / 2);
        if (cells.machined)
            machinedKnob(index, center, cells.knobSize);
        else
            stompKnob(index, center, cells.knobSize);
        if (cells.labels)
            StompParts::text(painter,
                             QRectF(x, y + cells.knobSize + cells.labelGap, cells.cellWidth,
                                    StompParts::textHeight(cells.labelStyle)),
                             spec.knobs[std::size_t(index)].label, cells.labelStyle,
                             withOpacity(label, 0.85));
    }
    // Row gaps lie only between rows, so the result is the bottom of the last label, or of the
    // last knob without labels.
    return top + rows * height + (rows - 1) * cells.rowSpacing;
}

double BodyPainter::textLine(double top, const QString& text, const StompParts::TextStyle& style,
                             QColor color)
{
    const double height = StompParts::textHeight(style);
    StompParts::text(painter, QRectF(frame.left() + 4, top, frame.width() - 8, height), text, style, color);
    return top + height;
}

// Centres the lamp and the footswitch as one group, 12 above the bottom edge. With sizes 8 and 34
// the group is 52 wide; in a 128 frame it starts at 38, which puts the lamp's centre at 42 and the
// switch's at 73.
void BodyPainter::switchPair(double ledSize, double footswitchSize, QColor ring,
                             const std::vector<QColor>& metal)
{
    const double centerY = frame.bottom() - 12 - footswitchSize / 2;
    const double width = ledSize + 10 + footswitchSize;
    const double left = frame.center().x() - width / 2;
    StompParts::led(painter, QPointF(left + ledSize / 2, centerY), ledSize, isOn, look().accent);
    chromeFootswitch(QPointF(left + ledSize + 10 + footswitchSize / 2, centerY), footswitchSize, ring, metal);
}

// A shadow without an offset. It has to be painted before the shape's own fill, or it would tint
// it.
void BodyPainter::glow(const QPainterPath& shape, QColor color, double radius)
{
    StompParts::shadow(painter, shape, color, radius, {0, 0});
}

} // namespace qv
