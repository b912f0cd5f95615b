#pragma once

#include "Notation/SectionBands.h"

#include <QPointF>
#include <QRectF>

#include <optional>
#include <vector>

class QPainter;
class QWidget;

namespace qv {

class Score;
struct ScoreSystem;
struct TabRenderer;

// The section and ending bands of a canvas that stacks its engraved lines itself: each
// line's bands are placed over it while the canvas lays its lines out, and painted with
// them. A band without marks takes no room. [main thread]
class SectionBandsLayer {
public:
    struct Placed {
        QPointF origin;
        std::vector<SectionBands::SectionMark> sections;
        std::vector<SectionBands::EndingMark> endings;
    };

    // The song form shows over the lines of a score with sections and no marks of its own
    // (those draw their own rehearsal labels and endings).
    static bool showsOver(const Score& score);

    // Starts a new layout of `score`'s lines.
    void begin(const Score& score);
    // Places the bands of one line with their top-left corner at (left, y); returns the y
    // under them.
    double place(const ScoreSystem& system, const Score& score, const TabRenderer& tab, double left,
                 double y);
    // Paints the bands placed within reach of `exposed`.
    void paint(QPainter& painter, const QWidget* widget, const QRectF& exposed) const;

    const std::vector<Placed>& placed() const { return placed_; }

private:
    bool shows_ = false;
    std::vector<Placed> placed_;
};

} // namespace qv
