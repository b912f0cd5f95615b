#pragma once

#include <QuorvalenBacking/Chart/ChordChart.h>

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QPainter;
class QWidget;

namespace qv {

// One bar of a chord chart as the chart grids draw it: a slot per pulse of the bar's meter
// with the chord that starts there ("%" on the first beat of a bar without chords, a dot
// elsewhere), barlines or repeat signs at both ends, the bar's marks small in the top-left
// corner and its number in the top-right one, over a background that tells the playing bar
// and the section. The song editor draws its bars editable; the track screen draws them
// read-only, with the player's state. [main thread]
struct BarCell {
    static constexpr double repeatColumn = 7;
    static constexpr double padding = 2;

    std::int64_t index = 0;
    std::int64_t selectedBar = -1;
    std::int64_t selectedBeat = 0;
    bool playing = false;
    double height = 52;
    // The section name printed over a bar that opens a section.
    std::optional<std::string> opensSection{};
    // A click selects instead of opening the chord chooser.
    bool readOnly = false;
    bool hasCursor = false;
    std::optional<QColor> sectionTint{};
    // True: the bar's section is the highlighted one; false: another one is.
    std::optional<bool> sectionLit{};
    std::optional<std::int64_t> hovered{};

    // The number of slots: the pulses of the bar's meter; 0 outside the chart.
    static std::int64_t slotCount(const ChordChart& chart, std::int64_t index);
    // The slot of a beat inside the cell's rectangle.
    static QRectF slotRect(const QRectF& cell, std::int64_t beatCount, std::int64_t beat);
    // The beat under a point of the cell; none over the barlines or outside.
    static std::optional<std::int64_t> beatAt(const QRectF& cell, std::int64_t beatCount, QPointF point);
    // The marks written over the bar, in their order.
    QStringList marks(const ChartBar& bar) const;
    // What a screen reader says of a slot: its label and its value.
    static QString slotLabel(std::int64_t index, std::int64_t beat);
    // The font of a slot's chord: larger in the editor's tall cells than in the track
    // screen's short ones.
    static QFont chordFont(double height);
    QString slotValue(const ChordChart& chart, std::int64_t beat) const;

    // Draws the cell in `cell` (its full height); nothing for a bar outside the chart.
    void paint(QPainter& painter, const QWidget* widget, const ChordChart& chart, const QRectF& cell) const;
};

} // namespace qv
