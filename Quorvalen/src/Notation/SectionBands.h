#pragma once

#include "QuorvalenModels/Score/ScoreSections.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;
class QWidget;

namespace qv {

class Score;
struct TabRenderer;
struct ScoreSystem;

// The two thin bands over a notation line that tell the song form: a chip at the first
// bar of every section that begins on the line, and the bracket of every ending with its
// pass numbers. Positions are those of the line's tablature, scaled. [main thread]
namespace SectionBands {

inline constexpr double bandHeight = 18;

struct SectionMark {
    ScoreSections::Section section;
    double x = 0;
};

struct EndingMark {
    QString title;
    double from = 0;
    double to = 0;
    bool opens = false;
    bool closes = false;
    friend bool operator==(const EndingMark&, const EndingMark&) = default;
};

std::vector<SectionMark> sectionMarks(const ScoreSystem& system, const Score& score, const TabRenderer& tab);
std::vector<EndingMark> endingMarks(const ScoreSystem& system, const Score& score, const TabRenderer& tab);
// The width of the bands: the x of the line's end.
double width(const ScoreSystem& system, const TabRenderer& tab);

// The chips of a section band as drawn, each clear of the one before it.
std::vector<QRectF> chipRects(const std::vector<SectionMark>& marks);
// Draws the section band (chips) with its top-left corner at the painter's origin.
void paintSections(QPainter& painter, const std::vector<SectionMark>& marks, const QWidget* widget);
// Draws the ending band with its top-left corner at the painter's origin.
void paintEndings(QPainter& painter, const std::vector<EndingMark>& marks, const QColor& ink);

} // namespace SectionBands

} // namespace qv
